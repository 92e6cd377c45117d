#pragma once
// The passes that finish an assembled test: the option shuffle of every question that allows it
// (on the record's bytes) and the question shuffle (the session order of the records). Both draw
// from Random::instance().
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quiz::assembly {

// The six option orders: row o names, for each new position A..H, the option (1 = A) it takes.
inline constexpr std::array<std::array<int, 8>, 6> kOptionOrders{{
    {1, 2, 3, 4, 5, 6, 7, 8},
    {2, 4, 3, 5, 8, 1, 7, 6},
    {8, 1, 7, 2, 6, 3, 5, 4},
    {2, 6, 1, 7, 8, 4, 3, 5},
    {3, 4, 1, 2, 7, 8, 5, 6},
    {6, 5, 2, 7, 1, 4, 8, 3},
}};

// Whether a record (bytes of a question record) allows the option shuffle: kind "1" and the
// option shuffle flag "1".
bool allowsOptionShuffle(std::string_view record);

// Puts the options of a record into order `order` (1 to 6), each correct flag travelling with its
// option, then closes the gaps so that the used options stand at the front; an empty position
// left behind gets the correct flag "0".
void reorderOptions(std::span<char> record, int order);

// The option shuffle of one record: a random order for a record that allows it. Returns the
// order drawn, 0 when the record was left as it was.
int shuffleOptions(std::span<char> record);

// Whether the questions are shuffled: the script's mode "on" or "off" (exact, small letters)
// decides; any other mode leaves it to the header's flag being "1". flash has no script mode.
bool questionShuffleWanted(std::string_view scriptMode, std::string_view headerFlag, bool flash);

// The question shuffle as an order: element k (0-based) names the record that ends at position
// k when each position in turn is swapped with a position drawn from the whole list.
std::vector<uint32_t> questionShuffleOrder(uint32_t n);

}  // namespace quiz::assembly
