#pragma once

#include "analysis/language.h"
#include "analysis/wheelorder.h"
#include "ui/tools/longmessagejob.h"

#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace torvane {

class LongMessageDecipherPage;
class LongMessageEncipherPage;
class LongMessagePage;

// Messages of any length under the main window's wheel order: the letters
// of a text enciphered in blocks of a letter per wheel, each stepped to a row of its own, and
// a cipher text read back block by block, with the blocks the row finder is
// not sure of marked and their other rows on offer. The window holds what
// its two pages share: the wheel order, the work running on a thread of its
// own (LongMessageJob) with its progress and Cancel, the status line, and
// the texts' files. The window is made once: closed, it hides with its texts
// and page, and instance() shows it again (building it the first time).
class LongMessageWindow : public QWidget {
    Q_OBJECT
  public:
    static LongMessageWindow *instance();
    static LongMessageWindow *existing();
    // The window, shown or closed, once made: it may hold texts while hidden.
    static LongMessageWindow *kept();

    // Some text typed, pasted, opened or produced is in the window.
    bool holdsWork() const;
    // Whether the program may quit: at once without work here, otherwise
    // after the user agreed to discard it.
    bool mayQuit();

    // The wheel order as the main window's wheel sequence shows it.
    void setWheelOrder(const QString &sequence);
    // The wheels the main window's machine carries, and their name; work
    // started from now on uses them.
    void setWheelSet(const WheelSet &wheels, const QString &name);
    // The languages rows are read in; work started from now on uses them,
    // and a clear text shown is read again in them.
    void setLanguages(torvane::LanguageChoice languages);

    // Shows `cipher` on the Decipher page and reads it under the wheel
    // order, stopping any work running first. The text it replaces comes
    // back with Undo.
    void decipherText(const QString &cipher);

    // The work as it runs, for tests and benchmarks that wait on it.
    LongMessageJob *job() const { return job_; }
    // The Decipher page, for tests that look into what it read.
    LongMessageDecipherPage *decipherPage() const { return decipherPage_; }

  signals:
    // Shown results: a cipher text, a clear text or a refusal of the input.
    void finished();

  protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

  private:
    // What the desktop adds around the window, as far as it can be told
    // before the window is shown.
    QSize frameAllowance() const;
    explicit LongMessageWindow(QWidget *parent = nullptr);
    void CreateControls();
    // The order field as wide as the widest sequence of this many wheels.
    void fitOrderField(int wheels);

    void Encipher_Action(const QString &text, std::optional<int> presses);
    void Decipher_Action(const QString &cipher);
    void Cancel_Action();
    void Open_Action();
    void SaveAs_Action();

    void showEnciphered(const LongMessageJob::Enciphered &outcome);
    void showDeciphered(std::shared_ptr<const LongMessageJob::Deciphered> outcome);
    void showProgress(int done, int total);
    void setBusy(bool busy);
    // An empty bar without a count, while nothing runs.
    void resetProgress();
    void updateButtons();
    void say(const QString &text);
    // Puts `text` in `field` as one edit that Ctrl+Z takes back, as a paste.
    static void replaceText(QPlainTextEdit *field, const QString &text);
    LongMessagePage *currentPage() const;
    // Marks the Encipher page's cipher text once it no longer belongs to the
    // message, wheel order and wheels in the window.
    void checkCipher();
    // Reads the clear text shown again when it was read in other languages
    // than those chosen now.
    void readInChosenLanguages();

    LongMessageJob *job_ = nullptr;
    std::optional<WheelOrder> order_;
    QString sequence_;       // the main window's wheel sequence, as last given
    int orderFieldRoom_ = 0; // what the order field needs beside its text
    LanguageChoice languages_;
    // What the cipher text on the Encipher page was made from.
    std::string encipheredLetters_;
    std::optional<WheelOrder> encipheredOrder_;
    std::shared_ptr<const WheelSet> encipheredWheels_;

    QLineEdit *WheelOrderField = nullptr;
    QLabel *WheelSetInUse = nullptr;
    QPushButton *OpenFile = nullptr;
    QPushButton *SaveFile = nullptr;
    QTabWidget *Modes = nullptr;
    LongMessageEncipherPage *encipherPage_ = nullptr;
    LongMessageDecipherPage *decipherPage_ = nullptr;
    QProgressBar *Progress = nullptr;
    QPushButton *Cancel = nullptr;
    QLabel *Status = nullptr;
};

} // namespace torvane
