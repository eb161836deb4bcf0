/*
 * Builds challenge records for tests from a handful of plain fields. A test sets the fields of a
 * ChallengeSample it cares about, and Make turns them into translations, config documents and a
 * finished ChallengeInfo. The id ties these together, as it goes into the translation keys, the
 * default tracker and the challenge itself. Make does not change the sample, so a test can alter a
 * field and call it again.
 */
#pragma once
// The challenge views' tests: the views over the popup screens, and
// challenge records of a blitz or a cup on sample documents.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/challenge/records/challenge_info_data_container.h"
#include "client_data/translation/translation_manager.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "network/config/challenge/challenge_document.h"
#include "network/config/league/leaderboard_document.h"
#include "testing/config/translation_samples.h"

namespace game::views::challenge {

using ChallengeInfo = client_data::challenge::records::ChallengeInfoDataContainer;
using ChallengeReward = client_data::challenge::rewards::ChallengeRewardData;
using ChallengeRewardType = client_data::challenge::rewards::ChallengeRewardType;

// One challenge as the lobby lists it; a cup of eight seats.
struct ChallengeSample {
    std::string id = "challenge";
    // "tracker.<id>" when absent.
    std::optional<std::string> trackerId;
    std::string title = "Blitz";
    bool cup = false;
    // Set apart from `end`: a sample may count as ended while its end still lies ahead.
    bool ended = false;
    bool userActive = false;
    bool external = false;
    // The social-league blitz of the challenge document.
    bool social = false;
    std::int32_t players = 0;
    platform::time::DateTime end;
    // Lowest and highest skill, read for a cup; a blitz ignores it.
    std::optional<std::pair<std::int32_t, std::int32_t>> skillRange;
    // Goes into the record as its one reward, even when left at its default.
    ChallengeReward topReward;
    std::optional<std::string> leader;
    std::string headerColor = "102030";
    std::string contentColor = "405060";
    std::optional<std::string> longDescription;

    ChallengeInfo Make() const {
        // The texts are entered under the language current when Make runs, so a test that switches
        // languages has to do so first.
        const auto language = client_data::translation::TranslationSettings::CurrentLanguage();
        const auto translations = test_kit::config::TranslationMap(
            {{"title." + id, language, title},
             {"description." + id, language, "Win it"},
             {"long." + id, language, longDescription.value_or("")}});
        const auto display = std::make_shared<::Config::ChallengeDisplayValues>();
        display->Title = std::make_shared<::Config::Shared::TranslationLink>();
        display->Title->Key = "title." + id;
        display->ShortDescription = std::make_shared<::Config::Shared::TranslationLink>();
        display->ShortDescription->Key = "description." + id;
        // The translations hold a long text either way, but the link is set only when the sample
        // has one. That keeps a challenge without a long description apart from one whose
        // description is empty.
        if (longDescription) {
            display->LongDescription = std::make_shared<::Config::Shared::TranslationLink>();
            display->LongDescription->Key = "long." + id;
        }
        display->HeaderColor = headerColor;
        display->ContentColor = contentColor;
        const std::vector<ChallengeReward> rewards{topReward};
        auto challengeDocument = std::make_shared<::Config::ChallengeConfig>();
        if (social) {
            challengeDocument->SocialLeagueChallenge = std::make_shared<::Config::SocialLeagueChallenge>();
            challengeDocument->SocialLeagueChallenge->Identifier = id;
        }
        // The cup's constructor takes all three documents; the blitz below narrows them to a pair.
        const auto documents = ChallengeInfo::ConfigTriple(translations,
                                                           std::shared_ptr<const ::Config::ChallengeConfig>(challengeDocument),
                                                           std::make_shared<const ::Config::LeaderboardConfig>());
        if (cup) {
            auto challenge = std::make_shared<::Config::CupChallenge>();
            challenge->Identifier = id;
            challenge->Display = display;
            challenge->Rewards = std::make_shared<::Config::ChallengeRewards>();
            challenge->RequireConnectedExternalId = external;
            // Three rounds give the eight seats: 2 * 2 * 2.
            challenge->Rounds = 3;
            challenge->ParticipationCostCoins = 2500;
            // Stays null without a skillRange, so a cup with no range differs from one of 0 to 0.
            std::shared_ptr<::Message::Shared::RangeInt> range;
            if (skillRange) {
                range = std::make_shared<::Message::Shared::RangeInt>();
                range->Min = skillRange->first;
                range->Max = skillRange->second;
            }
            return ChallengeInfo(documents, trackerId.value_or("tracker." + id), challenge, range, rewards, {}, leader, players, ended,
                                 end, userActive);
        }
        auto challenge = std::make_shared<::Config::BaseChallenge>();
        challenge->Identifier = id;
        challenge->Display = display;
        challenge->Rewards = std::make_shared<::Config::ChallengeRewards>();
        challenge->RequireConnectedExternalId = external;
        // The arguments after `leader` come in another order than for the cup: end, ended, active,
        // players here, but players, ended, end, active there. Numbers and flags convert into each
        // other silently, so a swap of those would still compile.
        return ChallengeInfo(ChallengeInfo::ConfigPair(documents), trackerId.value_or("tracker." + id), challenge, rewards, {}, leader,
                             end, ended, userActive, players, {});
    }
};

}  // namespace game::views::challenge
