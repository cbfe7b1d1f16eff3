/*
 * Checks the JSON parser and writer against each other on one input. A refused text goes to
 * CheckRefusal, which works out line and column again from the offset. An accepted text is
 * written, parsed again and written again, then cut short, and at last both trees are compared
 * value by value. The cheap comparisons of whole texts come before the walk through the trees.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "fuzz/FuzzChecks.h"
#include "platform/json/JsonParseResult.h"

namespace longshot::fuzz {
namespace {

Status CheckRefusal(std::string_view input, const JsonParseError& error) {
    // An offset equal to the size is allowed, since a text that ends too early has its fault at
    // the end.
    if (error.offset > input.size()) {
        return Status::Refused("fault offset past the end: " + error.message);
    }
    const auto before = input.substr(0, error.offset);
    const auto lines = std::count(before.begin(), before.end(), '\n');
    const auto lineStart = before.rfind('\n');
    const auto column =
        lineStart == std::string_view::npos ? error.offset + 1 : error.offset - lineStart;
    if (error.line != lines + 1 || static_cast<std::size_t>(error.column) != column) {
        return Status::Refused("line and column do not match the offset: " + error.message);
    }
    const std::string position =
        "line " + std::to_string(error.line) + ", column " + std::to_string(error.column) + ": ";
    if (!error.message.starts_with(position)) {
        return Status::Refused("message does not start with its position: " + error.message);
    }
    // Bytes from 0x80 up fail whether char is signed or not: they are either negative or above
    // 0x7e.
    const bool printable = std::all_of(error.message.begin(), error.message.end(),
                                       [](char c) { return c >= 0x20 && c < 0x7f; });
    if (!printable) {
        return Status::Refused("message holds raw bytes");
    }
    return {};
}

// NaN does not equal itself, so two NaN readings need their own test; two missing values are equal
// already.
bool SameFloat(std::optional<float> a, std::optional<float> b) {
    return a == b || (a && b && std::isnan(*a) && std::isnan(*b));
}

// The written form spells every value as text, so each value must read the same both ways.
Status CompareTrees(const JsonNode& read, const JsonNode& reread, const std::string& path) {
    // Kind and count are settled first, so the loops below can use the keys and indexes of one
    // tree on the other.
    if (read.IsObject() != reread.IsObject() || read.IsArray() != reread.IsArray() ||
        read.IsNull() != reread.IsNull() || read.Count() != reread.Count()) {
        return Status::Refused(path + ": kind or size changed");
    }
    if (read.IsObject()) {
        const auto keys = read.Keys();
        if (keys != reread.Keys()) {
            return Status::Refused(path + ": members changed");
        }
        for (const auto& key : keys) {
            // The path grows with each level, so a refusal names the place, as in "root.a[2]".
            if (Status same = CompareTrees(read[key], reread[key], path + "." + key); !same) {
                return same;
            }
        }
        return {};
    }
    if (read.IsArray()) {
        for (std::size_t i = 0; i < read.Count(); ++i) {
            const std::string at = path + "[" + std::to_string(i) + "]";
            if (Status same = CompareTrees(read[i], reread[i], at); !same) {
                return same;
            }
        }
        return {};
    }
    if (read.AsString() != reread.AsString() || read.AsBool() != reread.AsBool() ||
        !SameFloat(read.AsFloat(), reread.AsFloat())) {
        return Status::Refused(path +
                               ": value reads differently once written: " + read.WriteShort(80));
    }
    return {};
}

// The cut form is the written text up to a character boundary within maxBytes, then "...".
Status CheckCutShort(const JsonNode& root, const std::string& written, std::size_t maxBytes) {
    const std::string cut = root.WriteShort(maxBytes);
    // A text of exactly maxBytes must come back whole, without the dots.
    if (written.size() <= maxBytes) {
        return cut == written ? Status() : Status::Refused("a short enough text was cut");
    }
    const Status wrong = Status::Refused("cut to " + std::to_string(maxBytes) + " bytes wrongly");
    if (!cut.ends_with("...")) {
        return wrong;
    }
    const std::string_view kept = std::string_view(cut).substr(0, cut.size() - 3);
    // The limit covers the kept part without the dots, so the cut text may be maxBytes + 3 long.
    // Passing this test also keeps the index below inside the written text.
    if (kept.size() > maxBytes || !written.starts_with(kept)) {
        return wrong;
    }
    // kept is shorter than the written text, so a byte follows it: never a continuation byte.
    if ((static_cast<unsigned char>(written[kept.size()]) & 0xc0) == 0x80) {
        return wrong;
    }
    return {};
}

}  // namespace

Status CheckJsonRoundTrip(std::string_view input) {
    const JsonParseResult parsed = JsonNode::Parse(input);
    if (!parsed) {
        return CheckRefusal(input, parsed.error());
    }
    // A whole text was read, so nothing may follow it unseen.
    if (JsonNode::Parse(std::string(input) + "x").ok()) {
        return Status::Refused("the text parsed with a stray byte after it");
    }
    const std::string written = parsed.root().Write();
    const JsonParseResult reread = JsonNode::Parse(written);
    if (!reread) {
        return Status::Refused("the written text does not parse: " + reread.error().message);
    }
    // The comparison is with the first written text and not with the input, so the writer may
    // choose its own spelling as long as it then keeps to it.
    if (reread.root().Write() != written) {
        return Status::Refused("writing the text read back changes it");
    }
    // The limit follows the input, so it varies from run to run: 10 bytes of input give a limit of
    // 5.
    if (Status cut = CheckCutShort(parsed.root(), written, input.size() / 2); !cut) {
        return cut;
    }
    return CompareTrees(parsed.root(), reread.root(), "root");
}

}  // namespace longshot::fuzz
