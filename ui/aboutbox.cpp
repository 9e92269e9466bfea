// PLACEHOLDER: replaced by the About box work.
#include "ui/aboutbox.h"

#include <QPointer>

namespace torvane {

namespace {
// Keeps at most one About window through a guarded pointer, which clears itself when the window is
// deleted on close, so the next instance() builds a fresh one.
QPointer<AboutBox> openBox;
}

AboutBox::AboutBox(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("AboutBox"));
    setAttribute(Qt::WA_DeleteOnClose);
}

AboutBox *AboutBox::existing() {
    // Null while no About window is open; unlike instance(), it never builds or shows one.
    return openBox.data();
}

AboutBox *AboutBox::instance() {
    if (!openBox)
        openBox = new AboutBox;
    openBox->show();
    return openBox.data();
}

} // namespace torvane
