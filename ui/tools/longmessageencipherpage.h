#pragma once

#include "ui/tools/longmessagejob.h"
#include "ui/tools/longmessagepage.h"

#include <optional>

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
    // A cipher text shows, from the last encipherment.
    bool hasCipher() const;
    // Work started: the cipher text of the last goes.
    void clearCipher();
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
};

} // namespace torvane
