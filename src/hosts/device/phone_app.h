#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/phone.h"

namespace kelvaro::platform {

// The emulated phone's top-level windows as other programs see them: the shell's, always there,
// and the phone application's while it runs: a status window carrying the phone's marker id,
// its dialer (the in-call screen, which takes Talk and End) and its incoming-call window (which
// rings). Every query is safe from any thread; window procedures and the key handler run on
// the caller's thread without the lock held.
class PhoneApp {
public:
    // What the phone application does with a key that reaches its own procedure.
    using KeyHandler = std::function<void(uint32_t vk)>;

    explicit PhoneApp(KeyHandler keys);

    // Starting gives new windows and a new process id; stopping removes them.
    void start();
    void stop();
    bool running() const;
    WindowHandle dialer() const;
    WindowHandle ringer() const;

    // The incoming-call window paints with its own procedure, or when its replacement answers
    // the paint message with a non-zero value.
    bool ringer_paints() const;

    void enumerate(const std::function<bool(WindowHandle)>& visit) const;
    int32_t control_id(WindowHandle window) const;
    std::string class_name(WindowHandle window) const;
    std::string title(WindowHandle window) const;
    uint32_t process(WindowHandle window) const;
    WindowHandle first_child(WindowHandle window) const;
    WindowHandle next_sibling(WindowHandle window) const;
    int32_t replace_procedure(WindowHandle window, WindowProcedure procedure);
    int restore_procedure(WindowHandle window, int32_t saved);
    // Runs the window's procedure: the dialer's and the ringer's own ones hand key downs to the
    // key handler; every own one answers paint with 1.
    int32_t send(WindowHandle window, uint32_t message, WParam w, LParam l);

private:
    struct Window {
        WindowHandle parent = 0;
        uint32_t process = 0;
        int32_t control_id = 0;
        std::string class_name;
        std::string title;
        int32_t own_procedure = 0;  // the value standing for the window's own procedure
        int32_t procedure = 0;      // the one in use
    };
    WindowHandle add(uint32_t process, WindowHandle parent, int32_t control_id,
                     std::string class_name, std::string title);
    const Window* find(WindowHandle window) const;
    // The procedure in use, or empty for the window's own one (lock held).
    WindowProcedure replacement(const Window& window) const;

    KeyHandler keys_;
    mutable std::mutex lock_;
    std::map<WindowHandle, Window> windows_;
    std::vector<WindowHandle> top_level_;  // front to back
    std::map<int32_t, WindowProcedure> replacements_;
    WindowHandle next_handle_ = 0x2000;
    int32_t next_procedure_ = 0x7100;
    uint32_t next_process_ = 0x0E40;
    uint32_t phone_process_ = 0;
    WindowHandle dialer_ = 0;
    WindowHandle ringer_ = 0;
};

}  // namespace kelvaro::platform
