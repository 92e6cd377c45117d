#pragma once
// Small text rules the windows share: web and file addresses turned into links, and the part of a
// text before its hidden marker.
#include <string>
#include <string_view>

namespace quiz {

// Every "http://" and then every "file:///" address (found without regard to case) wrapped as
// <a href='ADDRESS'>ADDRESS</a>. An address runs to the next blank or CR LF, or to the end.
// Each occurrence is marked once.
std::string markLinks(std::string_view text);

// The text before "#HIDDEN" (exact case) without the line break in front of it; the whole text
// when there is no marker.
std::string visiblePart(std::string_view text);

}  // namespace quiz
