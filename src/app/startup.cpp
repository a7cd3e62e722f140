/*
 * Brings the program up in a fixed order: logging and orientation, a single-instance check, the
 * surfaces and the component runtime, the first settings read and the bar layout, then the main
 * window. After that come the full settings, language, collation and skin, the frame buffer,
 * showing the window, the phone line and the contact list. Each failure returns its exit code at
 * once; a nullopt return means the message loop may run. The settings file is read twice through
 * one table: once before the bars are worked out, and again by read_settings after the window
 * exists.
 */
#include "app/startup.h"

#include "app/app.h"
#include "app/call_events.h"
#include "app/contact_startup.h"
#include "app/orientation.h"
#include "app/shutdown.h"
#include "app/window_procedure.h"
#include "config/missing_keys.h"
#include "config/param_table.h"
#include "platform/device.h"
#include "platform/display.h"
#include "platform/instance.h"
#include "platform/shell.h"
#include "platform/window.h"
#include "skin/skin_loader.h"
#include "skin/skin_select.h"

namespace kelvaro {

namespace {

// Extended window style unless close protection is off: a tool window, kept out of the phone's
// list of running programs, so the shell's close gesture does not reach it.
constexpr uint32_t kProtectedExtendedStyle = 0x20000080;

constexpr uint8_t kKeepTaskBar = 0x01;
constexpr uint8_t kKeepMenuBar = 0x02;

// Which bars stay visible while the program is active, their heights, and the shell flags that
// hide the others on activation and give them back on deactivation.
void work_out_bars(App& app) {
    MainWindow& main = app.main;
    platform::Shell& shell = *app.platform.shell;
    main.window_mode = app.settings.Fullscreen_mode;
    // Flags and heights are reset first, so a repeated call does not mix in old bits.
    main.hide_flags = main.show_flags = 0;
    main.task_bar_height = main.menu_bar_height = 0;
    // A kept bar contributes its height; a hidden one adds the flags that hide it on activation
    // and show it on deactivation. E.g. mode 1 keeps the task bar, so only the input-button flags
    // are set and menu_bar_height stays 0.
    if (main.window_mode & kKeepTaskBar) {
        main.task_bar_height = shell.task_bar_height();
    } else {
        main.hide_flags |= platform::kHideTaskBar | platform::kHideStartIcon;
        main.show_flags |= platform::kShowTaskBar | platform::kShowStartIcon;
    }
    if (main.window_mode & kKeepMenuBar) {
        main.menu_bar_height = shell.menu_bar_height();
    } else {
        main.hide_flags |= platform::kHideInputButton;
        main.show_flags |= platform::kShowInputButton;
    }
    // Mode 0 hides both bars, so the surfaces keep the full-display size start_up gave them
    // earlier.
    if (main.window_mode != 0) {
        configure_surfaces(app.render, *app.platform.display, main.task_bar_height,
                           main.menu_bar_height);
    }
}

bool create_main_window(App& app) {
    platform::WindowParams params;
    params.class_name = kWindowClass;
    params.title = kWindowTitle;
    params.extended_style = app.settings.Close_protection_off ? 0 : kProtectedExtendedStyle;
    params.visible = true;
    // The window procedure holds App by reference; App must outlive the window.
    auto procedure = [&app](uint32_t message, platform::WParam w, platform::LParam l) {
        return window_procedure(app, message, w, l);
    };
    return app.platform.window->create_window(params, procedure) != 0;
}

void read_settings(App& app, ParamTable& table) {
    set_reference_sizes(table, app.area);
    // A missing file is only logged; start-up goes on.
    int result = table.read(app.main.program_folder + "Kelvaro.cfg");
    if (result == ParamTable::kReadNoFile) app.log.write(0, "Can't load config");
    if (result == ParamTable::kReadMissingKeys)
        log_missing_keys(table, app.log, "Missed param: %s");

    Settings& s = app.settings;
    // The configured top and bottom spaces are kept before cycle scrolling zeroes them, so the
    // original values stay available.
    s.saved_top_space = s.ContactList_top_space;
    s.saved_bottom_space = s.ContactList_bottom_space;
    if (s.Cycle_scroll) s.ContactList_top_space = s.ContactList_bottom_space = 0;
    // The log threshold from the settings applies only from here on.
    app.log.set_threshold(static_cast<int8_t>(s.Log_level));
}

void read_language(App& app) {
    ParamTable table;
    build_language_table(table, app.language);
    table.code_page = app.platform.code_page;
    int result = table.read(app.main.program_folder + "lang.cfg");
    if (result == ParamTable::kReadNoFile) app.log.write(0, "Can't load lang file");
    if (result == ParamTable::kReadMissingKeys) {
        log_missing_keys(table, app.log, "Missed lang string: %s");
    }
    table.release();
}

// The order of names in the language just read.
void open_collation(App& app) {
    if (!app.platform.collations) return;
    app.collation = app.platform.collations->open(app.language.Language_code.view());
    // A failed open is logged, and the list is given a null collation instead of ending start-up.
    if (!app.collation) app.log.write(0, "Can't open the order of names");
    app.contacts.list.set_collation(app.collation.get());
}

// 0 when the skin is loaded, else the exit code.
int load_first_skin(App& app) {
    SkinContext context{app.log,  *app.platform.images,   app.render.back,
                        app.area, app.platform.code_page, &app.language};
    int result = select_and_load_skin(app.skin, app.main.program_folder, app.settings.Current_skin,
                                      context, *app.platform.shell);
    if (result == kSkinLoaded) return 0;
    const std::string reason = "no usable skin \"" + app.settings.Current_skin.str() +
                               "\" for this screen; the log is " + app.log.path();
    app.log.echo(reason.c_str());
    // A missing skin and a fatal one both return 1; only the fatal one also shuts down what
    // start-up took.
    if (result == kSkinFatal) shut_down(app);
    return 1;
}

// The raw frame buffer when the driver describes it, else the game display. False when neither.
bool obtain_frame_buffer(App& app) {
    platform::Display& display = *app.platform.display;
    RenderState& render = app.render;
    platform::RawFrameBuffer raw;
    // A positive result means the driver described the buffer and drawing goes straight into it;
    // otherwise the game display is opened and its draw pointer becomes the frame.
    if (display.raw_frame_buffer(raw) > 0) {
        attach_surface(render.frame, static_cast<Pixel*>(raw.frame));
    } else {
        if (!display.open_game_display()) {
            app.log.write(0, "Can't GXOpenDisplay");
            return false;
        }
        attach_surface(render.frame, static_cast<Pixel*>(display.begin_draw()));
    }
    allocate_surface(render.back);
    if (app.settings.TripleBuffer) allocate_surface(render.second_back);
    return true;
}

}  // namespace

void read_command_line(App& app, std::string_view command_line) {
    // Flags are matched as substrings, so e.g. "/silently" also sets silent.
    app.main.silent = command_line.find("/silent") != std::string_view::npos;
    app.main.history = command_line.find("/history") != std::string_view::npos;
}

std::optional<int> start_up(App& app, int show_command) {
    platform::Services& phone = app.platform;
    MainWindow& main = app.main;

    app.log.set_clock(phone.clock);
    app.log.set_path(main.program_folder + "kv_log.txt");
    force_default_orientation(app);

    // When another instance is found, this one exits with 0 before marking itself running;
    // main.history is passed along with the check.
    if (phone.instance->find_running(main.program_folder, main.history)) return 0;
    phone.instance->become_running(main.program_folder);

    // The surfaces describe the whole display until the bars are known.
    configure_surfaces(app.render, *phone.display, 0, 0);
    // Until the window exists, all four area sizes come from the frame's width and height.
    app.area = {app.render.frame.width, app.render.frame.height, app.render.frame.width,
                app.render.frame.height};

    // A failed start of the component runtime is fatal: exit code 1.
    if (!phone.components->start()) {
        app.log.write(0, "CoInitializeEx error");
        return 1;
    }

    ParamTable settings_table;
    build_settings_table(settings_table, app.settings, app.area);
    settings_table.code_page = app.platform.code_page;
    // Only a missing file is logged here; other read results are left for read_settings.
    if (settings_table.read(main.program_folder + "Kelvaro.cfg", 0) == ParamTable::kReadNoFile) {
        app.log.write(0, "Can't load mode param");
    }
    work_out_bars(app);

    if (!create_main_window(app)) {
        app.log.write(0, "Can't create main window");
        return 0;
    }
    // The frame sizes are read again, as work_out_bars may have reconfigured the surfaces for the
    // kept bars.
    app.area.w = app.render.frame.width;
    app.area.h = app.render.frame.height;
    if (main.window_mode & kKeepMenuBar) main.menu_bar = phone.shell->create_menu_bar() != 0;
    // The window starts below the task bar's height, which is 0 when the task bar is hidden.
    phone.window->move_window(0, main.task_bar_height, app.area.w, app.area.h);
    phone.display->open_input();

    read_settings(app, settings_table);
    settings_table.release();
    read_language(app);
    open_collation(app);
    if (int code = load_first_skin(app)) return code;

    if (!obtain_frame_buffer(app)) return 0;

    // "/silent" overrides the host's show command and keeps the window hidden.
    if (main.silent) show_command = platform::kShowHide;
    phone.window->show_window(show_command);
    phone.window->update_window();
    if (app.settings.CallerID) open_line(app);

    prepare_keypad_strings(app.language);
    load_contact_list(app);
    app.log.write(2, "*** INITIALIZATION OK ***");
    // nullopt tells the caller to run the message loop next.
    return std::nullopt;
}

}  // namespace kelvaro
