/*
 * Fills the ids from a JSON resource and copies them into an AdmobManager. Load fetches the
 * document and logs the problems Read collects. Read walks the manager's own id table, so that
 * table decides which members count, and IdOf judges them one at a time: a bad member costs only
 * its own id.
 */
#include "ads/AdUnitIds.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "ads/AdmobManager.h"
#include "platform/Result.h"
#include "platform/json/JsonNode.h"
#include "platform/log/Log.h"
#include "platform/reflect/FieldTable.h"
#include "platform/resources/ResourceLoader.h"

namespace longshot {
namespace {

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

bool IsPrintable(std::string_view text) {
    // Without the cast, bytes from 0x80 up could be negative and count as control characters,
    // which would refuse UTF-8 text.
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

bool IsUsableId(std::string_view text) {
    return !text.empty() && text.size() <= AdUnitIds::kLongestId && IsPrintable(text);
}

// The id one member gives, or why it gives none.
Result<std::string> IdOf(const JsonNode& document, std::string_view name) {
    if (!document.Has(name)) {
        return Refusal{"missing; stays empty, so nothing loads for it"};
    }
    const JsonNode member = document[name];
    // Only a plain value is asked for its text, so an object or a list ends in the refusal below.
    auto text = member.IsValue() ? member.AsString() : std::nullopt;
    if (!text) {
        return Refusal{"must be text or a number; stays empty, so nothing loads for it"};
    }
    if (!IsUsableId(*text)) {
        return Refusal{Quoted(*text) +
                       " is not an id: use 1 to 200 printable characters; stays empty"};
    }
    return std::move(*text);
}

}  // namespace

AdUnitIds AdUnitIds::Load(const ResourceLoader& resources, Log& log) {
    auto document = resources.LoadJson(kResource);
    if (!document) {
        log.Warning("The ad unit ids \"" + std::string(kResource) +
                    "\" could not be read; every id stays empty, so no ad loads");
        return AdUnitIds{};
    }
    std::vector<std::string> problems;
    AdUnitIds ids = Read(*document, problems);
    for (const auto& problem : problems) {
        log.Warning(std::string(kResource) + ": " + problem);
    }
    return ids;
}

AdUnitIds AdUnitIds::Read(const JsonNode& document, std::vector<std::string>& problems) {
    AdUnitIds ids;
    if (!document.IsObject()) {
        problems.push_back("the top level must be an object; every id stays empty");
        return ids;
    }
    const FieldTable& fields = AdmobManager::IdFields();
    for (const Field* field : fields.All()) {
        const std::string name(field->name);
        // A refused id gets no map entry, and Of then answers with the empty string.
        Result<std::string> id = IdOf(document, name);
        if (!id) {
            problems.push_back(name + ": " + id.why());
            continue;
        }
        ids.ids_[name] = std::move(id).value();
    }
    // This pass goes from the document to the table, so a misspelt member gives two problems: the
    // right name is missing and the wrong one is unknown.
    for (const std::string& member : document.Keys()) {
        if (fields.Find(member) == nullptr) {
            problems.push_back(member + ": no such id");
        }
    }
    return ids;
}

const std::string& AdUnitIds::Of(std::string_view field) const {
    // Static, because the caller gets a reference that must outlive this call.
    static const std::string none;
    const auto found = ids_.find(field);
    return found != ids_.end() ? found->second : none;
}

void AdUnitIds::ApplyTo(AdmobManager& manager) const {
    // Fields without an id are written too, so whatever the manager held before is replaced by an
    // empty text.
    for (const Field* field : AdmobManager::IdFields().All()) {
        field->set(&manager, FieldValue{Of(field->name)});
    }
}

}  // namespace longshot
