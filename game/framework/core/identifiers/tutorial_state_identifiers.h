/*
 * Gives each tutorial step one shared identifier, reached through a static function inside the
 * struct of its loop. Every such function keeps its identifier in a local static of its own, so
 * repeated calls return the same object, while an equal name in another struct is a separate
 * function with a separate identifier. Class() offers the same tree as data for lookups by path.
 * The two are kept in step by hand: adding, moving or reordering a step here calls for the same
 * edit in the definition of Class().
 */
#pragma once
// The tutorial sub-states, minted with New on first use: DEFAULT, then one
// nested class per tutorial loop whose properties are the loop's required
// steps in order, with a nested Optional class for the loop's optional
// navigation steps ("go to ..."), which come first. Property names repeat
// across loops (GO_TO_TEAM): the identifiers differ, the names do not. The
// names name the tutorials' analytics events, so they stay as they are.
//
// Class() describes every class and property in declaration order, which is
// the order of the steps; scene data names a step by its path
// ("TutorialStateIdentifiers.ExplainHome.HOME_GENERIC").

#include "game/framework/core/identifiers/catalogue.h"
#include "game/framework/core/identifiers/unique_identifier.h"

// One sub-state property; undefined again at the end of this header.
#define KLD_TUTORIAL_SUB_STATE(Name)                              \
    static const UniqueIdentifier<>& Name() {                     \
        static const auto identifier = UniqueIdentifier<>::New(); \
        return identifier;                                        \
    }

namespace game::framework::core::identifiers {

// Serves only as a scope: neither it nor its nested structs have data members, and all their
// functions are static, so no instance is needed.
struct TutorialStateIdentifiers {
    // The step of a loop without a current one, and the tutorial objects'
    // setting for any step.
    KLD_TUTORIAL_SUB_STATE(DEFAULT)

    struct ExplainHome {
        KLD_TUTORIAL_SUB_STATE(HOME_GENERIC)
    };
    // GO_TO_TRAINING is a required step here, while PerformTeamTraining has an optional step of
    // the same name; code that means one of them must name the loop as well.
    struct ExplainTeamPreparation {
        struct Optional {
            KLD_TUTORIAL_SUB_STATE(GO_TO_PREPARATION)
        };
        KLD_TUTORIAL_SUB_STATE(PREPARATION_GENERIC)
        KLD_TUTORIAL_SUB_STATE(GO_TO_TRAINING)
    };
    struct PerformTeamTraining {
        // TEAM_TRAINING is optional although its name lacks the GO_TO prefix, as is EXIT_TRAINING
        // in the next loop. The enclosing struct decides the group, not the name.
        struct Optional {
            KLD_TUTORIAL_SUB_STATE(GO_TO_CLUB)
            KLD_TUTORIAL_SUB_STATE(GO_TO_TRAINING)
            KLD_TUTORIAL_SUB_STATE(TEAM_TRAINING)
        };
        KLD_TUTORIAL_SUB_STATE(PERFORM_TRAINING)
    };
    struct StartQualificationMatch {
        struct Optional {
            KLD_TUTORIAL_SUB_STATE(EXIT_TRAINING)
            KLD_TUTORIAL_SUB_STATE(GO_TO_UPCOMING_MATCH)
        };
        KLD_TUTORIAL_SUB_STATE(START_MATCH)
    };
    // OPEN_BENCH is required here but optional in ExplainTeamLineupContinued.
    struct ExplainTeamLineup {
        struct Optional {
            KLD_TUTORIAL_SUB_STATE(GO_TO_TEAM)
        };
        KLD_TUTORIAL_SUB_STATE(TEAM_GENERIC)
        KLD_TUTORIAL_SUB_STATE(OPEN_BENCH)
        KLD_TUTORIAL_SUB_STATE(LOOK_AT_STAR_PLAYER)
    };
    struct AnalyzePlayer {
        struct Optional {
            KLD_TUTORIAL_SUB_STATE(GO_TO_TEAM)
            KLD_TUTORIAL_SUB_STATE(GO_TO_SQUAD)
            KLD_TUTORIAL_SUB_STATE(GO_TO_PLAYER)
        };
        KLD_TUTORIAL_SUB_STATE(PLAYER_GENERAL)
        KLD_TUTORIAL_SUB_STATE(START_ANALYSIS)
        KLD_TUTORIAL_SUB_STATE(FINISH_ANALYSIS)
        KLD_TUTORIAL_SUB_STATE(CLAIM_TO_UNLOCK)
    };
    // Its optional steps have the same three names as those of AnalyzePlayer, yet they are
    // different identifiers: reaching GO_TO_SQUAD in one loop does not match GO_TO_SQUAD in the
    // other.
    struct ClaimSpecialAbility {
        struct Optional {
            KLD_TUTORIAL_SUB_STATE(GO_TO_TEAM)
            KLD_TUTORIAL_SUB_STATE(GO_TO_SQUAD)
            KLD_TUTORIAL_SUB_STATE(GO_TO_PLAYER)
        };
        KLD_TUTORIAL_SUB_STATE(CLAIM_TO_UNVEIL)
        KLD_TUTORIAL_SUB_STATE(SHOW_CLAIMED)
    };
    struct ExplainTeamLineupContinued {
        // Holds OPEN_BENCH besides the navigation to the team, so in this loop opening the bench
        // is only a way to reach SWAP_STAR_PLAYER.
        struct Optional {
            KLD_TUTORIAL_SUB_STATE(GO_TO_TEAM)
            KLD_TUTORIAL_SUB_STATE(OPEN_BENCH)
        };
        KLD_TUTORIAL_SUB_STATE(SWAP_STAR_PLAYER)
        KLD_TUTORIAL_SUB_STATE(SEE_VALUE_CHANGE)
        KLD_TUTORIAL_SUB_STATE(LINEUP_GENERIC)
    };
    struct ExplainBoostEnergy {
        struct Optional {
            KLD_TUTORIAL_SUB_STATE(GO_TO_TEAM)
        };
        KLD_TUTORIAL_SUB_STATE(BOOST_ENERGY)
        KLD_TUTORIAL_SUB_STATE(RETURN_TO_HOME)
    };
    struct SelectMatchCard {
        struct Optional {
            KLD_TUTORIAL_SUB_STATE(GO_TO_UPCOMING_MATCH)
        };
        // Required in spite of its GO_TO prefix, so it stands outside Optional and is listed with
        // KLD_STEP.
        KLD_TUTORIAL_SUB_STATE(GO_TO_CARD_SELECTION)
        KLD_TUTORIAL_SUB_STATE(SELECT_CARD)
        KLD_TUTORIAL_SUB_STATE(WAIT_FOR_MATCH_START)
    };
    // Has no Optional struct, so its catalogue class has no nested class either; a path through
    // Optional exists only for loops that declare one.
    struct ExplainPromotion {
        KLD_TUTORIAL_SUB_STATE(CLAIM_PROMOTION)
        KLD_TUTORIAL_SUB_STATE(LEAGUE_WIDGET)
        KLD_TUTORIAL_SUB_STATE(LEAGUE)
        KLD_TUTORIAL_SUB_STATE(NEXT_OPPONENT)
    };
    struct ClaimStartPack {
        struct Optional {
            KLD_TUTORIAL_SUB_STATE(GO_TO_SHOP)
        };
        KLD_TUTORIAL_SUB_STATE(CLAIM_PACK)
        KLD_TUTORIAL_SUB_STATE(RECEIVED_PACK)
    };
    struct OpenStartPack {
        struct Optional {
            KLD_TUTORIAL_SUB_STATE(GO_TO_INVENTORY)
        };
        KLD_TUTORIAL_SUB_STATE(OPEN_PACK)
    };
    // Shares the step name GO_TO_INVENTORY with OpenStartPack, again as an identifier of its own.
    struct ExplainInventory {
        struct Optional {
            KLD_TUTORIAL_SUB_STATE(GO_TO_INVENTORY)
        };
        KLD_TUTORIAL_SUB_STATE(INVENTORY_GENERIC)
    };
    struct ExplainMissions {
        struct Optional {
            KLD_TUTORIAL_SUB_STATE(GO_TO_MISSIONS)
        };
        KLD_TUTORIAL_SUB_STATE(MISSION_WINDOW)
        KLD_TUTORIAL_SUB_STATE(FIRST_MISSION)
        KLD_TUTORIAL_SUB_STATE(CLAIM_ACADEMY)
    };
    struct SignAcademyPlayer {
        struct Optional {
            KLD_TUTORIAL_SUB_STATE(GO_TO_CLUB)
            KLD_TUTORIAL_SUB_STATE(GO_TO_ACADEMY)
        };
        KLD_TUTORIAL_SUB_STATE(ACADEMY_SLOT)
    };
    struct QueueChallengeMatch {
        struct Optional {
            KLD_TUTORIAL_SUB_STATE(GO_TO_CHALLENGE)
        };
        KLD_TUTORIAL_SUB_STATE(START_QUEUE)
    };
    // Starting and finishing are each followed by their own confirmation step, so the order of
    // these six lines is the order of the whole upgrade.
    struct UpgradeArena {
        struct Optional {
            KLD_TUTORIAL_SUB_STATE(GO_TO_CLUB)
            KLD_TUTORIAL_SUB_STATE(GO_TO_ARENA)
        };
        KLD_TUTORIAL_SUB_STATE(START_UPGRADE)
        KLD_TUTORIAL_SUB_STATE(CONFIRM_START_UPGRADE)
        KLD_TUTORIAL_SUB_STATE(FINISH_UPGRADE)
        KLD_TUTORIAL_SUB_STATE(CONFIRM_FINISH_UPGRADE)
        KLD_TUTORIAL_SUB_STATE(UPGRADE_REWARD)
        KLD_TUTORIAL_SUB_STATE(ARENA_CHANGES)
    };
    struct ExplainTransfer {
        struct Optional {
            KLD_TUTORIAL_SUB_STATE(GO_TO_CLUB)
            KLD_TUTORIAL_SUB_STATE(GO_TO_TRANSFER)
        };
        KLD_TUTORIAL_SUB_STATE(TRANSFER_GENERIC)
        KLD_TUTORIAL_SUB_STATE(AVAILABLE_AUCTIONS)
        KLD_TUTORIAL_SUB_STATE(FILTER)
        KLD_TUTORIAL_SUB_STATE(SCOUT)
    };
    // The two idle steps are numbered because one struct cannot declare the same function twice;
    // they mark different moments, before the card is dragged and before the substitution.
    struct ExplainFirstMatch {
        KLD_TUTORIAL_SUB_STATE(MATCH_SETUP)
        KLD_TUTORIAL_SUB_STATE(MATCH_IDLE_1)
        KLD_TUTORIAL_SUB_STATE(CARD_DRAG_CARD)
        KLD_TUTORIAL_SUB_STATE(CARD_PLAYED_CARD)
        KLD_TUTORIAL_SUB_STATE(CARD_STATS_CHANGES)
        KLD_TUTORIAL_SUB_STATE(MATCH_IDLE_2)
        KLD_TUTORIAL_SUB_STATE(SUBSTITUTION)
        KLD_TUTORIAL_SUB_STATE(MATCH_FINISH)
    };
    struct ExplainMatchSummary {
        KLD_TUTORIAL_SUB_STATE(ORDER_CHECK)
        KLD_TUTORIAL_SUB_STATE(ENERGY_DRAIN)
    };
    // Begins with ORDER_CHECK just as ExplainMatchSummary does, but with a separate identifier, so
    // the two summaries can be told apart by the step alone.
    struct ExplainMatchSecondSummary {
        KLD_TUTORIAL_SUB_STATE(ORDER_CHECK)
        KLD_TUTORIAL_SUB_STATE(ATTENDANCE)
    };
    struct ExplainMatchDevelopment {
        KLD_TUTORIAL_SUB_STATE(PLAYER_DEVELOPMENT)
    };

    // The reference refers to a single static object, so it stays valid after the call and need
    // not be copied.
    static const CatalogueClass& Class();
};

}  // namespace game::framework::core::identifiers

#undef KLD_TUTORIAL_SUB_STATE
