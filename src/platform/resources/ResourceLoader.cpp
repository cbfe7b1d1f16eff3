/*
 * Maps logical names to JSON files under one root folder and reads them as text or as parsed
 * documents. IsSafePath guards the lookups, while FileOf itself only joins the parts. Documents
 * handed in through Lend wait in a list until TakeLent moves them out; LoadJson does not look
 * there, so a caller that wants a lent document asks for it first.
 */
#include "platform/resources/ResourceLoader.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/json/JsonParseResult.h"
#include "platform/log/Log.h"

#ifndef LONGSHOT_SOURCE_RESOURCES
#define LONGSHOT_SOURCE_RESOURCES "resources"
#endif

namespace longshot {

// On Linux the link /proc/self/exe leads to the running program, so the result does not depend on
// the working directory.
std::filesystem::path ResourceLoader::DefaultRoot() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        auto beside = executable.parent_path() / "resources";
        if (std::filesystem::is_directory(beside, error)) {
            return beside;
        }
    }
    return LONGSHOT_SOURCE_RESOURCES;
}

bool ResourceLoader::IsSafePath(std::string_view logicalPath) {
    if (logicalPath.empty() || logicalPath.front() == '/' ||
        logicalPath.find('\\') != std::string_view::npos ||
        logicalPath.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // The comparison includes the end, so "a/" yields a last, empty segment and is refused just
    // like "a//b".
    while (start <= logicalPath.size()) {
        const auto end = logicalPath.find('/', start);
        const auto segment = logicalPath.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (segment == ".." || segment.empty()) {
            return false;
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return true;
}

std::filesystem::path ResourceLoader::FileOf(std::string_view logicalPath) const {
    return root_ / (std::string(logicalPath) + ".json");
}

// Unsafe paths are dropped without a log line. Entries are keyed by the file under the current
// root, so a later SetRoot to another folder leaves them unmatched.
void ResourceLoader::Lend(LentDocuments documents) {
    for (auto& [logicalPath, root] : documents) {
        if (IsSafePath(logicalPath)) {
            lent_.emplace_back(FileOf(logicalPath).lexically_normal(), std::move(root));
        }
    }
}

std::optional<JsonNode> ResourceLoader::TakeLent(std::string_view logicalPath) {
    if (lent_.empty() || !IsSafePath(logicalPath)) {
        return std::nullopt;
    }
    // Normalising on both sides lets "a/./b" find a document lent as "a/b".
    const auto file = FileOf(logicalPath).lexically_normal();
    const auto found = std::find_if(lent_.begin(), lent_.end(),
                                    [&file](const auto& entry) { return entry.first == file; });
    if (found == lent_.end()) {
        return std::nullopt;
    }
    JsonNode root = std::move(found->second);
    lent_.erase(found);
    return root;
}

bool ResourceLoader::Exists(std::string_view logicalPath) const {
    std::error_code error;
    return IsSafePath(logicalPath) && std::filesystem::is_regular_file(FileOf(logicalPath), error);
}

std::optional<std::string> ResourceLoader::LoadText(std::string_view logicalPath) const {
    if (!IsSafePath(logicalPath)) {
        log_.Error("Resource path \"" + std::string(logicalPath) +
                   "\" refused: it must stay inside the resource folder");
        return std::nullopt;
    }
    const auto file = FileOf(logicalPath);
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        log_.Error("Resource \"" + std::string(logicalPath) + "\" not found (" + file.string() +
                   ")");
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file inserts nothing and sets the fail state of text, not of stream, so it comes
    // back as an empty string.
    text << stream.rdbuf();
    if (stream.bad()) {
        log_.Error("Resource \"" + std::string(logicalPath) + "\" could not be read");
        return std::nullopt;
    }
    return text.str();
}

std::optional<JsonNode> ResourceLoader::LoadJson(std::string_view logicalPath) const {
    auto text = LoadText(logicalPath);
    // LoadText has already logged the reason.
    if (!text) {
        return std::nullopt;
    }
    auto parsed = JsonNode::Parse(*text);
    if (!parsed) {
        log_.Error("Resource \"" + std::string(logicalPath) +
                   "\" is not valid JSON: " + parsed.error().message);
        return std::nullopt;
    }
    return parsed.root();
}

}  // namespace longshot
