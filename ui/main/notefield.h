#pragma once

#include <QLineEdit>

namespace torvane {

class NoteValidator;

// The message field: takes letters A-Z and a-z only, at most one for each
// wheel. A paste or a drop with anything else in it goes in filtered, as one
// step that Undo takes back.
class NoteField : public QLineEdit {
    Q_OBJECT
  public:
    // A field for `limit` letters.
    explicit NoteField(int limit, QWidget *parent = nullptr);

    int limit() const;
    // Another number of wheels: typing and pasting keep at most `limit`
    // letters from now on; a longer text is cut to its first `limit`.
    void setLimit(int limit);

  protected:
    void keyPressEvent(QKeyEvent *event) override;
    void dropEvent(QDropEvent *event) override;

  private:
    // Puts in the filtered form of an edit the validator turned down.
    void insertFiltered();
    NoteValidator *validator_;
};

} // namespace torvane
