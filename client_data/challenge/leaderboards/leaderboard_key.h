#pragma once
// LeaderboardKey: what identifies one leaderboard on the leaderboard service
// (id, group, kind), and the key of its cached top list. An empty id is a
// valid key; only an absent one is not. Equal when all three fields are.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "network/core/enums/leaderboard.h"
#include "network/messages/leaderboard/leaderboard.h"
#include "network/messages/team/team.h"

namespace client_data::challenge::leaderboards {

using LeaderboardType = ::Enum::Services::Leaderboard::LeaderboardType;
using TopLeaderboardRequest = ::Message::Services::Leaderboard::TopLeaderboardRequest;
using TopLeaderboardResponse = ::Message::Services::Leaderboard::TopLeaderboardResponse;

// Every top-list request asks for the first this many entries.
inline constexpr std::int32_t TopEntriesCount = 50;

struct LeaderboardKey {
    std::optional<std::string> leaderboardId;
    std::int32_t group = 0;
    LeaderboardType type = LeaderboardType::LEAGUE;

    LeaderboardKey() = default;
    LeaderboardKey(const std::optional<std::string>& leaderboardId, std::int32_t group,
                   LeaderboardType type)
        : leaderboardId(leaderboardId), group(group), type(type) {}

    // The team's current league and group; an absent league gives an invalid key.
    static LeaderboardKey League(
        const std::shared_ptr<const ::Message::Services::Team::TeamLeagueData>& league);
    static LeaderboardKey League(const std::optional<std::string>& leaderboardId,
                                 std::int32_t group) {
        return LeaderboardKey(leaderboardId, group, LeaderboardType::LEAGUE);
    }
    static LeaderboardKey Challenge(const std::optional<std::string>& leaderboardId) {
        return LeaderboardKey(leaderboardId, 0, LeaderboardType::CHALLENGE);
    }

    bool Valid() const { return leaderboardId.has_value(); }
    // A new request for the first TopEntriesCount entries.
    std::shared_ptr<TopLeaderboardRequest> ToRequest() const;
    // Id and group from the response; `type` is left as it was. An absent
    // response raises ArgumentNullError.
    void FromResponse(const std::shared_ptr<TopLeaderboardResponse>& response);
    // "<id>/<group>/<type>" for log lines.
    std::string ToString() const;

    friend bool operator==(const LeaderboardKey&, const LeaderboardKey&) = default;
};

}  // namespace client_data::challenge::leaderboards

template <>
struct std::hash<client_data::challenge::leaderboards::LeaderboardKey> {
    std::size_t operator()(
        const client_data::challenge::leaderboards::LeaderboardKey& key) const noexcept;
};
