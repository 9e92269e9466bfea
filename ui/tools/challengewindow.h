#pragma once

#include "ui/tools/toolwindow.h"

class QTabWidget;

namespace torvane {

class ChallengeCheckPage;

// Tools > Challenge...: challenges set as puzzles. The Check page tells
// whether an answer is a challenge's message. The window is made once:
// closed, it hides with what it holds, and instance() shows it again
// (building it the first time).
class ChallengeWindow : public ToolWindow {
    Q_OBJECT
  public:
    static ChallengeWindow *instance();
    static ChallengeWindow *existing();

    ChallengeCheckPage *checkPage() const { return checkPage_; }
    // Shows the Check page.
    void showCheckPage();

  protected:
    void keyPressEvent(QKeyEvent *event) override;

  private:
    ChallengeWindow();

    QTabWidget *Pages = nullptr;
    ChallengeCheckPage *checkPage_ = nullptr;
};

} // namespace torvane
