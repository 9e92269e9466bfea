#pragma once

#include <QLineEdit>

namespace torvane {

class NoteValidator;

// The message field: takes letters A-Z and a-z only, at most 24. A paste or a
// drop with anything else in it goes in filtered, as one step that Undo takes
// back.
class NoteField : public QLineEdit {
    Q_OBJECT
  public:
    explicit NoteField(QWidget *parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    void dropEvent(QDropEvent *event) override;

  private:
    // Puts in the filtered form of an edit the validator turned down.
    void insertFiltered();
    NoteValidator *validator_;
};

} // namespace torvane
