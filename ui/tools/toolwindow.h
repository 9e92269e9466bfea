#pragma once

#include <QWidget>

namespace torvane {

// A window of the Tools menu: a plain window with a title and a close box,
// neither minimised nor zoomed, that is deleted once closed and closes on
// Escape and on the Close key (Ctrl+W).
class ToolWindow : public QWidget {
    Q_OBJECT
  protected:
    ToolWindow(const QString &objectName, const QString &title, QWidget *parent = nullptr);
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace torvane
