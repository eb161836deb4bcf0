/*
 * Checks the map of playable tutorial loops against a table written out by hand, and checks how
 * step identifiers are told apart. The first test walks the map and the table side by side, so an
 * added, removed or moved loop or step has to be changed here too. The second takes steps that
 * share a name in different loops, and resolves dotted paths back to identifiers. Both read the
 * static catalogue, so they need no engine or manager.
 */
#include "game/screens/guided_content/tutorial/tutorial_loop_classes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "network/core/enums/enum_extensions.h"

namespace game::screens::guided_content::tutorial {
namespace {

using framework::core::identifiers::TutorialStateIdentifiers;
using framework::core::identifiers::UniqueIdentifier;
using T = TutorialLoopType;
using Names = std::vector<std::string>;

// Reduces the identifiers to their bare names so that a failure prints readable lists. The names
// do not say which loop a step belongs to; the second test covers that.
Names NamesOf(const SubStateList& steps) {
    Names names;
    for (const auto& step : steps) names.push_back(step.GetIdentifierName());
    return names;
}

// The rows stand in the map's own order, and each lists the optional steps before the required
// ones.
TEST(TutorialLoopClasses, EveryPlayableLoopHasItsStepsInOrderOptionalOnesFirst) {
    struct Row {
        T type;
        Names optional;
        Names required;
    };
    const std::vector<Row> table = {
        {T::EXPLAIN_HOME, {}, {"HOME_GENERIC"}},
        {T::EXPLAIN_TEAM_PREPARATION, {"GO_TO_PREPARATION"}, {"PREPARATION_GENERIC", "GO_TO_TRAINING"}},
        {T::PERFORM_TEAM_TRAINING, {"GO_TO_CLUB", "GO_TO_TRAINING", "TEAM_TRAINING"}, {"PERFORM_TRAINING"}},
        {T::START_QUALIFICATION_MATCH, {"EXIT_TRAINING", "GO_TO_UPCOMING_MATCH"}, {"START_MATCH"}},
        {T::EXPLAIN_TEAM_LINEUP, {"GO_TO_TEAM"}, {"TEAM_GENERIC", "OPEN_BENCH", "LOOK_AT_STAR_PLAYER"}},
        {T::ANALYZE_PLAYER,
         {"GO_TO_TEAM", "GO_TO_SQUAD", "GO_TO_PLAYER"},
         {"PLAYER_GENERAL", "START_ANALYSIS", "FINISH_ANALYSIS", "CLAIM_TO_UNLOCK"}},
        {T::CLAIM_SPECIAL_ABILITY, {"GO_TO_TEAM", "GO_TO_SQUAD", "GO_TO_PLAYER"}, {"CLAIM_TO_UNVEIL", "SHOW_CLAIMED"}},
        {T::EXPLAIN_TEAM_LINEUP_CONTINUED,
         {"GO_TO_TEAM", "OPEN_BENCH"},
         {"SWAP_STAR_PLAYER", "SEE_VALUE_CHANGE", "LINEUP_GENERIC"}},
        {T::EXPLAIN_BOOST_ENERGY, {"GO_TO_TEAM"}, {"BOOST_ENERGY", "RETURN_TO_HOME"}},
        {T::SELECT_MATCH_CARD, {"GO_TO_UPCOMING_MATCH"}, {"GO_TO_CARD_SELECTION", "SELECT_CARD", "WAIT_FOR_MATCH_START"}},
        {T::EXPLAIN_PROMOTION, {}, {"CLAIM_PROMOTION", "LEAGUE_WIDGET", "LEAGUE", "NEXT_OPPONENT"}},
        {T::CLAIM_PACK, {"GO_TO_SHOP"}, {"CLAIM_PACK", "RECEIVED_PACK"}},
        {T::OPEN_PACK, {"GO_TO_INVENTORY"}, {"OPEN_PACK"}},
        {T::EXPLAIN_INVENTORY, {"GO_TO_INVENTORY"}, {"INVENTORY_GENERIC"}},
        {T::EXPLAIN_MISSIONS, {"GO_TO_MISSIONS"}, {"MISSION_WINDOW", "FIRST_MISSION", "CLAIM_ACADEMY"}},
        {T::SIGN_ACADEMY_PLAYER, {"GO_TO_CLUB", "GO_TO_ACADEMY"}, {"ACADEMY_SLOT"}},
        {T::QUEUE_CHALLENGE_MATCH, {"GO_TO_CHALLENGE"}, {"START_QUEUE"}},
        {T::UPGRADE_ARENA,
         {"GO_TO_CLUB", "GO_TO_ARENA"},
         {"START_UPGRADE", "CONFIRM_START_UPGRADE", "FINISH_UPGRADE", "CONFIRM_FINISH_UPGRADE", "UPGRADE_REWARD",
          "ARENA_CHANGES"}},
        {T::EXPLAIN_TRANSFER_FACILITY,
         {"GO_TO_CLUB", "GO_TO_TRANSFER"},
         {"TRANSFER_GENERIC", "AVAILABLE_AUCTIONS", "FILTER", "SCOUT"}},
        {T::EXPLAIN_FIRST_MATCH,
         {},
         {"MATCH_SETUP", "MATCH_IDLE_1", "CARD_DRAG_CARD", "CARD_PLAYED_CARD", "CARD_STATS_CHANGES", "MATCH_IDLE_2",
          "SUBSTITUTION", "MATCH_FINISH"}},
        {T::EXPLAIN_MATCH_SUMMARY, {}, {"ORDER_CHECK", "ENERGY_DRAIN"}},
        {T::EXPLAIN_MATCH_SECOND_SUMMARY, {}, {"ORDER_CHECK", "ATTENDANCE"}},
        {T::EXPLAIN_MATCH_DEVELOPMENT, {}, {"PLAYER_DEVELOPMENT"}},
    };
    const auto& all = TutorialLoopClasses::All();
    // Stops the test on a different size, because the loop below indexes `all` by the table's
    // positions.
    ASSERT_EQ(all.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Row& row = table[i];
        // Names the loop in a failure, since the row's index alone would not say which one it was.
        SCOPED_TRACE(network::core::enums::EnumExtensions::MemberName(row.type));
        EXPECT_EQ(all[i].type, row.type) << "the map's order";
        const CatalogueClass* found = TutorialLoopClasses::Find(row.type);
        ASSERT_NE(found, nullptr);
        // Compares addresses: Find() has to return the very class that All() lists, not an equal
        // one.
        EXPECT_EQ(found, all[i].identifierClass);
        EXPECT_EQ(NamesOf(TutorialLoopClasses::OptionalSubStates(*found)), row.optional);
        EXPECT_EQ(NamesOf(TutorialLoopClasses::RequiredSubStates(*found)), row.required);
    }
    // These enum members exist but have no row in the map. Find() must answer null for them and
    // not throw, so that a caller can pass over a loop that the client cannot play.
    for (const T unplayable : {T::EXPLAIN_SECOND_MATCH, T::START_MISSED_TUTORIALS, T::EXPLAIN_THIRD_MATCH,
                               T::EXPLAIN_MATCH_THIRD_SUMMARY, T::EXPLAIN_TEAM_LINEUP_FINALE}) {
        EXPECT_EQ(TutorialLoopClasses::Find(unplayable), nullptr) << static_cast<int>(unplayable);
    }
}

TEST(TutorialLoopClasses, EqualNamesInDifferentLoopsAreDifferentIdentifiersAndPathsResolve) {
    using S = TutorialStateIdentifiers;
    // Five loops each declare an optional GO_TO_TEAM. If they compared equal, a step finished in
    // one loop could be taken for the step of another.
    const SubStateList goToTeam = {S::ExplainTeamLineup::Optional::GO_TO_TEAM(), S::AnalyzePlayer::Optional::GO_TO_TEAM(),
                                   S::ClaimSpecialAbility::Optional::GO_TO_TEAM(),
                                   S::ExplainTeamLineupContinued::Optional::GO_TO_TEAM(),
                                   S::ExplainBoostEnergy::Optional::GO_TO_TEAM()};
    for (std::size_t i = 0; i < goToTeam.size(); ++i) {
        EXPECT_EQ(goToTeam[i].GetIdentifierName(), "GO_TO_TEAM");
        // Starting at i + 1 compares each pair once, 4 + 3 + 2 + 1 = 10 comparisons for the five
        // identifiers, and never an identifier with itself.
        for (std::size_t j = i + 1; j < goToTeam.size(); ++j) EXPECT_NE(goToTeam[i], goToTeam[j]) << i << " " << j;
    }
    // The same name is a required step in one loop and an optional one in the other, so the
    // nesting level must not make them equal either.
    EXPECT_NE(S::ExplainTeamLineup::OPEN_BENCH(), S::ExplainTeamLineupContinued::Optional::OPEN_BENCH());
    EXPECT_EQ(S::ExplainTeamLineupContinued::Optional::OPEN_BENCH().GetIdentifierName(), "OPEN_BENCH");
    EXPECT_EQ(S::DEFAULT().GetIdentifierName(), "DEFAULT");

    struct Case {
        const char* path;
        UniqueIdentifier<> expected;
    };
    // The three paths cover a step directly in a loop's class, one in its nested Optional class,
    // and one in the root class itself. A path starts with the root class and joins the names by
    // dots.
    for (const Case& c : {
             Case{"TutorialStateIdentifiers.ExplainHome.HOME_GENERIC", S::ExplainHome::HOME_GENERIC()},
             Case{"TutorialStateIdentifiers.ExplainTeamLineupContinued.Optional.OPEN_BENCH",
                  S::ExplainTeamLineupContinued::Optional::OPEN_BENCH()},
             Case{"TutorialStateIdentifiers.DEFAULT", S::DEFAULT()},
         }) {
        SCOPED_TRACE(c.path);
        // Compares the identifier itself first, because the name on the next line would also match
        // a step of the same name in another loop.
        EXPECT_EQ(UniqueIdentifier<>::FromSceneData(c.path), c.expected);
        EXPECT_EQ(UniqueIdentifier<>::FromSceneData(c.path).GetIdentifierName(), c.expected.GetIdentifierName());
    }
    // OPEN_BENCH is a step of other loops but not of ExplainHome. The path has to resolve to null
    // and must not fall back to a step of that name elsewhere.
    EXPECT_TRUE(UniqueIdentifier<>::FromSceneData("TutorialStateIdentifiers.ExplainHome.OPEN_BENCH") == nullptr);
}

}  // namespace
}  // namespace game::screens::guided_content::tutorial
