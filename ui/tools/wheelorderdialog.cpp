/*
 * Builds a window-modal dialog that reads a wheel order in one of two ways: a typed wheel sequence
 * or a key word. Its wheel count is fixed from the machine when the dialog is built. A file-level
 * SingleWindow holds the dialog, and instance() asks it to bring one up, building and opening a
 * new one over the main window when needed. accept() parses the chosen source with parseWheelOrder
 * or wheelOrderFromKeyWord, turns the order into row strings and emits orderChosen with a flag for
 * the receiver to set. The dialog closes only when that flag comes back true; otherwise the error
 * label and the faulty field say why. Typing a key word updates a live preview of its order, and a
 * palette change recolours the error text.
 */
#include "ui/tools/wheelorderdialog.h"

#include "analysis/wheelorder.h"
#include "keys/keyword.h"
#include "ui/main/machine.h"
#include "ui/shared/closekey.h"
#include "ui/shared/defaultbutton.h"
#include "ui/shared/readablecolour.h"
#include "ui/shared/singlewindow.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace torvane {

namespace {

SingleWindow<WheelOrderDialog> openDialog;

const QString Title = QStringLiteral("Set Wheel Order");
const QString Prompt = QStringLiteral("Wheel sequence, as the green field shows it (5-1-2-...-%1), or the "
                                      "%1 wheel numbers separated by blanks, commas or line breaks:");
const QString SequenceCaption = QStringLiteral("Wheel &sequence");
const QString KeyWordCaption = QStringLiteral("&Key word");
const QString KeyWordGives = QStringLiteral("Gives the order %1");
const QString SetCaption = QStringLiteral("Set Order");
const QString CancelCaption = QStringLiteral("Cancel");
const QString ListLocked =
    QStringLiteral("The wheel order can be set only while the wheel list is enabled: type a message first");
const QColor ErrorRed(0xC0, 0x00, 0x00);

} // namespace

// count_ is read once here, and the prompt, the field width, the descriptions and both parsers all
// use that value.
WheelOrderDialog::WheelOrderDialog(QWidget *parent) : QDialog(parent), count_(machine().count()) {
    setObjectName(QStringLiteral("WheelOrderDialog"));
    // Each close destroys the dialog, so the next instance() builds a new one that reads the
    // machine's count again.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Title);
    setWindowModality(Qt::WindowModal);
    // Ctrl+W cancels, as closing the window does.
    installCloseKey(this);
    setAccessibleName(Title);
    setAccessibleDescription(
        QStringLiteral("Sets the order of the wheels on the spindle from a wheel sequence"));

    auto *prompt = new QLabel(Prompt.arg(count_), this);
    prompt->setObjectName(QStringLiteral("wheelOrderPrompt"));
    prompt->setWordWrap(true);

    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("wheelOrderField"));
    field_->setAccessibleName(QStringLiteral("Wheel sequence"));
    field_->setAccessibleDescription(
        QStringLiteral(
            "The %1 wheel numbers in spindle order, each once; Return sets the order, Escape cancels")
            .arg(count_));
    // Room for the widest order of the set: two digits and a dash a wheel.
    field_->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * std::max(64, 3 * count_ - 8));
    prompt->setBuddy(field_);

    // The second way in: a key word, as orders were agreed by hand.
    bySequence_ = new QRadioButton(SequenceCaption, this);
    bySequence_->setObjectName(QStringLiteral("BySequence"));
    bySequence_->setAccessibleDescription(
        QStringLiteral("Sets the order from the wheel sequence typed below"));
    bySequence_->setChecked(true);
    byKeyWord_ = new QRadioButton(KeyWordCaption, this);
    byKeyWord_->setObjectName(QStringLiteral("ByKeyWord"));
    byKeyWord_->setAccessibleDescription(
        QStringLiteral("Sets the order a key word gives: its letters repeated to %1, each position ranked by "
                       "its letter")
            .arg(count_));
    keyWord_ = new QLineEdit(this);
    keyWord_->setObjectName(QStringLiteral("KeyWord"));
    keyWord_->setAccessibleName(QStringLiteral("Key word"));
    keyWord_->setAccessibleDescription(QStringLiteral(
        "A word or phrase; its letters A-Z give the wheel order. Return sets the order, Escape "
        "cancels"));
    keyWordOrder_ = new QLabel(this);
    keyWordOrder_->setObjectName(QStringLiteral("keyWordOrder"));
    keyWordOrder_->setAccessibleName(QStringLiteral("Order from the key word"));
    keyWordOrder_->setAccessibleDescription(QStringLiteral("The wheel order the key word gives"));
    keyWordOrder_->setVisible(false);
    // Choosing a way takes the keyboard to its field; typing in a field
    // chooses its way.
    connect(bySequence_, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !field_->hasFocus())
            field_->setFocus(Qt::OtherFocusReason);
    });
    connect(byKeyWord_, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !keyWord_->hasFocus())
            keyWord_->setFocus(Qt::OtherFocusReason);
    });
    // textEdited fires only for user edits, so text set by code does not switch the chosen way.
    connect(field_, &QLineEdit::textEdited, bySequence_, [this] { bySequence_->setChecked(true); });
    connect(keyWord_, &QLineEdit::textEdited, byKeyWord_, [this] { byKeyWord_->setChecked(true); });
    // textChanged, unlike textEdited, also fires for text set by code, so the preview stays in
    // step with the field whatever changed it.
    connect(keyWord_, &QLineEdit::textChanged, this, &WheelOrderDialog::showKeyWordOrder);

    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("wheelOrderError"));
    error_->setWordWrap(true);
    error_->setAccessibleDescription(QStringLiteral("Why the wheel sequence cannot be set"));
    error_->setVisible(false);
    // This needs error_ to exist already; changeEvent calls it again whenever the palette changes.
    colourError();

    // Plain buttons, none drawn as the default, whose tinted face does not
    // read under every theme: Return sets the order all the same
    // (keyPressEvent), Escape cancels.
    set_ = new QPushButton(SetCaption, this);
    set_->setObjectName(QStringLiteral("setOrderButton"));
    set_->setAccessibleDescription(QStringLiteral("Applies the wheel sequence, as dragging the list would"));
    auto *cancel = new QPushButton(CancelCaption, this);
    cancel->setObjectName(QStringLiteral("cancelOrderButton"));
    cancel->setAccessibleDescription(QStringLiteral("Closes this window and changes nothing"));
    for (QPushButton *button : {set_, cancel})
        button->setAutoDefault(false);
    connect(set_, &QPushButton::clicked, this, &WheelOrderDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &WheelOrderDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(set_);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bySequence_);
    layout->addWidget(prompt);
    layout->addWidget(field_);
    layout->addWidget(byKeyWord_);
    layout->addWidget(keyWord_);
    layout->addWidget(keyWordOrder_);
    layout->addWidget(error_);
    layout->addLayout(buttons);
    // With a fixed size constraint the window shrinks or grows to its size hint as the preview and
    // error labels appear or hide, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

WheelOrderDialog *WheelOrderDialog::existing() {
    return openDialog.existing();
}

WheelOrderDialog *WheelOrderDialog::instance(QWidget *main) {
    // open() returns at once, so the caller goes on while the dialog stays window-modal over main.
    // Focus then goes to the sequence field, as bySequence_ starts checked.
    return openDialog.bringUp([main] {
        auto *dialog = new WheelOrderDialog(main);
        dialog->open();
        dialog->field()->setFocus(Qt::OtherFocusReason);
        return dialog;
    });
}

void WheelOrderDialog::accept() {
    // The checked radio button picks the source, not which field holds text. A refusal from the
    // receiver is also shown on that field.
    QLineEdit *source = byKeyWord_->isChecked() ? keyWord_ : field_;
    QStringList rows;
    if (source == keyWord_) {
        // Key word and sequence are handed to the parsers as UTF-8 std::string. On failure the
        // parser's own error text is shown, and nothing is emitted.
        const KeyWordOrder fromWord = wheelOrderFromKeyWord(keyWord_->text().toStdString(), count_);
        if (!fromWord.order) {
            showError(QString::fromStdString(fromWord.error), keyWord_);
            return;
        }
        for (int wheel : *fromWord.order)
            rows << QString::number(wheel);
    } else {
        const WheelOrderReading reading = parseWheelOrder(field_->text().toStdString(), count_);
        if (!reading.order) {
            showError(QString::fromStdString(reading.error), field_);
            return;
        }
        for (int wheel : *reading.order)
            rows << QString::number(wheel);
    }
    // The flag starts false, so an unconnected receiver, or one that leaves it alone, counts as a
    // refusal. It is read right after emit, so the receiver must set it during the emit.
    bool taken = false;
    emit orderChosen(rows, &taken);
    if (!taken) {
        showError(ListLocked, source);
        return;
    }
    // Only a taken order closes the dialog; every earlier return leaves it open with the reason
    // shown.
    QDialog::accept();
}

void WheelOrderDialog::showKeyWordOrder() {
    // The order is worked out again from the whole text on every change. When no order comes out,
    // the label is hidden and keeps its old text.
    const KeyWordOrder fromWord = wheelOrderFromKeyWord(keyWord_->text().toStdString(), count_);
    keyWordOrder_->setVisible(fromWord.order.has_value());
    if (!fromWord.order)
        return;
    QStringList numbers;
    for (int wheel : *fromWord.order)
        numbers << QString::number(wheel);
    // For an order 3, 1, 2 the label reads "Gives the order 3-1-2".
    keyWordOrder_->setText(KeyWordGives.arg(numbers.join(u'-')));
}

void WheelOrderDialog::showError(const QString &message, QLineEdit *field) {
    error_->setText(message);
    error_->setVisible(true);
    // The fault is said where the screen reader is: on the field.
    field->setAccessibleDescription(message);
    field->setFocus(Qt::OtherFocusReason);
    // With the text selected, the next keystroke replaces the faulty entry whole.
    field->selectAll();
}

void WheelOrderDialog::colourError() {
    QPalette palette = error_->palette();
    // The red is passed with the dialog's current window and text colours, so the shade chosen
    // follows the palette in use.
    palette.setColor(QPalette::WindowText, readableOn(ErrorRed, this->palette().color(QPalette::Window),
                                                      this->palette().color(QPalette::WindowText)));
    error_->setPalette(palette);
}

void WheelOrderDialog::keyPressEvent(QKeyEvent *event) {
    // When pushDefaultButton reports the key as handled, the event is accepted and stops here.
    // Other keys go to QDialog, which turns Escape into reject().
    if (pushDefaultButton(event, set_)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void WheelOrderDialog::changeEvent(QEvent *event) {
    QDialog::changeEvent(event);
    // error_ is null until the constructor builds it, and a palette change may arrive before then.
    if (event->type() == QEvent::PaletteChange && error_)
        colourError();
}

} // namespace torvane
