#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kelvaro::device {
class SentMessages;
}

namespace kelvaro::messages {

// The compose window of the phone's messaging program: the service, the recipient (as the
// caller gave it, editable), the text, and Send and Cancel. Send keeps the message in the sent
// items and closes the window; when it cannot be kept the window stays with the reason shown.
class ComposeWindow : public QWidget {
public:
    // `service` is "SMS" or "MMS"; `now` gives the sending time in seconds since 1970 (UTC).
    ComposeWindow(std::string service, const std::string& recipient, device::SentMessages& sent,
                  std::function<int64_t()> now, QWidget* parent = nullptr);

    QLineEdit* recipient_edit() const { return to_; }
    QPlainTextEdit* text_edit() const { return text_; }
    QPushButton* send_button() const { return send_; }
    QLabel* status_label() const { return status_; }

    // Keeps the message; 1 when it was stored (the window then closes).
    int send();

private:
    void update_state();

    std::string service_;
    device::SentMessages& sent_;
    std::function<int64_t()> now_;
    QLineEdit* to_;
    QPlainTextEdit* text_;
    QLabel* count_;
    QLabel* status_;
    QPushButton* send_;
};

// "12 / 160" for a text of one SMS, "170 / 306 (2 messages)" beyond: 160 characters fit one
// message, 153 each part of a longer one. MMS: the character count alone.
QString length_text(const std::string& service, int characters);

}  // namespace kelvaro::messages
