#pragma once
// The windows of the training details popup, named by its screen parameter.

#include <cstdint>

namespace game::screens::facilities_transfers {

enum class TrainingDetailsWindow : std::int32_t { SELECT_PLAYER = 0, SELECT_TRAINING = 1 };

}  // namespace game::screens::facilities_transfers
