#pragma once

#include "ui/tools/toolwindow.h"

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace torvane {

// What Tools > Find Clear Text has to say when it cannot simply turn the
// wheels to the clear text: that no row reads as English, or that the best
// row's lead is not sure, with the best rows to choose from (a click, or the
// arrow keys and Return). Never blocks the main window.
class ClearTextWindow : public ToolWindow {
    Q_OBJECT
  public:
    struct Candidate {
        std::string letters; // the row in capitals
        double score = 0;    // bits
    };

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
