#pragma once

#include <string>
#include <vector>

namespace longshot {

class ComponentRegistry;
class JsonNode;
class ResourceLoader;

// What the sniper set-up relies on in every mission's level template, checked before the game
// ships: the template exists; exactly one "PlayerPos", with its look limits; every target
// definition has a route that starts with a Spawn step, every step has its action data, and
// the definitions' material indexes are distinct and inside the scene's materials; a navmesh is
// baked; and every route point, spawn point, civilian and civilian destination can be walked
// to from the first spawn point. Each problem names the template.
class LevelTemplateCheck {
  public:
    LevelTemplateCheck(const ResourceLoader& resources,
                       void (*registerComponents)(ComponentRegistry&), int materialCount)
        : resources_(resources),
          registerComponents_(registerComponents),
          materialCount_(materialCount) {}

    // Every mission of a mission catalogue ({"Cities": [...]}).
    std::vector<std::string> CheckCatalogue(const JsonNode& catalogue) const;
    // One template by its resource path.
    std::vector<std::string> CheckTemplate(const std::string& path) const;

    // How many materials the mission scene gives its set-up, from the scene's file; -1 when the
    // scene or its set-up is missing.
    static int SceneMaterialCount(const ResourceLoader& resources);

  private:
    const ResourceLoader& resources_;
    void (*registerComponents_)(ComponentRegistry&);
    int materialCount_;
};

}  // namespace longshot
