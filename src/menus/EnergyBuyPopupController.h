#pragma once

#include <string>
#include <string_view>

#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class DiamondManager;
class EnergyManager;

// On the root of the energy popup: a full refill for diamonds, or one point for a video.
class EnergyBuyPopupController : public Component {
  public:
    static constexpr std::string_view kTypeName = "EnergyBuyPopupController";
    static constexpr int kRefillPrice = 15;  // diamonds
    static constexpr int kVideoEnergy = 1;

    // Found on the object tagged "MainScripts" when created, if left empty.
    Ref<EnergyManager> EnergyMngr;
    Ref<DiamondManager> DiamondMngr;
    std::string StorePopup = "Popups/StorePopup";

    // When created: finds the managers left empty.
    void Awake() override;

    // Too few diamonds lead to the store instead; a full bar leaves everything as it is.
    void BuyEnergyClicked();
    // The popup stays open while the video plays.
    void WatchVideoClicked();
    void DisposePopup();

    static const FieldTable& Fields();
    static const OperationTable& Operations();
};

}  // namespace longshot
