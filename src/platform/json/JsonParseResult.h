#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "platform/json/JsonNode.h"

namespace longshot {

// Where and why a text failed to parse. Lines and columns count from 1; columns count bytes.
struct JsonParseError {
    std::string message;  // "line 3, column 14: unexpected '}'; expected ':'"
    std::size_t offset = 0;
    int line = 0;
    int column = 0;
};

// Either the root of a parsed document or the error that stopped the parse. Kept apart from
// Result<T> because a refusal here carries its offset, line and column, not only a reason.
class [[nodiscard]] JsonParseResult {
  public:
    static JsonParseResult Success(JsonNode root) {
        return JsonParseResult(std::move(root), {}, true);
    }
    static JsonParseResult Failure(JsonParseError error) {
        return JsonParseResult({}, std::move(error), false);
    }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    // A null node when the text did not parse.
    const JsonNode& root() const { return root_; }
    // Empty message when the text parsed.
    const JsonParseError& error() const { return error_; }

  private:
    JsonParseResult(JsonNode root, JsonParseError error, bool ok)
        : root_(std::move(root)), error_(std::move(error)), ok_(ok) {}

    JsonNode root_;
    JsonParseError error_;
    bool ok_;
};

}  // namespace longshot
