/*
 * Computes the screen rect of each active widget by walking the object tree from its roots. The
 * constructor fixes the scale and the screen rect first, because Visit uses both while it appends
 * entries parent before child. Find then searches those entries one by one, while the static
 * functions hold the arithmetic.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace longshot {

UiLayout::UiLayout(const Engine& engine, int width, int height)
    : scale_(ScaleFor(width, height)),
      screen_{{0, 0},
              {static_cast<float>(std::max(width, 0)), static_cast<float>(std::max(height, 0))}} {
    for (GameObject* root : engine.RootObjects()) {
        Visit(*root, nullptr);
    }
}

void UiLayout::Visit(GameObject& object, const UiRect* parentRect) {
    // Returning here skips the whole subtree.
    if (!object.IsLive() || !object.activeInHierarchy()) {
        return;
    }
    // Stays null for an object without a RectTransform, so a child that has one starts a new
    // canvas.
    const UiRect* childParent = nullptr;
    UiRect rect;
    if (const auto* transform = object.GetComponent<RectTransform>()) {
        rect = parentRect != nullptr ? ChildRect(*transform, *parentRect, scale_) : screen_;
        entries_.push_back({&object, rect});
        childParent = &rect;
    }
    for (GameObject* child : object.children()) {
        Visit(*child, childParent);
    }
}

const UiLayout::Entry* UiLayout::Find(const GameObject& object) const {
    for (const Entry& entry : entries_) {
        if (entry.object == &object) {
            return &entry;
        }
    }
    return nullptr;
}

float UiLayout::ScaleFor(int width, int height) {
    const float scale = std::min(static_cast<float>(width) / kReferenceSize.x,
                                 static_cast<float>(height) / kReferenceSize.y);
    // A negative size gives scale 0 instead of mirroring the layout.
    return std::max(scale, 0.0f);
}

// On one axis: parent 0 to 400, both anchors and pivot 0.5, sizeDelta 100, anchoredPosition 10,
// scale 2. The size is 200, the pivot point 220, and the rect runs from 120 to 320.
UiRect UiLayout::ChildRect(const RectTransform& transform, const UiRect& parent, float scale) {
    const glm::vec2 parentSize = parent.size();
    const glm::vec2 anchorMin = parent.min + transform.anchorMin * parentSize;
    const glm::vec2 anchorMax = parent.min + transform.anchorMax * parentSize;
    const glm::vec2 size = anchorMax - anchorMin + transform.sizeDelta * scale;
    const glm::vec2 pivotPoint =
        anchorMin + (anchorMax - anchorMin) * transform.pivot + transform.anchoredPosition * scale;
    const glm::vec2 min = pivotPoint - size * transform.pivot;
    return {min, min + size};
}

UiRect UiLayout::OptionRect(const UiRect& box, int index) {
    const float height = box.size().y;
    // y grows upwards: for a box from 100 to 130, option 0 spans 70 to 100 and option 1 spans 40
    // to 70.
    const float top = box.min.y - height * static_cast<float>(index);
    return {{box.min.x, top - height}, {box.max.x, top}};
}

}  // namespace longshot
