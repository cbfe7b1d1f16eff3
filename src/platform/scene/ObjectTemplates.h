#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/JsonNode.h"

namespace longshot {

class ComponentRegistry;
class Engine;
class GameObject;
class ResourceLoader;

// What instantiating a template made, or why it made nothing.
struct InstantiateResult {
    std::vector<GameObject*> roots;
    std::string error;

    explicit operator bool() const { return error.empty(); }
    GameObject* first() const { return roots.empty() ? nullptr : roots.front(); }
};

// Object templates: JSON object trees under resources/ that create objects with their
// components, field values and references. A template is
//   {"objects": [ {object}, … ]}
// and an object is
//   {"id": 1, "name": "MainParent", "tag": "MainScripts", "layer": 0, "active": true,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//    "components": [ {"type": "Text", "enabled": true,
//                     "fields": {"text": "Play", "target": {"ref": 2}}} ],
//    "children": [ {object}, … ]}
// where every member but "name" may be left out and {"ref": N} names the object with "id" N of
// the same file (for a component field: that object's component of the field's type). Lists of
// references are arrays of {"ref": N}; lists of records are arrays of objects, and references
// inside those records are filled too (a button's "bindings"), also in lists of records inside
// them, to any depth (a mission controller's layouts by group and mission).
// "enabled": false stores a component switched off: it wakes with the others but does not
// start or tick until something enables it; a value that is not a flag leaves it enabled.
// A malformed file or an unknown component type makes nothing and says why, naming the file,
// the object and the type. A field value that does not fit keeps the field's default with a
// log line naming the file, the object and the field. Awake hooks run once every object of the
// template exists with its fields and references filled.
class ObjectTemplates {
  public:
    ObjectTemplates(Engine& engine, const ResourceLoader& resources,
                    const ComponentRegistry& registry)
        : engine_(engine), resources_(resources), registry_(registry) {}

    InstantiateResult Instantiate(std::string_view path, GameObject* parent = nullptr);
    InstantiateResult InstantiateJson(const JsonNode& document, std::string_view fileName,
                                      GameObject* parent = nullptr);

  private:
    Engine& engine_;
    const ResourceLoader& resources_;
    const ComponentRegistry& registry_;
    std::map<std::string, JsonNode, std::less<>> cache_;
};

}  // namespace longshot
