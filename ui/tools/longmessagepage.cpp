#include "ui/tools/longmessagepage.h"

#include <QApplication>
#include <QPlainTextEdit>

namespace torvane {

LongMessagePage::LongMessagePage(QWidget *parent) : QWidget(parent) {
    // Save As saves the text last worked in, which the buttons it is reached
    // by would otherwise hide by taking the focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && (now == input_.field || now == result_.field))
            lastWorkedIn_ = static_cast<QPlainTextEdit *>(now);
    });
}

void LongMessagePage::setTexts(const QString &openTitle, Text input, Text result) {
    openTitle_ = openTitle;
    input_ = std::move(input);
    result_ = std::move(result);
}

const LongMessagePage::Text &LongMessagePage::textToSave() const {
    if (lastWorkedIn_ == input_.field)
        return input_;
    if (lastWorkedIn_ == result_.field || !result_.field->document()->isEmpty())
        return result_;
    return input_;
}

bool LongMessagePage::holdsText() const {
    return !input_.field->document()->isEmpty() || !result_.field->document()->isEmpty();
}

} // namespace torvane
