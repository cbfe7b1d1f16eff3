/*
 * Turns a JSON object tree into live objects in two stages: a checker walks the whole document and
 * reports the first structural error, then a builder creates the objects. The builder itself works
 * in two passes, first making objects and components while recording ids, then filling fields, so
 * a reference may point to an object described later in the file. Structural errors stop
 * everything, while a bad value in a transform, flag or field only logs a warning. An awake batch
 * stays open around the whole build.
 */
#include "platform/scene/ObjectTemplates.h"

#include <algorithm>

#include <optional>
#include <set>

#include "platform/json/RecordFromJson.h"
#include "platform/resources/ResourceLoader.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"

namespace longshot {
namespace {

// Uses the same fallback name as CreateObject, so messages about an unnamed entry match the object
// it becomes.
std::string ObjectLabel(const JsonNode& object) {
    return "object \"" + object["name"].ReadString("GameObject") + "\"";
}

// All or nothing: an array of another length or a single non-number yields no vector, so callers
// never apply a half-read one.
std::optional<glm::vec3> ReadVec3(const JsonNode& node) {
    if (!node.IsArray() || node.Count() != 3) {
        return std::nullopt;
    }
    glm::vec3 vec{};
    for (std::size_t i = 0; i < 3; ++i) {
        auto component = node[i].AsFloat();
        if (!component) {
            return std::nullopt;
        }
        vec[static_cast<int>(i)] = *component;
    }
    return vec;
}

// Checks a whole template before anything is created, so a broken one makes nothing.
class TemplateChecker {
  public:
    TemplateChecker(const ComponentRegistry& registry, std::string file)
        : registry_(registry), file_(std::move(file)) {}

    // Returns an empty string when the document passes, otherwise the text of the first error
    // found, in file order.
    std::string Check(const JsonNode& document) {
        const JsonNode objects = document["objects"];
        if (!document.IsObject() || !objects.IsArray()) {
            return file_ + ": the top level must be an object with an \"objects\" array";
        }
        for (std::size_t i = 0; i < objects.Count(); ++i) {
            if (auto error = CheckObject(objects[i]); !error.empty()) {
                return error;
            }
        }
        return {};
    }

  private:
    // Checks one object and then its children, depth first. The builder leans on these checks: it
    // looks up component types and stores ids without testing them again.
    std::string CheckObject(const JsonNode& object) {
        if (!object.IsObject()) {
            return file_ + ": every entry of \"objects\" and \"children\" must be an object";
        }
        const std::string where = file_ + ", " + ObjectLabel(object);
        if (object.Has("name") && !object["name"].AsString()) {
            return where + ": \"name\" must be text";
        }
        if (object.Has("id")) {
            auto id = object["id"].AsInt();
            if (!id) {
                return where + ": \"id\" must be an integer";
            }
            // The set is shared by the whole walk, so an id must be unique across the file and not
            // just among siblings. Without this, a later object would silently take over the
            // references meant for an earlier one.
            if (!ids_.insert(*id).second) {
                return where + ": id " + std::to_string(*id) + " is used twice";
            }
        }
        const JsonNode components = object["components"];
        if (object.Has("components") && !components.IsArray()) {
            return where + ": \"components\" must be an array";
        }
        for (std::size_t i = 0; i < components.Count(); ++i) {
            const JsonNode component = components[i];
            auto type = component["type"].AsString();
            if (!component.IsObject() || !type) {
                return where + ": every component needs a \"type\"";
            }
            // CreateObject dereferences the registry entry for this type directly, so an unknown
            // name has to be stopped here.
            if (registry_.Find(*type) == nullptr) {
                return where + ": unknown component type \"" + *type + "\"";
            }
            if (component.Has("fields") && !component["fields"].IsObject()) {
                return where + ": the \"fields\" of " + *type + " must be an object";
            }
        }
        const JsonNode children = object["children"];
        if (object.Has("children") && !children.IsArray()) {
            return where + ": \"children\" must be an array";
        }
        for (std::size_t i = 0; i < children.Count(); ++i) {
            if (auto error = CheckObject(children[i]); !error.empty()) {
                return error;
            }
        }
        return {};
    }

    const ComponentRegistry& registry_;
    std::string file_;
    std::set<int> ids_;
};

// Creates the objects of a checked template, then fills the fields once all exist.
class TemplateBuilder {
  public:
    TemplateBuilder(Engine& engine, const ComponentRegistry& registry, std::string file)
        : engine_(engine), registry_(registry), file_(std::move(file)) {}

    // Returns only the top-level objects; their descendants are reachable through them. Expects a
    // document that TemplateChecker accepted.
    std::vector<GameObject*> Build(const JsonNode& document, GameObject* parent) {
        std::vector<GameObject*> roots;
        const JsonNode objects = document["objects"];
        for (std::size_t i = 0; i < objects.Count(); ++i) {
            roots.push_back(&CreateObject(objects[i], parent));
        }
        // Runs after the whole tree exists. If object 1 holds {"ref": 2} and object 2 comes later
        // in the file, id 2 is already in the map by now.
        for (const auto& pending : pending_) {
            FillFields(pending);
        }
        return roots;
    }

  private:
    // Work put off until the second pass: the component to fill, its JSON values, and the file,
    // object and type to name in warnings.
    struct PendingFields {
        Component* component;
        JsonNode fields;
        std::string where;
    };

    // Creates one object with its components, then recurses into its children with itself as their
    // parent. Field values are only queued here.
    GameObject& CreateObject(const JsonNode& description, GameObject* parent) {
        GameObject& object = engine_.CreateObject(description["name"].ReadString("GameObject"));
        const std::string where = file_ + ", " + ObjectLabel(description);
        if (parent != nullptr) {
            // The world pose is not kept, because the template's position, rotation and scale are
            // local to the parent.
            object.SetParent(parent, false);
        }
        if (auto id = description["id"].AsInt()) {
            // Entries without an id are still created, but nothing in the template can refer to
            // them.
            ids_[*id] = &object;
        }
        if (description.Has("tag")) {
            object.SetTag(description["tag"].ReadString("Untagged"));
        }
        if (description.Has("layer")) {
            object.SetLayer(description["layer"].ReadInt(0));
        }
        ApplyTransform(object, description, where);
        if (description.Has("active")) {
            // Set before components and children are added. A child created below an inactive
            // object picks up that state when SetParent refreshes it.
            object.SetActive(description["active"].ReadBool(true));
        }
        const JsonNode components = description["components"];
        for (std::size_t i = 0; i < components.Count(); ++i) {
            const JsonNode component = components[i];
            const auto* entry = registry_.Find(component["type"].ReadString(""));
            Component& created = entry->create(object);
            const std::string componentWhere = where + ", " + std::string(entry->type->name);
            ApplyEnabled(created, component, componentWhere);
            if (component.Has("fields")) {
                // Queued in creation order, parents before their children.
                pending_.push_back({&created, component["fields"], componentWhere});
            }
        }
        const JsonNode children = description["children"];
        for (std::size_t i = 0; i < children.Count(); ++i) {
            CreateObject(children[i], &object);
        }
        return object;
    }

    // Set before Awake, so a component stored off is never started until something enables it.
    void ApplyEnabled(Component& created, const JsonNode& component, const std::string& where) {
        if (!component.Has("enabled")) {
            return;
        }
        if (auto enabled = component["enabled"].AsBool()) {
            created.SetEnabled(*enabled);
        } else {
            engine_.log().Warning(where + ": \"enabled\" must be true or false; left enabled");
        }
    }

    // Applies the members that are present through a table of setters. A malformed one is reported
    // and skipped without affecting the other two.
    void ApplyTransform(GameObject& object, const JsonNode& description, const std::string& where) {
        const struct {
            const char* member;
            void (Transform::*apply)(glm::vec3);
        } parts[] = {
            {"position", &Transform::SetLocalPosition},
            {"rotation", &Transform::SetLocalEulerAngles},
            {"scale", &Transform::SetLocalScale},
        };
        for (const auto& part : parts) {
            if (!description.Has(part.member)) {
                continue;
            }
            if (auto value = ReadVec3(description[part.member])) {
                (object.transform().*part.apply)(*value);
            } else {
                engine_.log().Warning(where + ": \"" + part.member +
                                      "\" must be three numbers; left as it was");
            }
        }
    }

    // Fills plain values first and then goes through the JSON keys for what needs the id map. That
    // order matters for lists of records, whose elements must exist before their references can be
    // set.
    void FillFields(const PendingFields& pending) {
        const FieldTable& table = *pending.component->type().fields;
        std::vector<std::string> problems;
        FillRecordFromJson(table, pending.component, pending.fields, &problems);
        for (const std::string& name : pending.fields.Keys()) {
            const Field* field = table.Find(name);
            // Going by the keys in the JSON, not by the table, is what brings misspelled field
            // names to light.
            if (field == nullptr) {
                problems.push_back(name + ": no such field");
            } else if (field->kind == FieldKind::ObjectRef ||
                       field->kind == FieldKind::ComponentRef) {
                FillReference(*field, pending.component, pending.fields[name], problems);
            } else if (field->kind == FieldKind::List && field->refs != nullptr) {
                // Lists are told apart by which helper the field carries: refs for lists of
                // references, records for lists of records. A list with neither falls through to
                // the warning below.
                FillReferenceList(*field, pending.component, pending.fields[name], problems);
            } else if (field->kind == FieldKind::List && field->records != nullptr) {
                FillReferencesInRecords(*field, pending.component, pending.fields[name], problems);
            } else if ((field->kind == FieldKind::List && field->records == nullptr) ||
                       field->kind == FieldKind::Map) {
                problems.push_back(name +
                                   ": lists of plain values and maps are not filled from "
                                   "templates");
            }
        }
        // Problems are gathered as "name: reason" and logged together, so one bad field does not
        // keep the others from being filled.
        for (const auto& problem : problems) {
            engine_.log().Warning(pending.where + ", field " + problem +
                                  "; the field keeps its default");
        }
    }

    // [{"ref": 3}, {"ref": 5}]: the list is replaced; an entry that names no object, or one
    // without the element's component, is left out.
    void FillReferenceList(const Field& field, Component* component, const JsonNode& value,
                           std::vector<std::string>& problems) {
        const std::string name(field.name);
        if (!value.IsArray()) {
            problems.push_back(name + ": a list of references must be an array");
            return;
        }
        // Cleared only once the value is known to be an array, so a value of the wrong shape
        // leaves the existing list untouched.
        field.refs->clear(component);
        for (std::size_t i = 0; i < value.Count(); ++i) {
            const std::string where = name + "[" + std::to_string(i) + "]";
            auto id = value[i]["ref"].AsInt();
            // A missing or non-integer "ref" is mapped to end(), so it shares one test and one
            // message with an unknown id.
            const auto target = id ? ids_.find(*id) : ids_.end();
            if (target == ids_.end()) {
                problems.push_back(where + ": must be {\"ref\": id} naming an object of the file");
                continue;
            }
            // The element stays out of the list when append returns false, so later entries move
            // up: with {"ref": 3} rejected, {"ref": 5} becomes element 0.
            if (!field.refs->append(component, target->second)) {
                problems.push_back(where + ": object \"" + target->second->name() +
                                   "\" has no component of the element's type");
            }
        }
    }

    // The records themselves were filled with the other values; their references need the
    // file's ids. Elements keep their places, so element i is JSON entry i. Lists of records
    // inside the elements are walked the same way, to any depth.
    void FillReferencesInRecords(const Field& field, void* owner, const JsonNode& value,
                                 std::vector<std::string>& problems,
                                 const std::string& prefix = {}) {
        const RecordList& list = *field.records;
        // Bounded by both sides, so neither a JSON entry without a matching element nor an element
        // without an entry is touched.
        const std::size_t count = std::min(value.Count(), list.size(owner));
        for (std::size_t i = 0; i < count; ++i) {
            void* element = list.mutableAt(owner, i);
            // Builds the path shown in warnings. A member "target" in the third element of
            // "bindings" is reported as "bindings[2].target", and deeper lists extend the prefix
            // further.
            const std::string where =
                prefix + std::string(field.name) + "[" + std::to_string(i) + "].";
            for (const Field* member : list.element().All()) {
                // A member the JSON leaves out keeps what it has; only an explicit null goes on to
                // FillReference and empties it.
                if (!value[i].Has(member->name)) {
                    continue;
                }
                const JsonNode entry = value[i][member->name];
                if (member->kind == FieldKind::ObjectRef ||
                    member->kind == FieldKind::ComponentRef) {
                    FillReference(*member, element, entry, problems, where);
                } else if (member->kind == FieldKind::List && member->records != nullptr &&
                           entry.IsArray()) {
                    FillReferencesInRecords(*member, element, entry, problems, where);
                }
            }
        }
    }

    // Works on a component or on a record element alike, since the field's setter takes a plain
    // address. The prefix is empty for a component's own fields.
    void FillReference(const Field& field, void* component, const JsonNode& value,
                       std::vector<std::string>& problems, const std::string& prefix = {}) {
        const std::string name = prefix + std::string(field.name);
        if (value.IsNull()) {
            // Null is a valid value and not a problem: an empty FieldValue is set, with no id
            // lookup.
            field.set(component, FieldValue{});
            return;
        }
        auto id = value["ref"].AsInt();
        if (!id) {
            problems.push_back(name + ": a reference must be {\"ref\": id} or null");
            return;
        }
        const auto target = ids_.find(*id);
        if (target == ids_.end()) {
            problems.push_back(name + ": no object with id " + std::to_string(*id));
            return;
        }
        // The object itself is handed over even for a component field; the setter answers false
        // when it cannot take it, which is reported as a missing component.
        if (!field.set(component, FieldValue{target->second})) {
            problems.push_back(name + ": object \"" + target->second->name() +
                               "\" has no component of the field's type");
        }
    }

    Engine& engine_;
    const ComponentRegistry& registry_;
    std::string file_;
    // Filled during the first pass and only read in the second. Ids belong to one build, so
    // instantiating the same template again yields separate objects that refer to each other and
    // not to the earlier copies.
    std::map<int, GameObject*> ids_;
    std::vector<PendingFields> pending_;
};

}  // namespace

// Parses each path at most once successfully: the document is cached under its path and reused for
// later copies. A failed load is not cached, so the next call tries again, and its error is
// returned without being logged here.
InstantiateResult ObjectTemplates::Instantiate(std::string_view path, GameObject* parent) {
    auto cached = cache_.find(path);
    if (cached == cache_.end()) {
        auto document = resources_.LoadJson(path);
        if (!document) {
            return {{}, "template \"" + std::string(path) + "\" could not be loaded"};
        }
        cached = cache_.emplace(std::string(path), *document).first;
    }
    return InstantiateJson(cached->second, path, parent);
}

InstantiateResult ObjectTemplates::InstantiateJson(const JsonNode& document,
                                                   std::string_view fileName, GameObject* parent) {
    const std::string file(fileName);
    // Checking comes before the batch is opened and before any object is made, so on an error
    // there is nothing to undo.
    if (auto error = TemplateChecker(registry_, file).Check(document); !error.empty()) {
        engine_.log().Error(error);
        return {{}, error};
    }
    // Must stay alive across the build. The return value is computed before the batch is
    // destroyed, so every field and reference has been handled by the time it closes.
    Engine::AwakeBatch batch(engine_);
    return {TemplateBuilder(engine_, registry_, file).Build(document, parent), {}};
}

}  // namespace longshot
