#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace longshot {

// The 32 object layers by name. Named: 0 "Default", 8 "PossibleTarget", 9 "Shootable";
// 13 stays free for the first-person kit's characters. A mask has bit n for layer n.
class Layers {
  public:
    static constexpr int kCount = 32;
    static constexpr std::uint32_t kAll = 0xFFFFFFFFu;

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed layer or one out of range.
    static std::string_view LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace longshot
