#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace longshot {

class AdmobManager;
class JsonNode;
class Log;
class ResourceLoader;

// The game's ad unit ids and its id on the second network: the resource "ad_units", one text
// member for each of the manager's id fields (AdmobManager::IdFields()). An id is 1 to 200
// printable characters. One that is missing or unusable stays empty, and no network fills an
// empty id: a build without its ids shows no ads rather than someone else's.
class AdUnitIds {
  public:
    static constexpr std::string_view kResource = "ad_units";
    static constexpr std::size_t kLongestId = 200;

    // Reads the resource; every problem is one log line.
    static AdUnitIds Load(const ResourceLoader& resources, Log& log);
    // The same from a parsed document. Each problem (a missing member, a bad id, an unknown
    // member) is one line in `problems`.
    static AdUnitIds Read(const JsonNode& document, std::vector<std::string>& problems);

    // The id a field gets, by the field's name; empty when there is none.
    const std::string& Of(std::string_view field) const;
    // Writes every id into the manager's field of the same name.
    void ApplyTo(AdmobManager& manager) const;

  private:
    std::map<std::string, std::string, std::less<>> ids_;
};

}  // namespace longshot
