#include "ads/StorePage.h"

#include <optional>

#include "platform/json/JsonNode.h"
#include "platform/log/Log.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/scene/Engine.h"
#include "platform/services/PlatformServices.h"

namespace longshot {

namespace {

void ReadText(const JsonNode& document, std::string_view member, std::string& into, Log& log) {
    std::optional<std::string> text;
    if (document.IsObject() && document.Has(member) && document[member].IsValue()) {
        text = document[member].AsString();
    }
    if (!text || text->empty()) {
        log.Warning(std::string(StorePage::kResource) + ": \"" + std::string(member) +
                    "\" missing or not text; using \"" + into + "\"");
        return;
    }
    into = std::move(*text);
}

}  // namespace

StorePage StorePage::Load(const ResourceLoader& resources, Log& log) {
    auto document = resources.LoadJson(kResource);
    if (!document) {
        log.Warning("The store settings \"" + std::string(kResource) +
                    "\" could not be read; using the default app id and store page");
        return StorePage{};
    }
    return Read(*document, log);
}

StorePage StorePage::Read(const JsonNode& document, Log& log) {
    StorePage page;
    ReadText(document, "AppId", page.AppId, log);
    ReadText(document, "DetailsPage", page.DetailsPage, log);
    return page;
}

std::string StorePage::StoreLink() const {
    return "market://details?id=" + AppId;
}

std::string StorePage::WebLink() const {
    return DetailsPage + "?id=" + AppId;
}

void StorePage::OpenStoreIn(Engine& engine) {
    const StorePage page = Load(engine.resources(), engine.log());
    if (Status opened = engine.services().links().Open(page.StoreLink()); !opened.ok()) {
        engine.log().Warning("The store page was not opened: " + opened.why());
    }
}

}  // namespace longshot
