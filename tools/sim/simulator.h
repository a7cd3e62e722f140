#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/device/host_options.h"

namespace kelvaro {

struct App;

namespace device {
class DeviceDatabase;
}

namespace platform {
enum class CallerIdentity;
class EmulatedDisplay;
class EmulatedPhone;
class FakeClock;
class SimWindow;
class SimShell;
class SimLed;
class SimContactDialogs;
}  // namespace platform

// The program on the simulated phone, driven step by step: what the script commands do, as a
// C++ API for tests. Every step runs the messages it caused before it returns. Once the program
// has ended (exit_code() is set), steps do nothing.
class Simulator {
public:
    // Folders are prepared as the desktop host does it; message boxes print to out.
    Simulator(const platform::HostOptions& options, std::ostream& out);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Starts the program with these command-line words. False when it ended during start-up
    // (or its folders could not be prepared: exit code 2, reason in error()).
    bool start(std::string_view command_line = {});
    bool running() const;
    std::optional<int> exit_code() const { return exit_code_; }
    const std::string& error() const { return error_; }

    // Touches and keys reach the program only while its window is active (keys also only while
    // it has the game input open); a touch on the home screen's tile brings a hidden window back.
    // While a call is in progress the phone's call screen is in front: a tap on its red button
    // or the End key hangs up (touches there are display pixels).
    void touch_down(int x, int y);
    void touch_move(int x, int y);
    void touch_up(int x, int y);
    void tap(int x, int y, uint32_t hold_ms = 50);
    void drag(int x1, int y1, int x2, int y2, uint32_t ms, int moves = 10);
    void key_down(uint32_t vk);
    void key_up(uint32_t vk);
    void key(uint32_t vk);
    // A character typed on the computer's keyboard (a Unicode code point; 8 is backspace).
    void type_character(uint32_t code_point);
    void wait(uint64_t ms);
    // Ends the phone's call as the user would.
    void hang_up();
    // The network's side of calls: a call rings (the caller's number, or withheld or unknown,
    // with or without caller-identity information), its identity arrives later (or its request
    // fails), the other side answers or hangs up; a call dialled on the phone. False when the
    // phone refused (a second call, a number nobody could dial; logged).
    bool call_incoming(std::string_view number, platform::CallerIdentity identity, bool with_info);
    bool call_info(std::string_view number, platform::CallerIdentity identity);
    bool call_info_fails();
    bool call_connect();
    bool call_end();
    bool call_outgoing(std::string_view number);
    // Starts or stops the phone application (its windows; a new start gives new ones).
    void phone_app(bool running);
    // A program the program started (the messaging program) closes: the phone goes back to the
    // program when it hid itself meanwhile.
    void program_closes();
    void activate();
    void deactivate();
    // Another start of the program with this command line; returns that process's exit code.
    int second_start(std::string_view command_line);
    // The answer to the next question box: kResultYes, kResultNo or kResultCancel.
    void answer(int result);
    // What the next run of the contact editor does: these FIELD=VALUE changes, then save or
    // cancel.
    void edit(std::vector<std::string> assignments, bool save);
    // The file the next file chooser returns; none cancels it.
    void choose(std::optional<std::string> path);
    // The contact the next contact chooser returns, by store identifier; 0 cancels it.
    void pick(uint32_t object_id);
    // The button (platform::PhoneTypeButton) that answers the next phone-type question.
    void phone_type(int button);
    // Opens the settings sheet as the main menu's "Settings" does, and has it set these
    // KEY=VALUE controls and close with ok, cancel or default; it prints
    // "settings KEY=VALUE... -> CLOSE". Returns what was wrong with the script ("" when nothing).
    std::string settings(std::vector<std::string> assignments, std::string_view close);
    // The visible screen as a PNG file; false when it cannot be written.
    bool screenshot(const std::string& path) const;
    // The state dump (JSON).
    std::string dump() const;
    // Closes the window as the user would and runs shut-down; returns the exit code.
    int finish();

    App& app();
    platform::FakeClock& clock();
    platform::SimWindow& window();
    platform::SimShell& shell();
    platform::EmulatedPhone& telephone();
    platform::SimLed& led();
    platform::SimContactDialogs& contact_dialogs();
    // The phone's display; set it up before start().
    platform::EmulatedDisplay& display();
    // The phone's device database (its wait for another program's lock, its kept writes).
    device::DeviceDatabase& database();

private:
    struct Phone;
    struct Process;
    void input(uint32_t message, uint32_t w, int32_t l);
    void settle(std::optional<int> quit);
    void settle_call();
    bool call_screen_shown() const;

    std::unique_ptr<Phone> phone_;
    std::unique_ptr<Process> process_;
    std::optional<int> exit_code_;
    std::string error_;
    bool finger_on_window_ = false;
};

}  // namespace kelvaro
