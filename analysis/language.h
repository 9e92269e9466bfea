#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace torvane {

// The languages a row can be read in; each has its own letter statistics
// (data/quadgrams*.bin).
enum class Language { English, German, French, Spanish, Italian };

inline constexpr std::array<Language, 5> AllLanguages = {
    Language::English, Language::German, Language::French, Language::Spanish, Language::Italian};

// Which languages a reading may take: one the user named, or every one, the
// best of them found row by row (no value).
using LanguageChoice = std::optional<Language>;

// "en", "de", "fr", "es", "it".
std::string_view languageCode(Language language);
// "English", "German", ...
std::string_view languageName(Language language);
// Reads a code as languageCode gives it, or "auto" (no language: every one),
// in any case, into `choice`; false, and `choice` untouched, for anything else.
bool readLanguageChoice(std::string_view code, LanguageChoice &choice);
// The choice as a user reads it in a sentence: "German", or "English,
// German, French, Spanish or Italian".
std::string languagesText(LanguageChoice choice);

} // namespace torvane
