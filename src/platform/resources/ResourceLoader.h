#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/json/JsonNode.h"

namespace longshot {

class Log;

// Documents already read and parsed, by logical path.
using LentDocuments = std::vector<std::pair<std::string, JsonNode>>;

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

    // Documents someone has read already (the start reads each catalogue once for its check),
    // lent once each: the next reader takes one instead of reading its file again.
    void Lend(LentDocuments documents);
    // The document lent for this path, once; nothing when none is lent. Callers then load it.
    std::optional<JsonNode> TakeLent(std::string_view logicalPath);
    // Forgets what nobody took, so later loads read the files afresh.
    void DropLent() { lent_.clear(); }

  private:
    std::filesystem::path root_;
    Log& log_;
    std::vector<std::pair<std::filesystem::path, JsonNode>> lent_;  // by normalised file
};

}  // namespace longshot
