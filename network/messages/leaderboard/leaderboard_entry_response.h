#pragma once
// A leaderboard row over its generated base, with its place in a list and the
// rows the client makes of league users. The factories that read the league
// or leaderboard configuration live in network/message_rules/leaderboard.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/reflection/type_info.h"
#include "network/messages/leaderboard/leaderboard.h"
#include "network/messages/team/team_response.h"

namespace Message::Services::Leaderboard {

// One row of a leaderboard.
class LeaderboardEntryResponse : public LeaderboardEntryResponseBase {
public:
    using Entries = ::common::reflection::Array<std::shared_ptr<LeaderboardEntryResponse>>;
    using Teams = ::common::reflection::Array<std::shared_ptr<::Message::Services::Team::TeamResponse>>;

    LeaderboardEntryResponse() = default;

    // The row's 1-based place, and the place at the last SnapshotPlacement.
    // Both are plain members outside the class description: they are never
    // written or read, and copies made through the description (ShallowCopy,
    // patch operations) do not carry them.
    std::int32_t Placement() const noexcept { return placement_; }
    // Placement - the snapshot: positive when the row has moved down since.
    std::int32_t PlacementChange() const noexcept;
    void SnapshotPlacement() noexcept { placement_snapshot_ = placement_; }
    // Library use: sets Placement for the leaderboard rules and factories.
    void AssignPlacement(std::int32_t placement) noexcept { placement_ = placement; }

    // The row of league user `id`, named after the first team of that id
    // (none when teams is absent or no team matches). When teams is present
    // and the name is absent or empty, an error line lists the teams; the row
    // is made all the same.
    static std::shared_ptr<LeaderboardEntryResponse> LeagueGroupEntry(const std::optional<std::string>& id,
                                                                      const Teams& teams);
    // Numbers the rows 1, 2, ... in order; an absent list (or leaderboard) is
    // left alone. An absent row raises ArgumentNullError after the rows
    // before it are numbered.
    static void SetPlacements(const std::shared_ptr<const TopLeaderboardResponse>& leaderboard);
    static void SetPlacements(const Entries& entries);

    static const ::common::reflection::ClassDesc& Desc();
    const ::common::reflection::ClassDesc& GetClassDesc() const override { return Desc(); }

private:
    std::int32_t placement_ = 0;
    std::int32_t placement_snapshot_ = 0;
};

}  // namespace Message::Services::Leaderboard
