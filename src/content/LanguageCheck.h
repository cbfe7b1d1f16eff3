#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace longshot {

class JsonNode;
class ResourceLoader;

// Whether a packaged resource of that name exists.
using ResourceExists = std::function<bool(std::string_view name)>;

// What is wrong with the contents of a "languages" file, one line per problem naming where it is
// ("Languages[1]: Words: no text for \"play\""); empty when sound. Every entry must be a
// language (an object with a whole-number Id and a name), ids and names must be unique, every
// language must give a non-empty text for every word id, and its LevelJsonName must name a
// resource. The catalogues themselves are checked by the mission catalogue check.
std::vector<std::string> ValidateLanguages(const JsonNode& root,
                                           std::span<const std::string_view> wordIds,
                                           const ResourceExists& resourceExists);
std::vector<std::string> ValidateLanguages(const JsonNode& root,
                                           std::span<const std::string_view> wordIds,
                                           const ResourceLoader& resources);

// The packaged "languages" file, read and held to WordIds; a file that is missing or does not
// parse is one problem.
std::vector<std::string> CheckPackagedLanguages(const ResourceLoader& resources);

}  // namespace longshot
