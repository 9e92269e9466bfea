// PLACEHOLDER: replaced by the update check work.
#include "update/selftest.h"

#include <QPointer>

namespace torvane {

namespace {
// Holds the open window; QPointer becomes null once the window is deleted, so instance() then
// builds a new one.
QPointer<selfTest> openWindow;
}

selfTest::selfTest(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("selfTest"));
    // Deleted on close, which clears openWindow.
    setAttribute(Qt::WA_DeleteOnClose);
}

selfTest *selfTest::existing() { return openWindow.data(); }

selfTest *selfTest::instance() {
    if (!openWindow)
        openWindow = new selfTest;
    openWindow->show();
    return openWindow.data();
}

} // namespace torvane
