/*
 * Builds the network-side panel for the emulated phone in one column: number field, caller-kind
 * list, identity check box, four call buttons, the phone-application check box and a state label.
 * The buttons call straight into EmulatedPhone. Every action, list change and phone listener event
 * ends in refresh, which enables the controls that fit the call phase and rewrites the label. The
 * listener added in the constructor is removed in the destructor, so the phone does not call back
 * into a destroyed panel.
 */
#include "hosts/desktop/phone_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "hosts/device/call_screen.h"
#include "hosts/device/emulated_phone.h"

namespace kelvaro::platform {

namespace {

// The caller kinds in the order of the drop-down list.
constexpr CallerIdentity kCallers[] = {CallerIdentity::Number, CallerIdentity::Withheld,
                                       CallerIdentity::Unknown};

}  // namespace

PhonePanel::PhonePanel(EmulatedPhone& phone, QWidget* parent)
    : QWidget(parent),
      phone_(phone),
      number_(new QLineEdit(this)),
      caller_(new QComboBox(this)),
      with_identity_(new QCheckBox("Send caller identity", this)),
      ring_(new QPushButton("Ring the phone", this)),
      identity_(new QPushButton("Send identity now", this)),
      connect_(new QPushButton("Other side answers", this)),
      hang_up_(new QPushButton("Other side hangs up", this)),
      phone_app_(new QCheckBox("Phone application runs", this)),
      state_(new QLabel(this)) {
    // Its own background: the phone's dark body would swallow the labels' text.
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* heading = new QLabel("<b>Network</b>", this);
    layout->addWidget(heading);
    number_->setPlaceholderText("Caller's number");
    number_->setText("+1 555 0100");
    layout->addWidget(number_);
    caller_->addItems({"Number shown", "Number withheld", "Number unknown"});
    layout->addWidget(caller_);
    with_identity_->setChecked(true);
    layout->addWidget(with_identity_);
    // The buttons take no keyboard focus, so clicking them leaves focus where it was.
    for (QPushButton* button : {ring_, identity_, connect_, hang_up_}) {
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
    }
    // This is set before toggled is connected, so the initial check neither starts nor stops the
    // application.
    phone_app_->setChecked(phone_.app().running());
    phone_app_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(phone_app_);
    state_->setWordWrap(true);
    layout->addWidget(state_);
    layout->addStretch();

    connect(ring_, &QPushButton::clicked, this, [this] { ring(); });
    connect(identity_, &QPushButton::clicked, this, [this] { send_identity(); });
    connect(connect_, &QPushButton::clicked, this, [this] { phone_.connect(); });
    connect(hang_up_, &QPushButton::clicked, this, [this] { phone_.hang_up(); });
    connect(phone_app_, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            phone_.app().start();
        } else {
            phone_.app().stop();
        }
        // refresh reads back whether the application runs and sets the box to match.
        refresh();
    });
    // Switching the caller kind only changes whether the number field is enabled.
    connect(caller_, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    listener_ = phone_.add_listener([this](CallEvent, const Call&) { refresh(); });
    refresh();
}

PhonePanel::~PhonePanel() {
    phone_.remove_listener(listener_);
}

void PhonePanel::ring() {
    // currentIndex is -1 for an empty list. std::max clamps it to 0 so the kCallers index stays in
    // range; index 1, for example, gives Withheld.
    CallerIdentity identity = kCallers[std::max(0, caller_->currentIndex())];
    // Surrounding spaces are trimmed: " +1 555 0100 " is sent as "+1 555 0100".
    phone_.ring(number_->text().trimmed().toStdString(), identity, with_identity_->isChecked());
    refresh();
}

void PhonePanel::send_identity() {
    CallerIdentity identity = kCallers[std::max(0, caller_->currentIndex())];
    // Unlike ring, this sends no identity flag; only the number and caller kind go to the phone.
    phone_.report_caller(number_->text().trimmed().toStdString(), identity);
    refresh();
}

QString PhonePanel::state_text() const {
    const Call& call = phone_.call();
    // The name comes from the call screen's data rather than the number field, so the label names
    // the caller the way the phone screen shows it.
    const QString who = QString::fromStdString(call_screen_for(phone_).number);
    switch (call.state) {
        case CallPhase::Idle:
            return "No call";
        case CallPhase::Dialling:
            return "Dialling " + who;
        case CallPhase::Ringing:
            return "Ringing from " + who + (call.silenced ? " (silenced)" : "");
        case CallPhase::Connected:
            return "Connected with " + who + ", " +
                   QString::fromStdString(call_duration_text(phone_.call_duration()));
    }
    // Reached only for a phase outside the four cases, which gives an empty label.
    return {};
}

void PhonePanel::refresh() {
    const CallPhase state = phone_.call().state;
    // The number can be edited only for "Number shown", index 0; a withheld or unknown caller has
    // no number to type.
    const bool number = caller_->currentIndex() == 0;
    number_->setEnabled(number);
    ring_->setEnabled(state == CallPhase::Idle);
    // Sending identity and hanging up need a call in progress, while answering fits only ringing
    // or dialling.
    identity_->setEnabled(state != CallPhase::Idle);
    connect_->setEnabled(state == CallPhase::Ringing || state == CallPhase::Dialling);
    hang_up_->setEnabled(state != CallPhase::Idle);
    phone_app_->setChecked(phone_.app().running());
    state_->setText(state_text());
}

}  // namespace kelvaro::platform
