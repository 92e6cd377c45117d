#pragma once
// Fixed codes of the text field cipher. Every program and the authoring tool use these values;
// changing one makes every existing test folder unreadable.

namespace quiz::cipher {

inline constexpr int kPlainMarkerBase = 192;  // markers 193..201
inline constexpr int kKeyedMarkerBase = 208;  // markers 209..217
inline constexpr int kSubstituteCode = 17;    // stands for a shifted character equal to a blank
inline constexpr int kFillerLow = 97;         // keyed filler characters: 'a'..
inline constexpr int kFillerHigh = 122;       // ..'z'
inline constexpr int kBlank = 32;

}  // namespace quiz::cipher
