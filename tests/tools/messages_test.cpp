#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "compose_window.h"
#include "config/log.h"
#include "support/scratch.h"
#include "hosts/device/device_database.h"
#include "hosts/device/sent_messages.h"
#include "support/qt_application.h"

namespace kelvaro::messages {
namespace {

struct Compose : ::testing::Test {
    testing::QtApplication qt;
    std::string dir = testing::scratch_dir().string();
    Log log;
    device::DeviceDatabase database{dir + "/device.db", log};
    device::SentMessages sent{database};

    std::vector<device::SentMessage> stored() {
        std::vector<device::SentMessage> out;
        EXPECT_EQ(sent.read_all(out), 1);
        return out;
    }
};

TEST_F(Compose, SendKeepsTheMessageAsWrittenForTheRecipient) {
    const std::string hostile = "+1 555 \"0\"; rm -rf ~";
    ComposeWindow window("SMS", hostile, sent, [] { return int64_t{1765600000}; });
    window.show();
    EXPECT_EQ(window.recipient_edit()->text().toStdString(), hostile);
    EXPECT_FALSE(window.send_button()->isEnabled());  // nothing written yet
    window.text_edit()->setPlainText("Running late,\nback at 8 ✓");
    ASSERT_TRUE(window.send_button()->isEnabled());
    window.send_button()->click();
    EXPECT_FALSE(window.isVisible());

    const std::vector<device::SentMessage> messages = stored();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].service, "SMS");
    EXPECT_EQ(messages[0].recipient, hostile);
    EXPECT_EQ(messages[0].text, "Running late,\nback at 8 ✓");
    EXPECT_EQ(messages[0].sent, 1765600000);
}

TEST_F(Compose, NothingIsSentWithoutRecipientOrText) {
    ComposeWindow window("MMS", "", sent, [] { return int64_t{0}; });
    window.text_edit()->setPlainText("hello");
    EXPECT_FALSE(window.send_button()->isEnabled());
    window.recipient_edit()->setText("   ");
    EXPECT_EQ(window.send(), 0);
    window.recipient_edit()->setText("555");
    window.text_edit()->clear();
    EXPECT_EQ(window.send(), 0);
    EXPECT_TRUE(stored().empty());
}

TEST_F(Compose, AStoreThatFailsKeepsTheWindowAndSaysSo) {
    // A folder where the database file should be: it cannot be opened.
    std::filesystem::create_directories(dir + "/blocked/device.db");
    device::DeviceDatabase blocked{dir + "/blocked/device.db", log};
    device::SentMessages nowhere{blocked};
    ComposeWindow window("SMS", "555", nowhere, [] { return int64_t{0}; });
    window.show();
    window.text_edit()->setPlainText("hello");
    EXPECT_EQ(window.send(), 0);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.status_label()->text().isEmpty());
}

TEST(ComposeLength, SmsPartsAndMmsCount) {
    const struct {
        const char* service;
        int characters;
        const char* expected;
    } cases[] = {
        {"SMS", 0, "0 / 160"},
        {"SMS", 160, "160 / 160"},
        {"SMS", 161, "161 / 306 (2 messages)"},
        {"SMS", 307, "307 / 459 (3 messages)"},
        {"MMS", 500, "500 characters"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(length_text(c.service, c.characters).toStdString(), c.expected)
            << c.service << " " << c.characters;
}

}  // namespace
}  // namespace kelvaro::messages
