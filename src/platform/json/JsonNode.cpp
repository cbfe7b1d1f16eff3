/*
 * Parses JSON text into a shared tree, hands out light handles into it, reads values leniently and
 * writes the tree back as compact text. Parsing streams events into a builder that fills the root;
 * a failed parse is turned into a line, column and reason by the text helpers. A handle stores its
 * parent container and an index rather than a pointer to the value, and looks the value up again
 * on each use, because growing a container can move its elements. All handles of one document
 * share ownership of it, so a child handle outlives the root handle it came from. Set and Add copy
 * the incoming subtree, which keeps documents separate and free of cycles.
 */
#include "platform/json/JsonNode.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

namespace longshot {

using Json = nlohmann::ordered_json;
using Array = Json::array_t;
using Members = Json::object_t;

// Owned jointly by the handles through a shared pointer, so the tree and its retired parts live
// until the last handle goes.
struct JsonNode::Document {
    Json root;
    // Objects and arrays replaced by Set, kept so handles into them never dangle.
    std::vector<Json> retired;
};

namespace {

// Counted in bytes after escaping and before the "..." is added, so a cut reason is 163 bytes
// long.
constexpr std::size_t kMaxReason = 160;
constexpr std::string_view kNulReason = "unexpected NUL byte";
// Objects up to this many members find a repeated name by scanning, cheaper than an index.
constexpr std::size_t kScanLimit = 16;

// Where a member of an open object sits, by name, in constant time on average: an open-addressed
// table of member places, so the names are not copied and the members keep document order.
class MemberIndex {
  public:
    // Keeps a reference to the members, so the container must outlive the index, and each member
    // appended later must be passed to Add or Find will miss it.
    explicit MemberIndex(const Members::Container& members) : members_(members) {
        for (std::size_t place = 0; place < members_.size(); ++place) {
            Add(place);
        }
    }

    // The member's place, or the member count when there is none of that name.
    std::size_t Find(std::string_view name) const {
        // Needs at least one indexed member: with no slots the mask would wrap round and the first
        // probe would read outside the table. The builder makes an index only for objects that
        // already hold kScanLimit members.
        const std::size_t hash = Hash(name);
        for (std::size_t slot = hash & Mask();; slot = (slot + 1) & Mask()) {
            const Slot& entry = slots_[slot];
            // An empty slot ends the probe run, since Insert would have used it for this name. At
            // most half the slots are taken, so the loop is sure to meet one.
            if (entry.place == kEmpty) {
                return members_.size();
            }
            // Comparing the stored hashes first spares a string comparison for most unrelated
            // names; the names still have to be compared, as different names can share a hash.
            if (entry.hash == hash && members_[entry.place].first == name) {
                return entry.place;
            }
        }
    }

    // Indexes the member at place, whose name must not be indexed yet.
    void Add(std::size_t place) {
        // Checks the load as it will be after this insertion. With 64 slots the 32nd member still
        // fits (64 > 64 is false), while the 33rd doubles the table to 128 first.
        if (2 * (count_ + 1) > slots_.size()) {
            Grow();
        }
        Insert(place, Hash(members_[place].first));
        ++count_;
    }

  private:
    struct Slot {
        std::size_t hash = 0;
        std::size_t place = kEmpty;
    };
    // Marks a free slot; no container can hold enough members for this to be a real place.
    static constexpr std::size_t kEmpty = std::numeric_limits<std::size_t>::max();

    static std::size_t Hash(std::string_view name) { return std::hash<std::string_view>{}(name); }
    // Works as a remainder only because the slot count is a power of two: 64 slots give mask 63,
    // so hash 130 lands in slot 2.
    std::size_t Mask() const { return slots_.size() - 1; }

    // Linear probing, wrapping at the end of the table. Does not check for a duplicate name or for
    // room; Add makes the room beforehand.
    void Insert(std::size_t place, std::size_t hash) {
        std::size_t slot = hash & Mask();
        while (slots_[slot].place != kEmpty) {
            slot = (slot + 1) & Mask();
        }
        slots_[slot] = {hash, place};
    }

    void Grow() {
        // The first growth starts from nothing and gives 64 slots; later ones double, which keeps
        // the length a power of two as Mask requires.
        std::vector<Slot> old(std::max<std::size_t>(4 * kScanLimit, 2 * slots_.size()));
        old.swap(slots_);
        for (const Slot& entry : old) {
            if (entry.place != kEmpty) {
                // Slots depend on the mask, so entries are placed afresh, but the stored hash
                // saves reading the names again.
                Insert(entry.place, entry.hash);
            }
        }
    }

    const Members::Container& members_;
    std::vector<Slot> slots_;  // a power of two long, at most half full
    std::size_t count_ = 0;
};

// Builds the document straight from the parser's events, so a fault arrives with its byte
// position instead of as an exception, and nesting is capped before it can grow without bound.
class DomBuilder {
  public:
    explicit DomBuilder(Json& root) : root_(root) {}

    // Each handler's return value tells the parser whether to go on; returning false stops it at
    // once.
    bool null() { return Place(nullptr); }
    bool boolean(bool value) { return Place(value); }
    bool number_integer(Json::number_integer_t value) { return Place(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Place(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Place(value); }
    bool string(Json::string_t& value) { return Place(std::move(value)); }
    bool binary(Json::binary_t&) { return false; }  // JSON text never holds binary

    bool start_object(std::size_t) { return Open(Json::value_t::object); }
    bool start_array(std::size_t) { return Open(Json::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(Json::string_t& name) {
        // Viewed as the underlying vector so that members[place] indexes by position; the map's
        // own operator[] looks up by name.
        auto& members = static_cast<Members::Container&>(*open_.back()->get_ptr<Members*>());
        auto& index = indexes_.back();
        // Built once, when the 17th distinct name may be arriving, from the 16 or more members
        // already there. Smaller objects go on using Scan, which gives the same kind of answer: a
        // place, or the member count when the name is new.
        if (!index && members.size() >= kScanLimit) {
            index = std::make_unique<MemberIndex>(members);
        }
        // A repeated name keeps its first place and takes the last value.
        const std::size_t place = index ? index->Find(name) : Scan(members, name);
        if (place < members.size()) {
            member_ = &members[place].second;
            return true;
        }
        // The null is a placeholder until the value event arrives and Put overwrites it through
        // member_. The name is moved from here, so the lookup has to come before.
        members.emplace_back(std::move(name), nullptr);
        if (index) {
            index->Add(members.size() - 1);
        }
        // Taken after the append, since growing the vector may move its members. The pointer stays
        // good until the value arrives because nothing is added to this object in between.
        member_ = &members.back().second;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const Json::exception& fault) {
        // The parser counts the faulty byte from 1.
        faultOffset_ = position > 0 ? position - 1 : 0;
        // The text is copied because the exception belongs to the parser and is gone after the
        // call. A stop caused by Open does not come through here, which is why tooDeep is kept as
        // a separate flag.
        fault_ = fault.what();
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    std::size_t faultOffset() const { return faultOffset_; }
    const std::string& fault() const { return fault_; }

  private:
    static std::size_t Scan(const Members::Container& members, std::string_view name) {
        const auto found = std::find_if(members.begin(), members.end(),
                                        [&](const auto& member) { return member.first == name; });
        return static_cast<std::size_t>(found - members.begin());
    }

    // Stores a value where the parse currently stands: as the root when nothing is open, at the
    // end of the innermost array, or in the member chosen by the latest key. Returns the stored
    // value's address so that Open can go on to fill it.
    template <typename V>
    Json* Put(V&& value) {
        if (open_.empty()) {
            root_ = Json(std::forward<V>(value));
            return &root_;
        }
        Json& parent = *open_.back();
        if (parent.is_array()) {
            auto& elements = *parent.get_ptr<Array*>();
            elements.emplace_back(std::forward<V>(value));
            return &elements.back();
        }
        *member_ = Json(std::forward<V>(value));
        return member_;
    }

    template <typename V>
    bool Place(V&& value) {
        Put(std::forward<V>(value));
        return true;
    }

    // Refuses the container that would be number kMaxDepth + 1: with 256 open, the 257th bracket
    // sets tooDeep_ and stops the parse before anything is stored for it.
    bool Open(Json::value_t kind) {
        if (open_.size() >= static_cast<std::size_t>(JsonNode::kMaxDepth)) {
            tooDeep_ = true;
            return false;
        }
        // Built from a bare type tag, the stored value is an empty object or array. Its address
        // can be kept while it is open, because its parent receives no further values until it
        // closes.
        open_.push_back(Put(kind));
        // Arrays get an empty entry too, so that indexes_.back() belongs to open_.back() at every
        // depth.
        indexes_.emplace_back();
        return true;
    }

    bool Close() {
        open_.pop_back();
        indexes_.pop_back();
        return true;
    }

    Json& root_;
    std::vector<Json*> open_;  // containers being filled; a parent never grows meanwhile
    // One per open container; made once an object outgrows kScanLimit members.
    std::vector<std::unique_ptr<MemberIndex>> indexes_;
    // A nested object overwrites this, which does no harm: after it closes, the outer object's
    // next value is preceded by its own key event.
    Json* member_ = nullptr;  // where the value after the latest key goes
    bool tooDeep_ = false;
    std::size_t faultOffset_ = 0;
    std::string fault_;
};

// The parser has accepted everything before the fault, so counting brackets outside strings
// finds the one that went too deep.
std::size_t TooDeepOffset(std::string_view text) {
    // Counts open brackets just as the builder counts open containers. For 257 opening brackets in
    // a row the last one raises depth to 257 and its offset, 256, is returned.
    int depth = 0;
    bool inText = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            // The character after a backslash is skipped whatever it is, so an escaped quote does
            // not end the string and an escaped backslash does not escape what follows it.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inText = false;
            }
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            if (++depth > JsonNode::kMaxDepth) {
                return i;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// Drops everything through the first occurrence of end, but only when text begins with start. If
// either is absent, text is left whole, so a message of another shape keeps its wording.
void RemovePrefixUpTo(std::string_view& text, std::string_view start, std::string_view end) {
    if (!text.starts_with(start)) {
        return;
    }
    const auto found = text.find(end);
    if (found != std::string_view::npos) {
        text.remove_prefix(found + end.size());
    }
}

// The parser's message without its own tags and position, with raw bytes spelled out and a long
// quoted token cut short, so the text is safe to log.
std::string FaultReason(std::string_view what) {
    RemovePrefixUpTo(what, "[json.exception.", "] ");
    RemovePrefixUpTo(what, "parse error", ": ");
    RemovePrefixUpTo(what, "syntax error while parsing ", " - ");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string reason;
    for (const char c : what) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f) {
            reason += "\\x";
            reason += kHex[byte >> 4];
            reason += kHex[byte & 0xf];
        } else {
            reason += c;
        }
    }
    // Cut after escaping, when everything is printable ASCII, so the cut cannot split a UTF-8
    // sequence.
    if (reason.size() > kMaxReason) {
        reason.resize(kMaxReason);
        reason += "...";
    }
    return reason.empty() ? "unreadable JSON" : reason;
}

JsonParseError ErrorAt(std::string_view text, std::size_t offset, std::string_view reason) {
    // An error at the end of input may point past the last byte; clamping keeps the prefix taken
    // below within the text.
    offset = std::min(offset, text.size());
    const auto before = text.substr(0, offset);
    const auto lineStart = before.rfind('\n');
    JsonParseError error;
    error.offset = offset;
    error.line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    error.column =
        1 + static_cast<int>(lineStart == std::string_view::npos ? offset : offset - lineStart - 1);
    error.message = "line " + std::to_string(error.line) + ", column " +
                    std::to_string(error.column) + ": " + std::string(reason);
    return error;
}

// Objects and arrays from value down: 0 for a plain value, 1 for an empty array.
int Height(const Json& value) {
    int tallest = 0;
    if (value.is_array()) {
        for (const auto& element : *value.get_ptr<const Array*>()) {
            tallest = std::max(tallest, Height(element));
        }
    } else if (value.is_object()) {
        for (const auto& member : *value.get_ptr<const Members*>()) {
            tallest = std::max(tallest, Height(member.second));
        }
    } else {
        return 0;
    }
    return tallest + 1;
}

std::optional<int> IntFromInteger(std::int64_t value) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// Accepts whole values only: 3.0 gives 3 and 3.5 gives nothing. The range is checked before the
// cast because converting a double that does not fit an int is undefined behaviour.
std::optional<int> IntFromDouble(double value) {
    if (!std::isfinite(value) || value != std::trunc(value) ||
        value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// The magnitude is checked first so that a large double such as 1e40 reads as empty instead of
// reaching a conversion it does not fit.
std::optional<float> FloatFromDouble(double value) {
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

template <typename T>
std::optional<T> WholeNumber(std::string_view text) {
    T value{};
    const auto* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc{} || result.ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> IntFromText(std::string_view text) {
    // Integers go first to stay exact. "3.0" stops at the point here, is read as a double below
    // and gives 3; "9999999999" is a whole integer already, so the range check refuses it without
    // trying the double.
    if (auto integer = WholeNumber<std::int64_t>(text)) {
        return IntFromInteger(*integer);
    }
    if (auto number = WholeNumber<double>(text)) {
        return IntFromDouble(*number);
    }
    return std::nullopt;
}

std::optional<float> FloatFromText(std::string_view text) {
    auto number = WholeNumber<float>(text);
    // std::from_chars also accepts spellings such as "inf" and "nan", so a successful read can
    // still be non-finite.
    if (!number || !std::isfinite(*number)) {
        return std::nullopt;
    }
    return number;
}

// The second argument must already be lower case, as only the first is folded, and only for ASCII
// letters. Texts of different length compare unequal.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowercase) {
    return std::equal(
        text.begin(), text.end(), lowercase.begin(), lowercase.end(),
        [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

// The buffer has room for the longest shortest-form double, 24 characters, and for any 64-bit
// integer, so the result code needs no check. std::to_chars ignores the locale, so the decimal
// point stays a point.
template <typename T>
void AppendNumber(std::string& out, T value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

// Numbers are the game's floats; only values beyond float range keep double precision.
void AppendFloat(std::string& out, double value) {
    // Narrowing first gives the short spelling: a float 0.1 stored as a double is
    // 0.10000000149..., and as a float again it prints as 0.1.
    if (auto single = FloatFromDouble(value)) {
        AppendNumber(out, *single);
    } else {
        AppendNumber(out, value);
    }
}

// The length of the valid UTF-8 sequence starting at text[at], 0 when it is not one.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) {
        // Bytes past the end read as 0, which is no continuation byte, so a sequence cut off by
        // the end of the text fails without separate length checks.
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u;
    };
    const auto follows = [&](std::size_t i, unsigned low = 0x80, unsigned high = 0xbf) {
        return byte(i) >= low && byte(i) <= high;
    };
    const unsigned lead = byte(0);
    // Leads 0xc0 and 0xc1 are left out because they could only encode ASCII in two bytes, an
    // overlong form.
    if (lead >= 0xc2 && lead <= 0xdf) {
        return follows(1) ? 2 : 0;
    }
    if (lead >= 0xe0 && lead <= 0xef) {
        // The tighter lower bound for 0xe0 rejects overlong forms, as the one for 0xf0 does among
        // the four-byte sequences.
        const unsigned low = lead == 0xe0 ? 0xa0 : 0x80;
        const unsigned high = lead == 0xed ? 0x9f : 0xbf;  // no surrogates
        return follows(1, low, high) && follows(2) ? 3 : 0;
    }
    if (lead >= 0xf0 && lead <= 0xf4) {
        const unsigned low = lead == 0xf0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xf4 ? 0x8f : 0xbf;  // nothing past U+10FFFF
        return follows(1, low, high) && follows(2) && follows(3) ? 4 : 0;
    }
    // ASCII bytes end up here as well, so callers must deal with them first; AppendText asks only
    // about bytes from 0x80 up.
    return 0;
}

void AppendEscaped(std::string& out, unsigned char c) {
    switch (c) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
    }
}

// Copies runs of unchanged text in one go and stops only at a byte that needs replacing. For a"b
// it appends a, then the escaped quote, sets plainFrom to 2, and the append after the loop adds b.
void AppendText(std::string& out, std::string_view text) {
    out += '"';
    std::size_t plainFrom = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            if (const auto length = Utf8Length(text, i); length > 0) {
                i += length;
                continue;
            }
        }
        out.append(text.substr(plainFrom, i - plainFrom));
        if (c >= 0x80) {
            // The bytes of U+FFFD. Only one input byte is consumed, so scanning resumes at the
            // next one and a broken sequence can give several of these.
            out += "\xef\xbf\xbd";
        } else {
            AppendEscaped(out, c);
        }
        plainFrom = ++i;
    }
    out.append(text.substr(plainFrom));
    out += '"';
}

// Scalars other than null are written with one quote at each end, and AsString depends on that
// when it strips them. Null stays unquoted, which keeps it apart from the text "null".
void AppendValue(std::string& out, const Json& value) {
    switch (value.type()) {
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& member : *value.get_ptr<const Members*>()) {
                if (!first) {
                    out += ',';
                }
                first = false;
                AppendText(out, member.first);
                out += ':';
                AppendValue(out, member.second);
            }
            out += '}';
            return;
        }
        case Json::value_t::array: {
            out += '[';
            bool first = true;
            for (const auto& element : *value.get_ptr<const Array*>()) {
                if (!first) {
                    out += ',';
                }
                first = false;
                AppendValue(out, element);
            }
            out += ']';
            return;
        }
        case Json::value_t::string:
            AppendText(out, *value.get_ptr<const Json::string_t*>());
            return;
        case Json::value_t::boolean:
            out += *value.get_ptr<const Json::boolean_t*>() ? "\"true\"" : "\"false\"";
            return;
        case Json::value_t::number_integer:
            out += '"';
            AppendNumber(out, *value.get_ptr<const Json::number_integer_t*>());
            out += '"';
            return;
        case Json::value_t::number_unsigned:
            out += '"';
            AppendNumber(out, *value.get_ptr<const Json::number_unsigned_t*>());
            out += '"';
            return;
        case Json::value_t::number_float:
            out += '"';
            AppendFloat(out, *value.get_ptr<const Json::number_float_t*>());
            out += '"';
            return;
        case Json::value_t::null:
        case Json::value_t::binary:
        case Json::value_t::discarded:
            out += "null";
            return;
    }
}

}  // namespace

JsonNode::JsonNode(std::shared_ptr<Document> document, Place place, void* holder, std::size_t index,
                   int depth)
    : document_(std::move(document)),
      holder_(holder),
      index_(index),
      place_(place),
      depth_(depth) {}

// The single-value constructors and the two empty containers go through here, so each begins a new
// document at depth 0.
JsonNode JsonNode::MakeRoot(Json value) {
    auto document = std::make_shared<Document>();
    document->root = std::move(value);
    return JsonNode(std::move(document), Place::Root, nullptr, 0, 0);
}

// Stored as a signed 64-bit integer, so AsInt and the writer meet it under the number_integer
// type.
JsonNode::JsonNode(int value) : JsonNode(MakeRoot(Json(static_cast<std::int64_t>(value)))) {}
JsonNode::JsonNode(float value)
    : JsonNode(MakeRoot(std::isfinite(value) ? Json(static_cast<double>(value)) : Json())) {}
JsonNode::JsonNode(bool value) : JsonNode(MakeRoot(Json(value))) {}
JsonNode::JsonNode(std::string value) : JsonNode(MakeRoot(Json(std::move(value)))) {}
JsonNode::JsonNode(std::string_view value) : JsonNode(MakeRoot(Json(std::string(value)))) {}
JsonNode::JsonNode(const char* value)
    : JsonNode(MakeRoot(value != nullptr ? Json(std::string(value)) : Json())) {}

JsonNode JsonNode::MakeObject() {
    return MakeRoot(Json(Json::value_t::object));
}

JsonNode JsonNode::MakeArray() {
    return MakeRoot(Json(Json::value_t::array));
}

JsonParseResult JsonNode::Parse(std::string_view text) {
    // The library's lexer takes a NUL byte for the end of the input, so whatever follows one
    // would go unread; a NUL never belongs in a JSON text, so it is a fault of its own.
    const std::size_t nul = text.find('\0');
    auto document = std::make_shared<Document>();
    DomBuilder builder(document->root);
    // False means either that the parser reported a fault or that the builder refused to go on;
    // tooDeep tells the two apart below.
    if (Json::sax_parse(text.data(), text.data() + text.size(), &builder)) {
        if (nul == std::string_view::npos) {
            return JsonParseResult::Success(
                JsonNode(std::move(document), Place::Root, nullptr, 0, 0));
        }
        return JsonParseResult::Failure(ErrorAt(text, nul, kNulReason));
    }
    std::size_t offset = builder.faultOffset();
    std::string reason;
    if (builder.tooDeep()) {
        // The builder knows only that the limit was passed, not where, so the text is scanned
        // again for the position.
        offset = TooDeepOffset(text);
        reason = "nesting deeper than " + std::to_string(kMaxDepth) + " levels";
    } else {
        reason = FaultReason(builder.fault());
    }
    // The first fault is reported; one the parser met at or past the NUL is the NUL's doing.
    return JsonParseResult::Failure(offset < nul ? ErrorAt(text, offset, reason)
                                                 : ErrorAt(text, nul, kNulReason));
}

// Finds the value afresh from holder and index, so the returned pointer holds only until the
// container next grows. A detached handle or an index past the end gives null, which callers must
// check.
Json* JsonNode::Value() const {
    switch (place_) {
        case Place::Detached:
            return nullptr;
        case Place::Root:
            return &document_->root;
        case Place::Element: {
            auto& elements = *static_cast<Array*>(holder_);
            return index_ < elements.size() ? &elements[index_] : nullptr;
        }
        case Place::Member: {
            auto& members = static_cast<Members::Container&>(*static_cast<Members*>(holder_));
            return index_ < members.size() ? &members[index_].second : nullptr;
        }
    }
    return nullptr;
}

JsonNode JsonNode::Child(Place place, void* holder, std::size_t index) const {
    // The child shares the document and so keeps it alive. Its depth counts this node as one more
    // enclosing container, and CanTake relies on that.
    return JsonNode(document_, place, holder, index, depth_ + 1);
}

bool JsonNode::IsObject() const {
    const Json* value = Value();
    return value != nullptr && value->is_object();
}

bool JsonNode::IsArray() const {
    const Json* value = Value();
    return value != nullptr && value->is_array();
}

bool JsonNode::IsNull() const {
    const Json* value = Value();
    return value == nullptr || value->is_null();
}

bool JsonNode::IsValue() const {
    const Json* value = Value();
    return value != nullptr && (value->is_string() || value->is_number() || value->is_boolean());
}

std::size_t JsonNode::Count() const {
    const Json* value = Value();
    return value != nullptr && value->is_structured() ? value->size() : 0;
}

std::vector<std::string> JsonNode::Keys() const {
    std::vector<std::string> keys;
    if (IsObject()) {
        for (const auto& member : *Value()->get_ptr<const Members*>()) {
            keys.push_back(member.first);
        }
    }
    return keys;
}

bool JsonNode::Has(std::string_view key) const {
    // Tests for a place rather than a null value, so a member whose value is null counts as
    // present.
    return (*this)[key].place_ != Place::Detached;
}

JsonNode JsonNode::operator[](std::string_view key) const {
    if (!IsObject()) {
        return {};
    }
    auto* members = Value()->get_ptr<Members*>();
    // A linear search that copies nothing. Names are unique within an object, as both the builder
    // and Set replace a repeated one, so the first match is the only one.
    for (std::size_t i = 0; i < members->size(); ++i) {
        if (static_cast<Members::Container&>(*members)[i].first == key) {
            return Child(Place::Member, members, i);
        }
    }
    return {};
}

JsonNode JsonNode::operator[](std::size_t index) const {
    if (!IsArray()) {
        return {};
    }
    auto* elements = Value()->get_ptr<Array*>();
    return index < elements->size() ? Child(Place::Element, elements, index) : JsonNode{};
}

std::optional<int> JsonNode::AsInt() const {
    const Json* value = Value();
    if (value == nullptr) {
        return std::nullopt;
    }
    switch (value->type()) {
        case Json::value_t::number_integer:
            return IntFromInteger(*value->get_ptr<const Json::number_integer_t*>());
        case Json::value_t::number_unsigned: {
            const auto number = *value->get_ptr<const Json::number_unsigned_t*>();
            // Compared as unsigned before narrowing, so 4294967297 reads as empty instead of
            // wrapping to 1.
            return number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                       ? std::optional<int>(static_cast<int>(number))
                       : std::nullopt;
        }
        case Json::value_t::number_float:
            return IntFromDouble(*value->get_ptr<const Json::number_float_t*>());
        case Json::value_t::string:
            return IntFromText(*value->get_ptr<const Json::string_t*>());
        default:
            return std::nullopt;
    }
}

std::optional<float> JsonNode::AsFloat() const {
    const Json* value = Value();
    if (value == nullptr) {
        return std::nullopt;
    }
    switch (value->type()) {
        case Json::value_t::number_integer:
            // Every 64-bit integer lies within float range, so no check is needed, though large
            // ones are rounded: 16777217 becomes 16777216.
            return static_cast<float>(*value->get_ptr<const Json::number_integer_t*>());
        case Json::value_t::number_unsigned:
            return static_cast<float>(*value->get_ptr<const Json::number_unsigned_t*>());
        case Json::value_t::number_float:
            return FloatFromDouble(*value->get_ptr<const Json::number_float_t*>());
        case Json::value_t::string:
            return FloatFromText(*value->get_ptr<const Json::string_t*>());
        default:
            return std::nullopt;
    }
}

std::optional<bool> JsonNode::AsBool() const {
    const Json* value = Value();
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_boolean()) {
        return *value->get_ptr<const Json::boolean_t*>();
    }
    if (value->is_string()) {
        const auto& text = *value->get_ptr<const Json::string_t*>();
        if (EqualsIgnoringCase(text, "true")) {
            return true;
        }
        if (EqualsIgnoringCase(text, "false")) {
            return false;
        }
    }
    // Numbers give no flag, neither 1 nor the text "1"; nor does null or a container.
    return std::nullopt;
}

std::optional<std::string> JsonNode::AsString() const {
    const Json* value = Value();
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_string()) {
        return *value->get_ptr<const Json::string_t*>();
    }
    if (!value->is_number() && !value->is_boolean()) {
        return std::nullopt;
    }
    // The writer's text form without its quotes.
    std::string quoted;
    AppendValue(quoted, *value);
    // "10" with its quotes is 4 bytes, so 2 are kept from position 1. Numbers and flags contain
    // nothing that needs escaping, so the rest is the plain text.
    return quoted.substr(1, quoted.size() - 2);
}

// The default covers every empty reading: an absent node, a value of the wrong type, and a number
// out of range.
int JsonNode::ReadInt(int defaultValue) const {
    return AsInt().value_or(defaultValue);
}

float JsonNode::ReadFloat(float defaultValue) const {
    return AsFloat().value_or(defaultValue);
}

bool JsonNode::ReadBool(bool defaultValue) const {
    return AsBool().value_or(defaultValue);
}

std::string JsonNode::ReadString(std::string_view defaultValue) const {
    auto text = AsString();
    return text ? std::move(*text) : std::string(defaultValue);
}

bool JsonNode::CanTake(const JsonNode& value) const {
    const Json* source = value.Value();
    const int height = source != nullptr ? Height(*source) : 0;
    // This node's ancestors, the node itself and the containers in the value add up to the new
    // depth. A root array (depth 0) can take a value of height 255, as 0 + 1 + 255 = 256, but not
    // one of height 256.
    return depth_ + 1 + height <= kMaxDepth;
}

JsonNode& JsonNode::Set(std::string_view key, const JsonNode& value) {
    if (!IsObject() || !CanTake(value)) {
        return *this;
    }
    // Copied first: value may be this node or lie inside it.
    const Json* source = value.Value();
    Json copy = source != nullptr ? *source : Json();
    auto& members = *Value()->get_ptr<Members*>();
    for (auto& member : members) {
        if (member.first == key) {
            if (member.second.is_structured()) {
                // Handles to children of the old container hold its address. Moving the value
                // hands over the same heap storage, so that address stays good, even when the
                // retired list itself grows. Plain values have no children and need no keeping.
                document_->retired.push_back(std::move(member.second));
            }
            // The member keeps its index, so a handle to the member itself now reads the new
            // value, while handles below the old one read the retired tree.
            member.second = std::move(copy);
            return *this;
        }
    }
    members.emplace_back(std::string(key), std::move(copy));
    return *this;
}

JsonNode& JsonNode::Add(const JsonNode& value) {
    if (!IsArray() || !CanTake(value)) {
        return *this;
    }
    const Json* source = value.Value();
    // Copied before the push, because value may be this array or one of its elements and the push
    // may move them. A detached value is added as null.
    Json copy = source != nullptr ? *source : Json();
    // Existing element handles survive a reallocation here, since they hold the array and an index
    // and not an element's address.
    Value()->get_ptr<Array*>()->push_back(std::move(copy));
    return *this;
}

std::string JsonNode::Write() const {
    std::string out;
    const Json* value = Value();
    if (value == nullptr) {
        return "null";
    }
    AppendValue(out, *value);
    return out;
}

std::string JsonNode::WriteShort(std::size_t maxBytes) const {
    std::string text = Write();
    if (text.size() <= maxBytes) {
        return text;
    }
    std::size_t cut = maxBytes;
    // text[cut] is the first byte to be dropped, and it exists because the text is longer than
    // maxBytes. If it continues a sequence, the cut moves back to that sequence's lead byte,
    // dropping the character whole. With maxBytes 3, the quoted text aé has its second é byte at
    // 3, so the cut moves to 2.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) {
        --cut;  // a continuation byte: the sequence starts further back
    }
    text.resize(cut);
    // The three dots come on top of maxBytes, so the result can be up to maxBytes + 3 bytes long,
    // and a cut text no longer parses as JSON.
    return text + "...";
}

}  // namespace longshot
