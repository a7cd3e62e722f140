#pragma once

namespace kelvaro {

struct App;

// The actions that go through the phone's choosers, on the current contact or history row.

// Change photo: a picture chosen in the picture chooser becomes the contact's photo; whether
// chosen or not, the list and info pictures are loaded again.
void choose_contact_photo(App& app);

// Change ringtone: the audio chooser, then the ringtone written and the category rules applied.
void choose_contact_ringtone(App& app);

// A history number that belongs to nobody: a new contact for it, or added to a contact the user
// chooses, as the user answers.
void store_history_number(App& app);

}  // namespace kelvaro
