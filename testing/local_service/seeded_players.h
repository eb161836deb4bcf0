#pragma once
// The ids of the committed seed's players, by the group and number the world
// maker draws them with: the user's squad (SeededPlayer("local-user", 1)),
// a bot's ("bot-team-01"), the market's, the academy's and the scout's.

#include <string>
#include <string_view>

#include "tools/local_service/world_maker/world_maker.h"

namespace test_kit::local_service {

inline std::string SeededPlayer(std::string_view group, int number) {
    namespace maker = tools::local_service::world_maker;
    return maker::PlayerId(maker::DEFAULT_SEED, group, number);
}

}  // namespace test_kit::local_service
