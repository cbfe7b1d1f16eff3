#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/reflect/FieldTable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class GameObject;

// The loading screen: both banners up, one of two background pictures (the other one than on
// the last visit), and the mission scene loading behind it.
class Loading : public Component {
  public:
    static constexpr std::string_view kTypeName = "Loading";
    static constexpr std::string_view kMissionScene = "MainScene1";

    // The background pictures; at least two.
    std::vector<Ref<GameObject>> imgs;
    // Index of the picture shown on the last visit; lasts for the run, not saved. 0 at start,
    // so the first visit shows picture 1.
    static inline std::int32_t temp = 0;

    // When created: shows both banners, hides every picture and shows the next one.
    void Awake() override;
    // Before the first frame: logs the visit and loads the mission scene in the background.
    void Start() override;

    static const FieldTable& Fields();

  private:
    void ShowNextPicture();
};

}  // namespace longshot
