#pragma once

#include "analysis/language.h"

#include "ui/tools/toolwindow.h"

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace torvane {

class CypherEngine;

// What Tools > Find Clear Text did: the row it turned the wheels to and
// whether that row is sure, with the best rows to choose from (a click, or
// the arrow keys and Return) when it is not; or why it turned nothing (no
// cipher text set on the wheels yet, no row that reads as English). Never
// blocks the main window.
class ClearTextWindow : public ToolWindow {
    Q_OBJECT
  public:
    struct Candidate {
        std::string letters;                   // the row in capitals
        double score = 0;                      // bits
        Language language = Language::English; // the language it reads best in
    };

    // What Find Clear Text makes of the wheels as they stand.
    struct Finding {
        QString verdict;
        int presses = 0; // up presses that turn the wheels to the row found; 0: stay
        std::vector<Candidate> candidates;
    };
    static Finding find(const CypherEngine &engine, LanguageChoice languages = {});

    static ClearTextWindow *instance();
    static ClearTextWindow *existing();

    // Says `verdict` and offers `candidates`, best first; none: nothing to choose.
    void offer(const QString &verdict, const std::vector<Candidate> &candidates);

    QLabel *verdict() const { return verdict_; }
    QListWidget *candidates() const { return candidates_; }

  signals:
    // The row spelling `letters` was chosen.
    void rowChosen(const QString &letters);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    ClearTextWindow();
    void chooseCurrent();

    QLabel *verdict_ = nullptr;
    QListWidget *candidates_ = nullptr;
    QPushButton *close_ = nullptr;
};

} // namespace torvane
