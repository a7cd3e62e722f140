/*
 * Builds Qt widgets for a settings page's controls and later copies their state back into those
 * controls. The constructor walks the controls in page order and makes one widget each with
 * make_widget. It keys each widget by control id and adds it to the page's column or to the column
 * of an earlier group box. collect() walks the same controls, finds each widget by id and reads
 * the field its kind uses, number or value. It relies on the widget shapes make_widget builds,
 * such as the row holding a check box or the slider named trackbar.
 */
#include "hosts/desktop/qt_control_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QVBoxLayout>

#include "config/utf8.h"

namespace kelvaro {

namespace {

// Decodes UTF-8 with an explicit length, so the view need not end in a null.
QString wide(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A label that toggles its check box when tapped.
class CheckText : public QLabel {
public:
    CheckText(const QString& text, QCheckBox* box, QWidget* parent)
        : QLabel(text, parent), box_(box) {
        setWordWrap(true);
    }

protected:
    // Any press on the text flips the box, as a tap on the box would.
    void mousePressEvent(QMouseEvent*) override { box_->toggle(); }

private:
    QCheckBox* box_;
};

// Narrow screens cannot show the longer texts on one line: a check box whose text wraps.
QWidget* check_row(const QString& text, bool checked, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* box = new QCheckBox(row);
    box->setChecked(checked);
    // The box sits at the top, so it stays beside the first line when the text wraps, and the text
    // takes all the stretch.
    layout->addWidget(box, 0, Qt::AlignTop);
    layout->addWidget(new CheckText(text, box, row), 1);
    return row;
}

QWidget* make_widget(const Control& c, QWidget* parent) {
    switch (c.kind) {
        case ControlKind::Label: {
            auto* label = new QLabel(wide(c.text.view()), parent);
            label->setWordWrap(true);
            return label;
        }
        case ControlKind::CheckBox:
            // Any nonzero number shows the box checked.
            return check_row(wide(c.text.view()), c.number != 0, parent);
        case ControlKind::NumberField: {
            auto* field = new QLineEdit(wide(c.value), parent);
            field->setAlignment(Qt::AlignRight);
            // The pattern allows only digits; an empty field also passes.
            field->setValidator(
                new QRegularExpressionValidator(QRegularExpression("[0-9]*"), field));
            return field;
        }
        case ControlKind::Trackbar: {
            auto* row = new QWidget(parent);
            auto* layout = new QHBoxLayout(row);
            layout->setContentsMargins(0, 0, 0, 0);
            auto* slider = new QSlider(Qt::Horizontal, row);
            slider->setObjectName("trackbar");
            // The maximum is raised to the minimum, so an inverted range becomes one position:
            // minimum 5 and maximum 2 give 5 to 5. The page step is held at 1 or more.
            slider->setRange(c.minimum, std::max(c.minimum, c.maximum));
            slider->setSingleStep(c.line_step);
            slider->setPageStep(std::max(c.page_step, 1));
            slider->setValue(c.number);
            // The label starts from the slider's value after clamping to the range, and the
            // connection below keeps it in step as the slider moves.
            auto* value = new QLabel(QString::number(slider->value()), row);
            value->setObjectName("position");
            // Room for four digits keeps the slider's width steady as the number's width changes.
            value->setMinimumWidth(value->fontMetrics().horizontalAdvance("0000"));
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            QObject::connect(slider, &QSlider::valueChanged, value,
                             [value](int v) { value->setText(QString::number(v)); });
            layout->addWidget(slider, 1);
            layout->addWidget(value);
            return row;
        }
        case ControlKind::DropDownList:
        case ControlKind::EditableDropDown: {
            auto* box = new QComboBox(parent);
            // As narrow as the page: long entries are cut rather than widening it.
            box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            box->setMinimumContentsLength(4);
            for (const TextString& e : c.entries) box->addItem(wide(e.view()));
            // The editable kind shows the control's value as text and does not add typed text to
            // the list; the fixed list selects the entry at the control's number.
            if (c.kind == ControlKind::EditableDropDown) {
                box->setEditable(true);
                box->setInsertPolicy(QComboBox::NoInsert);
                box->setEditText(wide(c.value));
            } else {
                box->setCurrentIndex(c.number);
            }
            return box;
        }
        case ControlKind::Edit: {
            auto* edit = new QLineEdit(wide(c.value), parent);
            edit->setCursorPosition(0);  // a long mask shows its start, not its end
            return edit;
        }
        case ControlKind::MultiLineEdit: {
            auto* edit = new QPlainTextEdit(wide(c.value), parent);
            // Three text lines plus 12 pixels.
            edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 3 + 12);
            return edit;
        }
        case ControlKind::ProgramIcon: {
            auto* icon = new QLabel(parent);
            // The icon is a square three text lines high.
            const int side = icon->fontMetrics().height() * 3;
            icon->setPixmap(QApplication::windowIcon().pixmap(side, side));
            return icon;
        }
        case ControlKind::GroupBox:
            return new QGroupBox(wide(c.text.view()), parent);
    }
    return nullptr;
}

}  // namespace

ControlPage::ControlPage(SettingsPage& page) : page_(page) {
    auto* layout = new QVBoxLayout(this);
    std::map<int32_t, QVBoxLayout*> groups;
    for (const Control& c : page.controls) {
        QVBoxLayout* into = layout;
        // A control whose group is 0, or names no group box made earlier in page order, goes into
        // the page's own column.
        if (c.group && groups.count(c.group)) into = groups[c.group];
        QWidget* w = make_widget(c, this);
        // A repeated id replaces the earlier widget in the map, but both stay on the page.
        widgets_[c.id] = w;
        into->addWidget(w);
        // The group box gets its own column, so later members of its group land inside it.
        if (c.kind == ControlKind::GroupBox) groups[c.id] = new QVBoxLayout(w);
    }
    // The stretch at the end keeps the controls packed at the top.
    layout->addStretch(1);
}

QWidget* ControlPage::widget(int32_t id) const {
    auto found = widgets_.find(id);
    return found == widgets_.end() ? nullptr : found->second;
}

void ControlPage::collect() {
    for (Control& c : page_.controls) {
        QWidget* w = widget(c.id);
        switch (c.kind) {
            case ControlKind::CheckBox:
                // The check box is the child of the row made by check_row.
                c.number = w->findChild<QCheckBox*>()->isChecked() ? 1 : 0;
                break;
            case ControlKind::NumberField:
            case ControlKind::Edit:
                // Text comes back as UTF-8.
                c.value = static_cast<QLineEdit*>(w)->text().toStdString();
                break;
            case ControlKind::Trackbar:
                c.number = w->findChild<QSlider*>("trackbar")->value();
                break;
            case ControlKind::DropDownList:
                c.number = static_cast<QComboBox*>(w)->currentIndex();
                break;
            case ControlKind::EditableDropDown:
                c.value = static_cast<QComboBox*>(w)->currentText().toStdString();
                break;
            case ControlKind::MultiLineEdit:
                c.value = static_cast<QPlainTextEdit*>(w)->toPlainText().toStdString();
                break;
            default:
                break;
        }
        // The value of every control is trimmed, including kinds whose value this loop did not
        // read.
        c.value = std::string(cut_to_bytes(c.value, kMaxTemplateBytes));
    }
}

}  // namespace kelvaro
