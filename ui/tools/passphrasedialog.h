#pragma once

#include "engine/wheelset.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace torvane {

class PassphraseWork;

// Wheel Set > From Passphrase...: the passphrase typed twice, hidden; a
// phrase that is refused says why. The wheels are made on a thread of their
// own (PassphraseWork) while a busy bar runs, the window answering all the
// while; Cancel closes it at once and drops whatever the work makes.
// Window-modal over the window that opened it. Makes a set of as many wheels
// as it was opened for.
class PassphraseDialog : public QDialog {
    Q_OBJECT
  public:
    PassphraseDialog(QWidget *parent, int count);
    ~PassphraseDialog() override;

    QLineEdit *passphrase() const { return passphrase_; }
    QLineEdit *again() const { return again_; }
    QLabel *error() const { return error_; }
    QProgressBar *busy() const { return busy_; }
    QPushButton *make() const { return make_; }
    QPushButton *cancel() const { return cancel_; }
    bool working() const { return work_ != nullptr; }

  public slots:
    void accept() override;

  signals:
    // The set the passphrase makes; the dialog closes after this.
    void setMade(const torvane::WheelSet &set);

  protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void showError(const QString &message);
    void setWorking(bool working);
    void checkWork();
    void colourError();

    QLineEdit *passphrase_ = nullptr;
    QLineEdit *again_ = nullptr;
    QLabel *error_ = nullptr;
    QLabel *status_ = nullptr;
    QProgressBar *busy_ = nullptr;
    QPushButton *make_ = nullptr;
    QPushButton *cancel_ = nullptr;
    QTimer *poll_ = nullptr;
    std::shared_ptr<PassphraseWork> work_;
    int count_;
};

} // namespace torvane
