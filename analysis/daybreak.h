#pragma once

#include "analysis/breaker.h"
#include "analysis/longmessage.h"

#include <string>
#include <string_view>
#include <vector>

namespace torvane {

// A day's messages under one wheel order, broken together: each message is
// whole blocks of its own, with its own last-block fill and a row per block,
// so the messages together are simply more blocks for the search, each
// scored on its own letters.

// The cipher texts of messages pasted one after another, an empty line (or
// one of blanks only) between each and the next: each message's text, in
// order. A text without an empty line is one message; parts without letters
// are left out.
std::vector<std::string> splitMessages(std::string_view text);

struct DayBreak {
    // The break of every message's blocks together, as breakMessage gives it
    // for them one after another; an error names the message at fault.
    BreakResult result;
    // Once an order was found: each message read under it as its receiver
    // would read it (decipherMessage, in the language the break found), the
    // fill of its last block set apart on its own.
    std::vector<Decipherment> messages;
};

// Breaks `ciphers` (anything but letters is ignored in each) under one
// wheel order. One message is broken exactly as breakMessage breaks it.
// Every message must be whole blocks ("message 2: 49 letters: ..." when
// one is not); together they must make two blocks or more. Probable words'
// places count the blocks of all messages one after another.
DayBreak breakMessages(const std::vector<std::string> &ciphers, const BreakOptions &options = {});

// Each message's clear text as found: its letters, then, after a blank, the
// fill of its last block where it can be told apart (as torvane-cli decrypt
// prints a message).
std::string messageClearText(const Decipherment &message);

} // namespace torvane
