#pragma once

#include <string_view>

#include "platform/event/Event.h"
#include "platform/reflect/FieldTable.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace longshot {

class CoinManager;
class DiamondManager;
class InputField;
class Text;

// On the root of the exchange popup: diamonds for coins at a fixed rate. The input takes
// digits only; anything else in it reads as 0.
class ExchangePopup : public Component {
  public:
    static constexpr std::string_view kTypeName = "ExchangePopup";
    static constexpr int kCoinsPerDiamond = 20;

    // The coins the exchange will pay.
    Ref<Text> CoinText;
    // The diamonds offered.
    Ref<InputField> DiamondIF;
    // Found on the object tagged "MainScripts" when created, if left empty.
    Ref<DiamondManager> DiamondMngr;
    Ref<CoinManager> CoinMngr;

    // When created: finds the managers and follows every change of the input.
    void Awake() override;
    // Once before the first frame: shows what the input offers as it opens.
    void Start() override;

    // Caps the offer at the diamond balance and shows the coins it pays.
    void DiamondChanged();
    // Pays the coins shown for the diamonds offered, then closes.
    void Exchange();
    void DisposePopup();

    static const FieldTable& Fields();
    static const OperationTable& Operations();

  private:
    int Offered() const;

    Subscription inputChanged_;
};

}  // namespace longshot
