#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace torvane {

// The letters of UTF-8 text as the wheels carry them: capitals A-Z only.
// ASCII letters are upper-cased; accented Latin letters lose their accent
// (É -> E, Ñ -> N, Ç -> C, Ł -> L); the German umlauts are written out as
// German does without them (Ä -> AE, Ö -> OE, Ü -> UE, also when the two
// dots come as a combining mark after A, O or U), ß and ẞ become SS, and the
// ligatures Æ and Œ become AE and OE. Everything else (digits, punctuation,
// other scripts, emoji) is left out, and so is every byte that is not part of
// a well-formed UTF-8 sequence.
std::string foldedLetters(std::string_view utf8);

// The same, added to the end of `letters`, for reading text piece by piece.
// A piece must not end inside a character.
void appendFoldedLetters(std::string_view utf8, std::string &letters);

// The same, word by word: a word ends at each character that folds to no
// letter (a blank, an apostrophe, a hyphen, a digit), so "l'acqua" is L and
// ACQUA; an accent written as a mark after its letter stays in the word.
std::vector<std::string> foldedWords(std::string_view utf8);

// The letter numbers (A = 0 .. Z = 25) of text of capitals A-Z only, as the
// readers of letters take them; std::invalid_argument for anything else.
std::vector<std::uint8_t> letterNumbers(std::string_view capitals);

} // namespace torvane
