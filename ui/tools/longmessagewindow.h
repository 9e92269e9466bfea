#pragma once

#include "analysis/wheelorder.h"
#include "ui/tools/longmessagejob.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QSyntaxHighlighter;
class QTabWidget;

namespace torvane {

// Messages of any length under the main window's wheel order: the letters
// of a text enciphered in blocks of 24, each stepped to a row of its own, and
// a cipher text read back block by block, with the blocks the row finder is
// not sure of marked and their other rows on offer. The work runs on a
// thread of its own (LongMessageJob). At most one is open; instance()
// returns it, building and showing it first when none is open.
class LongMessageWindow : public QWidget {
    Q_OBJECT
  public:
    static LongMessageWindow *instance();
    static LongMessageWindow *existing();

    // Some text typed, pasted, opened or produced is in the window.
    bool holdsWork() const;
    // Whether the program may quit: at once without work here, otherwise
    // after the user agreed to discard it.
    bool mayQuit();

    // The wheel order as the main window's wheel sequence shows it.
    void setWheelOrder(const QString &sequence);

    // The work as it runs, for tests and benchmarks that wait on it.
    LongMessageJob *job() const { return job_; }

    // The blocks of the last decipherment, the row each shows (up presses
    // from its cipher block), and whether the row finder was sure of it.
    int blockCount() const;
    int shownRow(int block) const;
    bool blockSure(int block) const;
    // The block the clear text's cursor stands in; -1 without one.
    int chosenBlock() const { return chosen_; }
    // Where block `block` starts in the clear text area's document.
    int blockPosition(int block) const;

  signals:
    // Shown results: a cipher text, a clear text or a refusal of the input.
    void finished();

  protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    explicit LongMessageWindow(QWidget *parent = nullptr);
    void CreateControls();
    QWidget *createEncipherPage();
    QWidget *createDecipherPage();

    void Encipher_Action();
    void Decipher_Action();
    void Cancel_Action();
    void CopyCipher_Action();
    void CopyClear_Action();
    void NextUnsure_Action();
    void Open_Action();
    void SaveAs_Action();
    // The text Save As saves: the one of this page last worked in, or its
    // result, or failing that its input.
    QPlainTextEdit *textToSave() const;

    void showEnciphered(const LongMessageJob::Enciphered &outcome);
    void showDeciphered(std::shared_ptr<const LongMessageJob::Deciphered> outcome);
    void showProgress(int done, int total);
    void setBusy(bool busy);
    // An empty bar without a count, while nothing runs.
    void resetProgress();
    void updateButtons();
    void say(const QString &text);

    // The clear text of block `block` as shown: its chosen row, and for the
    // last block only the letters before its fill.
    std::string rowText(int block, int rank) const;
    QString shownText(int block) const;
    int lastMessageLength() const;
    void clearDecipherment();
    void blockChosen();
    // Shows block `block`'s place and rows below the clear text.
    void showBlock(int block);
    void chooseRow(QListWidgetItem *item);
    void showFill();

    LongMessageJob *job_ = nullptr;
    std::optional<WheelOrder> order_;

    QLineEdit *WheelOrderField = nullptr;
    QPushButton *OpenFile = nullptr;
    QPushButton *SaveFile = nullptr;
    QTabWidget *Modes = nullptr;
    QPlainTextEdit *MessageText = nullptr;
    QSpinBox *RowChoice = nullptr;
    QPushButton *Encipher = nullptr;
    QPlainTextEdit *CipherText = nullptr;
    QPushButton *CopyCipher = nullptr;
    QPlainTextEdit *CipherInput = nullptr;
    QPushButton *Decipher = nullptr;
    QPlainTextEdit *ClearText = nullptr;
    QLineEdit *FillText = nullptr;
    QPushButton *NextUnsure = nullptr;
    QPushButton *CopyClear = nullptr;
    QLabel *BlockInfo = nullptr;
    QListWidget *Alternatives = nullptr;
    QProgressBar *Progress = nullptr;
    QPushButton *Cancel = nullptr;
    QLabel *Status = nullptr;
    QSyntaxHighlighter *marks_ = nullptr;
    QPlainTextEdit *lastText_ = nullptr;

    std::shared_ptr<const LongMessageJob::Deciphered> reading_;
    std::vector<int> rank_;     // per block, the rank of the row shown (0: the finder's best)
    int lastMessageLength_ = 0; // letters of the last block before its fill
    int chosen_ = -1;
    bool showingBlock_ = false; // the cursor moves for a row chosen, not for the user
};

} // namespace torvane
