#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace longshot {

class JsonParseResult;

// The game's JSON reader and writer. A node is an object, an array, a value (text, number,
// flag) or null. It is a cheap handle into a document shared by all its handles: indexing never
// copies a subtree, and building goes through the same handles. Handles are shallow: a const
// handle still reaches a document others may change.
//
// Game data often spells numbers and flags as text ("10", "true"), and the writer does so too,
// so the readers accept both spellings. Nothing here throws or aborts on bad input: absent or
// mistyped values read as empty, and parse errors come back with their position.
class JsonNode {
  public:
    // Deeper nesting of objects and arrays is refused, both when parsing and when building.
    static constexpr int kMaxDepth = 256;

    // A detached null node.
    JsonNode() = default;
    // Value nodes, each the root of its own document. A non-finite float gives null, a null
    // const char* gives null.
    JsonNode(int value);
    JsonNode(float value);
    JsonNode(bool value);
    JsonNode(std::string value);
    JsonNode(std::string_view value);
    JsonNode(const char* value);
    // Other pointers would silently turn into flags.
    template <typename T>
    JsonNode(const T*) = delete;

    static JsonNode MakeObject();
    static JsonNode MakeArray();

    // Never throws; on failure the result names the fault and where it is.
    static JsonParseResult Parse(std::string_view text);

    bool IsObject() const;
    bool IsArray() const;
    bool IsNull() const;
    bool IsValue() const;  // text, number or flag

    // Elements of an array or members of an object; 0 for anything else.
    std::size_t Count() const;
    // Member names in document order (the order they were read or added in).
    std::vector<std::string> Keys() const;
    bool Has(std::string_view key) const;

    // A null node when absent or when this node is not an object / array.
    JsonNode operator[](std::string_view key) const;
    JsonNode operator[](std::size_t index) const;

    // An integer, or text spelling one ("42", "-7"); 3.0 reads as 3, 3.5 and anything beyond
    // 32 bits read as empty.
    std::optional<int> AsInt() const;
    // A number, or text spelling one ("1.5"); non-finite or beyond float range reads as empty.
    std::optional<float> AsFloat() const;
    // true / false, or the text "true" / "false" in any case.
    std::optional<bool> AsBool() const;
    // Text as it is; a number or flag as its text form ("10", "1.5", "true").
    std::optional<std::string> AsString() const;

    int ReadInt(int defaultValue) const;
    float ReadFloat(float defaultValue) const;
    bool ReadBool(bool defaultValue) const;
    std::string ReadString(std::string_view defaultValue) const;

    // Copies value's subtree into this document under key, replacing a member of that name in
    // place. Ignored unless this is an object and the result stays within kMaxDepth. Handles
    // into a replaced subtree keep reading the replaced values.
    JsonNode& Set(std::string_view key, const JsonNode& value);
    // Copies value's subtree onto the end of this array. Ignored unless this is an array and
    // the result stays within kMaxDepth.
    JsonNode& Add(const JsonNode& value);

    // Compact JSON with every number and flag as quoted text ("10", "1.5", "true"); floats use
    // the shortest text that reads back to the same float. Bytes of text that are not valid
    // UTF-8 are written as U+FFFD.
    std::string Write() const;
    // Write() cut to at most maxBytes (never inside a UTF-8 sequence) with "..." appended when
    // cut: for log lines and reports that must not be flooded by one huge value.
    std::string WriteShort(std::size_t maxBytes) const;

  private:
    struct Document;
    // Where the node sits. Elements and members are found through their holder (the array or
    // member list of the parent), whose storage stays put while the parent grows, so a handle
    // stays valid when siblings are added.
    enum class Place : std::uint8_t { Detached, Root, Element, Member };

    JsonNode(std::shared_ptr<Document> document, Place place, void* holder, std::size_t index,
             int depth);
    static JsonNode MakeRoot(nlohmann::ordered_json value);
    nlohmann::ordered_json* Value() const;
    JsonNode Child(Place place, void* holder, std::size_t index) const;
    bool CanTake(const JsonNode& value) const;

    std::shared_ptr<Document> document_;
    void* holder_ = nullptr;
    std::size_t index_ = 0;
    Place place_ = Place::Detached;
    int depth_ = 0;  // objects and arrays enclosing this node
};

}  // namespace longshot

// Parse's result type, so including this header is enough to call Parse.
#include "platform/json/JsonParseResult.h"
