// A cup matchup before the cup starts (seat numbers, anonymous seats) and
// while it runs or is decided (rewards, looks and goals).

#include "game/views/challenge/challenge_bracket_item.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/views/challenge/challenge_views_fixture.h"

namespace game::views::challenge {
namespace {

using client_data::challenge::records::ChallengeBracketTeam;
using engine::Color;
using Matchup = ChallengeBracketItem::Matchup;

// The same value that SetGoals takes as "no result", so passing it must give "-".
constexpr std::int32_t kNoGoals = std::numeric_limits<std::int32_t>::min();

// Builds a bracket item with two complete seats under the popup fixture's root. Each seat keeps
// pointers to its widgets, so a test fills the item and then reads the labels and images directly.
class ChallengeBracketItemTest : public shell::popups::PopupViewTest {
public:
    // Plain pointers to widgets that live in the scene, so copying a Seat, as the loops over {top,
    // bottom} do, still reads the same widgets.
    struct Seat {
        match::ChallengeTeamContainer* container;
        engine::TextLabel* name;
        engine::TextLabel* emblemText;
        engine::TextLabel* reward;
        engine::TextLabel* goals;
        engine::Image* result;
        engine::Image* background;
        team::TeamEmblem* emblem;
    };

    // Makes the child object with its widgets first, then hands each widget to the container,
    // whose handles are what the item reads.
    Seat MakeSeat(const std::string& name) {
        SceneObject& object = root.CreateChild(name);
        Seat seat{object.AddComponent<match::ChallengeTeamContainer>(),
                  &Text(object, "Name"),
                  &Text(object, "EmblemText"),
                  &Text(object, "Reward"),
                  &Text(object, "Goals"),
                  &Image(object, "Result"),
                  &Image(object, "Background"),
                  object.CreateChild("Emblem").AddComponent<team::TeamEmblem>()};
        seat.container->nameText = *seat.name;
        seat.container->emblemText = *seat.emblemText;
        seat.container->rewardText = *seat.reward;
        seat.container->goalsText = *seat.goals;
        seat.container->resultImage = *seat.result;
        seat.container->backgroundImage = *seat.background;
        seat.container->emblem = *seat.emblem;
        return seat;
    }

    // Members are built in the order they are declared, after the base class with its root. The
    // item and both seats therefore exist when the constructor connects them.
    ChallengeBracketItem& item = *root.AddComponent<ChallengeBracketItem>();
    Seat top = MakeSeat("Top");
    Seat bottom = MakeSeat("Bottom");

    ChallengeBracketItemTest() {
        item.topTeam = *top.container;
        item.bottomTeam = *bottom.container;
        // The colours all differ, so a mix-up between winner, loser and neutral shows up. The
        // alphas are left at their defaults, which is where the 1, 0.2 and 0.3 in the tests come
        // from.
        item.victoryColor = Color::FromBytes(0, 200, 0);
        item.lossColor = Color::FromBytes(200, 0, 0);
        item.neutralColor = Color::FromBytes(100, 100, 100);
        item.textVictoryColor = Color::FromBytes(255, 220, 0);
    }

    // The name follows from the id, so Team("a") is called "a FC".
    static ChallengeBracketTeam Team(const std::string& id) { return {id, {}, id + " FC"}; }
    static Matchup::TeamData Teams() { return {Team("a"), Team("b")}; }
};

TEST_F(ChallengeBracketItemTest, WaitingSeatsShowTheirNumbersAndOtherTeamsStayAnonymous) {
    // The number is the matchup's index, from which the emblem texts follow: 3 gives "7" and "8",
    // and the free bottom seat of matchup 2 gives "6".
    const struct {
        Matchup matchup;
        std::int32_t number;
        bool topIsMe;
        const char *topName, *topEmblemText, *bottomName, *bottomEmblemText;
        bool topEmblem, bottomEmblem;
    } cases[] = {
        {Matchup(false, false, {}, {}), 0, false, "Empty seat", "1", "Empty seat", "2", false, false},
        {Matchup(false, false, {}, {}), 3, false, "Empty seat", "7", "Empty seat", "8", false, false},
        {Matchup(true, true, Team("me"), Team("b")), 1, true, "me FC", "", "Seat taken", "", true, true},
        {Matchup(true, false, Team("a"), {}), 2, false, "Seat taken", "", "Empty seat", "6", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // SetEmblem passes the emblem text on only for a free seat. Without this reset, the "7" of
        // the second case could still be there when the third case expects an empty text.
        top.emblemText->SetText("");
        bottom.emblemText->SetText("");
        // The bottom team is never the player's own in these cases, so an occupied bottom seat has
        // to read "Seat taken" although the record has its name.
        item.SetNotStarted(c.matchup, c.number, c.topIsMe, false);
        EXPECT_EQ(top.name->Text(), c.topName);
        EXPECT_EQ(bottom.name->Text(), c.bottomName);
        EXPECT_EQ(top.emblemText->Text(), c.topEmblemText);
        EXPECT_EQ(bottom.emblemText->Text(), c.bottomEmblemText);
        EXPECT_EQ(top.emblem->Object().IsActiveSelf(), c.topEmblem);
        EXPECT_EQ(bottom.emblem->Object().IsActiveSelf(), c.bottomEmblem);
        // These parts look the same for a free and for an occupied seat, so one set of checks
        // covers all the cases.
        for (const Seat& seat : {top, bottom}) {
            EXPECT_FALSE(seat.reward->Object().IsActiveSelf());
            EXPECT_EQ(seat.goals->Text(), "-");
            EXPECT_EQ(seat.background->GetColor(), (Color{1, 1, 1, 0.3F}));
            EXPECT_EQ(seat.result->GetColor(), item.neutralColor);
        }
    }
}

TEST_F(ChallengeBracketItemTest, ADecidedMatchupMarksWinnerAndLoserWithTheirRewards) {
    // The bottom team won 3-1; the loser earns nothing.
    item.SetStarted(Matchup("a", "b", 1, 3, "b", Teams()), ChallengeRewardType::COINS, 500, 0);
    EXPECT_EQ(bottom.reward->Text(), "<sprite name=\"Coin\"> 500");
    EXPECT_TRUE(bottom.reward->Object().IsActiveSelf());
    EXPECT_EQ(bottom.reward->GetColor(), item.textVictoryColor);
    // The loser's amount is 0, which hides the label instead of showing a 0.
    EXPECT_FALSE(top.reward->Object().IsActiveSelf()) << "a zero amount";
    EXPECT_EQ(bottom.background->GetColor(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(top.background->GetColor(), (Color{1, 1, 1, 0.2F}));
    EXPECT_EQ(bottom.result->GetColor(), item.victoryColor);
    EXPECT_EQ(top.result->GetColor(), item.lossColor);
    EXPECT_EQ(bottom.name->GetColor(), item.textVictoryColor);
    // The loser's name stays white; only the winner's takes the victory colour.
    EXPECT_EQ(top.name->GetColor(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(top.goals->Text(), "1");
    EXPECT_EQ(bottom.goals->Text(), "3");
    EXPECT_EQ(top.name->Text(), "a FC");

    // The top team won, cards for both.
    item.SetStarted(Matchup("a", "b", kNoGoals, 0, "a", Teams()), ChallengeRewardType::CARDS, 3, 1);
    // The winner is now the top team, so the larger amount has to move to the other seat on the
    // same item.
    EXPECT_EQ(top.reward->Text(), "<sprite name=\"Card fan\"> 3");
    EXPECT_EQ(bottom.reward->Text(), "<sprite name=\"Card fan\"> 1");
    // This label had the victory colour from the matchup before, so the white must have been
    // written again for the loser.
    EXPECT_EQ(bottom.reward->GetColor(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(top.goals->Text(), "-") << "no result";
    // A score of 0 is a result and shows as "0", unlike the missing one above it.
    EXPECT_EQ(bottom.goals->Text(), "0");
    EXPECT_TRUE(top.emblem->Object().IsActiveSelf());
    EXPECT_TRUE(bottom.emblem->Object().IsActiveSelf());
}

TEST_F(ChallengeBracketItemTest, AnUndecidedMatchupShowsAQuestionMarkForASeatWithoutATeam) {
    // Starts from a decided matchup with both rewards above zero. The undecided one that follows
    // then has goals, rewards and colours to take back, and leftovers would fail the checks below.
    item.SetStarted(Matchup("a", "b", 1, 3, "b", Teams()), ChallengeRewardType::COINS, 500, 100);
    item.SetStarted(Matchup(true, false, Team("a"), {}), ChallengeRewardType::COINS, 500, 100);
    EXPECT_EQ(top.name->Text(), "a FC");
    EXPECT_TRUE(top.emblem->Object().IsActiveSelf());
    // The bottom seat held "b FC" a moment ago, so the empty name shows that the old team was
    // cleared.
    EXPECT_EQ(bottom.name->Text(), "");
    EXPECT_EQ(bottom.emblemText->Text(), "?");
    EXPECT_FALSE(bottom.emblem->Object().IsActiveSelf());
    for (const Seat& seat : {top, bottom}) {
        EXPECT_FALSE(seat.reward->Object().IsActiveSelf());
        EXPECT_EQ(seat.goals->Text(), "-");
        EXPECT_EQ(seat.result->GetColor(), item.neutralColor);
        // The bottom name had the victory colour as the earlier winner; the neutral look has to
        // make it white again.
        EXPECT_EQ(seat.name->GetColor(), (Color{1, 1, 1, 1}));
    }
}

}  // namespace
}  // namespace game::views::challenge
