#pragma once

#include "analysis/language.h"
#include "engine/randomgenerator.h"

#include "ui/tools/toolwindow.h"

#include <string>

class QLabel;
class QPushButton;

namespace torvane {

class CypherEngine;

// Tools > Sender Check: once the sender has solved the message and stepped
// to the row to send, says whether the receiver's Find Clear Text will land
// on the message row with a sure lead. When it would not, New Fill keeps the
// letters the sender typed, draws new fill letters until the row is sure (a
// bounded number of tries), and asks for the message to be solved again with
// them and stepped to the same row distance; or says that no fill makes so
// short a message sure.
class SenderCheckWindow : public ToolWindow {
    Q_OBJECT
  public:
    static SenderCheckWindow *instance(const CypherEngine &engine);
    static SenderCheckWindow *existing();

    QLabel *verdict() const { return verdict_; }
    QLabel *outcome() const { return outcome_; }
    QLabel *breakability() const { return breakability_; }
    QPushButton *newFill() const { return newFill_; }

    // Fill letters drawn from the system's random source; tests fix a seed.
    void setFillSource(RandomGenerator source) { fillSource_ = std::move(source); }

  public slots:
    // Checks the wheels as they stand now.
    void refresh();
    // Checks them once the engine has finished what it is doing.
    void scheduleRefresh();
    // Checks as the receiver reading in these languages would, from now on.
    void setLanguages(torvane::LanguageChoice languages);

  signals:
    // Solve `row` (the typed letters and a new fill) and step `presses` up
    // presses from it, to the row to send.
    void refillRequested(const QString &row, int presses);

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    // What the last New Fill said, while it still holds.
    enum class FillOutcome { None, Refilled, NoSureFill };

    explicit SenderCheckWindow(const CypherEngine &engine);
    void NewFill_Action();
    void sayOutcome(FillOutcome outcome, const QString &text);
    // The letters typed before Solve, at most one for each wheel.
    std::string typedLetters() const;
    // What an outcome speaks of: the wheels as a refill left them, or the
    // typed letters under the wheel order for which no fill was sure.
    std::string outcomeKey(FillOutcome outcome) const;
    // Fixes the heights of the texts at their tallest, so that the buttons
    // below them stay where they are whatever is said.
    void reserveTextHeights();

    const CypherEngine &engine_;
    RandomGenerator fillSource_;
    LanguageChoice languages_;
    QLabel *verdict_ = nullptr;
    QLabel *outcome_ = nullptr;
    QLabel *breakability_ = nullptr;
    QPushButton *newFill_ = nullptr;
    QPushButton *close_ = nullptr;
    bool refreshPending_ = false;
    bool stale_ = false; // the engine moved while the window was closed
    FillOutcome shownOutcome_ = FillOutcome::None;
    std::string outcomeKey_;
    // What New Fill works from, as the last check found it.
    std::string typed_;
    int presses_ = 0;
};

} // namespace torvane
