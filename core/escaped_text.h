// Text from outside shown in a message: control bytes are written as \xNN,
// so that they never reach a terminal raw.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

std::string EscapedText(std::string_view text);

// At most the first maxBytes of the text, escaped, cut before a character
// rather than inside one, with "..." after it when something was left off.
std::string EscapedStart(std::string_view text, size_t maxBytes);
