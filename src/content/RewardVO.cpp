/*
 * Maps the two amounts of a reward to their keys, in one table shared by callers.
 */
#include "content/RewardVO.h"

namespace longshot {

const FieldTable& RewardVO::Fields() {
    static constexpr Field fields[] = {MakeField<&RewardVO::Coin>("Coin"),
                                       MakeField<&RewardVO::Energy>("Energy")};
    static const FieldTable table{fields};
    return table;
}

}  // namespace longshot
