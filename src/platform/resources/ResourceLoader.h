#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/JsonNode.h"

namespace longshot {

class Log;

// Packaged resources by logical path ("weapons", "Levels/0/1/2"): the file <root>/<path>.json.
// Names in paths can come from catalogues a player can edit, so a path that could leave the
// resource folder ("..", a leading "/", a backslash) is refused.
class ResourceLoader {
  public:
    ResourceLoader(std::filesystem::path root, Log& log) : root_(std::move(root)), log_(log) {}

    // The packaged folder: "resources" beside the executable, else the source tree's.
    static std::filesystem::path DefaultRoot();
    static bool IsSafePath(std::string_view logicalPath);

    const std::filesystem::path& root() const { return root_; }
    void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
    bool Exists(std::string_view logicalPath) const;

    // Nothing (with a log line) for a refused path or a missing or unreadable file.
    std::optional<std::string> LoadText(std::string_view logicalPath) const;
    // Nothing (with a log line naming the file and the position) for text that does not parse.
    std::optional<JsonNode> LoadJson(std::string_view logicalPath) const;

    std::filesystem::path FileOf(std::string_view logicalPath) const;

  private:
    std::filesystem::path root_;
    Log& log_;
};

}  // namespace longshot
