#pragma once

#include <string_view>

#include "platform/event/Event.h"
#include "platform/event/EventTable.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Component.h"

namespace longshot {

// The coin balance. Every write is saved at once and announced, unconditionally: the callers
// check prices and compute the new balance themselves (through SaturatingAdd when adding).
// The saving and announcing is SavedBalance's, shared with the other balance.
class CoinManager : public Component {
  public:
    static constexpr std::string_view kTypeName = "CoinManager";
    static constexpr std::string_view kPrefsKey = "UserCoin";

    using CoinDelegate = Event<int>;

    // Raised after every write of Coin with the balance just stored.
    CoinDelegate CoinChanged;

    int Coin() const { return _coin; }
    void SetCoin(int coin);
    void OnCoinChanged();

    // Reads the saved balance; neither writes it back nor announces it.
    void Awake() override;

    static const FieldTable& Fields();
    static const OperationTable& Operations();
    static const EventTable& Events();

  private:
    int _coin = 0;
};

}  // namespace longshot
