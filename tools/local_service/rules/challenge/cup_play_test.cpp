// A cup round's settling: each unreported match takes the winner it is
// given, winners move on in order (match k's into slot k % 2 of match k / 2
// of the next round), a reported match keeps its winner, and the final's
// settling ends the cup.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "network/messages/challenge_match_maker/cup_records.h"
#include "tools/local_service/rules/challenge/cup_play.h"

namespace tools::local_service::rules {
namespace {

using ::Message::Services::ChallengeMatchMaker::CupMatch;
using ::Message::Services::ChallengeMatchMaker::CupRound;
using ::Message::Services::ChallengeMatchMaker::CupTrackerData;
using Id = std::optional<std::string>;

// A cup of eight, "t0" to "t7" paired in order in round 0; every match of
// round 0 has its id.
CupTrackerData CupOfEight() {
    CupTrackerData cup;
    cup.Rounds = std::make_shared<std::vector<std::shared_ptr<CupRound>>>();
    for (int r = 0; r < 3; ++r) {
        auto round = std::make_shared<CupRound>();
        round->RoundIndex = r;
        round->Matches = std::make_shared<std::vector<std::shared_ptr<CupMatch>>>();
        for (int m = 0; m < (4 >> r); ++m) {
            auto match = std::make_shared<CupMatch>();
            if (r == 0) {
                match->TeamFirst = "t" + std::to_string(2 * m);
                match->TeamSecond = "t" + std::to_string(2 * m + 1);
                match->HomeId = match->TeamFirst;
                match->MatchId = "m" + std::to_string(m);
            }
            round->Matches->push_back(match);
        }
        cup.Rounds->push_back(round);
    }
    return cup;
}

std::vector<Id> Slots(const CupRound& round) {
    std::vector<Id> slots;
    for (const auto& match : *round.Matches) {
        slots.push_back(match->TeamFirst);
        slots.push_back(match->TeamSecond);
    }
    return slots;
}

TEST(SettleCupRound, WinnersMoveOnInOrder) {
    const struct {
        const char* what;
        bool firstWins;                  // the winner each unreported match is given
        Id reportedBefore;               // match 1's winner reported already
        std::vector<Id> nextRound;       // round 1's slots afterwards
    } cases[] = {
        {"the first teams win", true, std::nullopt, {"t0", "t2", "t4", "t6"}},
        {"the second teams win", false, std::nullopt, {"t1", "t3", "t5", "t7"}},
        {"a reported match keeps its winner", true, Id("t3"), {"t0", "t3", "t4", "t6"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        CupTrackerData cup = CupOfEight();
        if (row.reportedBefore) cup.ReportMatch(Id("m1"), row.reportedBefore, 0);
        std::vector<std::string> asked;
        const bool final = SettleCupRound(cup, 0, [&](const CupMatch& match) {
            asked.push_back(*match.MatchId);
            return *(row.firstWins ? match.TeamFirst : match.TeamSecond);
        });
        EXPECT_FALSE(final);
        EXPECT_EQ(asked.size(), row.reportedBefore ? 3u : 4u);
        EXPECT_EQ(Slots(*(*cup.Rounds)[1]), row.nextRound);
        EXPECT_TRUE((*cup.Rounds)[0]->Reported());
        EXPECT_FALSE(cup.HasFinalWinner());
    }
}

TEST(SettleCupRound, TheFinalsSettlingEndsTheCup) {
    CupTrackerData cup = CupOfEight();
    const auto firstWins = [](const CupMatch& match) { return *match.TeamFirst; };
    ASSERT_FALSE(SettleCupRound(cup, 0, firstWins));
    // Later rounds get their ids when they start.
    for (std::size_t m = 0; m < 2; ++m) (*(*cup.Rounds)[1]->Matches)[m]->MatchId = "s" + std::to_string(m);
    ASSERT_FALSE(SettleCupRound(cup, 1, firstWins));
    EXPECT_EQ(Slots(*(*cup.Rounds)[2]), (std::vector<Id>{"t0", "t4"}));
    (*(*cup.Rounds)[2]->Matches)[0]->MatchId = "f";
    EXPECT_TRUE(SettleCupRound(cup, 2, [](const CupMatch& match) { return *match.TeamSecond; }));
    EXPECT_TRUE(cup.HasFinalWinner());
    EXPECT_EQ((*(*cup.Rounds)[2]->Matches)[0]->WinnerId, "t4");
    EXPECT_FALSE(cup.IsEntryActive(Id("t4")));
    // A round outside the cup settles nothing.
    EXPECT_FALSE(SettleCupRound(cup, 3, firstWins));
}

}  // namespace
}  // namespace tools::local_service::rules
