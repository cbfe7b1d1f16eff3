#pragma once

#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class FieldTable;

// The magazine's reload animation: plays the tweens with id "1" on `mag` when it starts.
class ReloadHandler : public Component {
  public:
    static constexpr std::string_view kTypeName = "ReloadHandler";
    static constexpr std::string_view kTweenId = "1";

    // The live instance, set when it is created; empty once it is gone.
    static inline Ref<ReloadHandler> ins;

    Ref<GameObject> mag;

    // When created: becomes `ins`.
    void Awake() override;
    // Once before the first frame: plays the magazine's tweens "1" (logged when there are
    // none to play).
    void Start() override;

    static const FieldTable& Fields();
};

}  // namespace longshot
