#include "contacts/photo_thread.h"

#include <vector>

#include "config/log.h"
#include "contacts/contact_operations.h"
#include "platform/contact_store.h"
#include "platform/window.h"
#include "render/image_fit.h"

namespace kelvaro {

namespace {

// Takes the record the thread is at, or none when the list is done or shut-down asked to stop.
ContactRecord* pick_record(ContactModel& model, uint32_t& store_id) {
    std::lock_guard hold(model.lock);
    if (model.photo_stop) model.photo_record = nullptr;
    model.photo_record_dropped = false;
    if (model.photo_record) store_id = model.photo_record->store_id;
    return model.photo_record;
}

void run_photo_thread(ContactModel& model, const PhotoJob& job) {
    uint32_t store_id = 0;
    while (pick_record(model, store_id)) {
        // The slow part, without the lock: the main thread may change the list meanwhile.
        TextString notes =
            job.loader.store ? read_notes_line(*job.loader.store, store_id) : TextString();
        std::shared_ptr<Picture> picture = load_list_picture(job.loader, store_id);

        std::lock_guard hold(model.lock);
        // A record taken away or read again meanwhile: photo_record already names the next one.
        if (model.photo_record_dropped) continue;
        ContactRecord* record = model.photo_record;
        record->notes_line = std::move(notes);
        // The old picture stays until the new one is complete; a failed load keeps it.
        if (picture) record->list_picture = std::move(picture);
        model.photo_record = record->next;
    }
    if (model.photo_stop) return;
    if (job.log) job.log->write(2, "Photos loaded");
    model.photos_loaded = true;
    if (job.window) job.window->post_message(platform::kMsgPhotosLoaded, 0, 0);
}

}  // namespace

std::shared_ptr<Picture> load_list_picture(const ListPhotoLoader& loader, uint32_t store_id) {
    if (!loader.store || !loader.images || store_id == 0) return nullptr;
    std::vector<uint8_t> bytes;
    if (!loader.store->read_picture(store_id, bytes) || bytes.empty()) return nullptr;
    Surface format;
    format.pixel_format = loader.pixel_format;
    format.bits_per_pixel = loader.bits_per_pixel;
    return load_photo(*loader.images, bytes, format, loader.width, loader.height, loader.cut,
                      loader.colour_fix);
}

void start_photo_thread(ContactModel& model, platform::Threads* threads, const PhotoJob& job) {
    if (model.photo_thread) return;
    {
        std::lock_guard hold(model.lock);
        model.photo_record = job.show_photos ? model.list.first() : nullptr;
        model.photo_record_dropped = false;
    }
    model.photo_stop = false;
    auto body = [&model, job] { run_photo_thread(model, job); };
    if (threads) model.photo_thread = threads->start(body, kPhotoThreadPriority);
    if (!model.photo_thread) body();
}

void stop_photo_thread(ContactModel& model) {
    model.photo_stop = true;
    if (model.photo_thread) model.photo_thread->join();
}

bool fill_loads_photos(const ContactModel& model) {
    return model.photos_loaded || model.photo_thread != nullptr;
}

void release_from_photo_thread(ContactModel& model, ContactRecord& record) {
    if (model.photo_record != &record) return;
    model.photo_record = record.next;
    model.photo_record_dropped = true;
}

}  // namespace kelvaro
