#include "wheelcommands.h"

#include "passphrase.h"
#include "usageerror.h"

#include "engine/wheelsetreader.h"
#include "keys/fingerprint.h"
#include "keys/wheelsetmaker.h"

#include <cstdio>

namespace torvane::cli {

namespace {

constexpr int kOk = 0;

void printWithFingerprint(const WheelSet &wheels) {
    std::printf("# fingerprint %s\n%s", wheelSetFingerprint(wheels).c_str(), wheels.canonicalText().c_str());
}

} // namespace

WheelSet chosenWheelSet(const std::optional<std::string> &file) {
    if (!file)
        return WheelSet::standard();
    WheelSetReading reading = readWheelSetFile(*file);
    if (!reading.set)
        usage("wheel set: " + reading.error);
    return *reading.set;
}

int printWheels(const WheelSet &wheels) {
    std::fputs(wheels.canonicalText().c_str(), stdout);
    return kOk;
}

int printFingerprint(const WheelSet &wheels) {
    std::printf("%s\n", wheelSetFingerprint(wheels).c_str());
    return kOk;
}

int makeWheels(bool fromPassphrase) {
    if (!fromPassphrase) {
        printWithFingerprint(randomWheelSet());
        return kOk;
    }
    Passphrase passphrase;
    passphrase.readFromStandardInput();
    const WheelSetMaking made = wheelSetFromPassphrase(passphrase.bytes());
    if (!made.set)
        usage(made.error);
    printWithFingerprint(*made.set);
    return kOk;
}

} // namespace torvane::cli
