#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace longshot {

class Engine;
class JsonNode;
class Log;
class ResourceLoader;

// The game's page in the app store: the app's identifier, the store's web address of a
// details page, the maker's developer page and the game's two social pages, read from the
// resource "store". A missing resource or member keeps its default with a log line.
struct StorePage {
    static constexpr std::string_view kResource = "store";
    static constexpr std::string_view kDefaultAppId = "com.longshot.game";
    static constexpr std::string_view kDefaultDetailsPage =
        "https://play.example/store/apps/details";
    static constexpr std::string_view kDefaultMakerPage =
        "https://play.example/store/apps/developer?id=Longshot+Studio";
    static constexpr std::string_view kDefaultSocialPages[2] = {
        "https://social-one.example/longshot.game", "https://social-two.example/longshot_game"};

    std::string AppId{kDefaultAppId};
    std::string DetailsPage{kDefaultDetailsPage};
    std::string MakerPage{kDefaultMakerPage};
    std::string SocialPages[2]{std::string(kDefaultSocialPages[0]),
                               std::string(kDefaultSocialPages[1])};

    // Reads the resource; every problem is one log line.
    static StorePage Load(const ResourceLoader& resources, Log& log);
    // The same from a parsed document; each problem is one line in `problems`.
    static StorePage Read(const JsonNode& document, std::vector<std::string>& problems);

    // "market://details?id=" + AppId: opens the store app on the game's page.
    std::string StoreLink() const;
    // DetailsPage + "?id=" + AppId: the page on the web, for sharing.
    std::string WebLink() const;

    // Opens StoreLink() through the engine's link opener; a refusal is logged.
    static void OpenStoreIn(Engine& engine);
    // Opens `link` through the engine's link opener; a refusal is logged with `what`.
    static void OpenIn(Engine& engine, const std::string& link, std::string_view what);
};

}  // namespace longshot
