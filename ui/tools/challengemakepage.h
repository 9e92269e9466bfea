#pragma once

#include "analysis/challengemaker.h"
#include "engine/wheelset.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace torvane {

class ChallengeJob;

// The Challenge window's Make page: a clear text made into a challenge with
// the wheel set in use, certified by breaking it from exactly what the
// solver will be given (the cipher text, the hints typed here, and each
// block's row when Give the Rows is checked). The certifying breaks run on a
// thread of their own (ChallengeJob) with a progress bar and Cancel; then the
// verdict, how hard it is, and a hint that would certify it when it is not,
// which Add Hint and Make Again adds. The challenge made is kept until the
// next is made: saved as a file, printed as a sheet, copied, and its
// solution saved to a file only its owner can read.
class ChallengeMakePage : public QWidget {
    Q_OBJECT
  public:
    explicit ChallengeMakePage(QWidget *parent = nullptr);

    // The button Return pushes on this page.
    QPushButton *defaultButton() const { return Make; }
    // The wheels challenges made from now on use, and their name.
    void setWheelSet(const WheelSet &wheels, const QString &name);
    // The seed of every challenge made from now on, for tests that need the
    // same challenge each time; without one each draws a seed of its own
    // from the system's random source.
    void setSeed(std::optional<std::uint64_t> seed) { seed_ = seed; }

    bool isRunning() const;
    // The challenge last made; null before one was.
    const MadeChallenge *made() const { return made_.get(); }
    // The wheels the challenge last made was made with.
    const WheelSet &madeWith() const { return madeWheels_; }
    // A challenge was made and its solution is nowhere but here.
    bool holdsUnsavedSolution() const { return made_ && !solutionSaved_; }

    void Make_Action();
    void Cancel_Action();

  signals:
    // A make has ended (or could not start), and its verdict shows.
    void concluded();

  private:
    void textEdited();
    void showProgress(const QString &stage, double done);
    void showMade(std::shared_ptr<const MadeChallenge> made);
    void conclude(const QString &verdict);
    void setBusy(bool busy);
    void AddHint_Action();
    void SaveAs_Action();
    void Print_Action();
    void Copy_Action();
    void SaveSolution_Action();
    // Writes `text` to a file the user chooses, owner-only when `secret`.
    // False when nothing was saved.
    bool saveText(const QString &title, const QString &suggested, const QByteArray &text, bool secret);
    // The challenge file's text of the challenge made.
    QString challengeFileText() const;
    // A name for its files that tells nothing of the message.
    QString fileStem() const;

    ChallengeJob *job_ = nullptr;
    WheelSet wheels_;
    QString wheelsName_;
    std::optional<std::uint64_t> seed_;
    // The wheels of the make running: the set in use may change meanwhile.
    WheelSet makingWheels_;
    std::shared_ptr<const MadeChallenge> made_;
    WheelSet madeWheels_;
    QString madeFile_;
    bool solutionSaved_ = false;

    QLabel *WheelSetInUse = nullptr;
    QPlainTextEdit *ClearText = nullptr;
    QLabel *LetterCount = nullptr;
    QLineEdit *Hints = nullptr;
    QCheckBox *GiveRows = nullptr;
    QSpinBox *Seconds = nullptr;
    QPushButton *Make = nullptr;
    QProgressBar *Progress = nullptr;
    QPushButton *Cancel = nullptr;
    QLabel *MakeVerdict = nullptr;
    QPushButton *AddHint = nullptr;
    QPlainTextEdit *ChallengeFile = nullptr;
    QPushButton *SaveAs = nullptr;
    QPushButton *Print = nullptr;
    QPushButton *Copy = nullptr;
    QPushButton *SaveSolution = nullptr;
};

} // namespace torvane
