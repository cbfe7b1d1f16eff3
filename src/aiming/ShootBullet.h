#pragma once

#include <string_view>

#include "platform/scene/Component.h"

namespace longshot {

class FieldTable;

// The level mode's bullet camera. For now only what the mission controller and the weapon
// kit's bridge share with it: the live instance and whether the kill just counted was the
// last one. The flight itself comes with the level mode.
class ShootBullet : public Component {
  public:
    static constexpr std::string_view kTypeName = "ShootBullet";

    static inline ShootBullet* ins = nullptr;
    static inline bool lastEnemy = false;

    // When created: the shared instance; no kill is the last one yet.
    void Awake() override;
    void OnDestroy() override;

    static const FieldTable& Fields();

  private:
    bool LastEnemy() const { return lastEnemy; }
    void SetLastEnemy(bool last) { lastEnemy = last; }
};

}  // namespace longshot
