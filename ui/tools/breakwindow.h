#pragma once

#include "analysis/breaker.h"
#include "analysis/daybreak.h"
#include "analysis/language.h"
#include "engine/wheelset.h"
#include "ui/tools/toolwindow.h"

#include <QElapsedTimer>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;

namespace torvane {

class BreakJob;

// Tools > Break...: finds the wheel order of a cipher text without its key.
// The user pastes the cipher text, may add probable words, and starts the
// search, which runs on a thread of its own (BreakJob); the best order found
// so far and its clear text show as they improve, then the next-best orders
// and the verdict: sure, not sure, or nothing found. Use This Order asks for
// the order to be set on the machine and the text deciphered
// (orderChosen). The window is made once: closed, it hides with what it
// holds, and instance() shows it again (building it the first time).
class BreakWindow : public ToolWindow {
    Q_OBJECT
  public:
    static BreakWindow *instance();
    static BreakWindow *existing();

    // The wheels searches started from now on use, and their name. A result
    // found with other wheels is marked as theirs.
    void setWheelSet(const WheelSet &wheels, const QString &name);
    // The languages searches started from now on read the clear text in.
    void setLanguages(torvane::LanguageChoice languages);

    // The last search's answer; null before one has ended.
    const BreakResult *result() const { return result_.get(); }
    bool isRunning() const;

    // What a count of letters makes of whole blocks of `block` letters (the
    // set's number of wheels), as the window says it below the cipher text.
    static QString letterCount(qsizetype letters, int block);
    // The same of the messages pasted one after another (splitMessages):
    // for one, letterCount; for several, each one's blocks, or the first
    // that is not whole blocks, by its number.
    static QString messagesCount(const std::vector<std::string> &messages, int block);

  signals:
    // A search has ended (or could not start), and its verdict shows.
    void concluded();
    // Use This Order: `order` as the main window's wheel sequence shows it
    // should be set on the machine and `cipher` deciphered with it; the
    // receiver says whether the order was taken.
    void orderChosen(const torvane::WheelOrder &order, const QString &cipher, bool *taken);

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    BreakWindow();
    // Field widths and texts for rows of `count` letters.
    void fitToWheels(int count);
    void Start_Action();
    void Cancel_Action();
    void UseOrder_Action();

    void cipherEdited();
    void showProgress(const BreakProgress &progress);
    void showElapsed();
    void showResult(std::shared_ptr<const DayBreak> day);
    void showBest(const WheelOrder &order, const std::string &clearText, double bits, Language language);
    void conclude(const QString &verdict);
    void setBusy(bool busy);
    // Marks the result shown as belonging to the cipher text or the wheels
    // it was found for, once the user has moved on from them; unmarks it
    // when they come back.
    void markResult();
    // What the search searched with, for a verdict that found nothing sure.
    QString searchedWith() const;
    // The fields that show what the search found.
    std::array<QWidget *, 4> foundFields() const;

    BreakJob *job_ = nullptr;
    WheelSet wheels_;
    QString wheelsName_;
    LanguageChoice languages_;
    std::shared_ptr<const BreakResult> result_;
    // The cipher text the last search broke, as the user gave it, and its
    // letters; each message's letters, and its blocks.
    QString broken_;
    std::string brokenLetters_;
    std::vector<std::string> brokenMessages_;
    std::vector<std::size_t> messageBlocks_;
    // What the last search searched with.
    WheelSet searchedWheels_;
    QString searchedName_;
    LanguageChoice searchedLanguages_;
    bool searchedWords_ = false;
    bool searchedPlaces_ = false;
    bool searchedOneRow_ = false;
    // The verdict of the last search, as it was said.
    QString verdict_;
    QElapsedTimer clock_;
    QTimer *ticker_ = nullptr;
    int attempt_ = 0;
    int positions_ = 0;

    QLabel *WheelSetInUse = nullptr;
    QPlainTextEdit *CipherInput = nullptr;
    QLabel *LetterCount = nullptr;
    QLineEdit *ProbableWords = nullptr;
    QLineEdit *KnownPlaces = nullptr;
    QCheckBox *OneRow = nullptr;
    QSpinBox *Seconds = nullptr;
    QPushButton *Start = nullptr;
    QPushButton *Cancel = nullptr;
    QProgressBar *Progress = nullptr;
    QLineEdit *BestOrder = nullptr;
    QLabel *BestScore = nullptr;
    QPlainTextEdit *ClearText = nullptr;
    QListWidget *RunnersUp = nullptr;
    QLabel *Verdict = nullptr;
    QPushButton *UseOrder = nullptr;
};

} // namespace torvane
