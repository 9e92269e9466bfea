#pragma once

#include <QWidget>

namespace torvane {

// A window of the Tools menu: a plain window with a title and a close box,
// neither minimised nor zoomed, that closes on Escape and on the Close key
// (Ctrl+W). Closing only hides it: reopened, it shows what it held.
class ToolWindow : public QWidget {
    Q_OBJECT
  protected:
    ToolWindow(const QString &objectName, const QString &title, QWidget *parent = nullptr);
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace torvane
