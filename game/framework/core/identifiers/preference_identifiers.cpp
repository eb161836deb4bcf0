/*
 * Lists the keys of the local preference store by name and group, so that they can be looked up as
 * a catalogue. The keys themselves, with their value types and stored texts, are defined in the
 * header; this code only refers to their accessors. General keys sit directly in the root, the
 * others in one nested class per struct of the header. The lists are kept by hand, so a key added
 * or renamed in the header needs the same change here.
 */
#include "game/framework/core/identifiers/preference_identifiers.h"

#include <string>

namespace game::framework::core::identifiers {

// The names listed are those of the accessors and can differ from the stored texts:
// ARENA_BACKGROUND_LEVEL is kept under "arena_level", and LAST_SEEN_SEASON_SUMMARY under
// "last_season_summary_seen". Searching a preference file for a name from this list can therefore
// find nothing; the header has the text to look for.
const CatalogueClass& PreferenceIdentifiers::Class() {
    using P = PreferenceIdentifiers;
    using SeasonPass = P::SeasonPass;
    using Match = P::Match;
    using TriggeredContent = P::TriggeredContent;
    using SingleTrigger = P::SingleTrigger;
    // Match::GHOST_MESSAGES_RECEIVED is not among the properties, because it takes a team id and
    // builds a new identifier at each call: the id "42" gives the text
    // "GHOST_MESSAGES_RECEIVED_42". There is no single identifier to list for it.
    static const CatalogueClass catalogue(
        std::string(CatalogueRegistry::PREFERENCE_IDENTIFIERS),
        {
            KLD_CATALOGUE_PROPERTY(P, SNOOZED_TICKETS),
            KLD_CATALOGUE_PROPERTY(P, SEEN_MISSIONS),
            KLD_CATALOGUE_PROPERTY(P, ARENA_BACKGROUND_LEVEL),
            KLD_CATALOGUE_PROPERTY(P, LAST_ENABLE_NOTIFICATIONS_PROMPT_TIME),
            KLD_CATALOGUE_PROPERTY(P, ENABLE_NOTIFICATIONS_PROMPT_AMOUNT),
            KLD_CATALOGUE_PROPERTY(P, SHOWN_PUSH_NOTIFICATION_REQUEST),
            KLD_CATALOGUE_PROPERTY(P, LAST_SEEN_CHAT_MESSAGE_TIME),
            KLD_CATALOGUE_PROPERTY(P, SEEN_INBOX_MESSAGES),
            KLD_CATALOGUE_PROPERTY(P, SEEN_TOP_PLAYERS_THIS_SEASON),
            KLD_CATALOGUE_PROPERTY(P, LAST_TOP_PLAYER_SEASON_START_TIME),
            KLD_CATALOGUE_PROPERTY(P, SELECTED_LANGUAGE),
            KLD_CATALOGUE_PROPERTY(P, LOGIN_TOKEN),
            KLD_CATALOGUE_PROPERTY(P, LOGIN_TIME),
            KLD_CATALOGUE_PROPERTY(P, ACCOUNT_IS_REGISTERED),
            KLD_CATALOGUE_PROPERTY(P, LOGGED_IN_WITH_PLATFORM),
        },
        {
            CatalogueClass("SeasonPass", {KLD_CATALOGUE_PROPERTY(SeasonPass, LAST_SEEN_UNLOCKED_LEVEL),
                                          KLD_CATALOGUE_PROPERTY(SeasonPass, LAST_SEEN_SEASON_MAX_TIER),
                                          KLD_CATALOGUE_PROPERTY(SeasonPass, LAST_SEASON_PASS_LEVEL_FORCE_SHOWN)}),
            CatalogueClass("Match", {KLD_CATALOGUE_PROPERTY(Match, LAST_LOGGED_MATCH_GUID),
                                     KLD_CATALOGUE_PROPERTY(Match, BLACKLISTED_MATCH),
                                     KLD_CATALOGUE_PROPERTY(Match, MUTE_OPPONENT_DURING_MATCH),
                                     KLD_CATALOGUE_PROPERTY(Match, LATEST_GHOST_MESSAGE_GROUP_INDEX)}),
            CatalogueClass("TriggeredContent",
                           {
                               KLD_CATALOGUE_PROPERTY(TriggeredContent, LEFT_QUALIFICATION_LEAGUE),
                               KLD_CATALOGUE_PROPERTY(TriggeredContent, LAST_SEEN_MANAGER_LEVEL),
                               KLD_CATALOGUE_PROPERTY(TriggeredContent, LAST_SEEN_SEASON_SUMMARY),
                               KLD_CATALOGUE_PROPERTY(TriggeredContent, LAST_SEEN_SEASON_SUMMARY_IN_SCENE),
                               KLD_CATALOGUE_PROPERTY(TriggeredContent, LAST_SEEN_ARENA_LEVEL),
                               KLD_CATALOGUE_PROPERTY(TriggeredContent, LAST_SEEN_ACADEMY_LEVEL),
                               KLD_CATALOGUE_PROPERTY(TriggeredContent, LAST_SEEN_BOARDROOM_LEVEL),
                               KLD_CATALOGUE_PROPERTY(TriggeredContent, LAST_SEEN_TRANSFER_LEVEL),
                               KLD_CATALOGUE_PROPERTY(TriggeredContent, LAST_SEEN_TRAINING_LEVEL),
                               KLD_CATALOGUE_PROPERTY(TriggeredContent, LAST_LEAGUE_MATCH_SEEN_START_TIME),
                               KLD_CATALOGUE_PROPERTY(TriggeredContent, LAST_VIEWED_FINISHED_CHALLENGE_END_TIME),
                               KLD_CATALOGUE_PROPERTY(TriggeredContent, LAST_VIEWED_SPECIAL_OFFER_TIME),
                               KLD_CATALOGUE_PROPERTY(TriggeredContent, LAST_VIEWED_PROMOTED_OFFER_TIME),
                               KLD_CATALOGUE_PROPERTY(TriggeredContent, SEEN_PROMOTED_OFFERS),
                               KLD_CATALOGUE_PROPERTY(TriggeredContent, LAST_COMPLETED_TRANSFER_START_TIME),
                               KLD_CATALOGUE_PROPERTY(TriggeredContent, SEEN_LOGIN_REWARD_SCREEN),
                               KLD_CATALOGUE_PROPERTY(TriggeredContent, SEEN_DISCORD_INVITE),
                           }),
            CatalogueClass("SingleTrigger", {KLD_CATALOGUE_PROPERTY(SingleTrigger, VIEWED_OPPONENT_LINEUP),
                                             KLD_CATALOGUE_PROPERTY(SingleTrigger, VIEWED_LEAGUE)}),
        });
    // Returns a reference to the one static instance, which lives until the program ends, so
    // callers may keep it without copying.
    return catalogue;
}

}  // namespace game::framework::core::identifiers
