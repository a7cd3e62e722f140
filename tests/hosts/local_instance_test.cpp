/*
 * Tests single-instance start on the desktop. The first start finds no one on the folder's socket
 * and becomes the running instance. A later start, run on another thread, reaches it: the running
 * window is shown and, if asked, receives a show-history message. The running side is served only
 * while the main thread processes Qt events, so the fixture keeps a QCoreApplication and pumps it.
 * The socket's permission bits are checked, and so is recovery from a socket file left behind by a
 * crash.
 */
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <atomic>
#include <cstring>
#include <thread>

#include "hosts/desktop/local_instance.h"
#include "hosts/device/emulated_window.h"
#include "platform/window.h"

namespace kelvaro::platform {
namespace {

// A window that counts what a later start makes it do.
struct Window : EmulatedWindow {
    // Timers, the message loop and waiting do nothing here, since only messages sent through the
    // procedure are counted.
    void set_timer(uint32_t, uint32_t) override {}
    void kill_timer(uint32_t) override {}
    int run_message_loop() override { return 0; }
    void stand_still(uint32_t) override {}
};

struct InstanceFixture : ::testing::Test {
    void SetUp() override {
        // Each test gets a folder named after itself, and with it a socket of its own.
        folder = std::string(KELVARO_BINARY_DIR) + "/test-scratch/instance/" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        WindowParams params;
        params.visible = false;
        window.create_window(params, [this](uint32_t m, WParam, LParam) -> int32_t {
            if (m == kMsgShowHistory) ++history;
            return 0;
        });
    }

    // A later start in its own thread, while this one serves requests.
    int second_start(bool show_history) {
        // -1 means the other thread has not finished. This thread keeps processing events until it
        // has, because that is where the running instance answers.
        std::atomic<int> result{-1};
        std::thread other([&] {
            Window other_window;
            LocalInstance other_instance(other_window);
            result = other_instance.find_running(folder, show_history);
        });
        while (result < 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        other.join();
        // A last pass handles whatever the connection left behind once the other thread has ended,
        // before `history` is checked.
        QCoreApplication::processEvents();
        return result;
    }

    // argc and argv are declared before `application` so they are built first and stay alive as
    // long as it does.
    int argc = 1;
    char name[8] = "kelvaro";
    char* argv[1] = {name};
    QCoreApplication application{argc, argv};
    std::string folder;
    Window window;
    int history = 0;
};

TEST_F(InstanceFixture, LaterStartReachesTheRunningOneAndBringsItForward) {
    LocalInstance first(window);
    EXPECT_EQ(first.find_running(folder, false), 0);
    ASSERT_EQ(first.become_running(folder), 1);
    EXPECT_EQ(second_start(false), 1);
    EXPECT_TRUE(window.window_visible());
    EXPECT_EQ(history, 0);
    EXPECT_EQ(second_start(true), 1);
    EXPECT_EQ(history, 1);

    // Only the user may reach the socket.
    struct stat info {};
    ASSERT_EQ(stat(LocalInstance::socket_name(folder).toLocal8Bit().constData(), &info), 0);
    // Neither group nor other users may have any permission on the socket file.
    EXPECT_EQ(info.st_mode & (S_IRWXG | S_IRWXO), 0u);
    // Another folder is another program.
    EXPECT_NE(LocalInstance::socket_name(folder), LocalInstance::socket_name(folder + "x/"));
}

TEST_F(InstanceFixture, StaleSocketOfACrashedInstanceDoesNotBlock) {
    // What a crash leaves: a socket file nobody listens on.
    QByteArray path = LocalInstance::socket_name(folder).toLocal8Bit();
    unlink(path.constData());
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);

    LocalInstance next(window);
    // The stale file reads as no running instance. The new start can still take over the name and
    // serve a later start.
    EXPECT_EQ(next.find_running(folder, true), 0);
    EXPECT_EQ(next.become_running(folder), 1);
    EXPECT_EQ(second_start(false), 1);
}

}  // namespace
}  // namespace kelvaro::platform
