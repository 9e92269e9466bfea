#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace torvane::test {

// What a program run to its end said.
struct CommandRun {
    int status = -1; // its exit status; -1 when it did not start, crashed or did not end in time
    QString out, err;
};

// Runs `program` with `args`, `input` on its standard input, and waits up to
// `timeoutMs` for it to end; one that is still running then is killed.
CommandRun runCommand(const QString &program, const QStringList &args, const QByteArray &input = {},
                      int timeoutMs = 60000);

} // namespace torvane::test
