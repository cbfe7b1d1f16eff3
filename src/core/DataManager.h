#pragma once

#include <string_view>

#include "core/Singleton.h"
#include "platform/reflect/Operation.h"
#include "platform/scene/Ref.h"

namespace longshot {

class Text;

// A coin counter of its own with a label; not the coin balance. Layouts may bind a control to
// AddCoins.
class DataManager : public Singleton<DataManager> {
  public:
    static constexpr std::string_view kTypeName = "DataManager";

    Ref<Text> txtCoins;
    int coinsAmount = 0;

    void AddCoins(int amount);

    static const FieldTable& Fields();
    static const OperationTable& Operations();
};

}  // namespace longshot
