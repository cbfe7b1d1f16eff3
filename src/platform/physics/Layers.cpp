#include "platform/physics/Layers.h"

#include <array>

namespace longshot {
namespace {

// Unnamed layers stay empty; 13 is kept free for the first-person kit's characters.
constexpr std::array<std::string_view, Layers::kCount> kNames = [] {
    std::array<std::string_view, Layers::kCount> names{};
    names[0] = "Default";
    names[1] = "Ground";
    names[2] = "Obstacle";
    names[3] = "Player";
    names[4] = "UI";
    names[8] = "PossibleTarget";
    names[9] = "Shootable";
    names[10] = "ViewModel";  // the weapon in hand: drawn over the world, never cut by it
    return names;
}();

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) {
        return -1;
    }
    for (int layer = 0; layer < kCount; ++layer) {
        if (kNames[static_cast<std::size_t>(layer)] == name) {
            return layer;
        }
    }
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) {
        return {};
    }
    return kNames[static_cast<std::size_t>(layer)];
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        if (const int layer = NameToLayer(name); layer >= 0) {
            mask |= std::uint32_t{1} << layer;
        }
    }
    return mask;
}

}  // namespace longshot
