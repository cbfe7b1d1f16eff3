#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace longshot {

// A JSON string literal, quotes included; bytes from 0x80 up pass through untouched.
std::string JsonString(std::string_view text);
// A JSON array of strings on one line: ["a","b"].
std::string JsonStringArray(const std::vector<std::string>& texts);

}  // namespace longshot
