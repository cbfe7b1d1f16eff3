#pragma once

#include <string_view>

#include <imgui.h>

namespace longshot {

// The sprites an Image can name, drawn from shapes on an ImGui draw list (no image files), in
// ImGui's pixels (y down) between `min` and `max`:
// - "Scope": black everywhere but a centred circle as tall as the rectangle, which shows the
//   world through a thin ring and a crosshair (gap at the centre, stadia ticks) in the colour;
// - "Reticle": only that ring and crosshair;
// - "BulletIcon": an upright cartridge, a rounded tip above its body;
// - "Circle": a filled disc as large as fits.
class UiSprites {
  public:
    // False, drawing nothing, for a name that is none of these.
    static bool Draw(ImDrawList& list, std::string_view name, ImVec2 min, ImVec2 max, ImU32 colour);

  private:
    static void Scope(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 colour);
    static void Reticle(ImDrawList& list, ImVec2 centre, float radius, ImU32 colour);
    static void BulletIcon(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 colour);
    static void Mask(ImDrawList& list, ImVec2 centre, float inner, float outer, ImU32 colour);
};

}  // namespace longshot
