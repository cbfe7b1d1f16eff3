#pragma once

#include <utility>

#include <glm/vec3.hpp>

#include "platform/scene/Ref.h"

namespace longshot {

class Citizen;

// One figure struck by a shot: who, from which side, how far and how high.
struct HitData {
    bool IsBack = false;      // struck from behind
    bool IsHeadShot = false;  // struck above the head-shot line
    Ref<Citizen> Cit;
    float Distance = 0;        // from the weapon to the precise hit
    glm::vec3 Point{0, 0, 0};  // the precise hit, where the bullet camera flies to

    HitData() = default;
    HitData(Ref<Citizen> cit, bool isBack, float distance, bool isHeadShot, glm::vec3 point)
        : IsBack(isBack),
          IsHeadShot(isHeadShot),
          Cit(std::move(cit)),
          Distance(distance),
          Point(point) {}
};

}  // namespace longshot
