/*
 * Links the tutorial loop types to their classes in the identifier catalogue and reads the steps
 * of a loop from such a class. A fixed table gives a class name for each playable type; All()
 * resolves the names once, on its first call, and Find() searches that result. The class found is
 * then handed to OptionalSubStates() and RequiredSubStates(), which copy the step identifiers out
 * in order. The entries only point at catalogue classes and do not own them.
 */
#include "game/screens/guided_content/tutorial/tutorial_loop_classes.h"

#include <string>
#include <string_view>

#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "platform/errors/errors.h"

namespace game::screens::guided_content::tutorial {

namespace {

using framework::core::identifiers::TutorialStateIdentifiers;

struct LoopName {
    TutorialLoopType type;
    std::string_view className;
};

// The order here is the order of All(), which the tests compare row by row. The names must match
// the catalogue's classes and do not always follow the enum: CLAIM_PACK maps to "ClaimStartPack"
// and EXPLAIN_TRANSFER_FACILITY to "ExplainTransfer".
constexpr LoopName LOOPS[] = {
    {TutorialLoopType::EXPLAIN_HOME, "ExplainHome"},
    {TutorialLoopType::EXPLAIN_TEAM_PREPARATION, "ExplainTeamPreparation"},
    {TutorialLoopType::PERFORM_TEAM_TRAINING, "PerformTeamTraining"},
    {TutorialLoopType::START_QUALIFICATION_MATCH, "StartQualificationMatch"},
    {TutorialLoopType::EXPLAIN_TEAM_LINEUP, "ExplainTeamLineup"},
    {TutorialLoopType::ANALYZE_PLAYER, "AnalyzePlayer"},
    {TutorialLoopType::CLAIM_SPECIAL_ABILITY, "ClaimSpecialAbility"},
    {TutorialLoopType::EXPLAIN_TEAM_LINEUP_CONTINUED, "ExplainTeamLineupContinued"},
    {TutorialLoopType::EXPLAIN_BOOST_ENERGY, "ExplainBoostEnergy"},
    {TutorialLoopType::SELECT_MATCH_CARD, "SelectMatchCard"},
    {TutorialLoopType::EXPLAIN_PROMOTION, "ExplainPromotion"},
    {TutorialLoopType::CLAIM_PACK, "ClaimStartPack"},
    {TutorialLoopType::OPEN_PACK, "OpenStartPack"},
    {TutorialLoopType::EXPLAIN_INVENTORY, "ExplainInventory"},
    {TutorialLoopType::EXPLAIN_MISSIONS, "ExplainMissions"},
    {TutorialLoopType::SIGN_ACADEMY_PLAYER, "SignAcademyPlayer"},
    {TutorialLoopType::QUEUE_CHALLENGE_MATCH, "QueueChallengeMatch"},
    {TutorialLoopType::UPGRADE_ARENA, "UpgradeArena"},
    {TutorialLoopType::EXPLAIN_TRANSFER_FACILITY, "ExplainTransfer"},
    {TutorialLoopType::EXPLAIN_FIRST_MATCH, "ExplainFirstMatch"},
    {TutorialLoopType::EXPLAIN_MATCH_SUMMARY, "ExplainMatchSummary"},
    {TutorialLoopType::EXPLAIN_MATCH_SECOND_SUMMARY, "ExplainMatchSecondSummary"},
    {TutorialLoopType::EXPLAIN_MATCH_DEVELOPMENT, "ExplainMatchDevelopment"},
};

constexpr std::string_view OPTIONAL_CLASS = "Optional";

// Copies the identifiers in the order of the properties. Each value pointer is dereferenced
// unchecked, so it must not be null.
SubStateList ValuesOf(const std::vector<CatalogueClass::Property>& properties) {
    SubStateList values;
    values.reserve(properties.size());
    for (const CatalogueClass::Property& property : properties) values.push_back(*property.value);
    return values;
}

}  // namespace

const std::vector<TutorialLoopClasses::Entry>& TutorialLoopClasses::All() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. If the lambda throws, the static stays uninitialised and the next call tries again.
    static const std::vector<Entry> entries = [] {
        const CatalogueClass& catalogue = TutorialStateIdentifiers::Class();
        std::vector<Entry> made;
        for (const LoopName& loop : LOOPS) {
            const CatalogueClass* found = catalogue.FindNestedClass(loop.className);
            // A name here without its class in the catalogue is a fault of this file.
            if (found == nullptr) {
                throw platform::errors::InvalidOperationError("No tutorial loop class " + std::string(loop.className));
            }
            made.push_back({loop.type, found});
        }
        return made;
    }();
    return entries;
}

const CatalogueClass* TutorialLoopClasses::Find(TutorialLoopType type) {
    // A linear search that returns the first match, so a type listed twice in the table would only
    // ever give its first class.
    for (const Entry& entry : All()) {
        if (entry.type == type) return entry.identifierClass;
    }
    return nullptr;
}

SubStateList TutorialLoopClasses::OptionalSubStates(const CatalogueClass& identifierClass) {
    // A loop without optional steps, such as ExplainHome, has no steps to give here, and a missing
    // nested class yields an empty list, not an error.
    const CatalogueClass* optional = identifierClass.FindNestedClass(OPTIONAL_CLASS);
    return optional != nullptr ? ValuesOf(optional->Properties()) : SubStateList();
}

SubStateList TutorialLoopClasses::RequiredSubStates(const CatalogueClass& identifierClass) {
    return ValuesOf(identifierClass.Properties());
}

}  // namespace game::screens::guided_content::tutorial
