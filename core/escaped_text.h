// Text from outside shown in a message: control bytes are written as \xNN,
// so that they never reach a terminal raw.
#pragma once

#include <string>
#include <string_view>

std::string EscapedText(std::string_view text);
