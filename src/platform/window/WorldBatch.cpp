/*
 * Rebuilds the frame's instance lists from the engine's components. Gather empties the lists, adds
 * solids from meshes and figures, then lets GatherOutlines add outlined copies to separate lists.
 * Each instance is filed by pass, decided by PassOf from the stored eye, and then by shape. The
 * lists hold copied matrices and colours, so later scene changes show only after another Gather.
 */
#include "platform/window/WorldBatch.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/physics/Layers.h"
#include "platform/render/OutlineEffect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace longshot {

namespace {

// Wider than this is no outline but a blob.
constexpr float kWidestOutline = 64;

// The size is applied first, then the centre, then the object's matrix, so the centre is in the
// object's units and is not stretched by the size.
glm::mat4 Placed(const glm::mat4& object, glm::vec3 center, glm::vec3 size) {
    return glm::scale(glm::translate(object, center), size);
}

// Scaling comes before the rotation, so the size runs along the limb's own axes and the limb turns
// about its centre.
glm::mat4 LimbModel(const glm::mat4& object, const SkinnedMeshRenderer::LimbPose& limb) {
    return glm::scale(glm::translate(object, limb.center) * glm::mat4_cast(limb.rotation),
                      limb.size);
}

void AddMesh(WorldBatch::Lists& lists, const MeshRenderer& mesh, glm::vec4 color,
             float outline = 0) {
    const glm::mat4 object = mesh.transform().localToWorld();
    lists[WorldBatch::Index(mesh.shape)].push_back(
        {Placed(object, mesh.center, mesh.size), color, outline});
}

// Every limb becomes one box instance, so a figure adds nothing to the other shapes' lists.
void AddFigure(WorldBatch::Lists& lists, const SkinnedMeshRenderer& figure, glm::vec4 color,
               float outline = 0) {
    const glm::mat4 object = figure.transform().localToWorld();
    auto& boxes = lists[WorldBatch::Index(PrimitiveShape::Box)];
    for (const auto& limb : figure.limbs()) {
        boxes.push_back({LimbModel(object, limb), color, outline});
    }
}

// A width that is not a positive number draws no outline.
float UsableWidth(float width) {
    // A width of 100 becomes 64, while NaN, infinity, zero and negatives become 0, which
    // GatherOutlines skips.
    return std::isfinite(width) && width > 0 ? std::min(width, kWidestOutline) : 0;
}

bool OnViewModelLayer(const GameObject& object) {
    // Looked up on the first call only, then kept for the whole run.
    static const int layer = Layers::NameToLayer("ViewModel");
    return object.layer() == layer;
}

// Climbs the parents from the object itself, so the holder counts as its own; passing the root
// without a match means false.
bool AtOrBelow(const GameObject& object, const GameObject& holder) {
    for (const GameObject* at = &object; at != nullptr; at = at->parent()) {
        if (at == &holder) {
            return true;
        }
    }
    return false;
}

void ClearAll(std::array<WorldBatch::Lists, WorldBatch::kPasses>& passes) {
    for (auto& lists : passes) {
        for (auto& list : lists) {
            // Clearing keeps each vector's capacity, so refilling a similar scene rarely
            // allocates.
            list.clear();
        }
    }
}

bool AnyIn(const WorldBatch::Lists& lists) {
    return std::any_of(lists.begin(), lists.end(), [](const auto& list) { return !list.empty(); });
}

}  // namespace

bool WorldBatch::Holds(Pass pass) const {
    // Outlines count too, so a pass with no solids can still hold something.
    return AnyIn(solids_[PassIndex(pass)]) || AnyIn(outlines_[PassIndex(pass)]);
}

WorldBatch::Pass WorldBatch::PassOf(const GameObject& object) const {
    // The null test must come first, as the last test dereferences the eye.
    const bool held = eye_ != nullptr && OnViewModelLayer(object) && AtOrBelow(object, *eye_);
    return held ? Pass::ViewModel : Pass::World;
}

void WorldBatch::Gather(const Engine& engine, const GameObject* eye) {
    // Set before anything is added, because SolidsFor and OutlinesFor choose the pass through it.
    eye_ = eye;
    ClearAll(solids_);
    ClearAll(outlines_);
    for (const MeshRenderer* mesh : engine.FindObjectsOfType<MeshRenderer>()) {
        if (mesh->enabled()) {
            AddMesh(SolidsFor(mesh->gameObject()), *mesh, mesh->material.Color);
        }
    }
    for (const SkinnedMeshRenderer* figure : engine.FindObjectsOfType<SkinnedMeshRenderer>()) {
        if (figure->enabled()) {
            AddFigure(SolidsFor(figure->gameObject()), *figure, figure->material.Color);
        }
    }
    GatherOutlines(engine);
}

// A mesh below two enabled effects is added once for each, with that effect's colour and width.
void WorldBatch::GatherOutlines(const Engine& engine) {
    for (const OutlineEffect* effect : engine.FindObjectsOfType<OutlineEffect>()) {
        const float width = UsableWidth(effect->width);
        if (!effect->enabled() || width == 0) {
            continue;
        }
        const GameObject& object = effect->gameObject();
        for (const MeshRenderer* mesh : object.GetComponentsInChildren<MeshRenderer>()) {
            if (mesh->enabled()) {
                // The pass follows the mesh's own object, not the effect's, so one effect can fill
                // both passes.
                AddMesh(OutlinesFor(mesh->gameObject()), *mesh, effect->color, width);
            }
        }
        for (const SkinnedMeshRenderer* figure :
             object.GetComponentsInChildren<SkinnedMeshRenderer>()) {
            if (figure->enabled()) {
                AddFigure(OutlinesFor(figure->gameObject()), *figure, effect->color, width);
            }
        }
    }
}

}  // namespace longshot
