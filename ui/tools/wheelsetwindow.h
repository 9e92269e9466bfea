#pragma once

#include "engine/wheelset.h"

#include "ui/tools/toolwindow.h"

#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace torvane {

class PassphraseDialog;

// Tools > Wheel Set...: the set of wheels the machine carries, its name and
// fingerprint, and the ways to another set: at random or from a passphrase,
// of as many wheels as asked for, from a file, or one of the sets the program
// carries (the standard set, the M-94). Another set is only asked for
// (wheelSetChosen); whoever applies it says whether it was taken, and only
// then does this window show it; a random set never saved is offered to be
// saved before it is replaced. Saves the set to a file, prints it as strips
// to cut out, and builds it as discs (Build Kit...).
class WheelSetWindow : public ToolWindow {
    Q_OBJECT
  public:
    static WheelSetWindow *instance();
    static WheelSetWindow *existing();

    // The names of sets that come from no file.
    static const QString RandomName;
    static const QString PassphraseName;

    const WheelSet &set() const { return set_; }
    QString name() const;
    // The open From Passphrase dialog, if any.
    PassphraseDialog *passphraseDialog() const;
    // How many wheels New Random and From Passphrase make.
    QSpinBox *newSetWheels() const { return newSetWheels_; }

  public slots:
    // Shows `set` as the one in use, under `name`.
    void showSet(const torvane::WheelSet &set, const QString &name);

  signals:
    // Another set was chosen here: the receiver applies it (or not, when the
    // user keeps the old one) and says whether it was taken.
    void wheelSetChosen(const torvane::WheelSet &set, const QString &name, bool *taken);

  private:
    WheelSetWindow();
    QPushButton *addButton(const char *name, const QString &caption, const QString &description);
    // Asks for `set` and, once taken, shows it. A set in use that exists
    // nowhere else is offered to be saved first.
    void choose(const WheelSet &set, const QString &name);
    // The set in use was made at random and never saved.
    bool existsNowhereElse() const;
    // Save As...: false when nothing was saved.
    bool saveSet();
    // The number of wheels asked for a new set, or nothing when the user was
    // told it is not one a set can have.
    std::optional<int> newSetCount();
    // The set's wheels one to a line, with room for them all.
    void showWheels();
    void NewRandom_Action();
    void FromPassphrase_Action();
    void OpenSet_Action();
    void SaveSetAs_Action();
    void UseStandard_Action();
    void UseM94_Action();
    void PrintStrips_Action();
    void BuildKit_Action();

    WheelSet set_;
    QLineEdit *name_ = nullptr;
    QLineEdit *fingerprint_ = nullptr;
    QPlainTextEdit *text_ = nullptr;
    QPushButton *useStandard_ = nullptr;
    QPushButton *useM94_ = nullptr;
    QPushButton *newRandom_ = nullptr;
    QPushButton *printStrips_ = nullptr;
    QSpinBox *newSetWheels_ = nullptr;
};

} // namespace torvane
