#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

namespace torvane::test {

// Points HOME, the configuration folder and the runtime folder into a fresh
// temporary folder for the whole test program, so nothing a test writes
// lands outside it. Must exist before the QApplication.
class Sandbox {
  public:
    Sandbox();
    QString path() const { return root_.path(); }

  private:
    QTemporaryDir root_;
};

// Object names (or class names) of the top-level windows still visible.
QStringList visibleWindows();
// Closes and deletes every top-level window, then lets deferred deletes run.
void closeAllWindows();

} // namespace torvane::test

// A test's cleanup() calls this: a test that leaves a window open fails.
#define TORVANE_VERIFY_NO_WINDOWS()                                                                          \
    do {                                                                                                     \
        const QStringList left = torvane::test::visibleWindows();                                            \
        torvane::test::closeAllWindows();                                                                    \
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("windows left open: ") + left.join(u',')));       \
    } while (false)

#define TORVANE_TEST_MAIN(TestClass)                                                                         \
    int main(int argc, char **argv) {                                                                        \
        torvane::test::Sandbox sandbox;                                                                      \
        QApplication app(argc, argv);                                                                        \
        TestClass test;                                                                                      \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
