#pragma once
// The world maker: the records of the local service's seed (world/seed.h),
// drawn with the project's seeded random generator from the committed name
// lists and the sample configuration documents, with the shared rules for
// line-ups, salaries and skills. Each record is made through its message
// class: written as the class's keys (a key the class does not know is an
// error), read by the class and validated.
//
// The world: the user ("local-user") with a game account, a club, a team in a
// 4-4-2 with tactics and a squad of eleven starters, a bench and reserves;
// academy recruits; a group league of the user and seven bot teams (each with
// a club and a full squad) on a double round robin, the user's fixtures as
// planned matches the player starts, the bots' as placeholder matches; a
// market of bot-owned players, some with bids; friends with a friend request
// and a friend match request; a social group with its chat; inbox messages.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/local_service/samples.h"
#include "tools/local_service/world/message_class.h"

namespace tools::local_service::world_maker {

// The seed number the committed seed was made with.
inline constexpr std::int32_t DEFAULT_SEED = 245;

// A record that its class refuses, or a name list that does not read.
class MakerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The committed name lists.
std::filesystem::path DefaultNamesFile();
// The committed seed folder.
std::filesystem::path DefaultSeedFolder();

// The id of a seeded player in the form the match protocol names players by,
// 24 lower-case hexadecimal digits: the seed's base time in seconds, five
// bytes of a hash of `seed`, the group and `number` (from 1) within it.
// `group` is the user's placeholder, a bot team ("bot-team-NN"), "market",
// "academy" or "scouted"; MakerError for another. The ids keep the order of
// the numbers within a group.
std::string PlayerId(std::int32_t seed, std::string_view group, int number);

// Every record of the world drawn from `seed`; the same seed gives the same records.
std::vector<world::RecordPtr> MakeWorld(const SampleSet& samples, const std::filesystem::path& namesFile,
                                        std::int32_t seed);

}  // namespace tools::local_service::world_maker
