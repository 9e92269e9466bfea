/*
 * Maps each Language to its two-letter code and English name, and reads a code back in any case.
 * Both maps go through one table indexed by the enum value.
 */
#include "analysis/language.h"

#include <cctype>

namespace torvane {

namespace {
struct Names {
    std::string_view code, name;
};
// Indexed by the Language value, so this order must follow the enum's.
constexpr Names kNames[] = {
    {"en", "English"}, {"de", "German"}, {"fr", "French"}, {"es", "Spanish"}, {"it", "Italian"},
};
} // namespace

std::string_view languageCode(Language language) {
    return kNames[static_cast<int>(language)].code;
}

std::string_view languageName(Language language) {
    return kNames[static_cast<int>(language)].name;
}

bool readLanguageChoice(std::string_view code, LanguageChoice &choice) {
    std::string lower;
    // Each char is passed to tolower as unsigned char, so bytes above 127 are not negative
    // arguments.
    for (char c : code)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "auto") {
        choice.reset();
        return true;
    }
    for (Language language : AllLanguages)
        if (lower == languageCode(language)) {
            choice = language;
            return true;
        }
    return false;
}

std::string languagesText(LanguageChoice choice) {
    if (choice)
        return std::string(languageName(*choice));
    std::string text;
    for (std::size_t i = 0; i < AllLanguages.size(); ++i) {
        // Commas go between names and " or " before the last, so all five give "English, German,
        // French, Spanish or Italian".
        if (i > 0)
            text += i + 1 == AllLanguages.size() ? " or " : ", ";
        text += languageName(AllLanguages[i]);
    }
    return text;
}

} // namespace torvane
