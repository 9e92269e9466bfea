#pragma once

#include "analysis/cylinder.h"
#include "analysis/language.h"

#include "ui/tools/toolwindow.h"

#include <optional>

class QLabel;
class QTableWidget;

namespace torvane {

class CypherEngine;

// Tools > Cylinder: all 26 rows of the wheels at once, counted in up presses
// from the display row, each with its score and the language it reads best
// in; the display row marked
// and the best row highlighted, with whether its lead is sure. Follows the
// engine as it is shown (refresh()), and choosing a row, by a click or by the
// arrow keys and Return, asks for the wheels to be turned to it.
class CylinderWindow : public ToolWindow {
    Q_OBJECT
  public:
    // The open window, or a new one showing `engine`, which outlives it.
    static CylinderWindow *instance(const CypherEngine &engine);
    static CylinderWindow *existing();

    QTableWidget *rows() const { return rows_; }
    QLabel *summary() const { return summary_; }

    // The table columns.
    enum Column { UpPresses, Letters, Score, Note, ColumnCount };

  public slots:
    // Shows the engine's wheels as they stand; nothing to do when they have
    // not moved since the last time.
    void refresh();
    // The engine has shown something: refreshes at once while the window
    // shows, otherwise once it shows again.
    void follow();
    // Reads the rows in these languages from now on.
    void setLanguages(torvane::LanguageChoice languages);

  signals:
    // The row `presses` up presses from the display row was chosen.
    void rowChosen(int presses);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

  private:
    explicit CylinderWindow(const CypherEngine &engine, QWidget *parent = nullptr);
    void fill(const Cylinder &cylinder);
    void clear();
    void choose(int row);
    // The letters column wide enough for rows of this many letters.
    void fitLetters(int wheels);
    // The table, and the texts above and below it, as wide as its columns.
    void fitWidth();

    const CypherEngine &engine_;
    QLabel *summary_ = nullptr;
    QTableWidget *rows_ = nullptr;
    QLabel *hint_ = nullptr;
    int widestRow_ = 0; // the most letters a row shown has had
    std::optional<Cylinder> shown_;
    LanguageChoice languages_;
    int pressedRow_ = -1; // the row a left button went down on
    bool stale_ = false;  // the engine moved while the window was closed
};

} // namespace torvane
