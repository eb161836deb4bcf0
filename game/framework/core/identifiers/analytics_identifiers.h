#pragma once
// The names of analytics events and their parameters, with fixed texts
// (CustomIdentifier forms), one nested class per area. Entries come with the
// screens that log them.

#include <cstdint>
#include <string>
#include <vector>

#include "game/framework/core/identifiers/catalogue.h"
#include "game/framework/core/identifiers/custom_identifier.h"
#include "network/core/enums/game_account.h"
#include "network/core/enums/inventory_item.h"
#include "network/core/enums/player.h"
#include "network/link/protocol/simulator_enums.h"
#include "platform/time/date_time.h"

namespace game::framework::core::identifiers {

struct AnalyticsIdentifiers {
    // The properties of the user that the analytics keep, refreshed when
    // what they describe changes.
    struct UserProperties {
        // The interface language.
        static const CustomIdentifier<>& LANGUAGE() {
            static const CustomIdentifier<> identifier("prop_Language");
            return identifier;
        }
        static const CustomIdentifier<>& TEAM_AVERAGE_SKILL_VALUE() {
            static const CustomIdentifier<> identifier("prop_TeamAVG");
            return identifier;
        }
        static const CustomIdentifier<>& MANAGER_LEVEL() {
            static const CustomIdentifier<> identifier("prop_ManagerLevel");
            return identifier;
        }
    };

    struct Tutorial {
        // A finished step or loop: "tsf_" and the step's or loop type's name
        // (WithSuffix), with DATE.
        static const CustomIdentifier<platform::time::DateTime>& TUTORIAL_STATE_FINISHED() {
            static const CustomIdentifier<platform::time::DateTime> identifier("tsf");
            return identifier;
        }

        // The user skipped the tutorial, with SKIP_LOCATION.
        static const CustomIdentifier<std::string>& TUTORIAL_SKIP() {
            static const CustomIdentifier<std::string> identifier("tutorial_skip");
            return identifier;
        }

        struct Parameters {
            // When the user finished (UTC).
            static const CustomIdentifier<platform::time::DateTime>& DATE() {
                static const CustomIdentifier<platform::time::DateTime> identifier("date");
                return identifier;
            }
            // The type name of the loop active at the skip; empty without one.
            static const CustomIdentifier<std::string>& SKIP_LOCATION() {
                static const CustomIdentifier<std::string> identifier("skipLocation");
                return identifier;
            }
        };
    };

    struct League {
        // The league screen was opened for the first time ever.
        static const CustomIdentifier<>& VIEWED() {
            static const CustomIdentifier<> identifier("league_Viewed");
            return identifier;
        }
    };

    struct Academy {
        // An academy player's contract was extended.
        static const CustomIdentifier<>& PLAYER_SIGNED() {
            static const CustomIdentifier<> identifier("academy_playerSigned");
            return identifier;
        }
        // An academy player was released.
        static const CustomIdentifier<>& PLAYER_FIRED() {
            static const CustomIdentifier<> identifier("academy_firePlayer");
            return identifier;
        }
    };

    struct Startup {
        // The loading screen started a load.
        static const CustomIdentifier<>& LOADING_STARTED() {
            static const CustomIdentifier<> identifier("startup_loadingStarted");
            return identifier;
        }
        // Every segment of the load finished.
        static const CustomIdentifier<>& LOADING_FINISHED() {
            static const CustomIdentifier<> identifier("startup_loadingEnded");
            return identifier;
        }
    };

    struct StartScreen {
        // The login screen was shown.
        static const CustomIdentifier<>& VIEWED_START_SCREEN() {
            static const CustomIdentifier<> identifier("pageview_startscreen");
            return identifier;
        }
    };

    // The registration wizard's steps.
    struct Register {
        static const CustomIdentifier<>& START_SIGN_UP() {
            static const CustomIdentifier<> identifier("register_startSignUp");
            return identifier;
        }
        // The club name was saved.
        static const CustomIdentifier<>& TEAM_NAME() {
            static const CustomIdentifier<> identifier("register_teamName");
            return identifier;
        }
        // The saved colours, with COLOR_1 to COLOR_3 (hex texts).
        static const CustomIdentifier<std::string, std::string, std::string>& COLOR() {
            static const CustomIdentifier<std::string, std::string, std::string> identifier("register_color");
            return identifier;
        }
        // The saved jersey, with JERSEY_PATTERN.
        static const CustomIdentifier<int>& JERSEY() {
            static const CustomIdentifier<int> identifier("register_jersey");
            return identifier;
        }
        // The saved shield, with EMBLEM_SHAPE and EMBLEM_SYMBOL.
        static const CustomIdentifier<int, int>& EMBLEM() {
            static const CustomIdentifier<int, int> identifier("register_emblem");
            return identifier;
        }
        // The saved nationality, with COUNTRY (its member name).
        static const CustomIdentifier<std::string>& COUNTRY() {
            static const CustomIdentifier<std::string> identifier("register_country");
            return identifier;
        }
        static const CustomIdentifier<>& HOME() {
            static const CustomIdentifier<> identifier("register_home");
            return identifier;
        }
        static const CustomIdentifier<>& CANCEL_SIGN_UP() {
            static const CustomIdentifier<> identifier("register_cancelSignUp");
            return identifier;
        }

        struct Parameters {
            static const CustomIdentifier<std::string>& COLOR_1() {
                static const CustomIdentifier<std::string> identifier("color1");
                return identifier;
            }
            static const CustomIdentifier<std::string>& COLOR_2() {
                static const CustomIdentifier<std::string> identifier("color2");
                return identifier;
            }
            static const CustomIdentifier<std::string>& COLOR_3() {
                static const CustomIdentifier<std::string> identifier("color3");
                return identifier;
            }
            static const CustomIdentifier<int>& JERSEY_PATTERN() {
                static const CustomIdentifier<int> identifier("jersey_pattern");
                return identifier;
            }
            static const CustomIdentifier<int>& EMBLEM_SHAPE() {
                static const CustomIdentifier<int> identifier("emblem_shape");
                return identifier;
            }
            static const CustomIdentifier<int>& EMBLEM_SYMBOL() {
                static const CustomIdentifier<int> identifier("emblem_symbol");
                return identifier;
            }
            static const CustomIdentifier<std::string>& COUNTRY() {
                static const CustomIdentifier<std::string> identifier("country");
                return identifier;
            }
        };
    };

    struct Qualification {
        // "_" and the qualification match's number (from 1) follow (WithSuffix).
        static const CustomIdentifier<>& START_QUALIFICATION() {
            static const CustomIdentifier<> identifier("start_qualification");
            return identifier;
        }
        static const CustomIdentifier<>& CLAIM_QUALIFICATION() {
            static const CustomIdentifier<> identifier("claim_qualification");
            return identifier;
        }
    };

    struct SeasonPass {
        // A season pass reward claimed without a pack, with LEVEL.
        static const CustomIdentifier<std::int32_t>& CLAIM() {
            static const CustomIdentifier<std::int32_t> identifier("pass_Claim");
            return identifier;
        }

        struct Parameters {
            // The claimed tier.
            static const CustomIdentifier<std::int32_t>& LEVEL() {
                static const CustomIdentifier<std::int32_t> identifier("level");
                return identifier;
            }
        };
    };

    struct Match {
        // A half-time pause of a match the user watched live.
        static const CustomIdentifier<>& WATCHED_HALF() {
            static const CustomIdentifier<> identifier("match_watchedHalf");
            return identifier;
        }
        // A reaction sent by the user or received from the opponent.
        static const CustomIdentifier<::KLDMatchProtocol::SimulatorShared::ReactionType, bool>& CHAT_MESSAGE() {
            static const CustomIdentifier<::KLDMatchProtocol::SimulatorShared::ReactionType, bool> identifier(
                "match_chatMessage");
            return identifier;
        }
        // A match card the user played (accepted or not), with CARD_ID,
        // CARD_RARITY, MATCH_TIME and CURRENT_SCORE.
        static const CustomIdentifier<std::int32_t, std::int32_t, std::int32_t, std::int32_t>& USE_CARD() {
            static const CustomIdentifier<std::int32_t, std::int32_t, std::int32_t, std::int32_t> identifier(
                "match_useCard");
            return identifier;
        }

        // The start of a match watched live, once per match on this device,
        // with PREPARATION, GAME_TYPE and OPPONENT.
        static const CustomIdentifier<std::int32_t, std::string, std::string>& START_MATCH() {
            static const CustomIdentifier<std::int32_t, std::string, std::string> identifier("match_startMatch");
            return identifier;
        }
        // The end of a match watched live.
        static const CustomIdentifier<>& WATCHED_END() {
            static const CustomIdentifier<> identifier("match_watchedEnd");
            return identifier;
        }
        // The opponent's line-up opened, the first time on this device.
        static const CustomIdentifier<>& VIEW_OPPONENT_LINEUP() {
            static const CustomIdentifier<> identifier("match_viewOpponentLineup");
            return identifier;
        }
        // The search for a challenge opponent given up, with CANCEL_REASON
        // and SEARCH_TIME.
        static const CustomIdentifier<std::string, std::int32_t>& CANCEL_MATCHMAKING() {
            static const CustomIdentifier<std::string, std::int32_t> identifier("match_cancelMatchmaking");
            return identifier;
        }
        // The opponent analysis started, and finished early for coins.
        static const CustomIdentifier<>& ANALYSE_OPPONENT() {
            static const CustomIdentifier<> identifier("match_analyseOpponentStart");
            return identifier;
        }
        static const CustomIdentifier<>& ANALYSE_OPPONENT_FINISH() {
            static const CustomIdentifier<> identifier("match_analyseOpponentFinish");
            return identifier;
        }
        // How regularly the position updates of a watched match arrived, with TIME_VARIANCE.
        static const CustomIdentifier<float>& POSITION_UPDATE_TIME_VARIANCE() {
            static const CustomIdentifier<float> identifier("match_puTimeVariance");
            return identifier;
        }

        struct Parameters {
            // The user's preparation value.
            static const CustomIdentifier<std::int32_t>& PREPARATION() {
                static const CustomIdentifier<std::int32_t> identifier("preparation");
                return identifier;
            }
            // The challenge type's name, or "LEAGUE".
            static const CustomIdentifier<std::string>& GAME_TYPE() {
                static const CustomIdentifier<std::string> identifier("gameType");
                return identifier;
            }
            // "error" or "time".
            static const CustomIdentifier<std::string>& CANCEL_REASON() {
                static const CustomIdentifier<std::string> identifier("cancelReason");
                return identifier;
            }
            // Whole seconds since the search began.
            static const CustomIdentifier<std::int32_t>& SEARCH_TIME() {
                static const CustomIdentifier<std::int32_t> identifier("searchTime");
                return identifier;
            }
            // "bot" or "user".
            static const CustomIdentifier<std::string>& OPPONENT() {
                static const CustomIdentifier<std::string> identifier("opponent");
                return identifier;
            }
            // The average variance of the position updates, in milliseconds.
            static const CustomIdentifier<float>& TIME_VARIANCE() {
                static const CustomIdentifier<float> identifier("timeVariance");
                return identifier;
            }
            static const CustomIdentifier<::KLDMatchProtocol::SimulatorShared::ReactionType>& MESSAGE_CONTENT() {
                static const CustomIdentifier<::KLDMatchProtocol::SimulatorShared::ReactionType> identifier(
                    "messageContent");
                return identifier;
            }
            static const CustomIdentifier<bool>& IS_USER_MESSAGE() {
                static const CustomIdentifier<bool> identifier("isUserMessage");
                return identifier;
            }
            // The card type's number.
            static const CustomIdentifier<std::int32_t>& CARD_ID() {
                static const CustomIdentifier<std::int32_t> identifier("cardId");
                return identifier;
            }
            // The rarity's number.
            static const CustomIdentifier<std::int32_t>& CARD_RARITY() {
                static const CustomIdentifier<std::int32_t> identifier("cardRarity");
                return identifier;
            }
            // Minutes played.
            static const CustomIdentifier<std::int32_t>& MATCH_TIME() {
                static const CustomIdentifier<std::int32_t> identifier("matchTime");
                return identifier;
            }
            // The user's goals minus the opponent's.
            static const CustomIdentifier<std::int32_t>& CURRENT_SCORE() {
                static const CustomIdentifier<std::int32_t> identifier("currentScore");
                return identifier;
            }
        };
    };

    struct Training {
        using Positions = std::vector<::Enum::Services::Player::SidedPlayingPosition>;

        // A team training, with NUM_OF_TIMES (today's team trainings).
        static const CustomIdentifier<std::int32_t>& TEAM_TRAINING() {
            static const CustomIdentifier<std::int32_t> identifier("training_teamTraining");
            return identifier;
        }
        // A team training beyond the first of the day.
        static const CustomIdentifier<>& TEAM_TRAINING_EXTRA() {
            static const CustomIdentifier<> identifier("training_teamTrainingExtra");
            return identifier;
        }
        // An academy training, with NUM_OF_TIMES.
        static const CustomIdentifier<std::int32_t>& ACADEMY_TRAINING() {
            static const CustomIdentifier<std::int32_t> identifier("training_academyTraining");
            return identifier;
        }
        static const CustomIdentifier<>& ACADEMY_TRAINING_EXTRA() {
            static const CustomIdentifier<> identifier("training_academyTrainingExtra");
            return identifier;
        }
        // One trained player, with NUM_OF_TIMES, PLAYER_POSITION and PLAYER_STATUS.
        static const CustomIdentifier<std::int32_t, Positions, std::string>& INDIVIDUAL_TRAINING() {
            static const CustomIdentifier<std::int32_t, Positions, std::string> identifier("training_individualTraining");
            return identifier;
        }

        struct Parameters {
            static const CustomIdentifier<std::int32_t>& NUM_OF_TIMES() {
                static const CustomIdentifier<std::int32_t> identifier("numOfTimes");
                return identifier;
            }
            static const CustomIdentifier<Positions>& PLAYER_POSITION() {
                static const CustomIdentifier<Positions> identifier("playerPosition");
                return identifier;
            }
            // "academy" or "active".
            static const CustomIdentifier<std::string>& PLAYER_STATUS() {
                static const CustomIdentifier<std::string> identifier("playerStatus");
                return identifier;
            }
        };
    };

    struct Booster {
        using BoosterCardType = ::Enum::Services::InventoryItem::BoosterCardType;

        // A booster card used, with BOOSTER_TYPE and TEAM_BOOSTER.
        static const CustomIdentifier<BoosterCardType, bool>& USE_BOOSTER() {
            static const CustomIdentifier<BoosterCardType, bool> identifier("booster_useBooster");
            return identifier;
        }

        struct Parameters {
            // Energy, morale or healing.
            static const CustomIdentifier<BoosterCardType>& BOOSTER_TYPE() {
                static const CustomIdentifier<BoosterCardType> identifier("boosterType");
                return identifier;
            }
            // Used on the whole team rather than one player.
            static const CustomIdentifier<bool>& TEAM_BOOSTER() {
                static const CustomIdentifier<bool> identifier("teamBooster");
                return identifier;
            }
        };
    };

    // The player screen.
    struct Player {
        // An analysis step started, with LEVEL.
        static const CustomIdentifier<std::int32_t>& ANALYSIS_STARTED() {
            static const CustomIdentifier<std::int32_t> identifier("potentialAnalyze");
            return identifier;
        }
        // A recommended individual training assigned and performed.
        static const CustomIdentifier<>& INDIVIDUAL_TRAINING() {
            static const CustomIdentifier<> identifier("player_IndividualTraining");
            return identifier;
        }

        struct Parameters {
            // The started step, counted from 1.
            static const CustomIdentifier<std::int32_t>& LEVEL() {
                static const CustomIdentifier<std::int32_t> identifier("level");
                return identifier;
            }
        };
    };

    struct User {
        using GameCurrencyType = ::Enum::Services::GameAccount::GameCurrencyType;

        // Currency spent on something without a shop item, with
        // CURRENCY_TYPE, VALUE and ITEM_NAME_CUSTOM.
        static const CustomIdentifier<GameCurrencyType, std::int64_t, std::string>& CURRENCY_SPENT_CUSTOM() {
            static const CustomIdentifier<GameCurrencyType, std::int64_t, std::string> identifier(
                "user_currencySpentCustom");
            return identifier;
        }

        struct Parameters {
            static const CustomIdentifier<GameCurrencyType>& CURRENCY_TYPE() {
                static const CustomIdentifier<GameCurrencyType> identifier("currencyType");
                return identifier;
            }
            static const CustomIdentifier<std::int64_t>& VALUE() {
                static const CustomIdentifier<std::int64_t> identifier("value");
                return identifier;
            }
            // What the currency paid for, as the spender names it.
            static const CustomIdentifier<std::string>& ITEM_NAME_CUSTOM() {
                static const CustomIdentifier<std::string> identifier("itemNameCustom");
                return identifier;
            }
        };
    };

    // The shop's purchases of offers and packs with game currency.
    struct Shop {
        using CurrencyType = ::Enum::Services::GameAccount::CurrencyType;

        // An offer or pack bought, with ITEM_ID, CURRENCY_TYPE and VALUE (the price).
        static const CustomIdentifier<std::string, CurrencyType, std::int64_t>& PURCHASE_ITEM() {
            static const CustomIdentifier<std::string, CurrencyType, std::int64_t> identifier("shop_purchaseItem");
            return identifier;
        }

        struct Parameters {
            static const CustomIdentifier<std::string>& ITEM_ID() {
                static const CustomIdentifier<std::string> identifier("shopItemId");
                return identifier;
            }
            static const CustomIdentifier<CurrencyType>& CURRENCY_TYPE() {
                static const CustomIdentifier<CurrencyType> identifier("currencyType");
                return identifier;
            }
            static const CustomIdentifier<std::int64_t>& VALUE() {
                static const CustomIdentifier<std::int64_t> identifier("value");
                return identifier;
            }
        };
    };

    // The line-up screen.
    struct Team {
        // Another formation stored, with FORMATION.
        static const CustomIdentifier<std::string>& CHANGE_FORMATION() {
            static const CustomIdentifier<std::string> identifier("team_changeFormation");
            return identifier;
        }
        // A player given a special role.
        static const CustomIdentifier<>& SET_CAPTAIN() {
            static const CustomIdentifier<> identifier("team_setCaptain");
            return identifier;
        }
        static const CustomIdentifier<>& SET_PENALTY_TAKER() {
            static const CustomIdentifier<> identifier("team_setPenaltyTaker");
            return identifier;
        }
        static const CustomIdentifier<>& SET_FREE_KICK_TAKER() {
            static const CustomIdentifier<> identifier("team_setFreeKickTaker");
            return identifier;
        }
        static const CustomIdentifier<>& SET_CORNER_TAKER() {
            static const CustomIdentifier<> identifier("team_setCornerTaker");
            return identifier;
        }

        struct Parameters {
            // The formation's enumeration name ("FORMATION_442").
            static const CustomIdentifier<std::string>& FORMATION() {
                static const CustomIdentifier<std::string> identifier("formation");
                return identifier;
            }
        };
    };

    // Where a rewarded video was offered.
    struct AdPlacement {
        // The summary's team energy boost after a challenge.
        static const CustomIdentifier<>& AFTER_CHALLENGE_GAME() {
            static const CustomIdentifier<> identifier("AfterChallengeGame");
            return identifier;
        }
    };

    static const CatalogueClass& Class();
};

}  // namespace game::framework::core::identifiers
