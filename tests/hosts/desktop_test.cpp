/*
 * Tests the desktop host that shows the phone in a Qt widget: mouse presses become touches and
 * keys become key messages for the program's window, and message boxes, file and phone-type
 * dialogs, timers, the LED indicator, the call screen and the test panel are all checked. The
 * fixture builds a DesktopPhone with a 240x320 screen, creates the program window with a procedure
 * that records each message into seen, and clears that record before each test starts. Dialog
 * tests answer the modal dialogs from Qt timers, which fire inside the dialogs' own event loops
 * while the call under test is still waiting.
 */
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/scratch.h"
#include "hosts/desktop/desktop_phone.h"
#include "hosts/desktop/phone_panel.h"
#include "hosts/device/call_screen.h"
#include "platform/shell.h"
#include "platform/window.h"
#include "support/qt_application.h"

namespace kelvaro::platform {
namespace {

// The desktop phone on Qt's offscreen platform, with a window procedure that records what
// reaches it.
struct DesktopFixture : ::testing::Test {
    void SetUp() override {
        // The window below is placed at y 26 with height 294, so it fills the 320 high screen
        // under the 26 pixel task bar.
        options.screen_width = 240;
        options.screen_height = 320;
        options.task_bar_height = 26;
        folders.program = std::string(KELVARO_BINARY_DIR) + "/test-scratch/desktop/program/";
        folders.device = std::string(KELVARO_BINARY_DIR) + "/test-scratch/desktop/device";
        phone = std::make_unique<DesktopPhone>(options, folders);
        WindowParams params;
        // Mouse messages are recorded as "message:wparam@x,y" and all others but paint as
        // "message:wparam"; on destroy the procedure posts quit with code 3, which the timer test
        // expects run_message_loop to return.
        phone->window.create_window(params, [this](uint32_t m, WParam w, LParam l) -> int32_t {
            if (m == kMsgLeftButtonDown || m == kMsgMouseMove || m == kMsgLeftButtonUp) {
                seen.push_back(std::to_string(m) + ":" + std::to_string(w) + "@" +
                               std::to_string(point_x(l)) + "," + std::to_string(point_y(l)));
            } else if (m != kMsgPaint) {
                seen.push_back(std::to_string(m) + ":" + std::to_string(w));
            }
            if (m == kMsgDestroy) phone->window.post_quit(3);
            return phone->window.default_procedure(m, w, l);
        });
        // The program's window lies below a kept task bar and has the hardware keys.
        phone->window.move_window(0, 26, 240, 294);
        phone->display.open_input();
        // Drops whatever creating, moving and opening input produced, so tests compare only what
        // their own actions cause.
        seen.clear();
    }

    QPoint at(int x, int y) const {
        QRect screen = phone->widget->screen_rect();
        // The widget draws the screen at twice its size (480x640), so a screen point maps to a 2x2
        // block and the +1 aims inside it: (10, 40) becomes the screen's top left plus (21, 81).
        return screen.topLeft() + QPoint(x * 2 + 1, y * 2 + 1);
    }

    kelvaro::testing::QtApplication qt;
    HostOptions options;
    Folders folders;
    std::unique_ptr<DesktopPhone> phone;
    std::vector<std::string> seen;
};

TEST_F(DesktopFixture, MouseIsTheFingerInWindowCoordinatesAndKeysAreVirtualKeys) {
    PhoneWidget& widget = *phone->widget;
    EXPECT_TRUE(widget.isVisible());  // it appeared with the program's window
    EXPECT_EQ(widget.screen_rect().size(), QSize(480, 640));
    QTest::mousePress(&widget, Qt::LeftButton, {}, at(10, 40));
    QTest::mouseMove(&widget, at(30, 60));
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, at(31, 61));
    QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(1, 1));  // beside the screen: nothing
    QTest::keyClick(&widget, Qt::Key_F3);
    QTest::keyClick(&widget, Qt::Key_7);
    QTest::keyClick(&widget, Qt::Key_A, Qt::NoModifier);  // no phone key: a typed character
    QTest::keyClick(&widget, Qt::Key_Backspace);
    QTest::keyClick(&widget, Qt::Key_Comma);  // neither
    phone->display.close_input();
    QTest::keyClick(&widget, Qt::Key_F4);  // the system has the keys now
    QTest::keyClick(&widget, Qt::Key_B);
    // The press at (10, 40) arrives as y 14 because the window starts 26 below the top; wparam is
    // 1 while the button is held and 0 on release. F3 and 7 give a down/up pair (256/257) with
    // codes 114 and 55, A only a typed 'a' (258:97), Backspace a typed 8, and comma, the click
    // beside the screen and everything after close_input nothing at all.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"513:1@10,14", "512:1@30,34", "514:0@31,35", "256:114",
                                        "257:114", "256:55", "257:55", "258:97", "258:8"}));
    struct Case {
        int qt_key;
        uint32_t vk;
    };
    // Each case pins one Qt key to the code virtual_key must give; Plus maps to 0x61.
    for (Case c : {Case{Qt::Key_Left, 37}, Case{Qt::Key_Down, 40}, Case{Qt::Key_Return, 13},
                   Case{Qt::Key_Escape, 27}, Case{Qt::Key_F4, 0x73}, Case{Qt::Key_F6, 0x75},
                   Case{Qt::Key_F7, 0x76}, Case{Qt::Key_0, 48}, Case{Qt::Key_Plus, 0x61}}) {
        EXPECT_EQ(PhoneWidget::virtual_key(c.qt_key), c.vk) << c.qt_key;
    }
}

// Once hidden, the screen shows the home screen, and a click in its middle brings the window back;
// the record holds only the window losing and regaining the front (6:0, 6:1), no touch.
TEST_F(DesktopFixture, HiddenWindowShowsTheHomeScreenWhoseTileBringsItBack) {
    phone->window.show_window(kShowHide);
    EXPECT_FALSE(phone->window.window_active());
    QTest::mouseClick(phone->widget.get(), Qt::LeftButton, {}, at(120, 160));
    EXPECT_TRUE(phone->window.window_visible());
    EXPECT_EQ(seen, (std::vector<std::string>{"6:0", "6:1"}));  // no touch reached it
}

TEST_F(DesktopFixture, MessageBoxesAnswerWithThePhonesResultsAndTakeTheFocus) {
    struct Case {
        MessageBoxButtons buttons;
        QMessageBox::StandardButton press;
        int result;
        const char* label;  // the pressed button's text, named by what it does (Ok: its own)
    };
    const Case cases[] = {
        {MessageBoxButtons::Ok, QMessageBox::Ok, kResultOk, nullptr},
        {MessageBoxButtons::YesNo, QMessageBox::Yes, kResultYes, "New"},
        {MessageBoxButtons::YesNo, QMessageBox::No, kResultNo, "Existing"},
        {MessageBoxButtons::YesNoCancel, QMessageBox::Cancel, kResultCancel, "Cancel"},
    };
    for (const Case& c : cases) {
        bool active_while_open = true;
        QString text, pressed;
        // Runs inside message_box's modal loop; an ASSERT failure here only leaves this lambda.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            active_while_open = phone->window.window_active();
            text = box->windowTitle() + "|" + box->text();
            pressed = box->button(c.press)->text();
            box->button(c.press)->click();
        });
        // Named buttons keep their results.
        const std::string labels[] = {"New", "Existing", "Cancel"};
        // The labels rename Yes, No and Cancel while the results stay the phone's own; Ok keeps
        // its own text, so its case checks no label.
        EXPECT_EQ(phone->shell.message_box("Error", "No \"skins\\Я\" skin", c.buttons, labels),
                  c.result);
        EXPECT_FALSE(active_while_open);
        EXPECT_EQ(text, QString::fromUtf8("Error|No \"skins\\Я\" skin"));
        if (c.label) EXPECT_EQ(pressed, QString(c.label));
        EXPECT_TRUE(phone->window.window_active());
    }
}

// Runs `act` on the modal dialog of type T once it is open; polls while the timer returned
// lives.
template <typename T, typename Act>
std::unique_ptr<QTimer> when_open(Act act) {
    // Polls every 5 ms because the dialog may not be open or visible yet at a tick; stopping the
    // timer before act makes act run once. The caller must keep the returned timer alive until the
    // dialog call returns.
    auto poll = std::make_unique<QTimer>();
    QTimer* timer = poll.get();
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        timer->stop();
        act(dialog);
    });
    timer->start(5);
    return poll;
}

TEST_F(DesktopFixture, FileChooserOffersTheTypeListAndGivesTheChosenPath) {
    const std::string folder = std::string(KELVARO_BINARY_DIR) + "/test-scratch/desktop-chooser";
    std::filesystem::create_directories(folder);
    const std::string chosen = folder + "/a b.mp3";
    std::ofstream(chosen) << "ID3";  // the dialog takes existing files only
    // A filter "*.mp3;*.wav" is shown as "Audio (*.mp3 *.wav)", while a label that already holds
    // its parentheses stays as it is, as the comparison below expects.
    const std::array<FileFilter, 2> filters = {{{"Audio", "*.mp3;*.wav"}, {"All (*.*)", "*.*"}}};
    for (const bool accept : {true, false}) {
        QStringList shown;
        auto poll = when_open<QFileDialog>([&](QFileDialog* dialog) {
            shown = dialog->nameFilters();
            if (!accept) return dialog->reject();
            dialog->selectFile(QString::fromStdString(chosen));
            static_cast<QDialog*>(dialog)->accept();
        });
        // On cancel choose_file returns 0 and must leave path as it was, hence the "kept" marker.
        std::string path = "kept";
        EXPECT_EQ(phone->shell.choose_file(FileChooser::Files, filters, path), accept ? 1 : 0);
        EXPECT_EQ(path, accept ? chosen : "kept");
        EXPECT_EQ(shown, QStringList({"Audio (*.mp3 *.wav)", "All (*.*)"}));
        EXPECT_TRUE(phone->window.window_active());
    }
}

TEST_F(DesktopFixture, PhoneTypeQuestionEnablesTheGivenButtonsAndAnswersThePressedOne) {
    const std::array<std::string, 5> labels = {"Mobile", "Work", "Home", "Other", "Cancel"};
    std::vector<bool> enabled;
    auto poll = when_open<QDialog>([&](QDialog* dialog) {
        const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
        ASSERT_EQ(buttons.size(), 5);
        for (QPushButton* b : buttons) enabled.push_back(b->isEnabled());
        buttons[2]->click();  // Home
    });
    // Work has no free field.
    EXPECT_EQ(phone->shell.choose_phone_type("What kind of number is it?", labels, 0b1101),
              kPhoneTypeHome);
    EXPECT_EQ(enabled, std::vector<bool>({true, false, true, true, true}));
}

TEST_F(DesktopFixture, TimersPostedMessagesAndCloseRunThroughTheQtLoop) {
    // Timer 140 every 5 ms and message 1034 are queued before the loop runs; the posted message
    // must be seen first, then the timer as 275 with wparam 140.
    phone->window.set_timer(140, 5);
    phone->window.post_message(1034, 0, 0);
    QTimer::singleShot(60, [this] {
        phone->window.kill_timer(140);
        // Closing the widget ends the loop, so the last recorded message is 2:0 and the loop
        // returns 3.
        phone->widget->close();  // the phone's close button closes the program
    });
    EXPECT_EQ(phone->window.run_message_loop(), 3);
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen.front(), "1034:0");
    EXPECT_EQ(seen[1], "275:140");
    EXPECT_EQ(seen.back(), "2:0");
}

TEST_F(DesktopFixture, VibrationLightsTheIndicatorUntilEveryLedIsOff) {
    PhoneWidget& widget = *phone->widget;
    // A pixel just outside the screen's top left, on the frame that glows while vibrating.
    QPoint frame = widget.screen_rect().topLeft() - QPoint(2, 2);
    QColor dark = widget.grab().toImage().pixelColor(frame);
    EXPECT_EQ(phone->led.set_led(1, true), 1);
    EXPECT_EQ(phone->led.set_led(2, true), 1);
    EXPECT_TRUE(widget.vibrating());
    EXPECT_NE(widget.grab().toImage().pixelColor(frame), dark);  // the frame glows
    EXPECT_EQ(phone->led.set_led(1, false), 1);
    // Vibration lasts while any LED is on; only switching off the second one stops it and restores
    // the frame's colour. LED 40 does not exist, so set_led returns 0.
    EXPECT_TRUE(widget.vibrating());
    EXPECT_EQ(phone->led.set_led(2, false), 1);
    EXPECT_FALSE(widget.vibrating());
    EXPECT_EQ(widget.grab().toImage().pixelColor(frame), dark);
    EXPECT_EQ(phone->led.set_led(40, true), 0);
}

TEST_F(DesktopFixture, CallScreenCoversTheProgramUntilItsButtonOrEndHangsUp) {
    PhoneWidget& widget = *phone->widget;
    QRect button = hang_up_button(240, 320);
    EXPECT_EQ(phone->services().phone, &phone->telephone);
    ASSERT_EQ(phone->telephone.make_call("+44 20 7946 0018"), 1);
    // pump handles the pending messages so the call screen appears and the program window loses
    // the front.
    phone->window.pump();
    EXPECT_TRUE(widget.call_screen_shown());
    EXPECT_FALSE(phone->window.window_active());
    // The button is red; the grab is kept for looking at.
    QImage look = widget.grab().toImage();
    look.save(QString::fromStdString((testing::scratch_dir() / "call-screen.png").string()));
    // Sampled an eighth of the way into the button on its middle line, where the red is expected.
    QColor red = look.pixelColor(at(button.left() + button.width() / 8, button.center().y()));
    EXPECT_GT(red.red(), 180);
    EXPECT_LT(red.green(), 90);

    // A click beside the button leaves the call up; only a press and release on the button hangs
    // up.
    QTest::mouseClick(&widget, Qt::LeftButton, {}, at(120, 100));  // beside the button
    EXPECT_TRUE(phone->telephone.in_call());
    QTest::mousePress(&widget, Qt::LeftButton, {}, at(button.center().x(), button.center().y()));
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, at(button.center().x(), button.center().y()));
    EXPECT_FALSE(phone->telephone.in_call());
    phone->window.pump();
    EXPECT_FALSE(widget.call_screen_shown());
    EXPECT_TRUE(phone->window.window_active());

    ASSERT_EQ(phone->telephone.make_call("112"), 1);
    phone->window.pump();
    // F4 ends the second call from the keyboard; none of these touches or keys reaches the
    // program, as the final record shows.
    QTest::keyClick(&widget, Qt::Key_F4);  // End, on the keyboard
    EXPECT_FALSE(phone->telephone.in_call());
    phone->window.pump();
    // The program saw only its window lose and regain the front, no touch and no key.
    EXPECT_EQ(seen, (std::vector<std::string>{"6:0", "6:1", "6:0", "6:1"}));
}

TEST_F(DesktopFixture, PanelRingsThePhoneAndTheOtherSideHangsUp) {
    PhonePanel& panel = phone->widget->panel();
    EmulatedPhone& telephone = phone->telephone;
    // The blanks around the number are trimmed, so the call carries "555 0100"; while ringing the
    // ring button is disabled.
    panel.number()->setText(" 555 0100 ");
    QTest::mouseClick(panel.ring_button(), Qt::LeftButton);
    phone->window.pump();
    EXPECT_EQ(telephone.call().state, CallPhase::Ringing);
    EXPECT_EQ(telephone.call().number, "555 0100");
    EXPECT_TRUE(phone->widget->call_screen_shown());  // the phone's incoming-call screen
    EXPECT_FALSE(panel.ring_button()->isEnabled());
    EXPECT_EQ(panel.state_text(), "Ringing from 555 0100");
    QTest::mouseClick(panel.hang_up_button(), Qt::LeftButton);
    phone->window.pump();
    EXPECT_FALSE(telephone.in_call());
    EXPECT_EQ(panel.state_text(), "No call");

    // Withheld, without the phone application: nothing covers the program.
    panel.caller()->setCurrentIndex(1);
    panel.phone_app()->setChecked(false);
    QTest::mouseClick(panel.ring_button(), Qt::LeftButton);
    phone->window.pump();
    EXPECT_EQ(telephone.call().identity, CallerIdentity::Withheld);
    EXPECT_FALSE(phone->widget->call_screen_shown());
    EXPECT_TRUE(phone->window.window_active());
    QTest::mouseClick(panel.connect_button(), Qt::LeftButton);
    EXPECT_EQ(telephone.call().state, CallPhase::Connected);
}

TEST_F(DesktopFixture, PhoneStaysInACallThatTheClosedProgramPlaced) {
    QRect button = hang_up_button(240, 320);
    phone->telephone.make_call("555 0100");
    // The program window is closed after dialling, yet the call must go on with the call screen
    // shown.
    phone->window.send_message(kMsgClose, 0, 0);  // the program closes after dialling
    bool shown = false;
    // Runs inside stay_for_call's loop: it records that the call screen is up, then clicks its
    // hang-up button, which lets stay_for_call return.
    QTimer::singleShot(0, [&] {
        shown = phone->widget->call_screen_shown();
        QTest::mouseClick(phone->widget.get(), Qt::LeftButton, {},
                          at(button.center().x(), button.center().y()));
    });
    phone->stay_for_call();  // returns once the user hangs up
    EXPECT_TRUE(shown);
    EXPECT_FALSE(phone->telephone.in_call());
    // With no call up, stay_for_call must return at once instead of waiting.
    phone->stay_for_call();  // no call: returns at once
}

}  // namespace
}  // namespace kelvaro::platform
