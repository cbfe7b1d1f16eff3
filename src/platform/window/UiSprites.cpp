/*
 * Turns a sprite name into shapes added to the caller's draw list, keeping no state between calls.
 * Draw picks the shape by exact name and reports whether it knew it. A scope is a black mask with
 * the reticle laid over it, so both sprites share one ring and crosshair. Sizes derive from the
 * rectangle or radius, so the sprites scale with it.
 */
#include "platform/window/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace longshot {
namespace {

// Mask and ring share this count, so their corners fall at the same angles, 3.75 degrees apart.
constexpr int kRoundSegments = 96;

ImVec2 Centre(ImVec2 min, ImVec2 max) {
    return {(min.x + max.x) / 2, (min.y + max.y) / 2};
}

// Lines at least two pixels thick so they always cover whole rows, thicker on large scopes.
float LineThickness(float radius) {
    // Radius 240 gives 2 pixels, 480 gives 4.
    return std::max(2.0f, std::round(radius / 120));
}

// Fills the box around both ends, grown by half the thickness on every side. The ends may come in
// either order, but must share an x or a y: a slanted pair would fill its whole bounding box.
void Bar(ImDrawList& list, ImVec2 from, ImVec2 to, float thickness, ImU32 colour) {
    const float half = thickness / 2;
    list.AddRectFilled({std::min(from.x, to.x) - half, std::min(from.y, to.y) - half},
                       {std::max(from.x, to.x) + half, std::max(from.y, to.y) + half}, colour);
}

}  // namespace

bool UiSprites::Draw(ImDrawList& list, std::string_view name, ImVec2 min, ImVec2 max,
                     ImU32 colour) {
    if (name == "Scope") {
        Scope(list, min, max, colour);
    } else if (name == "Reticle") {
        Reticle(list, Centre(min, max), (max.y - min.y) / 2, colour);
    } else if (name == "BulletIcon") {
        BulletIcon(list, min, max, colour);
    } else if (name == "Circle") {
        // The shorter side limits the disc: 80 by 50 gives radius 25.
        list.AddCircleFilled(Centre(min, max), std::min(max.x - min.x, max.y - min.y) / 2, colour,
                             kRoundSegments);
    } else {
        return false;
    }
    return true;
}

void UiSprites::Scope(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 colour) {
    const ImVec2 centre = Centre(min, max);
    const float radius = (max.y - min.y) / 2;
    // Black out to beyond the rectangle's corners; the clip keeps it inside the rectangle.
    const float corner = std::hypot(max.x - min.x, max.y - min.y) / 2 + 2;
    // Keeps only the alpha bits, so the surround is black yet fades with the tint.
    const ImU32 black = colour & IM_COL32_A_MASK;
    list.PushClipRect(min, max, true);
    Mask(list, centre, radius, std::max(corner, radius + 2), black);
    list.PopClipRect();
    // Comes after the mask so that the ring covers the mask's inner edge.
    Reticle(list, centre, radius, colour);
}

// A thin ring just inside the radius (meeting a scope's black) and a crosshair broken at the
// centre, with short ticks across each arm for ranging.
void UiSprites::Reticle(ImDrawList& list, ImVec2 centre, float radius, ImU32 colour) {
    if (radius <= 0) {
        return;
    }
    const float thickness = LineThickness(radius);
    // The stroke is centred on its radius, so it is pulled in by half its thickness to end at the
    // circle's edge.
    list.AddCircle(centre, radius - thickness / 2, colour, kRoundSegments, thickness);
    // At radius 400 the arms start 24 pixels out, and ticks at 80, 160 and 240 reach 10 pixels to
    // each side.
    const float gap = radius * 0.06f;
    const float tick = radius * 0.025f;
    for (const ImVec2 arm : {ImVec2(1, 0), ImVec2(-1, 0), ImVec2(0, 1), ImVec2(0, -1)}) {
        const ImVec2 near(centre.x + arm.x * gap, centre.y + arm.y * gap);
        const ImVec2 far(centre.x + arm.x * radius, centre.y + arm.y * radius);
        Bar(list, near, far, thickness, colour);
        for (const float along : {0.2f, 0.4f, 0.6f}) {
            const ImVec2 at(centre.x + arm.x * radius * along, centre.y + arm.y * radius * along);
            // Swapping x and y turns an axis-aligned arm by a right angle; the sign is irrelevant
            // because Bar sorts its ends.
            const ImVec2 across(arm.y * tick, arm.x * tick);
            Bar(list, {at.x - across.x, at.y - across.y}, {at.x + across.x, at.y + across.y},
                thickness, colour);
        }
    }
}

void UiSprites::BulletIcon(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 colour) {
    const float height = max.y - min.y;
    const float width = std::min(max.x - min.x, height * 0.3f);
    if (width <= 0 || height <= 0) {
        return;
    }
    const float left = Centre(min, max).x - width / 2;
    // For a height of 100 the tip takes 35, the gap 4 and the body the last 61.
    const float tipBottom = min.y + height * 0.35f;
    const float gap = std::max(1.0f, height * 0.04f);
    list.AddRectFilled({left, min.y}, {left + width, tipBottom}, colour, width / 2,
                       ImDrawFlags_RoundCornersTop);
    list.AddRectFilled({left, tipBottom + gap}, {left + width, max.y}, colour);
}

// The ring between two radii, as quads without anti-aliasing so neighbours leave no seams.
void UiSprites::Mask(ImDrawList& list, ImVec2 centre, float inner, float outer, ImU32 colour) {
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    // Must match what the loop writes: six indices and four vertices per segment.
    list.PrimReserve(kRoundSegments * 6, kRoundSegments * 4);
    for (int i = 0; i < kRoundSegments; ++i) {
        // Read before the vertices are written, since each PrimWriteVtx advances the counter.
        const auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
        for (const int step : {i, i + 1}) {
            const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(step) /
                                static_cast<float>(kRoundSegments);
            const ImVec2 along(std::cos(angle), std::sin(angle));
            list.PrimWriteVtx({centre.x + along.x * inner, centre.y + along.y * inner}, uv, colour);
            list.PrimWriteVtx({centre.x + along.x * outer, centre.y + along.y * outer}, uv, colour);
        }
        // Corners: inner i, outer i, inner i+1, outer i+1.
        for (const int corner : {0, 1, 3, 0, 3, 2}) {
            list.PrimWriteIdx(static_cast<ImDrawIdx>(base + corner));
        }
    }
}

}  // namespace longshot
