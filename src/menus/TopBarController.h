#pragma once

#include <string>
#include <string_view>

#include "platform/event/Event.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class CoinManager;
class DiamondManager;
class EnergyManager;
class GameObject;
class Slider;
class Text;

// The menu screens' top bar: the coin and diamond balances as numbers, the energy as a bar,
// kept in step with every change wherever it comes from; its buttons open the energy popup,
// the store and the daily-reward window.
class TopBarController : public Component {
  public:
    static constexpr std::string_view kTypeName = "TopBarController";

    Ref<Text> DiamondText;
    Ref<Text> CoinText;
    // Its value is the energy count; its range is set to 0..MaxEnergy at start.
    Ref<Slider> Energy;
    std::string EnergyPopup = "Popups/EnergyBuyPopup";
    std::string StorePopup = "Popups/StorePopup";
    std::string dailyRewardPopup = "Popups/DailyRewardPopup";
    // Found on the object tagged "MainScripts" at start when left empty.
    Ref<CoinManager> CoinMngr;
    Ref<EnergyManager> EnergyMngr;
    Ref<DiamondManager> DiamondMngr;
    Ref<GameObject> mainScripts;

    // Once before the first frame: finds the managers, shows the three balances and follows
    // them. A missing manager leaves its widget as it is, with a log line.
    void Start() override;
    // Stops following the balances.
    void OnDestroy() override;

    // Only while energy is below its maximum.
    void OpenEnergyBuyPopup();
    void OpenStorePopup();
    // The window learns which top bar opened it: it pays through this bar's managers.
    void OpenDailyReward();

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    void FindManagers();
    void ShowCoin(int coin);
    void ShowDiamond(int diamond);
    void ShowEnergy(int energy);

    Subscription coinChanged_;
    Subscription diamondChanged_;
    Subscription energyChanged_;
};

}  // namespace longshot
