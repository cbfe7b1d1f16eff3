#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/UiRect.h"

namespace longshot {

class Engine;
class GameObject;
class RectTransform;

// Where every widget sits on a screen of a given size, shared by the input router and the
// renderer so that what is drawn is what is hit.
//
// A RectTransform whose parent has none is a canvas filling the screen. Below it, a child's
// anchors are fractions of the parent's rect; its pivot sits anchoredPosition away from the
// anchors' pivot point and the rect is sizeDelta larger than the anchored span. Layouts are
// authored for a 1280x720 screen: offsets and sizes scale by min(width/1280, height/720), so
// a layout keeps its proportions and stays whole on any window.
class UiLayout {
  public:
    static constexpr glm::vec2 kReferenceSize{1280, 720};

    // One widget object and its rect.
    struct Entry {
        GameObject* object;
        UiRect rect;
    };

    // Every live object active in the hierarchy that has a RectTransform, in draw order: roots
    // by creation, each object before its children, later siblings above earlier ones.
    UiLayout(const Engine& engine, int width, int height);

    const std::vector<Entry>& entries() const { return entries_; }
    float scale() const { return scale_; }
    UiRect screen() const { return screen_; }
    // The entry of that object; null when it is not laid out.
    const Entry* Find(const GameObject& object) const;

    static float ScaleFor(int width, int height);
    static UiRect ChildRect(const RectTransform& transform, const UiRect& parent, float scale);
    // The rect of a dropdown's option `index` in its open list: stacked below the box, each as
    // tall as the box.
    static UiRect OptionRect(const UiRect& box, int index);

  private:
    void Visit(GameObject& object, const UiRect* parentRect);

    float scale_;
    UiRect screen_;
    std::vector<Entry> entries_;
};

}  // namespace longshot
