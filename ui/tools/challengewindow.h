#pragma once

#include "ui/tools/toolwindow.h"

class QTabWidget;

namespace torvane {

class ChallengeCheckPage;
class ChallengeMakePage;
class WheelSet;

// Tools > Challenge...: challenges set as puzzles. The Make page makes a
// clear text into one with the wheel set in use and certifies it; the Check
// page tells whether an answer is a challenge's message. The window is made
// once: closed, it hides with what it holds (a challenge made and its
// solution among it), and instance() shows it again (building it the first
// time). Closed while making, the making stops, as Cancel would.
class ChallengeWindow : public ToolWindow {
    Q_OBJECT
  public:
    static ChallengeWindow *instance();
    static ChallengeWindow *existing();
    // The window, shown or closed, once made: it may hold a challenge while hidden.
    static ChallengeWindow *kept();

    // Whether the program may quit: at once unless a challenge made here has
    // not had its solution saved, otherwise after the user agreed to lose it.
    bool mayQuit();

    ChallengeMakePage *makePage() const { return makePage_; }
    ChallengeCheckPage *checkPage() const { return checkPage_; }
    // Shows the Check page.
    void showCheckPage();

  public slots:
    // The wheels challenges made from now on use, and their name.
    void setWheelSet(const torvane::WheelSet &wheels, const QString &name);

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    ChallengeWindow();

    QTabWidget *Pages = nullptr;
    ChallengeMakePage *makePage_ = nullptr;
    ChallengeCheckPage *checkPage_ = nullptr;
};

} // namespace torvane
