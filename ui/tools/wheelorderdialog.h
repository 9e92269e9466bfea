#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace torvane {

// Tools > Set Wheel Order...: takes a wheel sequence typed or pasted in any
// common form, or a key word that gives an order, and hands on a valid order;
// a faulty one is refused with the reason, and nothing changes. An order has a
// number for each wheel of the machine's set, as many as it had when the
// dialog opened. Window-modal over the main window, never blocking: open() it.
class WheelOrderDialog : public QDialog {
    Q_OBJECT
  public:
    // The open dialog over `main`, or a new one opened there.
    static WheelOrderDialog *instance(QWidget *main);
    static WheelOrderDialog *existing();

    QLineEdit *field() const { return field_; }
    QLineEdit *keyWord() const { return keyWord_; }
    QRadioButton *bySequence() const { return bySequence_; }
    QRadioButton *byKeyWord() const { return byKeyWord_; }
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
    void showError(const QString &message, QLineEdit *field);
    void colourError();
    // The order the key word gives, said below it as it is typed.
    void showKeyWordOrder();

    QRadioButton *bySequence_ = nullptr;
    QRadioButton *byKeyWord_ = nullptr;
    QLineEdit *field_ = nullptr;
    QLineEdit *keyWord_ = nullptr;
    QLabel *keyWordOrder_ = nullptr;
    QLabel *error_ = nullptr;
    QPushButton *set_ = nullptr;
    int count_;
};

} // namespace torvane
