// PLACEHOLDER: replaced by the help window work.
#include "print/help.h"

#include <QPointer>

namespace torvane {

namespace {
QPointer<Help> openHelp;
}

Help::Help(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Help"));
    setAttribute(Qt::WA_DeleteOnClose);
}

Help *Help::existing() { return openHelp.data(); }

Help *Help::instance() {
    if (!openHelp)
        openHelp = new Help;
    openHelp->show();
    return openHelp.data();
}

} // namespace torvane
