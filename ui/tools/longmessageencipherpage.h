#pragma once

#include "ui/tools/longmessagejob.h"
#include "ui/tools/longmessagepage.h"

#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace torvane {

// The Encipher page of the long message window: the message, the cipher
// row, and the cipher text in groups of five with its Copy button. It asks
// for the work by a signal; the window runs it and hands back what came.
class LongMessageEncipherPage : public LongMessagePage {
    Q_OBJECT
  public:
    explicit LongMessageEncipherPage(QWidget *parent = nullptr);

    void setStartable(bool startable) override;
    // The number of wheels of the set in use: the letters of a block.
    void setWheelCount(int wheels);
    // A cipher text shows, from the last encipherment.
    bool hasCipher() const;
    // Work started: the cipher text of the last goes.
    void clearCipher();
    // Marks the cipher text as made from the message as it was, or under
    // other wheels, so that it is not sent for the message as it is; or
    // takes the mark away once they are back.
    void markCipher(bool stale);
    bool cipherMarked() const { return stale_; }
    // Shows the cipher text and says what was done.
    void showEnciphered(const LongMessageJob::Enciphered &outcome);

  signals:
    // Encipher pressed. presses: up presses from each block to its cipher
    // row, or empty for a random row per block.
    void encipherRequested(const QString &text, std::optional<int> presses);

  private:
    void CopyCipher_Action();
    void updateButtons();

    QPlainTextEdit *MessageText = nullptr;
    QSpinBox *RowChoice = nullptr;
    QPushButton *Encipher = nullptr;
    QPlainTextEdit *CipherText = nullptr;
    QPushButton *CopyCipher = nullptr;
    // How often a message of as many blocks was broken without its key.
    QLabel *Breakability = nullptr;
    bool stale_ = false;
};

} // namespace torvane
