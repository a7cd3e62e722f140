/*
 * Models the windows other programs see on the emulated phone: the shell's, made at construction,
 * and the phone application's, made by start under a fresh process id and erased by stop. Windows
 * live in a map keyed by handle, top-level ones also in a list that fixes their order, and
 * swapped-in procedures live in a map keyed by id. send and ringer_paints call procedures only
 * after releasing the mutex, so a procedure can call back in.
 */
#include "hosts/device/phone_app.h"

#include <algorithm>

namespace kelvaro::platform {

namespace {

constexpr uint32_t kShellProcess = 0x0110;

}  // namespace

PhoneApp::PhoneApp(KeyHandler keys) : keys_(std::move(keys)) {
    std::lock_guard hold(lock_);
    // The shell's windows, in another process: a dialog of the phone's class among them shows
    // that the process decides, not the class.
    add(kShellProcess, 0, 0, "KvTaskBar", "");
    WindowHandle volume = add(kShellProcess, 0, 0, kPhoneDialogClass, "Volume");
    add(kShellProcess, volume, 0, "KvVolumeSlider", "");
}

void PhoneApp::start() {
    std::lock_guard hold(lock_);
    if (phone_process_) return;
    // Each start takes a new process id 0x20 past the last: 0x0E40, then 0x0E60 after a restart.
    phone_process_ = next_process_;
    next_process_ += 0x20;
    // Only this window has a non-zero control id, so the marker identifies it alone.
    add(phone_process_, 0, kPhoneMarkerControlId, "KvPhoneStatus", "Phone status");
    // The shell's Volume dialog has this class too; only the process tells them apart.
    dialer_ = add(phone_process_, 0, 0, kPhoneDialogClass, "Phone");
    add(phone_process_, dialer_, 0, "KvPhoneKeypad", "");
    add(phone_process_, dialer_, 0, kPhoneCallerLineClass, "");
    ringer_ = add(phone_process_, 0, 0, kPhoneDialogClass, "Incoming call");
    add(phone_process_, ringer_, 0, kPhoneRingerClass, "");
    add(phone_process_, ringer_, 0, "KvPhoneAnswerBar", "");
}

void PhoneApp::stop() {
    std::lock_guard hold(lock_);
    if (!phone_process_) return;
    const uint32_t gone = phone_process_;
    // Must run before the map erase: windows_[h] on an erased entry would insert a blank window
    // with process 0 and keep the handle listed.
    std::erase_if(top_level_, [this, gone](WindowHandle h) { return windows_[h].process == gone; });
    std::erase_if(windows_, [gone](const auto& entry) { return entry.second.process == gone; });
    phone_process_ = 0;
    dialer_ = ringer_ = 0;
}

bool PhoneApp::running() const {
    std::lock_guard hold(lock_);
    return phone_process_ != 0;
}

WindowHandle PhoneApp::dialer() const {
    std::lock_guard hold(lock_);
    return dialer_;
}

WindowHandle PhoneApp::ringer() const {
    std::lock_guard hold(lock_);
    return ringer_;
}

WindowHandle PhoneApp::add(uint32_t process, WindowHandle parent, int32_t control_id,
                           std::string class_name, std::string title) {
    // Handles rise by 0x10 from 0x2000, so the map's ascending order is creation order, which
    // first_child and next_sibling rely on.
    const WindowHandle handle = next_handle_;
    next_handle_ += 0x10;
    // Own and replacement ids share this counter, so no own id is ever a key in replacements_.
    const int32_t own = next_procedure_++;
    windows_[handle] = {parent,           process, control_id, std::move(class_name),
                        std::move(title), own,     own};
    if (!parent) top_level_.push_back(handle);
    return handle;
}

const PhoneApp::Window* PhoneApp::find(WindowHandle window) const {
    auto found = windows_.find(window);
    return found == windows_.end() ? nullptr : &found->second;
}

WindowProcedure PhoneApp::replacement(const Window& window) const {
    if (window.procedure == window.own_procedure) return nullptr;
    auto found = replacements_.find(window.procedure);
    return found == replacements_.end() ? nullptr : found->second;
}

bool PhoneApp::ringer_paints() const {
    WindowProcedure procedure;
    {
        std::lock_guard hold(lock_);
        const Window* w = find(ringer_);
        // No window has handle 0, so a stopped phone never paints.
        if (!w) return false;
        procedure = replacement(*w);
        if (!procedure) return true;
    }
    return procedure(kMsgPaint, 0, 0) != 0;
}

void PhoneApp::enumerate(const std::function<bool(WindowHandle)>& visit) const {
    std::vector<WindowHandle> windows;
    {
        std::lock_guard hold(lock_);
        // Copied so visit may call back in; windows removed mid-walk are still visited.
        windows = top_level_;
    }
    for (WindowHandle w : windows) {
        if (!visit(w)) return;
    }
}

int32_t PhoneApp::control_id(WindowHandle window) const {
    std::lock_guard hold(lock_);
    const Window* w = find(window);
    return w ? w->control_id : 0;
}

std::string PhoneApp::class_name(WindowHandle window) const {
    std::lock_guard hold(lock_);
    const Window* w = find(window);
    return w ? w->class_name : std::string();
}

std::string PhoneApp::title(WindowHandle window) const {
    std::lock_guard hold(lock_);
    const Window* w = find(window);
    return w ? w->title : std::string();
}

uint32_t PhoneApp::process(WindowHandle window) const {
    std::lock_guard hold(lock_);
    const Window* w = find(window);
    return w ? w->process : 0;
}

WindowHandle PhoneApp::first_child(WindowHandle window) const {
    std::lock_guard hold(lock_);
    if (!find(window)) return 0;
    // Children are added after their parent, so the map's order is theirs.
    for (const auto& [handle, w] : windows_) {
        if (w.parent == window) return handle;
    }
    return 0;
}

WindowHandle PhoneApp::next_sibling(WindowHandle window) const {
    std::lock_guard hold(lock_);
    const Window* w = find(window);
    if (!w) return 0;
    if (!w->parent) {
        auto at = std::find(top_level_.begin(), top_level_.end(), window);
        return at + 1 < top_level_.end() ? *(at + 1) : 0;
    }
    for (auto it = windows_.upper_bound(window); it != windows_.end(); ++it) {
        if (it->second.parent == w->parent) return it->first;
    }
    return 0;
}

int32_t PhoneApp::replace_procedure(WindowHandle window, WindowProcedure procedure) {
    std::lock_guard hold(lock_);
    auto found = windows_.find(window);
    if (found == windows_.end() || !procedure) return 0;
    // Each replacement gets a new id and stays recorded. After construction and one start the ten
    // windows hold 0x7100 to 0x7109; replacing the ringer's 0x7107 installs 0x710A and returns
    // 0x7107 for restoring.
    const int32_t id = next_procedure_++;
    replacements_[id] = std::move(procedure);
    const int32_t previous = found->second.procedure;
    found->second.procedure = id;
    return previous;
}

int PhoneApp::restore_procedure(WindowHandle window, int32_t saved) {
    std::lock_guard hold(lock_);
    auto found = windows_.find(window);
    if (found == windows_.end()) return 0;
    Window& w = found->second;
    // Only this window's own id or any recorded replacement id is accepted; anything else changes
    // nothing and returns 0.
    if (saved != w.own_procedure && !replacements_.count(saved)) return 0;
    w.procedure = saved;
    return 1;
}

int32_t PhoneApp::send(WindowHandle window, uint32_t message, WParam w, LParam l) {
    WindowProcedure procedure;
    bool phone_dialog = false;
    {
        std::lock_guard hold(lock_);
        const Window* found = find(window);
        if (!found) return 0;
        procedure = replacement(*found);
        phone_dialog = window == dialer_ || window == ringer_;
    }
    // A replacement gets every message and its result is returned as is; the key handler is
    // skipped.
    if (procedure) return procedure(message, w, l);
    // Only the own procedure of the dialer or ringer passes the key to the handler.
    if (message == kMsgKeyDown && phone_dialog && keys_) keys_(w);
    return message == kMsgPaint ? 1 : 0;
}

}  // namespace kelvaro::platform
