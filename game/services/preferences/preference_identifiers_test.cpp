/*
 * Checks the preference keys against a hand-written table, so that a key cannot be added, dropped,
 * renamed or retyped without the table changing too. The catalogue's tree of classes is flattened
 * into a map from dotted path to identifier, and each row of the table is then looked up in it and
 * compared by object, text, type and scene-data path. A second test covers the keys that are built
 * from a team's name.
 */
#include "game/framework/core/identifiers/preference_identifiers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/framework/core/identifiers/catalogue.h"
#include "game/framework/core/identifiers/unique_identifier.h"

namespace game::framework::core::identifiers {
namespace {

using P = PreferenceIdentifiers;

// Turns a key's value type into the word used in the table, chosen at compile time. A type without
// a branch, such as float or a 64-bit integer, gives "other", which no row expects, so a key
// changed to such a type fails the test until a branch and the row are updated.
template <class T>
std::string TypeName() {
    if constexpr (std::is_same_v<T, bool>) return "bool";
    if constexpr (std::is_same_v<T, std::int32_t>) return "int";
    if constexpr (std::is_same_v<T, std::string>) return "text";
    if constexpr (std::is_same_v<T, P::Date>) return "date";
    if constexpr (std::is_same_v<T, P::TextList>) return "list of text";
    if constexpr (std::is_same_v<T, P::TextSet>) return "set of text";
    return "other";
}

// One row of the table. The path, text and type are written by hand as the expectation, while the
// declared type is derived from the key's own declaration, so the two type fields can disagree and
// reveal a change.
struct Key {
    std::string path;
    std::string text;
    std::string type;
    // Not owned: it points at the object the accessor returned, which must therefore outlive the
    // row. The test also compares this address with the catalogue's.
    const UniqueIdentifier<>* identifier;
    std::string declaredType;
};

// The compiler deduces T from the accessor's return type, so the caller cannot misstate it. For a
// key declared with a 32-bit integer, T is std::int32_t and the declared type becomes "int",
// whatever word the row passes as its expected type.
template <class T>
Key Row(std::string path, std::string text, std::string type, const CustomIdentifier<T>& identifier) {
    return Key{std::move(path), std::move(text), std::move(type), &identifier, TypeName<T>()};
}

// Every key the client's screens and services name, with its text and the
// type of its stored value.
std::vector<Key> Expected() {
    // A path is the enclosing class names and the member name joined by dots. The text cannot be
    // worked out from the path: ARENA_BACKGROUND_LEVEL is stored as "arena_level",
    // BLACKLISTED_MATCH as "BlacklistedMatch", and some texts repeat the member name in capitals.
    // Copy the text exactly when adding a row, because it is the name the value is stored under,
    // and a changed text would no longer find values saved before.
    return {
        Row("SNOOZED_TICKETS", "snoozed_tickets", "list of text", P::SNOOZED_TICKETS()),
        Row("SEEN_MISSIONS", "seen_missions", "list of text", P::SEEN_MISSIONS()),
        Row("ARENA_BACKGROUND_LEVEL", "arena_level", "int", P::ARENA_BACKGROUND_LEVEL()),
        Row("LAST_ENABLE_NOTIFICATIONS_PROMPT_TIME", "last_enable_notifications_prompt_time", "date",
            P::LAST_ENABLE_NOTIFICATIONS_PROMPT_TIME()),
        Row("ENABLE_NOTIFICATIONS_PROMPT_AMOUNT", "enable_notifications_prompt_amount", "int",
            P::ENABLE_NOTIFICATIONS_PROMPT_AMOUNT()),
        Row("SHOWN_PUSH_NOTIFICATION_REQUEST", "shown_push_notification_request", "bool",
            P::SHOWN_PUSH_NOTIFICATION_REQUEST()),
        Row("LAST_SEEN_CHAT_MESSAGE_TIME", "last_seen_chat_message_time", "date", P::LAST_SEEN_CHAT_MESSAGE_TIME()),
        Row("SEEN_INBOX_MESSAGES", "seen_inbox_messages", "set of text", P::SEEN_INBOX_MESSAGES()),
        Row("SEEN_TOP_PLAYERS_THIS_SEASON", "seen_top_players_this_season", "list of text",
            P::SEEN_TOP_PLAYERS_THIS_SEASON()),
        Row("LAST_TOP_PLAYER_SEASON_START_TIME", "last_top_player_season_start_time", "date",
            P::LAST_TOP_PLAYER_SEASON_START_TIME()),
        Row("SELECTED_LANGUAGE", "selected_language", "text", P::SELECTED_LANGUAGE()),
        Row("LOGIN_TOKEN", "login_token", "text", P::LOGIN_TOKEN()),
        Row("LOGIN_TIME", "login_time", "date", P::LOGIN_TIME()),
        Row("ACCOUNT_IS_REGISTERED", "account_is_registered", "bool", P::ACCOUNT_IS_REGISTERED()),
        Row("LOGGED_IN_WITH_PLATFORM", "logged_in_with_platform", "bool", P::LOGGED_IN_WITH_PLATFORM()),

        Row("SeasonPass.LAST_SEEN_UNLOCKED_LEVEL", "last_seen_unlocked_level", "int",
            P::SeasonPass::LAST_SEEN_UNLOCKED_LEVEL()),
        Row("SeasonPass.LAST_SEEN_SEASON_MAX_TIER", "last_seen_season_max_tier", "int",
            P::SeasonPass::LAST_SEEN_SEASON_MAX_TIER()),
        Row("SeasonPass.LAST_SEASON_PASS_LEVEL_FORCE_SHOWN", "last_season_pass_level_force_shown", "int",
            P::SeasonPass::LAST_SEASON_PASS_LEVEL_FORCE_SHOWN()),

        Row("Match.LAST_LOGGED_MATCH_GUID", "last_logged_match_guid", "text", P::Match::LAST_LOGGED_MATCH_GUID()),
        Row("Match.BLACKLISTED_MATCH", "BlacklistedMatch", "text", P::Match::BLACKLISTED_MATCH()),
        Row("Match.MUTE_OPPONENT_DURING_MATCH", "MUTE_OPPONENT_DURING_MATCH", "int",
            P::Match::MUTE_OPPONENT_DURING_MATCH()),
        Row("Match.LATEST_GHOST_MESSAGE_GROUP_INDEX", "LATEST_GHOST_MESSAGE_GROUP_INDEX", "int",
            P::Match::LATEST_GHOST_MESSAGE_GROUP_INDEX()),

        Row("TriggeredContent.LEFT_QUALIFICATION_LEAGUE", "left_qualification_league", "bool",
            P::TriggeredContent::LEFT_QUALIFICATION_LEAGUE()),
        Row("TriggeredContent.LAST_SEEN_MANAGER_LEVEL", "last_seen_manager_level", "int",
            P::TriggeredContent::LAST_SEEN_MANAGER_LEVEL()),
        Row("TriggeredContent.LAST_SEEN_SEASON_SUMMARY", "last_season_summary_seen", "int",
            P::TriggeredContent::LAST_SEEN_SEASON_SUMMARY()),
        Row("TriggeredContent.LAST_SEEN_SEASON_SUMMARY_IN_SCENE", "last_season_summary_seen_in_scene", "int",
            P::TriggeredContent::LAST_SEEN_SEASON_SUMMARY_IN_SCENE()),
        Row("TriggeredContent.LAST_SEEN_ARENA_LEVEL", "last_seen_arena_level", "int",
            P::TriggeredContent::LAST_SEEN_ARENA_LEVEL()),
        Row("TriggeredContent.LAST_SEEN_ACADEMY_LEVEL", "last_seen_academy_level", "int",
            P::TriggeredContent::LAST_SEEN_ACADEMY_LEVEL()),
        Row("TriggeredContent.LAST_SEEN_BOARDROOM_LEVEL", "last_seen_boardroom_level", "int",
            P::TriggeredContent::LAST_SEEN_BOARDROOM_LEVEL()),
        Row("TriggeredContent.LAST_SEEN_TRANSFER_LEVEL", "last_seen_transfer_level", "int",
            P::TriggeredContent::LAST_SEEN_TRANSFER_LEVEL()),
        Row("TriggeredContent.LAST_SEEN_TRAINING_LEVEL", "last_seen_training_level", "int",
            P::TriggeredContent::LAST_SEEN_TRAINING_LEVEL()),
        Row("TriggeredContent.LAST_LEAGUE_MATCH_SEEN_START_TIME", "last_league_match_seen_start_time", "date",
            P::TriggeredContent::LAST_LEAGUE_MATCH_SEEN_START_TIME()),
        Row("TriggeredContent.LAST_VIEWED_FINISHED_CHALLENGE_END_TIME", "last_viewed_finished_challenge_end_time",
            "date", P::TriggeredContent::LAST_VIEWED_FINISHED_CHALLENGE_END_TIME()),
        Row("TriggeredContent.LAST_VIEWED_SPECIAL_OFFER_TIME", "last_viewed_special_offer_time", "date",
            P::TriggeredContent::LAST_VIEWED_SPECIAL_OFFER_TIME()),
        Row("TriggeredContent.LAST_VIEWED_PROMOTED_OFFER_TIME", "last_viewed_promoted_offer_time", "date",
            P::TriggeredContent::LAST_VIEWED_PROMOTED_OFFER_TIME()),
        Row("TriggeredContent.SEEN_PROMOTED_OFFERS", "seen_promoted_offers", "list of text",
            P::TriggeredContent::SEEN_PROMOTED_OFFERS()),
        Row("TriggeredContent.LAST_COMPLETED_TRANSFER_START_TIME", "last_completed_transfer_start_time", "date",
            P::TriggeredContent::LAST_COMPLETED_TRANSFER_START_TIME()),
        Row("TriggeredContent.SEEN_LOGIN_REWARD_SCREEN", "seen_login_reward_screen", "bool",
            P::TriggeredContent::SEEN_LOGIN_REWARD_SCREEN()),
        Row("TriggeredContent.SEEN_DISCORD_INVITE", "seen_discord_invite", "bool",
            P::TriggeredContent::SEEN_DISCORD_INVITE()),

        Row("SingleTrigger.VIEWED_OPPONENT_LINEUP", "viewed_opponent_lineup", "bool",
            P::SingleTrigger::VIEWED_OPPONENT_LINEUP()),
        Row("SingleTrigger.VIEWED_LEAGUE", "viewed_league", "bool", P::SingleTrigger::VIEWED_LEAGUE()),
    };
}

// Walks the class tree depth first and files each property under its full path. The root is called
// with an empty prefix, so its own name is not part of the paths. A nested class SeasonPass
// extends the prefix to "SeasonPass.", and its property LAST_SEEN_UNLOCKED_LEVEL lands under
// "SeasonPass.LAST_SEEN_UNLOCKED_LEVEL".
void Collect(const CatalogueClass& node, const std::string& prefix, std::map<std::string, const UniqueIdentifier<>*>& out) {
    for (const auto& property : node.Properties()) out[prefix + property.name] = property.value;
    for (const auto& nested : node.NestedClasses()) Collect(nested, prefix + nested.Name() + ".", out);
}

TEST(PreferenceIdentifiers, EveryKeyWithItsTextAndTypeIsInTheCatalogue) {
    const CatalogueClass* catalogue = CatalogueRegistry::Find(CatalogueRegistry::PREFERENCE_IDENTIFIERS);
    ASSERT_NE(catalogue, nullptr);
    std::map<std::string, const UniqueIdentifier<>*> listed;
    Collect(*catalogue, "", listed);

    const std::vector<Key> expected = Expected();
    // Together with the lookups below, this catches a key that is in the catalogue but not in the
    // table. It does not stop the test on a mismatch, so the loop can still name a missing key.
    EXPECT_EQ(listed.size(), expected.size());
    std::map<std::string, int> texts;
    for (const Key& key : expected) {
        SCOPED_TRACE(key.path);
        const auto found = listed.find(key.path);
        // Fatal, because the next lines dereference the iterator; the first missing path ends the
        // test, and the trace names it.
        ASSERT_NE(found, listed.end());
        // Compares addresses: the catalogue must list the very object the accessor returns, not an
        // equal copy.
        EXPECT_EQ(found->second, key.identifier);
        EXPECT_EQ(found->second->ToString(), key.text);
        EXPECT_EQ(key.declaredType, key.type);
        // Scene data reaches the key by its path.
        const auto fromScene = UniqueIdentifier<>::FromSceneData("PreferenceIdentifiers." + key.path);
        // Here the values are compared, not the addresses. The full scene path starts with the
        // root class, for example "PreferenceIdentifiers.Match.BLACKLISTED_MATCH".
        EXPECT_EQ(fromScene, *key.identifier);
        ++texts[key.text];
    }
    // Nested classes do not separate stored names, since the text alone is the storage key. Two
    // keys with one text would overwrite each other's value, so each text may occur once across
    // the whole table.
    for (const auto& [text, count] : texts) EXPECT_EQ(count, 1) << text << " names two keys";
}

TEST(PreferenceIdentifiers, GhostMessageKeysCarryTheOpponentTeam) {
    // This key takes an argument and has no row in the table above, so its text is checked here.
    // The team's name is appended after an underscore, which gives each opponent a stored number
    // of its own.
    const CustomIdentifier<std::int32_t> key = P::Match::GHOST_MESSAGES_RECEIVED("team-7");
    EXPECT_EQ(key.Identifier(), "GHOST_MESSAGES_RECEIVED_team-7");
    EXPECT_NE(key, P::Match::GHOST_MESSAGES_RECEIVED("team-8"));
}

}  // namespace
}  // namespace game::framework::core::identifiers
