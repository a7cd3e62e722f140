#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/sim_fixture.h"
#include "config/log.h"
#include "contacts/contact_operations.h"
#include "hosts/device/device_database.h"
#include "hosts/device/sqlite_contact_store.h"
#include "sample_contacts.h"

namespace kelvaro::testing {

// A simulated phone seeded with sample contacts (about a quarter with photos, a fifth with
// notes), with settings changed for the test and the log at trace level.
struct PhotoFixture : SimFixture {
    PhotoFixture(const std::string& name, int contacts, std::map<std::string, std::string> settings)
        : SimFixture(name) {
        std::filesystem::create_directories(options.device_dir);
        {
            // The portraits are drawn with fonts, which need a GUI application (no screen).
            setenv("QT_QPA_PLATFORM", "offscreen", 0);
            int argc = 1;
            char name[] = "kelvaro";
            char* argv[] = {name, nullptr};
            QGuiApplication qt(argc, argv);
            Log quiet;
            device::DeviceDatabase db(options.device_dir + "/device.db", quiet);
            device::SqliteContactStore store(db);
            std::vector<device::ContactItem> items = device::sample_contacts(contacts, 7, true);
            EXPECT_EQ(store.save_items(items), 1);
        }
        settings.emplace("Log_level", "3");
        change_settings(settings);
    }

    // Replaces these keys' lines of the program folder's settings file, keeping the others.
    void change_settings(std::map<std::string, std::string> values) {
        std::ifstream in(root / "program" / "Kelvaro.cfg");
        std::string line, text;
        while (std::getline(in, line)) {
            auto it = values.find(line.substr(0, line.find('=')));
            if (it == values.end()) {
                text += line + "\n";
                continue;
            }
            text += it->first + "=" + it->second + "\n";
            values.erase(it);
        }
        for (const auto& [key, value] : values) text += key + "=" + value + "\n";
        write("Kelvaro.cfg", text);
    }

    size_t log_count(const std::string& part) const {
        const std::string text = log();
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }

    platform::ContactStore& store() { return *sim().app().platform.contacts; }
    bool store_has_photo(uint32_t id) {
        std::vector<uint8_t> bytes;
        return store().read_picture(id, bytes) && !bytes.empty();
    }

    // The list is whole and sorted; every record shows a photo exactly when the store has one,
    // and its notes line is the store's or, for a record read again, empty.
    void expect_consistent() {
        App& app = sim().app();
        std::lock_guard hold(app.contacts.lock);
        int32_t count = 0;
        const ContactRecord* previous = nullptr;
        for (const ContactRecord* r = app.contacts.list.first(); r; r = r->next, ++count) {
            ASSERT_EQ(r->previous, previous);
            if (previous) {
                EXPECT_LE(text_compare(previous->list_text, r->list_text), 0);
            }
            previous = r;
            EXPECT_EQ(r->list_picture != nullptr, store_has_photo(r->store_id)) << r->store_id;
            if (!r->notes_line.empty()) {
                EXPECT_EQ(r->notes_line.str(), read_notes_line(store(), r->store_id).str());
            }
        }
        EXPECT_EQ(count, app.contacts.list.size());
        EXPECT_EQ(app.contacts.photo_record, nullptr);
    }
};

}  // namespace kelvaro::testing
