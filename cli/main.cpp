// torvane-cli: the wheel cypher from a terminal. Results go to standard
// output, messages to standard error, so that results can be piped on.
#include "analysis/breakability.h"
#include "analysis/longmessage.h"
#include "analysis/orderrecovery.h"
#include "analysis/rowranking.h"
#include "breakcommand.h"
#include "challengecommand.h"
#include "commandhelp.h"
#include "keys/keyword.h"
#include "kitcommand.h"
#include "optionreader.h"
#include "textinput.h"
#include "torvane_config.h"
#include "usageerror.h"
#include "wheelcommands.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace torvane;
using torvane::cli::usage;
using torvane::cli::UsageError;

namespace {

// kUsage is for a message from usage(); kDoubt, which decrypt and recover-order return, means a
// result was printed but cannot be relied on.
constexpr int kOk = 0;
constexpr int kFailure = 1;
constexpr int kUsage = 2;
constexpr int kDoubt = 3;
// This is the most wheel orders recover-order lists; recoverOrders gets it as its limit and sets
// capped when more orders fit.
constexpr std::size_t kMaxOrders = 10000;

// Each option's value is kept as raw text, unset when not given. Each command checks only the
// values it takes, so --row or --seed text is judged only by encrypt.
struct Arguments {
    std::optional<std::string> order;
    std::optional<std::string> key;
    std::optional<std::string> set;
    std::optional<std::string> wheels;
    std::optional<std::string> count;
    std::optional<std::string> row;
    std::optional<std::string> seed;
    std::optional<std::string> language;
    bool verbose = false;
    bool passphrase = false;
    std::vector<std::string> words;
};

// Options may come before or after the words; "--" ends them. Only the
// options named in `accepted` are taken; any other is refused.
Arguments readArguments(const std::vector<std::string> &args,
                        std::initializer_list<std::string_view> accepted) {
    Arguments parsed;
    // A name outside accepted is refused before any field is set, so an option another command
    // takes, such as --row given to decrypt, is unknown here.
    cli::readOptions(args, parsed.words, [&](const cli::GivenOption &option) {
        const std::string &name = option.name;
        if (std::find(accepted.begin(), accepted.end(), name) == accepted.end())
            usage("unknown option " + name);
        // The value is never quoted back: for --passphrase it may be the phrase.
        auto flag = [&](const std::string &why) {
            if (option.inlineValue)
                usage(name + " takes no value" + why);
            return true;
        };
        if (name == "--order")
            parsed.order = option.value();
        else if (name == "--key")
            parsed.key = option.value();
        else if (name == "--set")
            parsed.set = option.value();
        else if (name == "--wheels")
            parsed.wheels = option.value();
        else if (name == "--count")
            parsed.count = option.value();
        else if (name == "--row")
            parsed.row = option.value();
        else if (name == "--seed")
            parsed.seed = option.value();
        else if (name == "--language")
            parsed.language = option.value();
        else if (name == "--verbose")
            parsed.verbose = flag("");
        else if (name == "--passphrase")
            parsed.passphrase = flag(": the passphrase is read from standard input");
        else
            usage("unknown option " + name);
    });
    return parsed;
}

// The wheel set of --set or --wheels, the standard one without either.
WheelSet requireWheelSet(const Arguments &args) {
    return cli::chosenWheelSet(args.set, args.wheels);
}

// The wheel order from --order or, the way it was agreed by hand, from the
// key word of --key; exactly one of them, naming each wheel of the set.
WheelOrder requireOrder(const Arguments &args, const WheelSet &wheelSet) {
    // Both or neither is refused before either one is parsed, so a key word is never read when
    // --order is also given.
    if (args.order && args.key)
        usage("give --order SEQ or --key WORD, not both");
    if (!args.order && !args.key)
        usage("--order SEQ or --key WORD is required");
    if (args.key) {
        // The key word is turned into an order for the set's wheel count, and its error text is
        // passed on unchanged.
        const KeyWordOrder fromKey = wheelOrderFromKeyWord(*args.key, wheelSet.count());
        if (!fromKey.order)
            usage(fromKey.error);
        return *fromKey.order;
    }
    const WheelOrderReading reading = parseWheelOrder(*args.order, wheelSet.count());
    if (!reading.order)
        usage("wheel order: " + reading.error);
    return *reading.order;
}

// The languages of --language: every one when it is not given.
LanguageChoice requireLanguage(const Arguments &args) {
    LanguageChoice choice;
    // An unknown code is refused, with the given text quoted back.
    if (args.language && !readLanguageChoice(*args.language, choice))
        usage("--language must be de, en, es, fr, it or auto, not \"" + *args.language + "\"");
    return choice;
}

int wheels(const std::vector<std::string> &raw) {
    const Arguments args = readArguments(raw, {"--set", "--wheels"});
    if (!args.words.empty())
        usage("wheels takes no arguments");
    return cli::printWheels(requireWheelSet(args));
}

int fingerprint(const std::vector<std::string> &raw) {
    const Arguments args = readArguments(raw, {"--set", "--wheels"});
    if (!args.words.empty())
        usage("fingerprint takes no arguments");
    return cli::printFingerprint(requireWheelSet(args));
}

int makeWheels(const std::vector<std::string> &raw) {
    const Arguments args = readArguments(raw, {"--count", "--passphrase"});
    // Not quoted: a word here may well be the passphrase.
    if (!args.words.empty())
        usage("make-wheels takes no arguments; the passphrase is read from standard input");
    // Read before the passphrase, so that a phrase is never typed for nothing.
    const int count = args.count ? cli::wheelCountIn(*args.count) : WheelSet::standard().count();
    return cli::makeWheels(args.passphrase, count);
}

int rows(const std::vector<std::string> &raw) {
    const Arguments args = readArguments(raw, {"--order", "--key", "--set", "--wheels", "--language"});
    const WheelSet wheelSet = requireWheelSet(args);
    const WheelOrder order = requireOrder(args, wheelSet);
    const LanguageChoice languages = requireLanguage(args);
    const std::string letters = lettersOf(cli::textOrStandardInput(args.words));
    // Example: with a set of 25 wheels, a TEXT that gives 24 letters is refused, and the count 24
    // is shown.
    if (letters.size() != static_cast<std::size_t>(wheelSet.count()))
        usage("rows needs a TEXT of " + std::to_string(wheelSet.count()) + " letters, not " +
              std::to_string(letters.size()));
    // The letters become the display row of the cylinder in this order, and rankRows rates the
    // cylinder's rows in the chosen languages.
    const std::optional<Cylinder> cylinder = Cylinder::withDisplayRow(order, letters, wheelSet);
    const RowRanking ranking = rankRows(*cylinder, languages);
    // The ranking is indexed by row number so that rows print in order from 0 to RowCount - 1.
    // Each row is printed with its score and language code, and the best row is marked with " *".
    std::array<const RatedRow *, RowCount> byRow{};
    for (const RatedRow &rated : ranking.rows)
        byRow[static_cast<std::size_t>(rated.row)] = &rated;
    for (int k = 0; k < RowCount; ++k) {
        const RatedRow &rated = *byRow[static_cast<std::size_t>(k)];
        std::printf("%d %s %.1f %s%s\n", k, cylinder->row(k).c_str(), rated.score,
                    std::string(languageCode(rated.language)).c_str(), k == ranking.best().row ? " *" : "");
    }
    return kOk;
}

int encrypt(const std::vector<std::string> &raw) {
    const Arguments args =
        readArguments(raw, {"--order", "--key", "--set", "--wheels", "--row", "--seed", "--language", "--verbose"});
    const WheelSet wheelSet = requireWheelSet(args);
    const WheelOrder order = requireOrder(args, wheelSet);
    EncipherOptions options;
    options.wheels = &wheelSet;
    options.languages = requireLanguage(args);
    // Only one or two digits are read, so std::stoi cannot overflow; "0", "-3" and "x" all leave
    // presses outside the range and are refused.
    if (args.row) {
        const std::string &row = *args.row;
        int presses = 0;
        const bool digits =
            !row.empty() && row.size() <= 2 && row.find_first_not_of("0123456789") == std::string::npos;
        if (digits)
            presses = std::stoi(row);
        if (presses < 1 || presses > RowCount - 1)
            usage("--row must be a number from 1 to 25, not \"" + row + "\"");
        options.presses = presses;
    }
    const std::string text = cli::textOrStandardInput(args.words);
    if (lettersOf(text).empty())
        usage("no letters to encrypt");
    // The same seed draws the same rows and fill: an exercise made once can
    // be made again. Without it they come from the system's random source.
    std::optional<RandomGenerator> seeded;
    if (args.seed) {
        const std::string &seed = *args.seed;
        // At most 18 digits keep the number below 10^18, so std::stoull always fits it in its
        // result.
        if (seed.empty() || seed.size() > 18 || seed.find_first_not_of("0123456789") != std::string::npos)
            usage("--seed must be a whole number, not \"" + seed + "\"");
        seeded.emplace(std::stoull(seed));
    }
    // This generator is constructed either way, but it is used only when no seed is given.
    RandomGenerator unseeded;
    RandomGenerator &random = seeded ? *seeded : unseeded;
    const Encipherment sent = encipherMessage(order, text, random, options);
    std::printf("%s\n", groupsOfFive(sent.cipher).c_str());
    // fillSure is checked first, so at most one note is printed, and the short-block note takes
    // precedence.
    if (!sent.fillSure)
        std::fprintf(
            stderr,
            "torvane-cli: note: the last block is too short for the receiver to be sure of its row\n");
    else if (!sent.splitExact)
        std::fprintf(stderr, "torvane-cli: note: the receiver will not see exactly where the message ends\n");
    if (args.verbose) {
        // Blocks are counted from the cipher before it is grouped, one block per wheel count of
        // letters: 50 cipher letters with 25 wheels give 2 blocks.
        const auto blocks = sent.cipher.size() / static_cast<std::size_t>(wheelSet.count());
        std::fprintf(stderr, "%s\n", breakabilitySentence(blocks, wheelSet.count()).c_str());
    }
    return kOk;
}

// What --verbose adds about a block's language: nothing when a row reads as
// it, and why a last block that none does still passes.
std::string languageNote(const Decipherment &read, std::size_t b, const std::string &language) {
    // The result is empty when the block's own ranking is readable. Otherwise read.readable(b)
    // chooses between the two notes, and language is only placed into the text.
    if (read.blocks[b].ranking.readable)
        return "";
    return read.readable(b)
               ? ", mostly fill (no row reads as " + language + "; the blocks before vouch for the order)"
               : ", no row reads as " + language;
}

int decrypt(const std::vector<std::string> &raw) {
    const Arguments args =
        readArguments(raw, {"--order", "--key", "--set", "--wheels", "--verbose", "--language"});
    const WheelSet wheelSet = requireWheelSet(args);
    const WheelOrder order = requireOrder(args, wheelSet);
    const LanguageChoice languages = requireLanguage(args);
    const std::string text = cli::textOrStandardInput(args.words);
    // A non-empty error is reported as bad input before anything is printed.
    const Decipherment read = decipherMessage(order, text, {}, nullptr, wheelSet, languages);
    if (!read.error.empty())
        usage(read.error);
    const std::string clear = read.clearText();
    // The fill is printed after a space: clear text "MEETATNOONXQ" with fillStart 10 prints
    // "MEETATNOON XQ". A fillStart at or past the end prints the clear text alone.
    if (read.fillStart < clear.size())
        std::printf("%s %s\n", clear.substr(0, read.fillStart).c_str(), clear.substr(read.fillStart).c_str());
    else
        std::printf("%s\n", clear.c_str());

    // A message of several blocks is read in its language; a single block in
    // every language allowed.
    const std::string readIn =
        read.blocks.size() > 1 ? std::string(languageName(read.language)) : languagesText(languages);
    // This count is kept whether or not --verbose is given, since it decides the exit status
    // below.
    int unsure = 0;
    if (args.verbose)
        std::fprintf(stderr, "language: %s\n", std::string(languageName(read.language)).c_str());
    for (std::size_t b = 0; b < read.blocks.size(); ++b) {
        const RowRanking &ranking = read.blocks[b].ranking;
        unsure += !ranking.sure;
        if (args.verbose)
            std::fprintf(stderr, "block %zu: row %d, margin %.1f bits, %s%s\n", b + 1, read.blocks[b].presses,
                         ranking.margin, ranking.sure ? "sure" : "not sure",
                         languageNote(read, b, readIn).c_str());
    }
    // An unreadable message is reported before unsure rows, so only one of the two messages is
    // printed. Both end in kDoubt, after the clear text has already gone to standard output.
    if (!read.allReadable()) {
        std::fprintf(stderr, "torvane-cli: no row reads as %s: wrong wheel order?\n", readIn.c_str());
        return kDoubt;
    }
    if (unsure) {
        std::fprintf(stderr, "torvane-cli: %d of %zu blocks have a row that is not sure\n", unsure,
                     read.blocks.size());
        return kDoubt;
    }
    return kOk;
}

int recoverOrder(const std::vector<std::string> &raw) {
    const Arguments args = readArguments(raw, {"--set", "--wheels"});
    const std::vector<std::string> &texts = args.words;
    // An odd count is refused because the words are taken two at a time: four words give the pairs
    // (1st, 2nd) and (3rd, 4th).
    if (texts.empty() || texts.size() % 2 != 0)
        usage("recover-order needs pairs of PLAIN and CIPHER texts");
    // The words are checked before the wheel set is read, so a miscounted pair is refused first.
    const WheelSet wheelSet = requireWheelSet(args);
    std::vector<KnownPair> pairs;
    for (std::size_t i = 0; i < texts.size(); i += 2)
        pairs.push_back({texts[i], texts[i + 1]});
    const OrderRecovery recovery = recoverOrders(pairs, kMaxOrders, wheelSet);
    if (!recovery.error.empty())
        usage(recovery.error);
    for (const WheelOrder &order : recovery.orders)
        std::printf("%s\n", formatWheelOrder(order).c_str());
    // Being capped is only a note: the orders shown still end in kOk.
    if (recovery.capped)
        std::fprintf(stderr, "torvane-cli: more than %zu wheel orders fit; the first %zu are shown\n",
                     kMaxOrders, kMaxOrders);
    // An empty result is not a usage error: the pairs were accepted but no order matched, so the
    // status is kDoubt.
    if (recovery.orders.empty()) {
        std::fprintf(stderr, "torvane-cli: no wheel order fits these pairs\n");
        return kDoubt;
    }
    return kOk;
}

int run(const std::vector<std::string> &args) {
    // --help, -h and --version work anywhere before "--", even among a command's options, and end
    // the run before the command is looked up; the first of them found wins.
    for (const std::string &arg : args) {
        if (arg == "--")
            break;
        if (arg == "--help" || arg == "-h") {
            // After a command, that command's own help; else the summary.
            const std::string help = args.empty() ? std::string() : cli::commandHelp(args[0]);
            std::fputs(help.empty() ? cli::generalHelp().c_str() : help.c_str(), stdout);
            return kOk;
        }
        if (arg == "--version") {
            std::printf("torvane-cli %s\n", config::versionShort);
            return kOk;
        }
    }
    // With no arguments at all, the message lists every command from commandNames.
    if (args.empty())
        usage("a command is needed (" + cli::commandNames() + "); see --help");
    const std::string &command = args[0];
    // The command gets its arguments without its own name.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // Commands are matched by exact name, and each handler returns its own exit status.
    if (command == "wheels")
        return wheels(rest);
    if (command == "rows")
        return rows(rest);
    if (command == "encrypt")
        return encrypt(rest);
    if (command == "decrypt")
        return decrypt(rest);
    if (command == "recover-order")
        return recoverOrder(rest);
    if (command == "make-wheels")
        return makeWheels(rest);
    if (command == "fingerprint")
        return fingerprint(rest);
    if (command == "break")
        return breakCommand(rest);
    if (command == "build-kit")
        return buildKitCommand(rest);
    if (command == "challenge")
        return challengeCommand(rest);
    usage("unknown command \"" + command + "\"; see --help");
}

} // namespace

// The result is the command's own status, kUsage for a UsageError, or kFailure for any other
// std::exception or for output that could not be written.
int main(int argc, char **argv) {
    int status;
    try {
        status = run(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const UsageError &error) {
        std::fprintf(stderr, "torvane-cli: %s\n", error.message.c_str());
        return kUsage;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "torvane-cli: %s\n", error.what());
        return kFailure;
    }
    // A result that never reached its reader (a full disk, a closed pipe) is a failure.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "torvane-cli: could not write the result\n");
        return kFailure;
    }
    return status;
}
