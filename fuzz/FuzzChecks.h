#pragma once

#include <string_view>

#include "platform/Status.h"

// What every fuzz target checks, one function per target, so the libFuzzer targets and the
// normal test suite (which replays the saved inputs) check the same properties. Bad input itself
// is never a refusal: only a property that must hold for every input and does not.
namespace longshot::fuzz {

// Parses the text; a refusal must name a position inside the text and be safe to log. A parsed
// text must not parse with a stray byte after it, and written and read back it must write the
// same again and read the same values; cut short, it must stop between characters.
Status CheckJsonRoundTrip(std::string_view input);

// Parses the text and instantiates it as an object template into a fresh engine with the game's
// components registered, then runs two frames. A refused template must make nothing.
Status CheckObjectTemplate(std::string_view input);

// Splits the text as one driver line; the words must be the line's and nothing else.
Status CheckDriverCommand(std::string_view input);

// Feeds the text, line by line, to a fresh headless driver of the game with its saved values in
// memory. Every command gets exactly one answer line.
Status CheckDriverRun(std::string_view input);

}  // namespace longshot::fuzz
