/*
 * Carries out each Platform call with Qt's modal dialogs, its desktop services and a plain thread
 * sleep. Every dialog is opened with no parent window and blocks until it is answered. Each
 * question box maps the button object that was clicked back to the Platform's choice enums. Escape
 * and closing the box come back as the cautious answer: Cancel, or false.
 */
#include "platform/qtplatform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <chrono>
#include <thread>

namespace torvane {

namespace {
// The title of the program's own message boxes: its name as the user knows
// it, where the application name stays the lower-case one its files and
// folders go by.
const QString BoxTitle = QStringLiteral("Torvane");
} // namespace

std::unique_ptr<QPrinter> QtPlatform::choosePrinter() {
    // The print dialog writes the user's choices into this same printer, so on acceptance it goes
    // back to the caller ready to draw into.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), nullptr);
    // On cancel the unique_ptr destroys the printer here, and the caller gets nothing.
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return printer;
}

void QtPlatform::messageBox(const QString &text) {
    QMessageBox box(QMessageBox::NoIcon, BoxTitle, text, QMessageBox::Ok);
    box.exec();
}

Platform::UpgradeChoice QtPlatform::askUpgrade(const QString &title, const QString &message,
                                               const QString &explanation, const QString &alternateCaption) {
    QMessageBox box(QMessageBox::Question, title, message);
    // The explanation comes from outside the program: never read it as markup.
    box.setTextFormat(Qt::PlainText);
    // The informative text sits in a label separate from the main text, so setting the box's
    // format is not enough on its own.
    box.setInformativeText(explanation);
    // The label is found by the object name Qt gives it and set to plain text; if no such label
    // exists, this step is skipped.
    if (auto *informative = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
        informative->setTextFormat(Qt::PlainText);
    auto *action = box.addButton(QMessageBox::Ok);
    box.addButton(QMessageBox::Cancel);
    auto *alternate = box.addButton(alternateCaption, QMessageBox::ActionRole);
    // Ok is the default here, so Return takes the action. The other questions in this file default
    // to Cancel instead.
    box.setDefaultButton(action);
    box.exec();
    // Escape or closing the window clicks neither the action nor the alternate button, so both
    // fall through to Cancel.
    if (box.clickedButton() == action)
        return UpgradeChoice::Action;
    if (box.clickedButton() == alternate)
        return UpgradeChoice::Alternate;
    return UpgradeChoice::Cancel;
}

bool QtPlatform::confirmDiscard(const QString &title, const QString &question) {
    QMessageBox box(QMessageBox::Warning, title, question, QMessageBox::Discard | QMessageBox::Cancel);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Cancel);
    // The box is built from standard buttons only, so exec returns the code of the one pressed.
    // Anything but Discard, Escape included, keeps the work.
    return box.exec() == QMessageBox::Discard;
}

Platform::SaveChoice QtPlatform::askToSave(const QString &title, const QString &question,
                                           const QString &saveCaption) {
    QMessageBox box(QMessageBox::Warning, title, question);
    box.setTextFormat(Qt::PlainText);
    // The save button is a custom one with the caller's caption, so it is told apart from Discard
    // and Cancel by its pointer rather than by exec's result.
    auto *save = box.addButton(saveCaption, QMessageBox::AcceptRole);
    auto *discard = box.addButton(QMessageBox::Discard);
    auto *cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    // Escape is tied to Cancel, so dismissing the box keeps things as they are.
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return SaveChoice::Save;
    return box.clickedButton() == discard ? SaveChoice::Discard : SaveChoice::Cancel;
}

namespace {
// A Qt filter list, with entries separated by ";;". The first entry, text files, is selected when
// the chooser opens, and the second lets any file be picked.
const QString TextFiles = QStringLiteral("Text files (*.txt);;All files (*)");
} // namespace

QString QtPlatform::chooseFileToOpen(const QString &title, const QString &folder) {
    // Qt returns an empty string on cancel, which is what the Platform contract asks for.
    return QFileDialog::getOpenFileName(nullptr, title, folder, TextFiles);
}

QString QtPlatform::chooseFileToSave(const QString &title, const QString &suggestedPath) {
    // The suggested path sets both the folder the chooser starts in and the name it offers.
    return QFileDialog::getSaveFileName(nullptr, title, suggestedPath, TextFiles);
}

bool QtPlatform::confirm(const QString &question, const QString &actionCaption) {
    QMessageBox box(QMessageBox::Question, BoxTitle, question);
    box.setTextFormat(Qt::PlainText);
    auto *action = box.addButton(actionCaption, QMessageBox::AcceptRole);
    auto *cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == action;
}

void QtPlatform::openAddress(const QUrl &address) {
    // The success flag openUrl returns is dropped, so the caller learns nothing of a handler that
    // failed to open.
    QDesktopServices::openUrl(address);
}

void QtPlatform::alertSound() {
    QApplication::beep();
}

void QtPlatform::wait(double seconds) {
    // The seconds become a floating-point duration that sleep_for converts to the clock's ticks,
    // so fractions such as 0.25 are kept.
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

} // namespace torvane
