#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "hosts/device/folders.h"
#include "hosts/device/host_options.h"
#include "hosts/sim/sim_shell.h"
#include "hosts/sim/sim_window.h"
#include "script.h"
#include "simulator.h"

namespace kelvaro::testing {

// A scratch program folder and device folder for one test, and the simulator on them.
struct SimFixture {
    explicit SimFixture(const std::string& name) {
        root = std::filesystem::path(KELVARO_BINARY_DIR) / "test-scratch" / "app" / name;
        std::filesystem::remove_all(root);
        options.program_dir = (root / "program").string();
        options.device_dir = (root / "device").string();
        // Every program folder starts with the default files; a test writes (or removes) the
        // files it is about.
        std::string error;
        platform::prepare_program_folder(options.program_dir, platform::default_data_folder(),
                                         error);
    }

    void write(const std::string& relative, const std::string& text) {
        std::filesystem::path path = root / "program" / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Gives a setting of the program folder's Kelvaro.cfg this value, keeping every other line.
    void set(const std::string& key, const std::string& value) {
        std::ifstream in(root / "program" / "Kelvaro.cfg", std::ios::binary);
        std::string text, line;
        bool found = false;
        while (std::getline(in, line)) {
            if (line.rfind(key + "=", 0) == 0) {
                line = key + "=" + value;
                found = true;
            }
            text += line + "\n";
        }
        if (!found) text += key + "=" + value + "\n";
        write("Kelvaro.cfg", text);
    }

    // Runs script lines; returns what the phone printed meanwhile (dial, system-key, vibrate …
    // lines) followed by the script's own output.
    std::string run(const std::string& lines) {
        const size_t before = out.str().size();
        std::istringstream in(lines);
        std::ostringstream script_out, err;
        EXPECT_EQ(run_script(sim(), in, "case", script_out, err), 0) << err.str();
        return out.str().substr(before) + script_out.str();
    }

    void remove(const std::string& relative) {
        std::filesystem::remove(root / "program" / relative);
    }

    std::string log() const {
        std::ifstream file(root / "program" / "kv_log.txt");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    Simulator& sim() {
        if (!simulator) simulator = std::make_unique<Simulator>(options, out);
        return *simulator;
    }

    std::filesystem::path root;
    platform::HostOptions options;
    std::ostringstream out;
    std::unique_ptr<Simulator> simulator;
};

}  // namespace kelvaro::testing
