#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace torvane {

// Tools > Set Wheel Order...: takes a wheel sequence typed or pasted in any
// common form and hands on a valid one; a faulty one is refused with the
// reason, and nothing changes. Window-modal over the main window, never
// blocking: open() it.
class WheelOrderDialog : public QDialog {
    Q_OBJECT
  public:
    // The open dialog over `main`, or a new one opened there.
    static WheelOrderDialog *instance(QWidget *main);
    static WheelOrderDialog *existing();

    QLineEdit *field() const { return field_; }
    QLabel *error() const { return error_; }

  public slots:
    void accept() override;

  signals:
    // A valid order, as the wheel list's rows top first: the receiver applies
    // it and says whether it was taken.
    void orderChosen(const QStringList &rows, bool *taken);

  protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    explicit WheelOrderDialog(QWidget *parent);
    void showError(const QString &message);
    void colourError();

    QLineEdit *field_ = nullptr;
    QLabel *error_ = nullptr;
    QPushButton *set_ = nullptr;
};

} // namespace torvane
