#include "platform/window/WorldBatch.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/render/OutlineEffect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace longshot {

namespace {

glm::mat4 Placed(const glm::mat4& object, glm::vec3 center, glm::vec3 size) {
    return glm::scale(glm::translate(object, center), size);
}

glm::mat4 LimbModel(const glm::mat4& object, const SkinnedMeshRenderer::LimbPose& limb) {
    return glm::scale(glm::translate(object, limb.center) * glm::mat4_cast(limb.rotation),
                      limb.size);
}

void AddMesh(WorldBatch::Lists& lists, const MeshRenderer& mesh, glm::vec4 color) {
    const glm::mat4 object = mesh.transform().localToWorld();
    lists[WorldBatch::Index(mesh.shape)].push_back({Placed(object, mesh.center, mesh.size), color});
}

void AddFigure(WorldBatch::Lists& lists, const SkinnedMeshRenderer& figure, glm::vec4 color) {
    const glm::mat4 object = figure.transform().localToWorld();
    auto& boxes = lists[WorldBatch::Index(PrimitiveShape::Box)];
    for (const auto& limb : figure.limbs())
        boxes.push_back({LimbModel(object, limb), color});
}

}  // namespace

void WorldBatch::Gather(const Engine& engine) {
    for (auto& list : solids_)
        list.clear();
    for (auto& list : outlines_)
        list.clear();
    for (const MeshRenderer* mesh : engine.FindObjectsOfType<MeshRenderer>()) {
        if (mesh->enabled())
            AddMesh(solids_, *mesh, mesh->material.Color);
    }
    for (const SkinnedMeshRenderer* figure : engine.FindObjectsOfType<SkinnedMeshRenderer>()) {
        if (figure->enabled())
            AddFigure(solids_, *figure, figure->material.Color);
    }
    GatherOutlines(engine);
}

void WorldBatch::GatherOutlines(const Engine& engine) {
    for (const OutlineEffect* effect : engine.FindObjectsOfType<OutlineEffect>()) {
        if (!effect->enabled())
            continue;
        const GameObject& object = effect->gameObject();
        for (const MeshRenderer* mesh : object.GetComponentsInChildren<MeshRenderer>()) {
            if (mesh->enabled())
                AddMesh(outlines_, *mesh, effect->color);
        }
        for (const SkinnedMeshRenderer* figure :
             object.GetComponentsInChildren<SkinnedMeshRenderer>()) {
            if (figure->enabled())
                AddFigure(outlines_, *figure, effect->color);
        }
    }
}

}  // namespace longshot
