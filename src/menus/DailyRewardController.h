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
class TimedRewardWindow;
class TopBarController;

// The game's side of the daily-reward window: pays a claimed reward into coins or diamonds,
// says what was paid, and offers a video for a fixed extra of the same currency.
class DailyRewardController : public Component {
  public:
    static constexpr std::string_view kTypeName = "DailyRewardController";
    static constexpr std::string_view kCoinsUnit = "Coins";
    static constexpr int kVideoCoins = 100;
    static constexpr int kVideoDiamonds = 5;

    // The window on the same object when left empty.
    Ref<TimedRewardWindow> Window;
    // The top bar that opened the window, set by it; its managers take the payout. Without
    // one the managers on "MainScripts" do.
    Ref<TopBarController> topBar;

    // What the last claim paid, kept across windows until a double-reward offer uses it.
    static inline bool coinsPaid = false;
    static inline bool diamondsPaid = false;

    // When created: follows the window's claims; without a window it says so and stays idle.
    void Awake() override;

    // Offers the video for the currency last paid; the video is asked for in every case.
    void DoubleReward();
    void DisposePopup();

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    void OnClaimed(int amount, const std::string& unit);
    void Say(const std::string& message);
    CoinManager* Coins();
    DiamondManager* Diamonds();

    Subscription claimed_;
};

}  // namespace longshot
