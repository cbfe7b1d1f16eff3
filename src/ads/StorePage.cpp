/*
 * Builds the store page settings and opens links with them. Load fetches the resource and hands
 * the parsed document to Read, which starts from the defaults and replaces each member that has
 * usable text. Problems are gathered as lines and logged by Load, so Read needs no log. The links
 * are then joined from the settings and opened through the engine's link service.
 */
#include "ads/StorePage.h"

#include <optional>
#include <string>

#include "platform/json/JsonNode.h"
#include "platform/log/Log.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/scene/Engine.h"
#include "platform/services/PlatformServices.h"

namespace longshot {

namespace {

// On entry `into` holds the default, which also appears in the problem line. It is replaced only
// by non-empty text, so an empty member counts as missing.
void ReadText(const JsonNode& document, std::string_view member, std::string& into,
              std::vector<std::string>& problems) {
    std::optional<std::string> text;
    // The object test comes first, so members are looked up only in a document that can have them.
    if (document.IsObject() && document.Has(member) && document[member].IsValue()) {
        text = document[member].AsString();
    }
    if (!text || text->empty()) {
        problems.push_back("\"" + std::string(member) + "\" missing or not text; using \"" + into +
                           "\"");
        return;
    }
    into = std::move(*text);
}

// "SocialPages": an array of two texts; an entry that is missing or not text keeps its default.
void ReadSocialPages(const JsonNode& document, std::string (&pages)[2],
                     std::vector<std::string>& problems) {
    const JsonNode list = document["SocialPages"];
    for (std::size_t i = 0; i < 2; ++i) {
        std::optional<std::string> text;
        if (list.IsArray() && list[i].IsValue()) {
            text = list[i].AsString();
        }
        if (!text || text->empty()) {
            problems.push_back("\"SocialPages\"[" + std::to_string(i) +
                               "] missing or not text; using \"" + pages[i] + "\"");
            // Each entry is judged alone: for ["", "x"] the first page keeps its default with a
            // problem line and the second becomes "x".
            continue;
        }
        pages[i] = std::move(*text);
    }
}

}  // namespace

StorePage StorePage::Load(const ResourceLoader& resources, Log& log) {
    auto document = resources.LoadJson(kResource);
    if (!document) {
        log.Warning("The store settings \"" + std::string(kResource) +
                    "\" could not be read; using the default app id and store page");
        // Returning here gives one warning for the whole resource instead of one for each member.
        return StorePage{};
    }
    std::vector<std::string> problems;
    StorePage page = Read(*document, problems);
    for (const auto& problem : problems) {
        log.Warning(std::string(kResource) + ": " + problem);
    }
    return page;
}

StorePage StorePage::Read(const JsonNode& document, std::vector<std::string>& problems) {
    StorePage page;
    ReadText(document, "AppId", page.AppId, problems);
    ReadText(document, "DetailsPage", page.DetailsPage, problems);
    ReadText(document, "MakerPage", page.MakerPage, problems);
    ReadSocialPages(document, page.SocialPages, problems);
    return page;
}

std::string StorePage::StoreLink() const {
    return "market://details?id=" + AppId;
}

std::string StorePage::WebLink() const {
    // DetailsPage must not carry a query of its own, since "?id=" is appended as it stands.
    return DetailsPage + "?id=" + AppId;
}

void StorePage::OpenStoreIn(Engine& engine) {
    // The settings are read anew on each call, so their warnings are repeated too.
    OpenIn(engine, Load(engine.resources(), engine.log()).StoreLink(), "The store page");
}

void StorePage::OpenIn(Engine& engine, const std::string& link, std::string_view what) {
    if (Status opened = engine.services().links().Open(link); !opened.ok()) {
        engine.log().Warning(std::string(what) + " was not opened: " + opened.why());
    }
}

}  // namespace longshot
