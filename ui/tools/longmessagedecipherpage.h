#pragma once

#include "ui/tools/longmessagejob.h"
#include "ui/tools/longmessagepage.h"

#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QSyntaxHighlighter;

namespace torvane {

// The Decipher page of the long message window: the cipher text to read,
// the clear text block by block with the blocks the row finder is not sure
// of marked, the fill set apart, and the rows of the block the cursor
// stands in, any of which the user may show instead.
class LongMessageDecipherPage : public LongMessagePage {
    Q_OBJECT
  public:
    explicit LongMessageDecipherPage(QWidget *parent = nullptr);

    void setStartable(bool startable) override;
    // The number of wheels of the set in use: the letters of a block the
    // next reading takes (a reading shown keeps its own).
    void setWheelCount(int wheels);
    // F3, which the window takes anywhere in it as Next Unsure Block.
    QAction *nextUnsureKey() const { return nextKey_; }

    // Work started: the clear text of the last goes.
    void clearDecipherment();
    // Shows the clear text and says what was found; false when the cipher
    // text was refused (the reason said).
    bool showDeciphered(std::shared_ptr<const LongMessageJob::Deciphered> outcome);
    // A clear text shows, from the last decipherment.
    bool hasReading() const { return reading_ != nullptr; }
    // The decipherment shown; null without one.
    const LongMessageJob::Deciphered *reading() const { return reading_.get(); }
    // The rows the user chose for blocks of the reading shown are chosen
    // again in the next reading of the same cipher letters, order and
    // wheels (the same text read in another language).
    void keepChoices();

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
    void decipherRequested(const QString &cipher);

  private:
    void CopyClear_Action();
    void NextUnsure_Action();
    void updateButtons();

    // The clear text of block `block` as shown: its chosen row, and for the
    // last block only the letters before its fill.
    std::string rowText(int block, int rank) const;
    QString shownText(int block) const;
    void blockChosen();
    // Shows block `block`'s place and rows below the clear text.
    void showBlock(int block);
    void chooseRow(QListWidgetItem *item);
    // Shows `rank` for `block`, the last block's fill set apart again.
    void setRank(int block, int rank);
    void showFill();

    QPlainTextEdit *CipherInput = nullptr;
    QPushButton *Decipher = nullptr;
    QPlainTextEdit *ClearText = nullptr;
    QLineEdit *FillText = nullptr;
    QPushButton *NextUnsure = nullptr;
    QPushButton *CopyClear = nullptr;
    QLabel *BlockInfo = nullptr;
    QListWidget *Alternatives = nullptr;
    QAction *nextKey_ = nullptr;
    QSyntaxHighlighter *marks_ = nullptr;

    std::shared_ptr<const LongMessageJob::Deciphered> reading_;
    std::vector<int> rank_; // per block, the rank of the row shown (0: the finder's best)
    // What keepChoices() kept: the reading, and per block the row the user
    // chose (-1: the finder's).
    std::shared_ptr<const LongMessageJob::Deciphered> kept_;
    std::vector<int> keptRows_;
    // The letters of a block of the reading shown, or else of the set in use.
    int blockLetters() const;

    int wheels_ = WheelSet::standard().count();
    int lastMessageLength_ = 0; // letters of the last block before its fill
    int chosen_ = -1;
    bool showingBlock_ = false; // the cursor moves for a row chosen, not for the user
};

} // namespace torvane
