#pragma once

#include "contacts/contact_operations.h"
#include "platform/shell.h"
#include "screens/screen.h"

namespace kelvaro {

struct App;

// Contact actions (what the call button, the long tap and the info screen's buttons do).
enum ContactAction : int {
    kContactCall = 0,
    kContactSms = 1,
    kContactMms = 2,
    kContactEmail = 3,
    kContactSetDefault = 4,
    kContactNewContact = 5,
    kContactDelete = 6,
    kContactDeletePhoto = 7,
    kContactChangePhoto = 8,
    kContactFullInfo = 9,
    kContactEdit = 10,
    kContactFavourite = 11,
    kContactBack = 12,
    kContactRingtone = 13,
};

// Contact-list actions (the list's function buttons and some list keys).
enum ListAction : int {
    kListAllContacts = 0,
    kListFavourites = 1,
    kListCompanies = 2,
    kListCategories = 3,
    kListKeypad = 4,
    kListCall = 5,
    kListSms = 6,
    kListMms = 7,
    kListEmail = 8,
    kListContactInfo = 9,
    kListHistory = 10,
};

// The App's answers to what the screens ask for.
class AppActions : public ScreenActions {
public:
    explicit AppActions(App& app) : app_(app) {}
    void contact_action(int code) override;
    void list_action(int code) override;
    void info_menu_action(int code) override;
    void main_menu_action(int code) override;
    void dial(const TextString& number) override;
    std::unique_ptr<Picture> contact_photo(const ContactRecord& contact, int32_t w, int32_t h,
                                           bool cut) override;
    void answer_call() override;
    void reject_call() override;
    void pass_key(uint32_t key) override;
    void recall() override;
    std::string window_note() override;

private:
    App& app_;
};

// A question in a system box owned by the main window, whose answer (platform::kResult…) it
// returns; the shell bars stay with the box while it shows. `labels`, when given, name the
// buttons (Yes, No, Cancel) by what they do.
int question_box(App& app, const TextString& caption, const TextString& text,
                 platform::MessageBoxButtons buttons, std::span<const TextString> labels = {});

// A Yes/No question in a system box: 1 for Yes.
ConfirmQuestion confirm(App& app);

// Hands the screen back to the phone: the display's orientation restored, the window hidden,
// and the start window waiting for the next time the program is shown.
void hide_program(App& app);
// The same without the start window: the program comes back where the user was (after a call,
// a message or a mail started from the program).
void hide_window(App& app);

}  // namespace kelvaro
