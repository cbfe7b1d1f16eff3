#pragma once

#include <string_view>

#include "platform/event/Event.h"
#include "platform/event/EventTable.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Component.h"

namespace longshot {

// The diamond balance. Every write is saved at once and announced, unconditionally: the callers
// check prices and compute the new balance themselves (through SaturatingAdd when adding).
// The saving and announcing is SavedBalance's, shared with the other balance.
class DiamondManager : public Component {
  public:
    static constexpr std::string_view kTypeName = "DiamondManager";
    static constexpr std::string_view kPrefsKey = "UserDiamond";

    using DiamondDelegate = Event<int>;

    // Raised after every write of Diamond with the balance just stored.
    DiamondDelegate DiamondChanged;

    int Diamond() const { return _diamond; }
    void SetDiamond(int diamond);
    void OnDiamondChanged();

    // Reads the saved balance; neither writes it back nor announces it.
    void Awake() override;

    static const FieldTable& Fields();
    static const OperationTable& Operations();
    static const EventTable& Events();

  private:
    int _diamond = 0;
};

}  // namespace longshot
