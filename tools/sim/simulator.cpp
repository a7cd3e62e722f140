/*
 * Runs the program on a simulated phone, one step at a time. A Phone holds what outlives a single
 * start: the fake clock, display, device data, emulated telephone and contact dialogs. A Process
 * holds one started program, with its window, shell, threads and App, built from the Phone's
 * services. Each step sends its input or call event and passes the window's drained or advanced
 * result to settle. settle either tells the shell about kept writes or, when the program quit,
 * shuts it down and stores the exit code. After that, running() is false and the steps that reach
 * the window return early.
 */
#include "hosts/device/iconv_code_page.h"
#include "hosts/device/icu_collation.h"
#include "hosts/device/phone_number_plan.h"
#include "simulator.h"

#include <cstdio>
#include <filesystem>
#include <ostream>

#include "app/app.h"
#include "app/entry.h"
#include "app/redraw.h"
#include "app/shutdown.h"
#include "app/state_dump.h"
#include "platform/codepage.h"
#include "hosts/device/call_screen.h"
#include "hosts/device/call_screen_input.h"
#include "hosts/device/device_data.h"
#include "hosts/device/device_folder.h"
#include "hosts/device/emulated_display.h"
#include "hosts/device/emulated_phone.h"
#include "hosts/device/folders.h"
#include "hosts/device/kept_writes.h"
#include "hosts/device/images_qt.h"
#include "hosts/device/phone_screen.h"
#include "platform/services.h"
#include "platform/shell.h"
#include "hosts/sim/fake_clock.h"
#include "hosts/sim/sim_contact_dialogs.h"
#include "hosts/sim/sim_devices.h"
#include "hosts/sim/sim_shell.h"
#include "hosts/sim/sim_threads.h"
#include "hosts/sim/sim_window.h"
#include "platform/window.h"
#include "scripted_sheet.h"

namespace kelvaro {

using namespace platform;

namespace {

// Width and height in display pixels, which the call screen input uses for its hit tests.
QSize size_of(const EmulatedDisplay& display) {
    return QSize(display.width(), display.height());
}

// The desktop program beside this one: what the autorun shortcut and the contacts-manager
// registration name.
std::string program_path() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the symlink cannot be read, the result falls back to "./kelvaro", relative to the working
    // directory.
    return ((error ? std::filesystem::path(".") : self.parent_path()) / "kelvaro").string();
}

}  // namespace

// What every start of the program shares: the phone itself.
struct Simulator::Phone {
    Phone(const HostOptions& o, std::ostream& stream)
        : options(o),
          folders(resolve_folders(o)),
          out(stream),
          display(o.screen_width, o.screen_height, o.pixel_format == 555 ? 2 : 1,
                  o.raw_frame_buffer) {
        display.set_orientation(o.orientation);
        device_data.contacts.set_dialogs(&contact_dialogs);
        telephone.set_call_log(&device_data.calls);
        telephone.set_registry(&device_data.registry);
        telephone.set_home_region(options.region);
        // Caller names come from the device contacts, with numbers matched through the phone's
        // number plan.
        telephone.set_name_lookup([this](std::string_view number) {
            return device_data.contact_name_for(number, &number_plan);
        });
        // Only calls the program dialled itself are printed, as "dial NUMBER", so a test's output
        // shows them and not the user's dialling.
        telephone.add_listener([this](CallEvent event, const Call& call) {
            if (event == CallEvent::Dialled && call.by_program) {
                out << "dial " << call.number << std::endl;
            }
        });
        // Every routed key is printed with its code in hex, padded to two digits: vk 13 prints
        // "dialer-key 0x0d" or "system-key 0x0d".
        telephone.set_key_observer([this](KeyRoute route, uint32_t vk) {
            char code[16];
            std::snprintf(code, sizeof code, "0x%02x", vk);
            out << (route == KeyRoute::Dialer ? "dialer-key " : "system-key ") << code << std::endl;
        });
    }
    HostOptions options;
    Folders folders;
    std::ostream& out;
    FakeClock clock;
    EmulatedDisplay display;
    QtImages images;
    IconvCodePage code_page;
    PhoneNumberPlan number_plan;
    IcuCollations collations;
    SimInstanceTable instances;
    // These in-class initialisers read folders, out and clock, which are declared above them.
    // Members are built in declaration order, so moving these fields higher would hand them
    // unconstructed members.
    device::DeviceData device_data{folders.device};
    SimContactDialogs contact_dialogs{out};
    EmulatedPhone telephone{clock};
    CallScreenInput call_input{telephone};
};

// One started program with the services it sees.
struct Simulator::Process {
    explicit Process(Phone& phone)
        : window(phone.clock),
          shell(window, phone.out, phone.options.effective_task_bar(),
                phone.options.effective_menu_bar()),
          led(phone.out),
          components(phone.folders.device),
          instance(phone.instances, window),
          threads(phone.clock),
          sheet(phone.out),
          app(services(phone)) {
        // Each Process constructor takes over the database's log. second_start switches it back to
        // the first process afterwards.
        phone.device_data.set_log(app.log);
        shell.set_startup_folder(phone.folders.startup());
        app.settings_sheet = &sheet;
        // A file chooser opened by the settings sheet is answered by queueing the path as the
        // shell's next file.
        sheet.answer_chooser = [this](const std::string& path) { shell.queue_file(path); };
        app.main.program_path = program_path();
    }

    // Per-process objects come from this Process, and the clock, display, images, code page,
    // number plan, collations, contacts, registry and telephone come from the Phone. A second
    // Process therefore shares the phone's state.
    Services services(Phone& phone) {
        Services s;
        s.clock = &phone.clock;
        s.window = &window;
        s.display = &phone.display;
        s.images = &phone.images;
        s.shell = &shell;
        s.led = &led;
        s.components = &components;
        s.instance = &instance;
        s.code_page = &phone.code_page;
        s.number_plan = &phone.number_plan;
        s.collations = &phone.collations;
        s.contacts = &phone.device_data.contacts;
        s.registry = &phone.device_data.registry;
        s.phone = &phone.telephone;
        s.threads = &threads;
        return s;
    }

    SimWindow window;
    SimShell shell;
    SimLed led;
    DeviceFolderServices components;
    SimInstance instance;
    SimThreads threads;
    ScriptedSheet sheet;
    // Declared last, so every member whose address services() hands to App is already constructed
    // when App is built.
    App app;
    // When the contact store looks for changes others made next (fake clock milliseconds).
    uint64_t next_store_look = 0;
};

Simulator::Simulator(const HostOptions& options, std::ostream& out)
    : phone_(std::make_unique<Phone>(options, out)) {}

Simulator::~Simulator() = default;

bool Simulator::start(std::string_view command_line) {
    // A second call never rebuilds the process. It only reports whether the existing one still
    // runs.
    if (process_) return running();
    // A folder failure leaves process_ empty and exit code 2, so running() stays false and error()
    // holds the reason.
    if (!prepare_program_folder(phone_->folders.program, default_data_folder(), error_)) {
        exit_code_ = 2;
        return false;
    }
    process_ = std::make_unique<Process>(*phone_);
    // The first contact-store look falls one full period after start.
    process_->next_store_look = phone_->clock.elapsed() + device::SqliteContactStore::kChangeLookMs;
    phone_->telephone.set_log(process_->app.log);
    attach_phone_to_window(phone_->telephone, process_->window);
    // begin_program yields a code only when the program ended during start-up. Any value, 0
    // included, stops here with the process kept but not running.
    exit_code_ = begin_program(process_->app, phone_->folders.program, command_line, kShowNormal);
    if (exit_code_) return false;
    // Runs the messages that start-up queued.
    settle(process_->window.drain());
    return running();
}

bool Simulator::running() const {
    // A process whose exit code is set stays allocated, so the accessors still reach it, but it no
    // longer counts as running.
    return process_ && !exit_code_;
}

void Simulator::settle(std::optional<int> quit) {
    // The early return makes shut-down run at most once per process.
    if (exit_code_ || !process_) return;
    device::DeviceDatabase& database = phone_->device_data.database;
    if (!quit) {
        // An empty result means the program keeps running: the database's kept writes are only
        // announced to the shell.
        device::tell_kept_writes(database, process_->shell);
        return;
    }
    // Shut-down and the finishing of kept writes happen before exit_code_ is set, while running()
    // is still true.
    shut_down(process_->app);
    device::finish_kept_writes(database, process_->shell);
    exit_code_ = quit;
}

void Simulator::input(uint32_t message, uint32_t w, int32_t l) {
    // Input reaches the window only while it is in front, as on the phone.
    if (!running() || !process_->window.window_active()) return;
    process_->window.send_message(message, w, l);
    settle(process_->window.drain());
}

bool Simulator::call_screen_shown() const {
    // False with no process. After the program ended, the call screen still counts as shown while
    // a call is up.
    return process_ &&
           phone_screen_state(process_->window, process_->shell, phone_->telephone).call;
}

void Simulator::touch_down(int x, int y) {
    // The call screen in front has the finger (display pixels, as on the home screen).
    if (phone_->call_input.touch_down(call_screen_shown(), QPoint(x, y), size_of(phone_->display)))
        return;
    if (running() && !process_->window.window_visible()) {
        // The home screen: its tile brings the running program forward (display pixels; the
        // home screen covers the whole display).
        EmulatedDisplay& display = phone_->display;
        // The tile is measured on the whole display. A touch outside it on the home screen is
        // dropped without reaching the window.
        if (home_tile(display.width(), display.height()).contains(x, y)) activate();
        return;
    }
    // Remembers whether this finger began on the active window. touch_move and touch_up forward to
    // the window only in that case.
    finger_on_window_ = running() && process_->window.window_active();
    input(kMsgLeftButtonDown, kLeftButtonHeld, pack_point(x, y));
}

void Simulator::touch_move(int x, int y) {
    if (phone_->call_input.touch_move()) return;
    if (finger_on_window_) input(kMsgMouseMove, kLeftButtonHeld, pack_point(x, y));
}

void Simulator::touch_up(int x, int y) {
    // A release the call screen takes, such as one on its red button, may end the call, so the
    // window's queue runs afterwards.
    if (phone_->call_input.touch_up(QPoint(x, y), size_of(phone_->display))) return settle_call();
    // A finger that went down elsewhere (the home screen) is not the window's.
    if (!finger_on_window_) return;
    finger_on_window_ = false;
    input(kMsgLeftButtonUp, 0, pack_point(x, y));
}

// The hold passes as fake time through wait, so threads and store looks due in between run before
// the release.
void Simulator::tap(int x, int y, uint32_t hold_ms) {
    touch_down(x, y);
    wait(hold_ms);
    touch_up(x, y);
}

void Simulator::drag(int x1, int y1, int x2, int y2, uint32_t ms, int moves) {
    // At least one move, so the loop divides by a positive number and the finger always reaches
    // the end point.
    if (moves < 1) moves = 1;
    touch_down(x1, y1);
    uint64_t done = 0;
    for (int i = 1; i <= moves; ++i) {
        // Times and positions are computed from the start on every step, so rounding never
        // accumulates. With ms 100 and 3 moves, the waits are 33, 33 and 34, and x from 0 to 10
        // moves to 3, 6 and 10.
        uint64_t at = static_cast<uint64_t>(ms) * i / moves;
        wait(at - done);
        done = at;
        touch_move(x1 + (x2 - x1) * i / moves, y1 + (y2 - y1) * i / moves);
    }
    touch_up(x2, y2);
}

void Simulator::key_down(uint32_t vk) {
    if (phone_->call_input.key_down(call_screen_shown(), vk)) return settle_call();
    // Hardware keys reach the program while it is in front with the game input open; else the
    // phone application takes its keys.
    if (running() && process_->window.window_active() && phone_->display.input_open()) {
        input(kMsgKeyDown, vk, 0);
    } else {
        // Keys the window does not take go to the telephone, and any call change they cause is
        // settled.
        phone_->telephone.press_key(vk);
        settle_call();
    }
}

void Simulator::key_up(uint32_t vk) {
    if (phone_->call_input.key_up(call_screen_shown(), vk)) return;
    // Unlike key_down, this only checks the game input. input() still drops the release unless the
    // program runs with its window active.
    if (phone_->display.input_open()) input(kMsgKeyUp, vk, 0);
}

void Simulator::key(uint32_t vk) {
    key_down(vk);
    key_up(vk);
}

void Simulator::type_character(uint32_t code_point) {
    // Characters never go to the call screen or the telephone. They are dropped unless the
    // program's window would take a key.
    if (call_screen_shown() || !running() || !process_->window.window_active() ||
        !phone_->display.input_open())
        return;
    input(kMsgChar, code_point, 0);
}

void Simulator::wait(uint64_t ms) {
    if (!running()) {
        // With no running program, only the clock moves.
        phone_->clock.advance(ms);
        return;
    }
    // Background threads do their work now, before time moves and their messages are run; the
    // clock stops at every pass of a polling thread due within the wait.
    FakeClock& clock = phone_->clock;
    const uint64_t end = clock.elapsed() + ms;
    // The contact store looks for others' changes on its own period, as on the desktop.
    uint64_t& look = process_->next_store_look;
    for (;;) {
        // Time that passed outside a wait (a recall's stand-still) is not made up for.
        if (look < clock.elapsed()) look = clock.elapsed();
        process_->threads.run_started();
        std::optional<uint64_t> due = process_->threads.next_due();
        // The store look runs first only when it is due within the wait and strictly before the
        // next thread pass. On a tie the thread pass goes first, and the look follows on the next
        // loop.
        const bool looking = look <= end && (!due || look < *due);
        // Nothing is due before the end, so leave the loop and advance the rest at once.
        if (!looking && (!due || *due > end)) break;
        // Advance to whichever comes first. From 0, with a wait of 1000, a look at 500 and a
        // thread due at 200, this advances 200, loops, and then advances 300 to the look.
        settle(process_->window.advance((looking ? look : *due) - clock.elapsed()));
        if (!running()) return;
        if (!looking) continue;
        // The next look is one period after this look's due time, not after the current time.
        look += device::SqliteContactStore::kChangeLookMs;
        phone_->device_data.contacts.look_for_changes();
        settle(process_->window.drain());
        if (!running()) return;
    }
    settle(process_->window.advance(end - clock.elapsed()));
}

void Simulator::hang_up() {
    phone_->telephone.hang_up();
    settle_call();
}

bool Simulator::call_incoming(std::string_view number, CallerIdentity identity, bool with_info) {
    // A nonzero result from the telephone counts as accepted. The window's queue runs whatever the
    // result, as in the other call methods below.
    bool rang = phone_->telephone.ring(number, identity, with_info) != 0;
    settle_call();
    return rang;
}

bool Simulator::call_info(std::string_view number, CallerIdentity identity) {
    bool told = phone_->telephone.report_caller(number, identity) != 0;
    settle_call();
    return told;
}

bool Simulator::call_info_fails() {
    bool told = phone_->telephone.fail_call_info() != 0;
    settle_call();
    return told;
}

bool Simulator::call_connect() {
    bool connected = phone_->telephone.connect() != 0;
    settle_call();
    return connected;
}

bool Simulator::call_end() {
    bool ended = phone_->telephone.hang_up() != 0;
    settle_call();
    return ended;
}

bool Simulator::call_outgoing(std::string_view number) {
    bool dialled = phone_->telephone.dial(number) != 0;
    settle_call();
    return dialled;
}

void Simulator::phone_app(bool running) {
    if (running) {
        phone_->telephone.app().start();
    } else {
        phone_->telephone.app().stop();
    }
}

void Simulator::program_closes() {
    if (!running()) return;
    // Brings back a window that hid itself while the other program was open; the messages this
    // queues then run.
    process_->window.come_back();
    settle(process_->window.drain());
}

void Simulator::settle_call() {
    // Ending the call uncovers the program's window once its queue runs.
    if (running()) settle(process_->window.drain());
}

void Simulator::activate() {
    if (!running()) return;
    process_->window.set_foreground();
    settle(process_->window.drain());
}

void Simulator::deactivate() {
    if (!running()) return;
    process_->window.set_covered(true);
    settle(process_->window.drain());
}

int Simulator::second_start(std::string_view command_line) {
    // Shares the Phone, so this start sees the same database, clock and telephone. It is destroyed
    // when this method returns.
    Process second(*phone_);
    std::optional<int> code =
        begin_program(second.app, phone_->folders.program, command_line, kShowNormal);
    if (!code) {
        // No first instance answered: this start runs on its own until its window closes.
        second.window.send_message(kMsgClose, 0, 0);
        // The close is queued before the loop, so the loop ends once that close is handled and
        // returns the exit code.
        code = second.window.run_message_loop();
        shut_down(second.app);
    }
    // The log the database writes to is the first program's again.
    if (process_) phone_->device_data.set_log(process_->app.log);
    // Runs whatever the second start left in the first program's queue, such as a message handed
    // over to it.
    if (running()) settle(process_->window.drain());
    return *code;
}

std::string Simulator::settings(std::vector<std::string> assignments, std::string_view close) {
    if (!running()) return "the program is not running";
    // The script is queued before the menu action so the sheet finds it when it opens. The sheet's
    // complaints are taken after the messages have run.
    process_->sheet.queue({std::move(assignments), std::string(close)});
    // As the main menu's item does it.
    process_->app.actions.main_menu_action(MainMenuItem::Settings);
    redraw(process_->app);
    settle(process_->window.drain());
    return process_->sheet.take_error();
}

void Simulator::answer(int result) {
    if (process_) process_->shell.queue_answer(result);
}

// Contact-dialog answers sit on the Phone and can be queued before start(). Shell answers are
// dropped when no process exists.
void Simulator::edit(std::vector<std::string> assignments, bool save) {
    phone_->contact_dialogs.queue_edit({std::move(assignments), save});
}

void Simulator::choose(std::optional<std::string> path) {
    if (process_) process_->shell.queue_file(std::move(path));
}

void Simulator::pick(uint32_t object_id) {
    phone_->contact_dialogs.queue_pick(object_id);
}

void Simulator::phone_type(int button) {
    if (process_) process_->shell.queue_phone_type(button);
}

bool Simulator::screenshot(const std::string& path) const {
    PhoneScreen screen;
    screen.home = true;
    // With no process, the home screen is shown. Otherwise the state is composed even after the
    // program ended.
    if (process_) screen = phone_screen_state(process_->window, process_->shell, phone_->telephone);
    return compose_phone_screen(phone_->display, screen).save(QString::fromStdString(path), "PNG");
}

std::string Simulator::dump() const {
    // Gives "{}" only when the program was never started. After it ended, the dump still reads the
    // kept App.
    return process_ ? state_dump(process_->app) : "{}";
}

int Simulator::finish() {
    if (running()) {
        process_->window.send_message(kMsgClose, 0, 0);
        settle(process_->window.drain());
        // If the close did not make the program quit, settle(0) forces shut-down with exit code 0.
        if (!exit_code_) settle(0);
    }
    // With no running program, the stored code is returned, or 0 when there never was one.
    return exit_code_.value_or(0);
}

device::DeviceDatabase& Simulator::database() {
    return phone_->device_data.database;
}

// This and the other accessors on process_ require that start() created a process.
App& Simulator::app() {
    return process_->app;
}
FakeClock& Simulator::clock() {
    return phone_->clock;
}
SimWindow& Simulator::window() {
    return process_->window;
}
SimShell& Simulator::shell() {
    return process_->shell;
}
EmulatedPhone& Simulator::telephone() {
    return phone_->telephone;
}
SimLed& Simulator::led() {
    return process_->led;
}
SimContactDialogs& Simulator::contact_dialogs() {
    return phone_->contact_dialogs;
}
platform::EmulatedDisplay& Simulator::display() {
    return phone_->display;
}

}  // namespace kelvaro
