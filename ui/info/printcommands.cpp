#include "ui/info/printcommands.h"

#include "engine/module1.h"
#include "platform/platform.h"
#include "prefs/wheelsetstore.h"
#include "print/helpprinter.h"
#include "print/keysheet.h"
#include "ui/app.h"
#include "ui/info/help.h"

#include <QPrinter>
#include <QTextEdit>

namespace torvane {

void PrintKeySheet(Module1 &module) {
    PrintKeySheet(module, App::wheelSetName());
}

void PrintKeySheet(Module1 &module, const QString &setName) {
    const QString builtIn = wheelSetStore::builtInName(module.Wheels);
    if (std::unique_ptr<QPrinter> printer = platform().choosePrinter())
        drawKeySheet(*printer, module, builtIn.isEmpty() ? setName : builtIn);
}

bool PrintHelpText() {
    // The stamp is the moment the command starts, not when the dialog closes.
    const QString stamp = HelpPrinting::dateStamp(HelpPrinting::now());
    if (std::unique_ptr<QPrinter> printer = platform().choosePrinter()) {
        // The open window's text; when none is open, the same fixed text,
        // without flashing a window up just to read it.
        const Help *open = Help::existing();
        HelpPrinting::printPages(*printer, open ? open->textArea()->toPlainText() : Help::helpText(), stamp);
    }
    if (Help *open = Help::existing()) {
        open->close();
        return true;
    }
    return false;
}

} // namespace torvane
