/*
 * Builds social test data as fresh shared objects, so a test can change one without touching
 * another. The record makers fill a response message directly and leave the fields they don't
 * mention at their defaults. The documents take two steps: SocialDocument and ChallengeDocument
 * return a response that can still be edited, for instance with SetPacks, and SocialValue and
 * ChallengeValue turn it into the const value. EnglishTexts goes straight to the finished
 * translation map.
 */
#pragma once
// Makers of the records social tests build: groups with their members and
// holdings, memberships, friend records, maker accounts, and the social,
// challenge and translation documents the social caches read, each with the
// few fields a test sets.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "network/config/challenge/challenge_document.h"
#include "network/config/social/social_document.h"
#include "network/config/translation/translation_map_data_result.h"
#include "network/messages/social/friends.h"
#include "network/messages/social_league/social_groups.h"
#include "network/messages/social_league/social_league_data.h"
#include "network/messages/vkd_account/account.h"
#include "platform/time/date_time.h"
#include "testing/config/challenge_samples.h"

namespace test_kit::social {

namespace SocialLeague = ::Message::Services::SocialLeague;
using platform::time::DateTime;

// ---- groups and memberships ----

// A member with `wins` season wins (lifetime wins the same).
inline std::shared_ptr<SocialLeague::SocialGroupMemberResponse> Member(std::optional<std::string> id,
                                                                       std::uint32_t wins = 0, bool admin = false) {
    auto member = std::make_shared<SocialLeague::SocialGroupMemberResponse>();
    member->Identifier = std::move(id);
    member->Admin = admin;
    // Season and lifetime records are two separate objects, so a test can later change one count
    // without moving the other.
    member->RecordsSeason = std::make_shared<SocialLeague::SocialGroupMemberRecords>();
    member->RecordsSeason->WonMatches = wins;
    member->RecordsLifetime = std::make_shared<SocialLeague::SocialGroupMemberRecords>();
    member->RecordsLifetime->WonMatches = wins;
    return member;
}

// Group `id` named "Group <id>" with `members` and `wins` season wins.
inline std::shared_ptr<SocialLeague::SocialGroupResponse> Group(
    std::string id, std::vector<std::shared_ptr<SocialLeague::SocialGroupMemberResponse>> members = {},
    bool isPrivate = false, std::uint32_t wins = 0) {
    auto group = std::make_shared<SocialLeague::SocialGroupResponse>();
    // The id is copied here, not moved, because the texts below are built from it: "g1" gives
    // "chat-g1", "Group g1" and "About g1".
    group->Identifier = id;
    group->ChatId = "chat-" + id;
    group->Name = "Group " + id;
    group->Description = "About " + id;
    group->Private = isPrivate;
    // The array exists even when no members are passed, so a test can push members into it later.
    group->Members =
        std::make_shared<std::vector<std::shared_ptr<SocialLeague::SocialGroupMemberResponse>>>(std::move(members));
    // Trophies and records start as empty arrays rather than null ones. EarnedTrophy and
    // HeldRecord make entries of the matching types.
    group->Trophies = std::make_shared<std::vector<std::shared_ptr<SocialLeague::SocialLeagueTrophyData>>>();
    group->Records = std::make_shared<std::vector<std::shared_ptr<SocialLeague::SocialLeagueRecordData>>>();
    group->RecordsSeason = std::make_shared<SocialLeague::SocialGroupMemberRecords>();
    // The group's wins come from the parameter alone and are not summed from the members. A group
    // with 0 wins can hold a member with 5, so a test that needs them to agree must pass both.
    group->RecordsSeason->WonMatches = wins;
    group->RecordsLifetime = std::make_shared<SocialLeague::SocialGroupMemberRecords>();
    group->RecordsLifetime->WonMatches = wins;
    return group;
}

// The membership of `userId`: in `groupId` (none: in no group), with the
// unclaimed packs given (none: no array).
inline std::shared_ptr<SocialLeague::SocialGroupUserResponse> Membership(
    std::string userId, std::optional<std::string> groupId,
    std::optional<std::vector<std::optional<std::string>>> unclaimedPacks = std::nullopt) {
    auto user = std::make_shared<SocialLeague::SocialGroupUserResponse>();
    user->Identifier = std::move(userId);
    // Without a group id the Group field is left as the message creates it, rather than set to an
    // object with an empty id.
    if (groupId) {
        user->Group = std::make_shared<SocialLeague::SocialGroupMemberData>();
        user->Group->SocialGroupId = std::move(groupId);
    }
    // Three cases differ here: nullopt leaves the array out, an empty vector gives an array
    // without packs, and a filled one gives its entries, which may themselves be nullopt.
    if (unclaimedPacks) {
        user->UnclaimedPacks = std::make_shared<std::vector<std::optional<std::string>>>(std::move(*unclaimedPacks));
    }
    return user;
}

// Makes an entry for the Trophies array of a group; the caller adds it to the group itself.
inline std::shared_ptr<SocialLeague::SocialLeagueTrophyData> EarnedTrophy(std::string id, DateTime earnTime) {
    auto trophy = std::make_shared<SocialLeague::SocialLeagueTrophyData>();
    trophy->Identifier = std::move(id);
    trophy->EarnTime = earnTime;
    return trophy;
}

// Team and player are both optional, so a record can name either of them, both or neither.
inline std::shared_ptr<SocialLeague::SocialLeagueRecordData> HeldRecord(std::string id, std::optional<std::string> teamId,
                                                                        std::optional<std::string> playerId,
                                                                        std::int32_t value, DateTime lastEarnTime) {
    auto record = std::make_shared<SocialLeague::SocialLeagueRecordData>();
    record->Identifier = std::move(id);
    record->TeamId = std::move(teamId);
    record->PlayerId = std::move(playerId);
    record->Value = value;
    record->LastEarnTime = lastEarnTime;
    return record;
}

// ---- friends ----

inline std::shared_ptr<::Message::Services::Social::FriendResponse> Friend(std::string id, std::string owner,
                                                                          std::string userId) {
    auto record = std::make_shared<::Message::Services::Social::FriendResponse>();
    // The record's own id is separate from the two user ids, so the same pair of users can appear
    // in several records.
    record->Identifier = std::move(id);
    record->Owner = std::move(owner);
    record->UserId = std::move(userId);
    return record;
}

// Carries the same three fields as Friend but in another message type, so the two can't be swapped
// in a typed list of records.
inline std::shared_ptr<::Message::Services::Social::FriendRequestResponse> FriendRequest(std::string id,
                                                                                        std::string owner,
                                                                                        std::string userId) {
    auto record = std::make_shared<::Message::Services::Social::FriendRequestResponse>();
    record->Identifier = std::move(id);
    record->Owner = std::move(owner);
    record->UserId = std::move(userId);
    return record;
}

// ---- maker accounts ----

// Maker account `makerId` of `firstName` `lastName`, linked to game account `gameAccountId` under `gameName`.
inline std::shared_ptr<::Message::Services::VKDAccount::VKDAccountResponse> MakerAccount(
    std::string makerId, std::string gameAccountId, std::optional<std::string> firstName,
    std::optional<std::string> lastName, std::string gameName = "ZBM") {
    namespace VKDAccount = ::Message::Services::VKDAccount;
    auto account = std::make_shared<VKDAccount::VKDAccountResponse>();
    account->Identifier = std::move(makerId);
    account->FirstName = std::move(firstName);
    account->LastName = std::move(lastName);
    auto linked = std::make_shared<VKDAccount::LinkedGameAccount>();
    linked->GameName = std::move(gameName);
    linked->GameAccountIdentifier = std::move(gameAccountId);
    // Makes an array of one element that shares the linked object. A test that needs a second
    // linked account pushes it onto this array.
    account->LinkedGameAccounts = std::make_shared<std::vector<std::shared_ptr<VKDAccount::LinkedGameAccount>>>(1, linked);
    return account;
}

// ---- documents ----

inline std::shared_ptr<::Config::SocialConfigResponse> SocialDocument(std::uint32_t maxMembers = 10,
                                                                     double myGroupCacheMinutes = 5) {
    auto document = std::make_shared<::Config::SocialConfigResponse>();
    // SocialGroup is written through without being created here, so this relies on a new response
    // already holding one. Fields other than these two keep the response's defaults.
    document->SocialGroup->MaxMembers = maxMembers;
    document->SocialGroup->MyGroupCacheDuration = myGroupCacheMinutes;
    return document;
}
// Make all edits to the document before this call. The pointer is dereferenced at once, so it must
// not be null.
inline std::shared_ptr<const ::Config::SocialConfig> SocialValue(
    const std::shared_ptr<::Config::SocialConfigResponse>& document) {
    return ::Config::SocialConfig::FromResponse(*document);
}

// The social league's pack ladder with these requirements, in order.
inline void SetPacks(::Config::SocialLeagueChallenge& social, const std::vector<std::uint32_t>& requirements) {
    // Packs already in the ladder are dropped first; otherwise the new ones would be appended
    // behind them. PackRewards and its Packs array must exist.
    social.PackRewards->Packs->clear();
    // Requirements of 10 and 25 give "pack-1" at 10 points and "pack-2" at 25. The order is taken
    // as given, without sorting, and an empty list leaves a ladder with no packs.
    for (std::size_t i = 0; i < requirements.size(); ++i) {
        auto pack = std::make_shared<::Config::SocialLeagueChallengePack>();
        pack->PointsRequired = requirements[i];
        pack->Pack = "pack-" + std::to_string(i + 1);
        social.PackRewards->Packs->push_back(std::move(pack));
    }
}

// A challenge document whose social league plays blitz `blitzId`, active
// `activeMinutes` then inactive `inactiveMinutes`, repeating, from `start`
// (server clock). Pass another `socialId` for a social league without its blitz.
inline std::shared_ptr<::Config::ChallengeConfigResponse> ChallengeDocument(DateTime start, std::int32_t activeMinutes,
                                                                           std::uint32_t inactiveMinutes,
                                                                           std::string blitzId = "social-blitz",
                                                                           std::optional<std::string> socialId = std::nullopt) {
    auto document = std::make_shared<::Config::ChallengeConfigResponse>();
    auto blitz = std::make_shared<::Config::BlitzChallenge>();
    // The valid defaults go in first so that the identifier and activation set below replace them.
    // In the other order the defaults could overwrite what the test asked for.
    config::challenge::Valid(static_cast<::Config::BaseChallenge&>(*blitz));
    // The id is copied because it is needed again for the social league further down.
    blitz->Identifier = blitzId;
    // A new activation object makes the schedule depend on the parameters alone. With a start at
    // 12:00, 60 active and 30 inactive minutes, the blitz runs until 13:00, rests until 13:30 and
    // then runs again.
    blitz->Activation = std::make_shared<::Config::ChallengeActivationData>();
    blitz->Activation->StartTime = start;
    blitz->Activation->ActiveDurationMinutes = activeMinutes;
    blitz->Activation->InactiveDurationMinutes = inactiveMinutes;
    blitz->Activation->Repeating = true;
    document->BlitzChallenges->push_back(std::move(blitz));
    document->SocialLeagueChallenge = config::challenge::MakeValid<::Config::SocialLeagueChallenge>();
    // The social league finds its blitz by an equal identifier, so by default both get `blitzId`.
    // A different `socialId` leaves the league pointing at no blitz in this document.
    document->SocialLeagueChallenge->Identifier = socialId.value_or(blitzId);
    return document;
}
// As with SocialValue, finish editing the document first and pass one that is not null.
inline std::shared_ptr<const ::Config::ChallengeConfig> ChallengeValue(
    const std::shared_ptr<::Config::ChallengeConfigResponse>& document) {
    return ::Config::ChallengeConfig::FromResponse(*document);
}

// A translation map holding (key, English text) pairs.
inline std::shared_ptr<const ::Config::TranslationMapDataResult> EnglishTexts(
    const std::vector<std::pair<std::string, std::string>>& texts) {
    ::Config::TranslationMapDataResult::Map map;
    for (const auto& [key, text] : texts) {
        // The content holds a single text, in English, so a test under another language finds no
        // text of its own here.
        auto english = std::make_shared<::Message::Shared::TranslationLanguageText>();
        english->Language = ::Enum::Shared::TranslationLanguage::ENGLISH;
        english->Text = text;
        auto content = std::make_shared<::Message::Shared::TranslationContent>();
        content->Link = std::make_shared<::Message::Shared::TranslationLink>();
        // The key is stored in the link as well as in the map, and both must be the same text for
        // the entry to be consistent.
        content->Link->Key = key;
        content->Text = std::make_shared<std::vector<std::shared_ptr<::Message::Shared::TranslationLanguageText>>>(1, english);
        map.emplace(key, std::move(content));
    }
    // The result is given no source documents and no prefixes; the texts come from the map alone.
    return std::make_shared<const ::Config::TranslationMapDataResult>(::Config::TranslationMapDataResult::Documents(),
                                                                      ::Config::PrefixList(), std::move(map));
}

}  // namespace test_kit::social
