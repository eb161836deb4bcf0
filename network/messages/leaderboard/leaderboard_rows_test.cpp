// Leaderboard rows' placements: numbering a list, the snapshot and the
// change since, what copies through the description keep; the row of a
// league user named after its team, with the error line of a missing name.

#include "network/messages/leaderboard/leaderboard_entry_response.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/extensions/copy_extensions.h"
#include "platform/errors/errors.h"
#include "testing/logging/log_capture.h"

namespace Message::Services::Leaderboard {
namespace {

using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using Text = std::optional<std::string>;
using ::Message::Services::Team::TeamResponse;

// Every row is a separate object that starts at place 0, so a 0 found later means that the row was
// not numbered.
LeaderboardEntryResponse::Entries Rows(int n) {
    auto rows = std::make_shared<std::vector<std::shared_ptr<LeaderboardEntryResponse>>>();
    for (int i = 0; i < n; ++i) rows->push_back(std::make_shared<LeaderboardEntryResponse>());
    return rows;
}
// Absent rows show as -1, a value that SetPlacements does not assign, so they cannot be mistaken
// for numbered or untouched ones.
std::vector<int> Placements(const LeaderboardEntryResponse::Entries& rows) {
    std::vector<int> out;
    for (const auto& row : *rows) out.push_back(row ? row->Placement() : -1);
    return out;
}

TEST(LeaderboardPlacementTest, SetPlacementsNumbersInListOrder) {
    const auto rows = Rows(3);
    // A place from before must not influence the numbering: the 9 is overwritten with 1.
    rows->at(0)->AssignPlacement(9);
    LeaderboardEntryResponse::SetPlacements(rows);
    EXPECT_EQ(Placements(rows), (std::vector<int>{1, 2, 3}));

    auto board = std::make_shared<TopLeaderboardResponse>();
    board->TopEntries = Rows(2);
    LeaderboardEntryResponse::SetPlacements(std::shared_ptr<const TopLeaderboardResponse>(board));
    EXPECT_EQ(Placements(board->TopEntries), (std::vector<int>{1, 2}));

    const auto empty = Rows(0);
    LeaderboardEntryResponse::SetPlacements(empty);
    EXPECT_TRUE(empty->empty());
    // The empty pointers are typed because a plain nullptr would convert to both overloads and
    // make the call ambiguous.
    LeaderboardEntryResponse::SetPlacements(LeaderboardEntryResponse::Entries());
    LeaderboardEntryResponse::SetPlacements(std::shared_ptr<const TopLeaderboardResponse>());
    // Here the leaderboard is present but its list is not, so the call passes the first null check
    // and stops at the second.
    board->TopEntries = nullptr;
    LeaderboardEntryResponse::SetPlacements(std::shared_ptr<const TopLeaderboardResponse>(board));

    const auto holed = Rows(3);
    // The gap is in the middle: row 0 gets place 1, index 1 throws, and row 2 is never reached and
    // keeps 0.
    holed->at(1) = nullptr;
    EXPECT_THROW(LeaderboardEntryResponse::SetPlacements(holed), platform::errors::ArgumentNullError);
    EXPECT_EQ(Placements(holed), (std::vector<int>{1, -1, 0})) << "the rows before the absent one are numbered";
}

TEST(LeaderboardPlacementTest, TheChangeSinceASnapshot) {
    LeaderboardEntryResponse row;
    EXPECT_EQ(row.Placement(), 0);
    EXPECT_EQ(row.PlacementChange(), 0);
    row.AssignPlacement(5);
    // Fixes the reference at 5. Later AssignPlacement calls leave it there, so place 3 gives 3 - 5
    // = -2 and place 8 gives 8 - 5 = 3, not the 5 between the last two places.
    row.SnapshotPlacement();
    row.AssignPlacement(3);
    EXPECT_EQ(row.PlacementChange(), -2);
    row.AssignPlacement(8);
    EXPECT_EQ(row.PlacementChange(), 3) << "moved down";

    // Outside the description: a described copy starts at 0.
    auto placed = std::make_shared<LeaderboardEntryResponse>();
    // A described member is set next to the place, so the test can tell a copy that works from one
    // that carried nothing.
    placed->Points = 12;
    placed->AssignPlacement(4);
    const auto copy = common::extensions::ShallowCopy(placed);
    EXPECT_EQ(copy->Points, 12);
    EXPECT_EQ(copy->Placement(), 0);
}

std::shared_ptr<TeamResponse> Team(Text id, Text name) {
    auto team = std::make_shared<TeamResponse>();
    team->Identifier = id;
    team->TeamName = name;
    return team;
}

TEST(LeaderboardPlacementTest, LeagueGroupEntries) {
    using Teams = LeaderboardEntryResponse::Teams;
    // list is taken by value, so decltype(list) is the plain vector type that Teams points to.
    auto teams = [](std::vector<std::shared_ptr<TeamResponse>> list) { return std::make_shared<decltype(list)>(list); };
    // Covers each branch of the lookup: two teams share "a" so that the first must win, one is
    // null, one has no id and one has an empty name.
    const Teams mixed = teams({Team("a", "Alpha"), nullptr, Team(std::nullopt, "X"), Team("b", ""), Team("a", "Later")});
    // Lists every team in order, including the null one and those after the match, and it is the
    // same whichever id was asked for.
    const std::string listed = "a, [null team], [null id], b, a (5 long)";
    struct Case {
        const char* name;
        Text id;
        Teams teams;
        Text teamName;
        std::vector<std::string> errors;
    };
    // With teams absent the name is missing too, yet no error is expected, because the method
    // returns before its check. For "b" a team is found but its name is empty, so the line ends
    // with that team's id instead of [null].
    const std::vector<Case> cases = {
        {"teams absent: nothing looked up", "a", nullptr, std::nullopt, {}},
        {"the first team of the id", "a", mixed, "Alpha", {}},
        {"an empty name", "b", mixed, "",
         {"LeagueGroupEntry teamName is: ! Teams is " + listed + ", Team is b"}},
        {"no team of the id", "c", mixed, std::nullopt,
         {"LeagueGroupEntry teamName is: [null]! Teams is " + listed + ", Team is [null]"}},
        {"an absent id finds the team without one", std::nullopt, mixed, "X", {}},
        {"an empty list", "a", teams({}), std::nullopt,
         {"LeagueGroupEntry teamName is: [null]! Teams is  (0 long), Team is [null]"}},
    };
    for (const Case& c : cases) {
        // The capture is shared between cases, so without clearing it the error lines of one case
        // would be counted in the next.
        LogCapture::Instance().Clear();
        const auto row = LeaderboardEntryResponse::LeagueGroupEntry(c.id, c.teams);
        ASSERT_TRUE(row) << c.name;
        EXPECT_EQ(row->Identifier, c.id) << c.name;
        EXPECT_EQ(row->TeamName, c.teamName) << c.name;
        EXPECT_EQ(row->Points, 0) << c.name;
        EXPECT_EQ(row->Placement(), 0) << c.name;
        // Compares the whole list of errors, so the cases with none also show that nothing was
        // logged at that level.
        EXPECT_EQ(LogCapture::Instance().At(LogLevel::ERROR), c.errors) << c.name;
    }
}

}  // namespace
}  // namespace Message::Services::Leaderboard
