/*
 * Converts a leaderboard key to and from the service's messages, and gives it a log text and a
 * hash. The hash reads the same three fields that equality compares, so equal keys hash alike; a
 * field added to the key belongs in both.
 */
#include "client_data/challenge/leaderboards/leaderboard_key.h"

#include <utility>

#include "platform/errors/errors.h"

namespace client_data::challenge::leaderboards {

LeaderboardKey LeaderboardKey::League(
    const std::shared_ptr<const ::Message::Services::Team::TeamLeagueData>& league) {
    if (!league)
        return LeaderboardKey(std::nullopt, 0, LeaderboardType::LEAGUE);
    return League(league->CurrentId, league->CurrentGroup);
}

std::shared_ptr<TopLeaderboardRequest> LeaderboardKey::ToRequest() const {
    auto request = std::make_shared<TopLeaderboardRequest>();
    request->Identifier = leaderboardId;
    request->Type = type;
    request->Group = group;
    request->TopEntriesCount = TopEntriesCount;
    return request;
}

// The null check comes before the first write, so a refused response leaves the key unchanged.
void LeaderboardKey::FromResponse(const std::shared_ptr<TopLeaderboardResponse>& response) {
    if (!response)
        throw platform::errors::MakeArgumentNullError("response");
    leaderboardId = response->Identifier;
    group = response->Group;
}

// An absent id prints as "null", the same as an id with that text, so the result does not identify
// a key uniquely.
std::string LeaderboardKey::ToString() const {
    return leaderboardId.value_or("null") + "/" + std::to_string(group) + "/" +
           std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace client_data::challenge::leaderboards

std::size_t std::hash<client_data::challenge::leaderboards::LeaderboardKey>::operator()(
    const client_data::challenge::leaderboards::LeaderboardKey& key) const noexcept {
    // An absent id starts from a fixed seed instead of the hash of an empty string, since the two
    // are different keys.
    std::size_t seed =
        key.leaderboardId ? std::hash<std::string>{}(*key.leaderboardId) : 0x9e3779b9u;
    // The shifts make each step depend on the seed so far, so swapping the values of group and
    // type generally changes the result.
    const auto mix = [&seed](std::size_t value) {
        seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
    };
    mix(std::hash<std::int32_t>{}(key.group));
    mix(std::hash<std::int32_t>{}(static_cast<std::int32_t>(key.type)));
    return seed;
}
