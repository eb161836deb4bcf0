#pragma once
// The names of analytics events and their parameters, with fixed texts
// (CustomIdentifier forms), one nested class per area. Entries come with the
// screens that log them.

#include <string>

#include "game/framework/core/identifiers/catalogue.h"
#include "game/framework/core/identifiers/custom_identifier.h"
#include "network/core/enums/inventory_item.h"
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

    struct Match {
        // A half-time pause of a match the user watched live.
        static const CustomIdentifier<>& WATCHED_HALF() {
            static const CustomIdentifier<> identifier("match_watchedHalf");
            return identifier;
        }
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

    static const CatalogueClass& Class();
};

}  // namespace game::framework::core::identifiers
