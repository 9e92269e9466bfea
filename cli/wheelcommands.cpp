/*
 * Carries out the wheel-set commands: choosing the set a command works with, reading --count, and
 * printing a set, its fingerprint or a newly made set. Each print writes to standard output and
 * returns kOk. Faults in what the user gave leave through usage as UsageError, never as a returned
 * status.
 */
#include "wheelcommands.h"

#include "passphrase.h"
#include "usageerror.h"

#include "engine/wheelsetreader.h"
#include "keys/fingerprint.h"
#include "keys/wheelsetmaker.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <string_view>

namespace torvane::cli {

namespace {

constexpr int kOk = 0;

// A built-in set's name as --set takes it, with the function that returns that set.
struct BuiltInSet {
    std::string_view name;
    const WheelSet &(*set)();
};

// The sets every copy of the program carries, by the names --set takes.
constexpr std::array<BuiltInSet, 2> kBuiltInSets{
    {{"standard", &WheelSet::standard}, {"m94", &WheelSet::m94}}};

void printWithFingerprint(const WheelSet &wheels) {
    std::printf("# fingerprint %s\n%s", wheelSetFingerprint(wheels).c_str(), wheels.canonicalText().c_str());
}

} // namespace

WheelSet chosenWheelSet(const std::optional<std::string> &name, const std::optional<std::string> &file) {
    if (name && file)
        usage("give --set NAME or --wheels FILE, not both");
    if (name) {
        std::string lower = *name;
        // Comparing in lower case lets "M94" find m94. The cast to unsigned char keeps tolower
        // defined for bytes above 127.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        std::string names;
        for (const BuiltInSet &builtIn : kBuiltInSets) {
            if (lower == builtIn.name)
                return builtIn.set();
            // The names are gathered while searching, so a miss reports "standard or m94" in the
            // table's order.
            names += (names.empty() ? "" : " or ") + std::string(builtIn.name);
        }
        usage("--set must be " + names + ", not \"" + *name + "\"");
    }
    if (!file)
        return WheelSet::standard();
    WheelSetReading reading = readWheelSetFile(*file);
    if (!reading.set)
        usage("wheel set: " + reading.error);
    return *reading.set;
}

int wheelCountIn(const std::string &text) {
    // Nine digits at most keep stoi within int. The range is left to wheelCountError, so "4"
    // passes here and is refused there.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        usage("--count must be a number of wheels, not \"" + text + "\"");
    const int count = std::stoi(text);
    if (const std::string error = wheelCountError(count); !error.empty())
        usage(error);
    return count;
}

int printWheels(const WheelSet &wheels) {
    std::fputs(wheels.canonicalText().c_str(), stdout);
    return kOk;
}

int printFingerprint(const WheelSet &wheels) {
    std::printf("%s\n", wheelSetFingerprint(wheels).c_str());
    return kOk;
}

int makeWheels(bool fromPassphrase, int count) {
    if (!fromPassphrase) {
        // A random set needs no passphrase, so standard input is read only when one is asked for.
        printWithFingerprint(randomWheelSet(count));
        return kOk;
    }
    // The passphrase lives to the end of this function and wipes its buffer then, after the set
    // has been made from its bytes.
    Passphrase passphrase;
    passphrase.readFromStandardInput();
    const WheelSetMaking made = wheelSetFromPassphrase(passphrase.bytes(), count);
    if (!made.set)
        usage(made.error);
    printWithFingerprint(*made.set);
    return kOk;
}

} // namespace torvane::cli
