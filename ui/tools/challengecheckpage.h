#pragma once

#include "analysis/challengefile.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace torvane {

// The Challenge window's Check page: whether an answer is a challenge's
// message, told as "right" or "not right" and nothing more. The challenge
// comes from its file (Open...), or its check code is pasted alone. A file
// tells how long the message may be, so that an answer with some or all of
// the fill after the message is still right; the code alone does not, and
// the answer must then be the message exactly.
class ChallengeCheckPage : public QWidget {
    Q_OBJECT
  public:
    explicit ChallengeCheckPage(QWidget *parent = nullptr);

    // The button Return pushes on this page.
    QPushButton *defaultButton() const { return Check; }
    // Reads the challenge file at `path` and checks answers against it from
    // now on. False, with the reason said in a message, when it does not read;
    // what the page held stays.
    bool openFile(const QString &path);
    // The challenge answers are checked against, when it came from a file.
    const std::optional<Challenge> &challenge() const { return challenge_; }

  signals:
    // An answer was checked (or refused), and the verdict shows.
    void checked();

  private:
    void Open_Action();
    void Check_Action();
    // The code changed by hand: a file's lengths no longer hold.
    void codeEdited();
    // The verdict, said as it changes.
    void say(const QString &verdict);

    std::optional<Challenge> challenge_;

    QPushButton *Open = nullptr;
    QLabel *ChallengeShown = nullptr;
    QLineEdit *CheckCode = nullptr;
    QLineEdit *Answer = nullptr;
    QPushButton *Check = nullptr;
    QLabel *CheckVerdict = nullptr;
};

} // namespace torvane
