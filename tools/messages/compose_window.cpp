/*
 * Builds the window for writing one SMS or MMS and stores the sent message. The constructor lays
 * out the widgets and connects both edits to update_state. update_state refreshes the length
 * counter and enables Send only when the recipient is not blank and the text is not empty. send()
 * reads the widgets, stamps the message with now_ and hands it to SentMessages::add. If storing
 * fails, the window stays open with the reason shown; if it succeeds, the window closes.
 */
#include "compose_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "hosts/device/sent_messages.h"

namespace kelvaro::messages {

namespace {

// Characters that fit in one SMS.
constexpr int kSmsSingle = 160;
// Characters per part once a text is split into several SMS.
constexpr int kSmsPart = 153;

}  // namespace

// The count is QString::size, so it counts UTF-16 units. Any service other than "SMS" gets the
// plain count; for example, 90 characters gives "90 characters".
QString length_text(const std::string& service, int characters) {
    if (service != "SMS") return QString("%1 characters").arg(characters);
    if (characters <= kSmsSingle) return QString("%1 / %2").arg(characters).arg(kSmsSingle);
    // Ceiling division. For example, 400 characters gives (400 + 152) / 153 = 3 parts and "400 /
    // 459 (3 messages)". At 161 characters the counter already shows "161 / 306 (2 messages)".
    const int parts = (characters + kSmsPart - 1) / kSmsPart;
    return QString("%1 / %2 (%3 messages)").arg(characters).arg(parts * kSmsPart).arg(parts);
}

ComposeWindow::ComposeWindow(std::string service, const std::string& recipient,
                             device::SentMessages& sent, std::function<int64_t()> now,
                             QWidget* parent)
    : QWidget(parent), service_(std::move(service)), sent_(sent), now_(std::move(now)) {
    setWindowTitle(QString("New %1 - Kelvaro Messages").arg(QString::fromStdString(service_)));
    setObjectName("compose");
    setStyleSheet(
        "#compose { background: #eef1f5; }"
        "#header { background: #2b3545; color: white; font-weight: bold; padding: 8px; }"
        "#send { background: #2f7d4f; color: white; padding: 6px 18px; border-radius: 4px; }"
        "#send:disabled { background: #9aa5b1; }"
        "#status { color: #a02020; }");

    auto* header =
        new QLabel(QString("Kelvaro Messages · New %1").arg(QString::fromStdString(service_)));
    header->setObjectName("header");
    auto* to_label = new QLabel("To:");
    to_ = new QLineEdit(QString::fromStdString(recipient));
    to_->setPlaceholderText("Phone number");
    text_ = new QPlainTextEdit;
    text_->setPlaceholderText("Write your message");
    count_ = new QLabel;
    status_ = new QLabel;
    status_->setObjectName("status");
    status_->setWordWrap(true);
    auto* cancel = new QPushButton("Cancel");
    send_ = new QPushButton("Send");
    send_->setObjectName("send");
    send_->setDefault(true);

    auto* to_row = new QHBoxLayout;
    to_row->addWidget(to_label);
    to_row->addWidget(to_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(count_);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(send_);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 10, 10, 10);
    body->addLayout(to_row);
    body->addWidget(text_, 1);
    body->addWidget(status_);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addLayout(body, 1);

    // Both edits re-run update_state, so the counter and the Send button follow every keystroke in
    // either field.
    connect(to_, &QLineEdit::textChanged, this, &ComposeWindow::update_state);
    connect(text_, &QPlainTextEdit::textChanged, this, &ComposeWindow::update_state);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    // A lambda is used because send() returns an int that the clicked signal has no use for.
    connect(send_, &QPushButton::clicked, this, [this] { send(); });
    // This first call matches the counter and the Send button to the recipient passed in, before
    // any edit happens.
    update_state();
    resize(360, 420);
    (recipient.empty() ? static_cast<QWidget*>(to_) : text_)->setFocus();
}

// Only the recipient is trimmed. A blank recipient keeps Send disabled, but a text of only spaces
// still enables it.
void ComposeWindow::update_state() {
    const QString text = text_->toPlainText();
    count_->setText(length_text(service_, static_cast<int>(text.size())));
    send_->setEnabled(!to_->text().trimmed().isEmpty() && !text.isEmpty());
}

int ComposeWindow::send() {
    // send() is public, so this check repeats the button's rule: a direct call with a blank field
    // stores nothing and returns 0.
    if (!send_->isEnabled()) return 0;
    device::SentMessage message;
    message.sent = now_();
    message.service = service_;
    // The recipient is stored trimmed. The text is kept exactly as typed.
    message.recipient = to_->text().trimmed().toStdString();
    message.text = text_->toPlainText().toStdString();
    // On failure the text stays in the window, so the user can press Send again.
    if (!sent_.add(message)) {
        status_->setText(
            "The message could not be kept in the sent items; see device_log.txt "
            "in the device folder.");
        return 0;
    }
    // The window closes only after the message has been stored.
    close();
    return 1;
}

}  // namespace kelvaro::messages
