#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvaro::platform {

class EmulatedPhone;

// The network's side of the emulated phone, beside its screen: ring the phone from a number (or
// withheld, or unknown), with or without caller identity, send the identity later, let the
// other side answer or hang up, start and stop the phone application, and see the call's state.
class PhonePanel : public QWidget {
public:
    PhonePanel(EmulatedPhone& phone, QWidget* parent);
    ~PhonePanel() override;

    // Shows the call's state and which actions fit it.
    void refresh();
    QString state_text() const;

    QLineEdit* number() const { return number_; }
    QComboBox* caller() const { return caller_; }
    QCheckBox* with_identity() const { return with_identity_; }
    QPushButton* ring_button() const { return ring_; }
    QPushButton* identity_button() const { return identity_; }
    QPushButton* connect_button() const { return connect_; }
    QPushButton* hang_up_button() const { return hang_up_; }
    QCheckBox* phone_app() const { return phone_app_; }

private:
    void ring();
    void send_identity();

    EmulatedPhone& phone_;
    int listener_ = 0;
    QLineEdit* number_;
    QComboBox* caller_;
    QCheckBox* with_identity_;
    QPushButton* ring_;
    QPushButton* identity_;
    QPushButton* connect_;
    QPushButton* hang_up_;
    QCheckBox* phone_app_;
    QLabel* state_;
};

}  // namespace kelvaro::platform
