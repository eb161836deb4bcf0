/*
 * Describes the tutorial's loops and their steps as a catalogue that keeps the order in which the
 * steps are played. The helper Loop turns one loop's required and optional steps into a class, and
 * two macros shorten the references to the accessors declared in the header. Class() joins these
 * loops under a root whose only direct property is DEFAULT. The order of the entries carries
 * meaning, so it must follow the header both between loops and within each one.
 */
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"

#include <string>
#include <utility>
#include <vector>

namespace game::framework::core::identifiers {

namespace {

using Property = CatalogueClass::Property;

// A loop's class: its required steps, and its optional ones when it has any.
CatalogueClass Loop(std::string name, std::vector<Property> required, std::vector<Property> optional = {}) {
    // Stays empty for a loop without optional steps, such as ExplainHome or ExplainPromotion, so
    // that such a loop gets no "Optional" class at all rather than an empty one.
    std::vector<CatalogueClass> nested;
    // The literal has to match the name of the header's nested struct, since it becomes a part of
    // the step's path, as in "TutorialStateIdentifiers.UpgradeArena.Optional.GO_TO_CLUB".
    if (!optional.empty()) nested.emplace_back("Optional", std::move(optional));
    // The parameters were taken by value, so moving them on here leaves the caller's objects alone
    // and saves copying the lists again.
    return CatalogueClass(std::move(name), std::move(required), std::move(nested));
}

}  // namespace

// A required step of Loop, and an optional one.
#define KLD_STEP(Loop, Name) KLD_CATALOGUE_PROPERTY(TutorialStateIdentifiers::Loop, Name)
// Adds the Optional scope to the loop's name: KLD_OPTIONAL_STEP(UpgradeArena, GO_TO_CLUB) passes
// TutorialStateIdentifiers::UpgradeArena::Optional and GO_TO_CLUB on. The scope matters because a
// name may be required in one loop and optional in another: GO_TO_TRAINING is required in
// ExplainTeamPreparation but optional in PerformTeamTraining. A step that changes groups in the
// header must change its macro here as well.
#define KLD_OPTIONAL_STEP(Loop, Name) KLD_CATALOGUE_PROPERTY(TutorialStateIdentifiers::Loop::Optional, Name)

// In each call to Loop the first braces hold the required steps and the second, where present, the
// optional ones. Although the optional steps are passed last, they are the ones that come first in
// play. For ClaimStartPack this gives CLAIM_PACK and RECEIVED_PACK as properties of the loop, and
// GO_TO_SHOP as a property of its nested Optional class.
const CatalogueClass& TutorialStateIdentifiers::Class() {
    // Built at the first call and kept for the rest of the run. Each loop's name is written twice,
    // once as the text used in paths and once as the struct given to the macros; the compiler does
    // not compare the two, so a renamed loop needs both changed.
    static const CatalogueClass catalogue(
        std::string(CatalogueRegistry::TUTORIAL_STATE_IDENTIFIERS),
        {KLD_CATALOGUE_PROPERTY(TutorialStateIdentifiers, DEFAULT)},
        {
            Loop("ExplainHome", {KLD_STEP(ExplainHome, HOME_GENERIC)}),
            Loop("ExplainTeamPreparation",
                 {KLD_STEP(ExplainTeamPreparation, PREPARATION_GENERIC), KLD_STEP(ExplainTeamPreparation, GO_TO_TRAINING)},
                 {KLD_OPTIONAL_STEP(ExplainTeamPreparation, GO_TO_PREPARATION)}),
            Loop("PerformTeamTraining", {KLD_STEP(PerformTeamTraining, PERFORM_TRAINING)},
                 {KLD_OPTIONAL_STEP(PerformTeamTraining, GO_TO_CLUB), KLD_OPTIONAL_STEP(PerformTeamTraining, GO_TO_TRAINING),
                  KLD_OPTIONAL_STEP(PerformTeamTraining, TEAM_TRAINING)}),
            Loop("StartQualificationMatch", {KLD_STEP(StartQualificationMatch, START_MATCH)},
                 {KLD_OPTIONAL_STEP(StartQualificationMatch, EXIT_TRAINING),
                  KLD_OPTIONAL_STEP(StartQualificationMatch, GO_TO_UPCOMING_MATCH)}),
            Loop("ExplainTeamLineup",
                 {KLD_STEP(ExplainTeamLineup, TEAM_GENERIC), KLD_STEP(ExplainTeamLineup, OPEN_BENCH),
                  KLD_STEP(ExplainTeamLineup, LOOK_AT_STAR_PLAYER)},
                 {KLD_OPTIONAL_STEP(ExplainTeamLineup, GO_TO_TEAM)}),
            Loop("AnalyzePlayer",
                 {KLD_STEP(AnalyzePlayer, PLAYER_GENERAL), KLD_STEP(AnalyzePlayer, START_ANALYSIS),
                  KLD_STEP(AnalyzePlayer, FINISH_ANALYSIS), KLD_STEP(AnalyzePlayer, CLAIM_TO_UNLOCK)},
                 {KLD_OPTIONAL_STEP(AnalyzePlayer, GO_TO_TEAM), KLD_OPTIONAL_STEP(AnalyzePlayer, GO_TO_SQUAD),
                  KLD_OPTIONAL_STEP(AnalyzePlayer, GO_TO_PLAYER)}),
            Loop("ClaimSpecialAbility",
                 {KLD_STEP(ClaimSpecialAbility, CLAIM_TO_UNVEIL), KLD_STEP(ClaimSpecialAbility, SHOW_CLAIMED)},
                 {KLD_OPTIONAL_STEP(ClaimSpecialAbility, GO_TO_TEAM), KLD_OPTIONAL_STEP(ClaimSpecialAbility, GO_TO_SQUAD),
                  KLD_OPTIONAL_STEP(ClaimSpecialAbility, GO_TO_PLAYER)}),
            Loop("ExplainTeamLineupContinued",
                 {KLD_STEP(ExplainTeamLineupContinued, SWAP_STAR_PLAYER),
                  KLD_STEP(ExplainTeamLineupContinued, SEE_VALUE_CHANGE),
                  KLD_STEP(ExplainTeamLineupContinued, LINEUP_GENERIC)},
                 {KLD_OPTIONAL_STEP(ExplainTeamLineupContinued, GO_TO_TEAM),
                  KLD_OPTIONAL_STEP(ExplainTeamLineupContinued, OPEN_BENCH)}),
            Loop("ExplainBoostEnergy",
                 {KLD_STEP(ExplainBoostEnergy, BOOST_ENERGY), KLD_STEP(ExplainBoostEnergy, RETURN_TO_HOME)},
                 {KLD_OPTIONAL_STEP(ExplainBoostEnergy, GO_TO_TEAM)}),
            Loop("SelectMatchCard",
                 {KLD_STEP(SelectMatchCard, GO_TO_CARD_SELECTION), KLD_STEP(SelectMatchCard, SELECT_CARD),
                  KLD_STEP(SelectMatchCard, WAIT_FOR_MATCH_START)},
                 {KLD_OPTIONAL_STEP(SelectMatchCard, GO_TO_UPCOMING_MATCH)}),
            Loop("ExplainPromotion",
                 {KLD_STEP(ExplainPromotion, CLAIM_PROMOTION), KLD_STEP(ExplainPromotion, LEAGUE_WIDGET),
                  KLD_STEP(ExplainPromotion, LEAGUE), KLD_STEP(ExplainPromotion, NEXT_OPPONENT)}),
            Loop("ClaimStartPack", {KLD_STEP(ClaimStartPack, CLAIM_PACK), KLD_STEP(ClaimStartPack, RECEIVED_PACK)},
                 {KLD_OPTIONAL_STEP(ClaimStartPack, GO_TO_SHOP)}),
            Loop("OpenStartPack", {KLD_STEP(OpenStartPack, OPEN_PACK)},
                 {KLD_OPTIONAL_STEP(OpenStartPack, GO_TO_INVENTORY)}),
            Loop("ExplainInventory", {KLD_STEP(ExplainInventory, INVENTORY_GENERIC)},
                 {KLD_OPTIONAL_STEP(ExplainInventory, GO_TO_INVENTORY)}),
            Loop("ExplainMissions",
                 {KLD_STEP(ExplainMissions, MISSION_WINDOW), KLD_STEP(ExplainMissions, FIRST_MISSION),
                  KLD_STEP(ExplainMissions, CLAIM_ACADEMY)},
                 {KLD_OPTIONAL_STEP(ExplainMissions, GO_TO_MISSIONS)}),
            Loop("SignAcademyPlayer", {KLD_STEP(SignAcademyPlayer, ACADEMY_SLOT)},
                 {KLD_OPTIONAL_STEP(SignAcademyPlayer, GO_TO_CLUB), KLD_OPTIONAL_STEP(SignAcademyPlayer, GO_TO_ACADEMY)}),
            Loop("QueueChallengeMatch", {KLD_STEP(QueueChallengeMatch, START_QUEUE)},
                 {KLD_OPTIONAL_STEP(QueueChallengeMatch, GO_TO_CHALLENGE)}),
            Loop("UpgradeArena",
                 {KLD_STEP(UpgradeArena, START_UPGRADE), KLD_STEP(UpgradeArena, CONFIRM_START_UPGRADE),
                  KLD_STEP(UpgradeArena, FINISH_UPGRADE), KLD_STEP(UpgradeArena, CONFIRM_FINISH_UPGRADE),
                  KLD_STEP(UpgradeArena, UPGRADE_REWARD), KLD_STEP(UpgradeArena, ARENA_CHANGES)},
                 {KLD_OPTIONAL_STEP(UpgradeArena, GO_TO_CLUB), KLD_OPTIONAL_STEP(UpgradeArena, GO_TO_ARENA)}),
            Loop("ExplainTransfer",
                 {KLD_STEP(ExplainTransfer, TRANSFER_GENERIC), KLD_STEP(ExplainTransfer, AVAILABLE_AUCTIONS),
                  KLD_STEP(ExplainTransfer, FILTER), KLD_STEP(ExplainTransfer, SCOUT)},
                 {KLD_OPTIONAL_STEP(ExplainTransfer, GO_TO_CLUB), KLD_OPTIONAL_STEP(ExplainTransfer, GO_TO_TRANSFER)}),
            Loop("ExplainFirstMatch",
                 {KLD_STEP(ExplainFirstMatch, MATCH_SETUP), KLD_STEP(ExplainFirstMatch, MATCH_IDLE_1),
                  KLD_STEP(ExplainFirstMatch, CARD_DRAG_CARD), KLD_STEP(ExplainFirstMatch, CARD_PLAYED_CARD),
                  KLD_STEP(ExplainFirstMatch, CARD_STATS_CHANGES), KLD_STEP(ExplainFirstMatch, MATCH_IDLE_2),
                  KLD_STEP(ExplainFirstMatch, SUBSTITUTION), KLD_STEP(ExplainFirstMatch, MATCH_FINISH)}),
            Loop("ExplainMatchSummary",
                 {KLD_STEP(ExplainMatchSummary, ORDER_CHECK), KLD_STEP(ExplainMatchSummary, ENERGY_DRAIN)}),
            Loop("ExplainMatchSecondSummary",
                 {KLD_STEP(ExplainMatchSecondSummary, ORDER_CHECK), KLD_STEP(ExplainMatchSecondSummary, ATTENDANCE)}),
            Loop("ExplainMatchDevelopment", {KLD_STEP(ExplainMatchDevelopment, PLAYER_DEVELOPMENT)}),
        });
    // Later calls skip the construction and return this same object.
    return catalogue;
}

#undef KLD_STEP
#undef KLD_OPTIONAL_STEP

}  // namespace game::framework::core::identifiers
