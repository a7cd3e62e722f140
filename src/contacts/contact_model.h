#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "contacts/contact_list.h"
#include "contacts/number_match.h"
#include "contacts/ringtone_rules.h"
#include "contacts/short_date.h"
#include "platform/threads.h"

namespace kelvaro {

// The contact model's state inside the App.
struct ContactModel {
    // The photo thread ends before the records it works on.
    ~ContactModel() {
        photo_stop = true;
        photo_thread.reset();
    }

    ContactList list;
    // Stands for numbers that belong to no contact (the call history uses it).
    ContactRecord placeholder;
    ContactRecord* current = nullptr;
    // Start-up load progress in tenths, drawn by the splash screen.
    int32_t load_progress = 0;
    // Compares phone numbers: its length from the phone's preferences, its plan from the host.
    NumberMatcher matcher;
    std::string short_date_format{kDefaultShortDateFormat};
    std::vector<RingtoneRule> ringtone_rules;

    // The one lock between the main thread and the photo thread (contacts/photo_thread.h). It
    // guards the list's links, the lifetime of listed records, their `list_picture` and
    // `notes_line`, and the two photo_record fields below; every other field of a record is the
    // main thread's alone. The main thread holds it:
    //  - around every insert into or unlink from `list` and while destroying a listed record;
    //  - while it writes `list_picture` or `notes_line` of a listed record (filling a listed
    //    record in place writes both), calling release_from_photo_thread first for a record
    //    that leaves the list or is filled again;
    //  - while it reads `list_picture` or `notes_line` of listed records: drawing the list takes
    //    it once per frame.
    // The photo thread holds it only to pick its next record and to store what it loaded, never
    // while it reads the store or decodes, so the main thread waits at most for one store step.
    mutable std::mutex lock;
    // The record the photo thread works on; none when it is not running.
    ContactRecord* photo_record = nullptr;
    // Set when the main thread took photo_record away (it then points to the next record): the
    // photo thread drops what it loaded for the old one.
    bool photo_record_dropped = false;

    // Set from Show_after_load_photos at start-up and by the photo thread when it ends.
    std::atomic<bool> photos_loaded{false};
    // Asks the photo thread to end after its current record (shut-down).
    std::atomic<bool> photo_stop{false};
    // Last, so that it is joined before anything above goes.
    std::unique_ptr<platform::Thread> photo_thread;
};

}  // namespace kelvaro
