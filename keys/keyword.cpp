/*
 * Builds the key-word wheel order by ranking letters.
 */
#include "keys/keyword.h"

#include <algorithm>
#include <numeric>

namespace torvane {

KeyWordOrder wheelOrderFromKeyWord(std::string_view word, int count) {
    std::string letters;
    for (char c : word) {
        if (c >= 'a' && c <= 'z')
            letters += static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            letters += c;
    }
    KeyWordOrder result;
    if (letters.empty()) {
        result.error = "the key word has no letters A-Z";
        return result;
    }
    // A count of 0 gives an empty order. With "CAB" and 4 wheels the repeated word is "CABC".
    std::string repeated(static_cast<std::size_t>(count), ' ');
    for (std::size_t p = 0; p < repeated.size(); ++p)
        repeated[p] = letters[p % letters.size()];

    // Positions in the order their letters rank; the stable sort ranks equal
    // letters left to right.
    std::vector<int> byRank(repeated.size());
    std::iota(byRank.begin(), byRank.end(), 0);
    // With "CABC", byRank becomes [1, 2, 0, 3] because the two C's keep their left-to-right order.
    std::stable_sort(byRank.begin(), byRank.end(), [&repeated](int a, int b) {
        return repeated[static_cast<std::size_t>(a)] < repeated[static_cast<std::size_t>(b)];
    });
    // This inverts byRank: each position gets its rank plus one. So "CABC" gives [3, 1, 2, 4].
    std::vector<int> order(repeated.size());
    for (std::size_t rank = 0; rank < byRank.size(); ++rank)
        order[static_cast<std::size_t>(byRank[rank])] = static_cast<int>(rank) + 1;
    result.order = std::move(order);
    return result;
}

} // namespace torvane
