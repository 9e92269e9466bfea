/*
 * Runs a program to its end for a test and collects its exit code and both output streams as
 * Latin-1 text. A program that fails to start, or runs past the timeout, yields a default
 * CommandRun: status -1, empty texts.
 */
#include "tests/support/commandline.h"

#include <QProcess>

namespace torvane::test {

CommandRun runCommand(const QString &program, const QStringList &args, const QByteArray &input,
                      int timeoutMs) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    // Closing standard input gives the program end-of-file, so one that reads input to its end can
    // finish.
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // After the kill, waiting again lets the process end before this function returns.
        process.waitForFinished();
        return {};
    }
    CommandRun run;
    // A crash counts as -1, like a failed start.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLatin1(process.readAllStandardOutput());
    run.err = QString::fromLatin1(process.readAllStandardError());
    return run;
}

} // namespace torvane::test
