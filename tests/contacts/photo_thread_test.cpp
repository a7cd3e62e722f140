/*
 * Checks how the contact list loads list pictures and notes lines: on a photo thread, before the
 * list is shown, or not at all, as chosen by two settings. It also checks what happens when the
 * main thread changes the very record that thread is loading. The race tests stop the start-up
 * thread and start a new one on native threads through restart_photo_thread. GatedImages can hold
 * that thread inside its first stream_size call while the test deletes, edits, rereads or inserts
 * around app.contacts.photo_record. Each run ends by joining the thread, then checking the list
 * with expect_consistent and counting "(2) Photos loaded" log lines, one per finished thread.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <random>

#include "app/contact_startup.h"
#include "contacts/photo_thread.h"
#include "photo_fixture.h"
#include "hosts/device/images_qt.h"
#include "hosts/device/native_threads.h"

namespace kelvaro {
namespace {

using testing::PhotoFixture;

// Finds the first contact in list order whose stored picture reads back non-empty, writes those
// bytes to portrait.png under the fixture root and returns that path. Returns an empty string when
// no listed contact has a picture.
std::string photo_file(PhotoFixture& f) {
    // Any stored portrait will do as the photo of a new contact.
    App& app = f.sim().app();
    for (const ContactRecord* r = app.contacts.list.first(); r; r = r->next) {
        std::vector<uint8_t> bytes;
        if (!f.store().read_picture(r->store_id, bytes) || bytes.empty()) continue;
        const std::string path = (f.root / "portrait.png").string();
        // Every call writes the same path, so a later call replaces the earlier file.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }
    return {};
}

// The fields handed to sim().edit are what the new record is expected to hold. Callers check the
// returned record against nullptr.
ContactRecord* new_contact_with_photo(PhotoFixture& f, const std::string& name) {
    App& app = f.sim().app();
    f.sim().edit({"first=" + name, "notes=Seen today", "photo=" + photo_file(f)}, true);
    return new_contact(app.contacts, f.store(), contact_fill_env(app), TextString());
}

// One configuration of the two settings, with what the list should show once loading is over.
struct LoadingCase {
    const char* name;
    const char* after_load;   // Show_after_load_photos
    const char* show_photos;  // ContactList.show_photos
    // True means no photo thread is made and photos_loaded is already true when start-up returns.
    bool loaded_before_list;
    bool pictures;
    bool notes;
};

TEST(PhotoLoading, ThreadOrBeforeTheListOrNotAtAll) {
    // Only the threaded case fills notes lines; before_list loads pictures but no notes; no_photos
    // loads neither, yet photos_loaded is still expected to become true.
    const LoadingCase cases[] = {
        {"thread", "0", "1", false, true, true},
        {"before_list", "1", "1", true, true, false},
        {"no_photos", "0", "0", false, false, false},
    };
    for (const LoadingCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhotoFixture f(
            std::string("photos_") + c.name, 60,
            {{"Show_after_load_photos", c.after_load}, {"ContactList.show_photos", c.show_photos}});
        Simulator& sim = f.sim();
        ASSERT_TRUE(sim.start());
        App& app = sim.app();
        // Every case not loaded before the list, no_photos included, is expected to own a photo
        // thread.
        const bool threaded = !c.loaded_before_list;
        EXPECT_EQ(app.contacts.photo_thread != nullptr, threaded);
        // Right after start-up the thread has not run yet: the list shows no photos.
        EXPECT_EQ(app.contacts.photos_loaded.load(), c.loaded_before_list);
        // The dump is a text snapshot of the app; it is searched for the photos_loaded flag and
        // for any record that has a list picture.
        const std::string first = sim.dump();
        EXPECT_NE(first.find(std::string("\"photos_loaded\":") +
                             (c.loaded_before_list ? "true" : "false")),
                  std::string::npos);
        EXPECT_EQ(first.find("\"has_list_picture\":true") != std::string::npos,
                  c.loaded_before_list && c.pictures);

        // After this wait every case is expected to report photos_loaded as true.
        sim.wait(1);
        EXPECT_TRUE(app.contacts.photos_loaded);
        EXPECT_NE(sim.dump().find("\"photos_loaded\":true"), std::string::npos);
        // Counting makes the per-record checks meaningful: with pictures or notes switched on, at
        // least one record must actually have one.
        int photos = 0, notes = 0;
        for (const ContactRecord* r = app.contacts.list.first(); r; r = r->next) {
            const bool stored = f.store_has_photo(r->store_id);
            EXPECT_EQ(r->list_picture != nullptr, c.pictures && stored) << r->store_id;
            photos += r->list_picture != nullptr;
            const TextString line = read_notes_line(f.store(), r->store_id);
            // A record carries the store's notes line only when notes are loaded; otherwise the
            // line is expected to be empty.
            EXPECT_EQ(r->notes_line.str(), c.notes ? line.str() : "") << r->store_id;
            notes += !r->notes_line.empty();
        }
        EXPECT_EQ(photos > 0, c.pictures);
        EXPECT_EQ(notes > 0, c.notes);
        // The thread logs its completion exactly once; without a thread the line never appears.
        EXPECT_EQ(f.log_count("(2) Photos loaded\n"), threaded ? 1u : 0u);
        // The photos are sized for the skin's list photo box.
        if (photos) {
            // The walk to the first pictured record always ends, because photos is above zero
            // here.
            const ContactRecord* r = app.contacts.list.first();
            while (!r->list_picture) r = r->next;
            EXPECT_LE(r->list_picture->width, app.skin.list_photo_width);
            EXPECT_LE(r->list_picture->height, app.skin.list_photo_height);
        }

        // A contact created now shows its photo at once; its notes line stays empty.
        const ContactRecord* created = new_contact_with_photo(f, "Zed");
        ASSERT_NE(created, nullptr);
        // A new contact gets its picture exactly when pictures are switched on, whatever state the
        // thread is in.
        EXPECT_EQ(created->list_picture != nullptr, c.pictures);
        EXPECT_TRUE(created->notes_line.empty());
        EXPECT_EQ(sim.finish(), 0);
        // Finishing the simulator adds no second completion line.
        EXPECT_EQ(f.log_count("(2) Photos loaded\n"), threaded ? 1u : 0u);
    }
}

// Finishing right after start must leave photos_loaded false and log no completion, and the run
// still ends with exactly one end marker.
TEST(PhotoLoading, ShutDownBeforeTheThreadRanReportsNothingLoaded) {
    PhotoFixture f("photos_shutdown", 20, {});
    ASSERT_TRUE(f.sim().start());
    EXPECT_EQ(f.sim().finish(), 0);
    EXPECT_FALSE(f.sim().app().contacts.photos_loaded);
    EXPECT_EQ(f.log_count("Photos loaded"), 0u);
    EXPECT_EQ(f.log_count("*** END ***"), 1u);
}

// Decodes like the phone, but the first photo decode waits until the test lets it go on: the
// photo thread is then held inside one record's load while the main thread changes that record.
class GatedImages : public platform::Images {
public:
    // Every method except stream_size passes straight through to the Qt images.
    bool file_size(const std::string& path, int32_t& width, int32_t& height) override {
        return real_.file_size(path, width, height);
    }
    bool decode_file(const std::string& path, uint32_t background, platform::Bitmap& out) override {
        return real_.decode_file(path, background, out);
    }
    bool decode_stream(std::span<const uint8_t> bytes, int32_t width, int32_t height,
                       uint32_t background, platform::Bitmap& out) override {
        return real_.decode_stream(bytes, width, height, background, out);
    }
    bool stretch(const platform::Bitmap& in, int32_t width, int32_t height,
                 platform::Bitmap& out) override {
        return real_.stretch(in, width, height, out);
    }
    bool write_png(const std::string& path, const uint16_t* pixels, int32_t width,
                   int32_t height) override {
        return real_.write_png(path, pixels, width, height);
    }
    // Only the first call is held: it clears armed_, so later calls pass through, sets entered_ to
    // wake wait_until_held, then blocks until release. The lock is dropped before the real decode
    // runs. If release came first, the wait returns at once.
    bool stream_size(std::span<const uint8_t> bytes, int32_t& width, int32_t& height) override {
        {
            std::unique_lock hold(lock_);
            if (armed_) {
                armed_ = false;
                entered_ = true;
                changed_.notify_all();
                changed_.wait(hold, [this] { return released_; });
            }
        }
        return real_.stream_size(bytes, width, height);
    }
    // Blocks the test until the photo thread sits inside the held stream_size call.
    void wait_until_held() {
        std::unique_lock hold(lock_);
        changed_.wait(hold, [this] { return entered_; });
    }
    void release() {
        std::lock_guard hold(lock_);
        released_ = true;
        changed_.notify_all();
    }

private:
    platform::QtImages real_;
    std::mutex lock_;
    std::condition_variable changed_;
    // armed_ starts true, so only the first stream_size call is gated.
    bool armed_ = true, entered_ = false, released_ = false;
};

// The photo thread of the running program, replaced by one on a real thread (with these images)
// that the test runs alongside its own main-thread changes.
void restart_photo_thread(App& app, platform::Threads& threads, platform::Images& images) {
    // The old thread is stopped and destroyed before records are cleared, so no thread writes to
    // them meanwhile.
    stop_photo_thread(app.contacts);
    app.contacts.photo_thread.reset();
    {
        // Pictures and notes lines are cleared under the list lock, so the new thread starts with
        // nothing loaded.
        std::lock_guard hold(app.contacts.lock);
        for (ContactRecord* r = app.contacts.list.first(); r; r = r->next) {
            r->list_picture.reset();
            r->notes_line = TextString();
        }
    }
    // Resetting the flag lets the new thread's completion be seen apart from the start-up
    // thread's.
    app.contacts.photos_loaded = false;
    // The job is the app's own; only its image decoder is swapped for the given one.
    PhotoJob job = photo_job(app);
    job.loader.images = &images;
    start_photo_thread(app.contacts, &threads, job);
}

// Confirmation callback that always answers yes, so deletes go ahead without a prompt.
int confirm_yes(const TextString&, const TextString&) {
    return 1;
}

// ManyChangesWhileTheThreadRuns picks a change with random() % 5, so that modulus must match the
// number of enumerators.
enum class Change { Delete, EditMoves, ReadAgain, DeletePicture, Insert };

// One main-thread change of the current contact while the photo thread may be at it.
void apply(PhotoFixture& f, Change change, int n) {
    App& app = f.sim().app();
    switch (change) {
        case Change::Delete:
            EXPECT_EQ(delete_contact(app.contacts, f.store(), app.language, confirm_yes), 1);
            break;
        case Change::EditMoves:
            // A file_as starting with "Zz" changes the record's sort text, so the edit moves it
            // within the list.
            f.sim().edit({"file_as=Zz moved " + std::to_string(n), "last=Zz"}, true);
            EXPECT_EQ(edit_contact(app.contacts, f.store(), contact_fill_env(app)), 1);
            break;
        case Change::ReadAgain:
            // An edit with no fields makes edit_contact read the record again from the store.
            f.sim().edit({}, false);
            EXPECT_EQ(edit_contact(app.contacts, f.store(), contact_fill_env(app)), 1);
            break;
        case Change::DeletePicture:
            EXPECT_EQ(delete_picture(app.contacts, f.store(), app.language, confirm_yes), 1);
            break;
        case Change::Insert:
            EXPECT_NE(new_contact_with_photo(f, "Aa new " + std::to_string(n)), nullptr);
            break;
    }
}

// For each change, the held record is made current, changed while the thread waits inside its
// load, and then the thread is let go.
TEST(PhotoThreadRace, TheRecordTheThreadIsLoadingChangesUnderIt) {
    const std::pair<Change, const char*> changes[] = {
        {Change::Delete, "delete"},        {Change::EditMoves, "edit_moves"},
        {Change::ReadAgain, "read_again"}, {Change::DeletePicture, "delete_picture"},
        {Change::Insert, "insert"},
    };
    for (auto [change, name] : changes) {
        SCOPED_TRACE(name);
        PhotoFixture f(std::string("photo_race_") + name, 40, {});
        ASSERT_TRUE(f.sim().start());
        App& app = f.sim().app();
        platform::NativeThreads threads;
        GatedImages images;
        restart_photo_thread(app, threads, images);
        images.wait_until_held();
        ContactRecord* held = nullptr;
        {
            std::lock_guard hold(app.contacts.lock);
            // photo_record is read under the list lock because the photo thread sets it.
            held = app.contacts.photo_record;
        }
        ASSERT_NE(held, nullptr);
        const uint32_t held_id = held->store_id;
        // apply acts on app.contacts.current.
        app.contacts.current = held;
        apply(f, change, 0);
        // Releasing before the join lets the thread work through the rest of the list.
        images.release();
        app.contacts.photo_thread->join();

        EXPECT_TRUE(app.contacts.photos_loaded);
        f.expect_consistent();
        ContactRecord* found = nullptr;
        for (ContactRecord* r = app.contacts.list.first(); r; r = r->next)
            if (r->store_id == held_id) found = r;
        // The held record stays in the list after every change but a delete; an insert adds a new
        // record and leaves it alone.
        EXPECT_EQ(found != nullptr, change != Change::Delete);
        // What the thread was loading for it was dropped: a record read again loaded its own.
        if (found && change != Change::Insert) {
            EXPECT_TRUE(found->notes_line.empty());
        }
        if (change == Change::DeletePicture) {
            EXPECT_EQ(found->list_picture, nullptr);
        }
        if (change == Change::EditMoves || change == Change::ReadAgain) {
            // Editing or rereading loads the record's picture itself, even though the thread's
            // load of it was dropped.
            EXPECT_NE(found->list_picture, nullptr);
        }
        EXPECT_EQ(f.sim().finish(), 0);
        // The stopped start-up thread logs nothing, so only the gated thread's completion is
        // counted.
        EXPECT_EQ(f.log_count("(2) Photos loaded\n"), 1u);
    }
}

TEST(PhotoThreadRace, ManyChangesWhileTheThreadRuns) {
    // The seed goes into SCOPED_TRACE, so a failing run can be repeated with that seed fixed.
    const uint32_t seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    PhotoFixture f("photo_race_many", 150, {});
    ASSERT_TRUE(f.sim().start());
    App& app = f.sim().app();
    platform::NativeThreads threads;
    platform::QtImages images;
    constexpr int kRounds = 20;
    for (int round = 0; round < kRounds; ++round) {
        restart_photo_thread(app, threads, images);
        // With real images and no gate, the eight changes run alongside the thread at whatever
        // point it has reached.
        for (int step = 0; step < 8; ++step) {
            // The record the thread is at, or one just after it.
            ContactRecord* r = nullptr;
            {
                std::lock_guard hold(app.contacts.lock);
                r = app.contacts.photo_record;
            }
            // With no photo_record, either not yet set or already cleared, the walk starts at the
            // list head; r is used below without a null check.
            if (!r) r = app.contacts.list.first();
            // Moves 0 to 2 records further on, stopping at the tail.
            for (int skip = random() % 3; skip > 0 && r->next; --skip) r = r->next;
            app.contacts.current = r;
            // n is round * 10 + step, so each step gets its own name, e.g. round 3, step 5 gives
            // 35.
            apply(f, static_cast<Change>(random() % 5), round * 10 + step);
        }
        app.contacts.photo_thread->join();
        ASSERT_TRUE(app.contacts.photos_loaded);
        f.expect_consistent();
    }
    EXPECT_EQ(f.sim().finish(), 0);
    // Each round's restarted thread logs one completion line.
    EXPECT_EQ(f.log_count("(2) Photos loaded\n"), static_cast<size_t>(kRounds));
}

}  // namespace
}  // namespace kelvaro
