#pragma once

#include <string>
#include <string_view>

#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class GameObject;

// On the root of the store popup: videos for coins or diamonds (the amounts are the buttons'
// arguments in the popup) and the way to the exchange.
class StorePopupController : public Component {
  public:
    static constexpr std::string_view kTypeName = "StorePopupController";

    // The panel of free offers.
    Ref<GameObject> winFree;
    std::string Exchange = "Popups/ExchangePopup";

    // Once before the first frame: the free offers are what the popup opens on.
    void Start() override;

    void WatchAdForCash(int val);
    void WatchAdForDiamond(int val);
    // The exchange replaces the store.
    void GoExchange();
    void DisposePopup();

    static const FieldTable& Fields();
    static const OperationTable& Operations();
};

}  // namespace longshot
