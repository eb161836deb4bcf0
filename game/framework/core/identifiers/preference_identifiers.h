#pragma once
// The keys of the local preference store, with fixed texts (CustomIdentifier
// forms typed by the stored value), read and written through
// game::services::preferences::PreferenceUtilities. The texts are what
// files already on devices hold: never change one.
//
// "login_token" is kept in the device's secure store, never in the
// preference file.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/framework/core/identifiers/catalogue.h"
#include "game/framework/core/identifiers/custom_identifier.h"
#include "platform/time/date_time.h"

// One key: a property returning its identifier, made on first use.
#define KLD_PREFERENCE_KEY(Name, Type, Text)                           \
    static const CustomIdentifier<Type>& Name() {                      \
        static const CustomIdentifier<Type> identifier(Text);          \
        return identifier;                                             \
    }

namespace game::framework::core::identifiers {

struct PreferenceIdentifiers {
    // The stored forms besides the store's own bool, int, float and text.
    using TextList = std::vector<std::string>;
    using TextSet = std::set<std::string>;
    using Date = platform::time::DateTime;

    KLD_PREFERENCE_KEY(SNOOZED_TICKETS, TextList, "snoozed_tickets")
    KLD_PREFERENCE_KEY(SEEN_MISSIONS, TextList, "seen_missions")
    KLD_PREFERENCE_KEY(ARENA_BACKGROUND_LEVEL, std::int32_t, "arena_level")
    KLD_PREFERENCE_KEY(LAST_ENABLE_NOTIFICATIONS_PROMPT_TIME, Date, "last_enable_notifications_prompt_time")
    KLD_PREFERENCE_KEY(ENABLE_NOTIFICATIONS_PROMPT_AMOUNT, std::int32_t, "enable_notifications_prompt_amount")
    KLD_PREFERENCE_KEY(SHOWN_PUSH_NOTIFICATION_REQUEST, bool, "shown_push_notification_request")
    KLD_PREFERENCE_KEY(LAST_SEEN_CHAT_MESSAGE_TIME, Date, "last_seen_chat_message_time")
    KLD_PREFERENCE_KEY(SEEN_INBOX_MESSAGES, TextSet, "seen_inbox_messages")
    KLD_PREFERENCE_KEY(SEEN_TOP_PLAYERS_THIS_SEASON, TextList, "seen_top_players_this_season")
    // The league season start that SEEN_TOP_PLAYERS_THIS_SEASON belongs to.
    KLD_PREFERENCE_KEY(LAST_TOP_PLAYER_SEASON_START_TIME, Date, "last_top_player_season_start_time")
    KLD_PREFERENCE_KEY(SELECTED_LANGUAGE, std::string, "selected_language")

    // The saved sign-in; the login manager clears it at a logout.
    KLD_PREFERENCE_KEY(LOGIN_TOKEN, std::string, "login_token")
    KLD_PREFERENCE_KEY(LOGIN_TIME, Date, "login_time")
    KLD_PREFERENCE_KEY(ACCOUNT_IS_REGISTERED, bool, "account_is_registered")
    // Set while the saved sign-in came through the platform's game services.
    KLD_PREFERENCE_KEY(LOGGED_IN_WITH_PLATFORM, bool, "logged_in_with_platform")

    struct SeasonPass {
        KLD_PREFERENCE_KEY(LAST_SEEN_UNLOCKED_LEVEL, std::int32_t, "last_seen_unlocked_level")
        KLD_PREFERENCE_KEY(LAST_SEEN_SEASON_MAX_TIER, std::int32_t, "last_seen_season_max_tier")
        KLD_PREFERENCE_KEY(LAST_SEASON_PASS_LEVEL_FORCE_SHOWN, std::int32_t, "last_season_pass_level_force_shown")
    };

    struct Match {
        KLD_PREFERENCE_KEY(LAST_LOGGED_MATCH_GUID, std::string, "last_logged_match_guid")
        // The last match the client gave up on.
        KLD_PREFERENCE_KEY(BLACKLISTED_MATCH, std::string, "BlacklistedMatch")
        // 1 while the opponent's reactions are muted.
        KLD_PREFERENCE_KEY(MUTE_OPPONENT_DURING_MATCH, std::int32_t, "MUTE_OPPONENT_DURING_MATCH")
        // The pre-match chat's message index before an opponent is known.
        KLD_PREFERENCE_KEY(LATEST_GHOST_MESSAGE_GROUP_INDEX, std::int32_t, "LATEST_GHOST_MESSAGE_GROUP_INDEX")
        // The pre-match chat's message index against one opponent team.
        static CustomIdentifier<std::int32_t> GHOST_MESSAGES_RECEIVED(std::string_view opponentTeamId) {
            return CustomIdentifier<std::int32_t>("GHOST_MESSAGES_RECEIVED_" + std::string(opponentTeamId));
        }
    };

    // Seen-markers of the triggered content and the screens it opens.
    struct TriggeredContent {
        KLD_PREFERENCE_KEY(LEFT_QUALIFICATION_LEAGUE, bool, "left_qualification_league")
        KLD_PREFERENCE_KEY(LAST_SEEN_MANAGER_LEVEL, std::int32_t, "last_seen_manager_level")
        KLD_PREFERENCE_KEY(LAST_SEEN_SEASON_SUMMARY, std::int32_t, "last_season_summary_seen")
        KLD_PREFERENCE_KEY(LAST_SEEN_SEASON_SUMMARY_IN_SCENE, std::int32_t, "last_season_summary_seen_in_scene")
        KLD_PREFERENCE_KEY(LAST_SEEN_ARENA_LEVEL, std::int32_t, "last_seen_arena_level")
        KLD_PREFERENCE_KEY(LAST_SEEN_ACADEMY_LEVEL, std::int32_t, "last_seen_academy_level")
        KLD_PREFERENCE_KEY(LAST_SEEN_BOARDROOM_LEVEL, std::int32_t, "last_seen_boardroom_level")
        KLD_PREFERENCE_KEY(LAST_SEEN_TRANSFER_LEVEL, std::int32_t, "last_seen_transfer_level")
        KLD_PREFERENCE_KEY(LAST_SEEN_TRAINING_LEVEL, std::int32_t, "last_seen_training_level")
        KLD_PREFERENCE_KEY(LAST_LEAGUE_MATCH_SEEN_START_TIME, Date, "last_league_match_seen_start_time")
        KLD_PREFERENCE_KEY(LAST_VIEWED_FINISHED_CHALLENGE_END_TIME, Date, "last_viewed_finished_challenge_end_time")
        KLD_PREFERENCE_KEY(LAST_VIEWED_SPECIAL_OFFER_TIME, Date, "last_viewed_special_offer_time")
        KLD_PREFERENCE_KEY(LAST_VIEWED_PROMOTED_OFFER_TIME, Date, "last_viewed_promoted_offer_time")
        KLD_PREFERENCE_KEY(SEEN_PROMOTED_OFFERS, TextList, "seen_promoted_offers")
        KLD_PREFERENCE_KEY(LAST_COMPLETED_TRANSFER_START_TIME, Date, "last_completed_transfer_start_time")
        KLD_PREFERENCE_KEY(SEEN_LOGIN_REWARD_SCREEN, bool, "seen_login_reward_screen")
        KLD_PREFERENCE_KEY(SEEN_DISCORD_INVITE, bool, "seen_discord_invite")
    };

    // Markers of things that happen once per device
    // (PreferenceUtilities::SingleTriggerPreference).
    struct SingleTrigger {
        KLD_PREFERENCE_KEY(VIEWED_OPPONENT_LINEUP, bool, "viewed_opponent_lineup")
        KLD_PREFERENCE_KEY(VIEWED_LEAGUE, bool, "viewed_league")
    };

    static const CatalogueClass& Class();
};

}  // namespace game::framework::core::identifiers

#undef KLD_PREFERENCE_KEY
