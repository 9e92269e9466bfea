#pragma once

#include <QString>
#include <QValidator>

#include <optional>
#include <utility>

namespace torvane {

// What the message field takes from the user: letters A-Z and a-z in the case
// typed, at most one for each wheel in use. Anything else is dropped from typing and pasting alike,
// so a cipher text pasted from a mail, with blanks or a trailing line break,
// goes in.
class NoteValidator : public QValidator {
    Q_OBJECT
  public:
    struct Result {
        QString text;
        int cursor;
    };
    // The field's proposed text with the cursor just after what was typed or
    // pasted. Non-letters go; letters beyond the limit are taken from just
    // before the cursor, that is from what was just inserted, so a full field
    // refuses a typed letter and a long paste is cut at its end. `limit` is
    // the number of letters the field holds.
    static Result filtered(const QString &proposed, int cursor, int limit);

    explicit NoteValidator(int limit, QObject *parent = nullptr) : QValidator(parent), limit_(limit) {}
    int limit() const { return limit_; }
    // Another number of wheels: edits from now on keep at most `limit`
    // letters. The field's text is the field's to cut.
    void setLimit(int limit) { limit_ = limit; }
    // Accepts an edit that needs no filtering. Any other edit is rejected, so
    // the field keeps its undo history, and its filtered form is kept for
    // takeFiltered().
    State validate(QString &input, int &pos) const override;
    // The filtered form of the last rejected edit, once.
    std::optional<Result> takeFiltered() { return std::exchange(filtered_, std::nullopt); }

  private:
    int limit_;
    mutable std::optional<Result> filtered_;
};

} // namespace torvane
