#include "engine/wheels.h"

namespace torvane {

namespace {
// Chosen once from a seeded shuffle and checked: each a permutation of A-Z,
// all different, none alphabetical, none a rotation of another.
constexpr std::array<std::string_view, WheelCount> kWheels = {
    "LGCXMAJZDQKHEYIWOSVRFNBUTP", "RJMKFGXIAWOHSDNBTQUYZPVELC", "SIEZTARLQJVGFBDNOMYHPUKXWC",
    "PRQFXYBGZUJWCMOSKTDHIVLANE", "OMRAXFYSHJCTPLUKNQDEIBZWGV", "KECNHPJWMOFURQSGVDXLAYIZTB",
    "CGRSIQYEXZBUDWNMHTVOJLFPKA", "NSEKGRXIWADJCLTYUVFPMBQHZO", "XKUFQDCGIVBRZEMYAHSTLNPOWJ",
    "LOASQEKMWJFPYUNHDGCVXRBITZ", "LDGEWYRVMOSBXFTPKQZNAHCUJI", "MWJZAHTRFLXYPNQIKGBUOECSDV",
    "AWQJLRMZTHSOFPNIBEKGUXYCVD", "FHZQOEGJYIWMLSXUVNDTKRAPCB", "JQNAODBFICSGWPEZHMTUVXYLRK",
    "OLPYCNRQBMGHVTJSIZADKFXWEU", "ASVHTQMXCBZNKIREDLWGUOFYPJ", "KDXYPIVMOHWASEFRLQGJUCNBTZ",
    "XMCKUBNDSQOLFIHAZJWREVPTYG", "FDOWQABJVXMKPCRHSLGTNZIUYE", "TEBRVCSUXFMAKWDZIOHJLGQPYN",
    "NVJMISZKXAECOHPYTLDQBFRUGW", "RKEBNTAYQMPFCDGUZWHOVIJLXS", "IOPMUVQTRJKHDSGCZNFXAEBYLW",
};
} // namespace

const std::array<std::string_view, WheelCount> &wheelAlphabets() {
    return kWheels;
}

std::vector<std::string> wheelNumberTexts() {
    std::vector<std::string> texts;
    for (int n = 1; n <= WheelCount; ++n)
        texts.push_back(std::to_string(n));
    return texts;
}

} // namespace torvane
