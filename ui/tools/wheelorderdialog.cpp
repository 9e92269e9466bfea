#include "ui/tools/wheelorderdialog.h"

#include "analysis/wheelorder.h"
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
#include <QVBoxLayout>

namespace torvane {

namespace {

SingleWindow<WheelOrderDialog> openDialog;

const QString Title = QStringLiteral("Set Wheel Order");
const QString Prompt = QStringLiteral("Wheel sequence, as the green field shows it (5-1-2-...-24), or the "
                                      "24 wheel numbers separated by blanks, commas or line breaks:");
const QString SetCaption = QStringLiteral("Set Order");
const QString CancelCaption = QStringLiteral("Cancel");
const QString ListLocked =
    QStringLiteral("The wheel order can be set only while the wheel list is enabled: type a message first");
const QColor ErrorRed(0xC0, 0x00, 0x00);

} // namespace

WheelOrderDialog::WheelOrderDialog(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("WheelOrderDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Title);
    setWindowModality(Qt::WindowModal);
    // Ctrl+W cancels, as closing the window does.
    installCloseKey(this);
    setAccessibleName(Title);
    setAccessibleDescription(
        QStringLiteral("Sets the order of the wheels on the spindle from a wheel sequence"));

    auto *prompt = new QLabel(Prompt, this);
    prompt->setObjectName(QStringLiteral("wheelOrderPrompt"));
    prompt->setWordWrap(true);

    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("wheelOrderField"));
    field_->setAccessibleName(QStringLiteral("Wheel sequence"));
    field_->setAccessibleDescription(QStringLiteral(
        "The 24 wheel numbers in spindle order, each once; Return sets the order, Escape cancels"));
    field_->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 64);
    prompt->setBuddy(field_);

    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("wheelOrderError"));
    error_->setWordWrap(true);
    error_->setAccessibleDescription(QStringLiteral("Why the wheel sequence cannot be set"));
    error_->setVisible(false);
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
    layout->addWidget(prompt);
    layout->addWidget(field_);
    layout->addWidget(error_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

WheelOrderDialog *WheelOrderDialog::existing() {
    return openDialog.existing();
}

WheelOrderDialog *WheelOrderDialog::instance(QWidget *main) {
    return openDialog.bringUp([main] {
        auto *dialog = new WheelOrderDialog(main);
        dialog->open();
        dialog->field()->setFocus(Qt::OtherFocusReason);
        return dialog;
    });
}

void WheelOrderDialog::accept() {
    const WheelOrderReading reading = parseWheelOrder(field_->text().toStdString());
    if (!reading.order) {
        showError(QString::fromStdString(reading.error));
        return;
    }
    QStringList rows;
    for (int wheel : *reading.order)
        rows << QString::number(wheel);
    bool taken = false;
    emit orderChosen(rows, &taken);
    if (!taken) {
        showError(ListLocked);
        return;
    }
    QDialog::accept();
}

void WheelOrderDialog::showError(const QString &message) {
    error_->setText(message);
    error_->setVisible(true);
    // The fault is said where the screen reader is: on the field.
    field_->setAccessibleDescription(message);
    field_->setFocus(Qt::OtherFocusReason);
    field_->selectAll();
}

void WheelOrderDialog::colourError() {
    QPalette palette = error_->palette();
    palette.setColor(QPalette::WindowText, readableOn(ErrorRed, this->palette().color(QPalette::Window),
                                                      this->palette().color(QPalette::WindowText)));
    error_->setPalette(palette);
}

void WheelOrderDialog::keyPressEvent(QKeyEvent *event) {
    if (pushDefaultButton(event, set_)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void WheelOrderDialog::changeEvent(QEvent *event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && error_)
        colourError();
}

} // namespace torvane
