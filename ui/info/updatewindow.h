#pragma once

#include <QUrl>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace torvane {

class UpdateCheck;

// The progress window of the update check: runs one check, then says the
// running version is current, offers the new one, or reports the failure. At
// most one is open; instance() returns it, building and showing it first, and
// starting the check, when none is open. While it is open the other windows
// take no input.
class updateWindow : public QWidget {
    Q_OBJECT
  public:
    static updateWindow *instance();
    static updateWindow *existing();

  signals:
    // A check is under way: the keyboard is not this window's to keep.
    void started();
    // The check has said its last word: the version is current, or the check
    // failed. (An offer, an empty answer or Cancel end it without this.)
    void concluded(bool failed);

  protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    explicit updateWindow(QWidget *parent = nullptr);
    void Event_Open();
    void PushButton1_Action();
    void hp_Current();
    void hp_Offered(const QString &newVersion, const QString &description, bool free);
    void hp_Error(int code);
    void askUpgrade(const QString &newVersion, const QString &description, const QUrl &downloadAddress,
                    bool free);

    QLabel *StaticText1;
    QProgressBar *ProgressBar1;
    QPushButton *PushButton1;
    UpdateCheck *hp;
};

} // namespace torvane
