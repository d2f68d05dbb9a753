// HatGroupTransferResult.hpp -- the answer of the pair check between two neighbouring stacks,
// seen from the checking side.
#pragma once

#include <cstdint>

namespace game {

enum class HatGroupTransferResult : std::int32_t {
    Negative = 0,       // nothing moves between the two
    Take = 1,           // this side takes the other's top run
    GiveForCount = 2,   // this side's top run should go over, by the counts of the shared level
    GiveForPurity = 3,  // this side's top run should go over, because the other is pure
};

}  // namespace game
