#pragma once

#include <cstdint>
#include <memory>

#include "contacts/contact_model.h"

namespace kelvaro {

class Log;
struct Picture;
namespace platform {
class ContactStore;
class Images;
class Threads;
class WindowSystem;
}  // namespace platform

// How list pictures are made: the store's picture decoded straight to the list photo size. Plain
// values, copied into the photo thread when it starts, so that the main thread may change the
// settings and the skin meanwhile.
struct ListPhotoLoader {
    platform::ContactStore* store = nullptr;
    platform::Images* images = nullptr;
    // The back surface's pixel format: decoded photos are kept in its pixel values.
    uint16_t pixel_format = 0;
    uint16_t bits_per_pixel = 0;
    // The skin's list photo size.
    int32_t width = 0;
    int32_t height = 0;
    // Cut the photo to fill the size instead of fitting it whole (Dont_cut_photos 0).
    bool cut = false;
    int32_t colour_fix = 0;  // Photo_color_fix
};

// The contact's list picture; null when it has no photo or one that cannot be decoded.
std::shared_ptr<Picture> load_list_picture(const ListPhotoLoader& loader, uint32_t store_id);

// What the photo thread needs besides the model.
struct PhotoJob {
    ListPhotoLoader loader;
    bool show_photos = false;  // ContactList.show_photos: without it nothing is read
    Log* log = nullptr;
    // Receives kMsgPhotosLoaded when the thread has finished, to redraw.
    platform::WindowSystem* window = nullptr;
};

// The photo thread runs behind the user interface.
inline constexpr int kPhotoThreadPriority = 5;

// Starts the photo thread on the records of the list, in list order: for each the notes line and
// the list picture (only with show_photos), then "Photos loaded" at level 2, the photos-loaded
// flag and the message to the window. Without a thread service, or when no thread can be had,
// the work is done here and now.
void start_photo_thread(ContactModel& model, platform::Threads* threads, const PhotoJob& job);

// Shut-down: asks the photo thread to end after its current record (without reporting the photos
// as loaded) and waits for it.
void stop_photo_thread(ContactModel& model);

// Whether filling a record loads its list picture at once: when the photos are loaded, and also
// while the photo thread runs, because a record read again then may move behind the thread.
bool fill_loads_photos(const ContactModel& model);

// Called with model.lock held before the main thread unlinks, destroys or fills again a listed
// record: the photo thread passes it over and drops what it was loading for it.
void release_from_photo_thread(ContactModel& model, ContactRecord& record);

}  // namespace kelvaro
