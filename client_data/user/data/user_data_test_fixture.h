#pragma once
// What the game-account tests share: the game-account service as the
// process's loopback double behind the default routing, the config service
// double with the documents the account's expiry reads, a signed-in token
// user, no configured expiry, the headless loop, and makers of accounts and
// documents. Entries and registrations a test makes are taken back after it,
// so the tests also run repeated in one process.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/match/finish/match_finish_manager.h"
#include "client_data/user/data/user_data.h"
#include "client_data/user/data/user_manager.h"
#include "network/cache/entry/cache_entry.h"
#include "network/config/club/boardroom_values.h"
#include "network/config/club/club_document.h"
#include "network/config/economy/shop_document.h"
#include "network/config/league/league_document.h"
#include "network/config/league/league_values.h"
#include "network/config/platform/account_document.h"
#include "network/config/reward_track/reward_track_definitions.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/core/enums/game_account.h"
#include "network/core/time/server_time.h"
#include "platform/time/date_time.h"
#include "platform/time/time_span.h"
#include "testing/cache/fake_data_expiration_source.h"
#include "testing/client_data/event_counter.h"
#include "testing/client_data/headless_loop.h"
#include "testing/client_data/match_finish.h"
#include "testing/config/config_service_double.h"
#include "testing/config/config_user.h"
#include "testing/http/service_double.h"
#include "testing/routing/default_routing_service.h"
#include "testing/routing/fake_access_token_source.h"

namespace client_data::user::test {

using Message::Services::GameAccount::GameAccountResponse;
using Message::Services::GameAccount::OnboardingData;
using Message::Services::GameAccount::OnboardingLeagueMatchData;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::DateTime;
using platform::time::DateTimeKind;
using platform::time::TimeSpan;
using test_kit::http::Reply;
using AccountPtr = std::shared_ptr<GameAccountResponse>;

inline const std::string kGetAccount = "/api/gameaccount/getgameaccount/";
inline const std::string kQueryTransactions = "/api/gameaccount/querycurrencytransactions";

// The headless loop's start on the device clock.
inline const DateTime kStart = DateTime::FromCivil(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);

// An onboarding league match: its opponent and flags.
struct LeagueMatch {
    std::string opponent;
    bool achieved = false;
    bool claimed = false;
};

inline std::shared_ptr<OnboardingData> Onboarding(const std::vector<LeagueMatch>& matches,
                                                  Enum::Services::GameAccount::TutorialState tutorial =
                                                      Enum::Services::GameAccount::TutorialState::INACTIVE) {
    auto onboarding = std::make_shared<OnboardingData>();
    onboarding->Tutorial->State = tutorial;
    onboarding->LeagueMatches = std::make_shared<std::vector<std::shared_ptr<OnboardingLeagueMatchData>>>();
    for (const LeagueMatch& m : matches) {
        auto match = std::make_shared<OnboardingLeagueMatchData>();
        match->Opponent = m.opponent;
        match->Match = "match-" + m.opponent;
        match->RewardAchieved = m.achieved;
        match->RewardClaimed = m.claimed;
        onboarding->LeagueMatches->push_back(std::move(match));
    }
    return onboarding;
}

// What a stored account shows of the onboarding.
enum class Progress {
    Completed,       // every onboarding reward claimed
    TutorialActive,  // rewards left, tutorial ACTIVE
    Neither,         // rewards left, tutorial INACTIVE
    NoOnboarding,    // no onboarding data
};

template <class T = GameAccountResponse>
std::shared_ptr<T> Account(const std::string& id, Progress progress = Progress::Completed, std::int64_t coins = 0,
                           std::int64_t cash = 0) {
    using Enum::Services::GameAccount::TutorialState;
    auto account = std::make_shared<T>();
    account->Identifier = id;
    account->Coins = coins;
    account->Cash = cash;
    switch (progress) {
        case Progress::Completed: account->Onboarding = Onboarding({{"bot1", true, true}}); break;
        case Progress::TutorialActive: account->Onboarding = Onboarding({{"bot1"}}, TutorialState::ACTIVE); break;
        case Progress::Neither: account->Onboarding = Onboarding({{"bot1"}}); break;
        case Progress::NoOnboarding: account->Onboarding = nullptr; break;
    }
    return account;
}

// Seasons of 24 rounds of an hour (a day) from kStart, the given end padding;
// a win gives 3 points, a tie 1.
inline std::shared_ptr<Config::LeagueConfigResponse> LeagueDocument(std::uint32_t paddingSeconds = 0) {
    auto document = std::make_shared<Config::LeagueConfigResponse>();
    document->Seasons->StartTime = kStart;
    document->Seasons->RoundLengthMinutes = 60;
    document->Seasons->SeasonLengthRounds = 23;
    document->Seasons->ClientSeasonEndPaddingSeconds = paddingSeconds;
    for (const auto& points : *document->Points->OutcomePoints) {
        if (points->Outcome == Enum::Services::Match::MatchOutcome::WIN) points->Points = 3;
        if (points->Outcome == Enum::Services::Match::MatchOutcome::TIE) points->Points = 1;
    }
    return document;
}
inline UserData::LeagueRecord LeagueRecordOf(const std::shared_ptr<Config::LeagueConfigResponse>& document) {
    return UserData::LeagueRecord(std::shared_ptr<const Config::LeagueConfig>(Config::LeagueConfig::FromResponse(*document)));
}

inline std::shared_ptr<const Config::ClubConfig> ClubDocument(std::uint32_t logLength, std::uint32_t claimDays) {
    Config::ClubConfigResponse response;
    response.BoardroomFacility->ClientTransactionLogLength = logLength;
    response.BoardroomFacility->ClientSponsorClaimDays = claimDays;
    return Config::ClubConfig::FromResponse(response);
}
inline std::shared_ptr<const Config::ShopConfig> ShopDocument(std::uint32_t sponsorIntervalMinutes) {
    Config::ShopConfigResponse response;
    response.Sponsor->IntervalMinutes = sponsorIntervalMinutes;
    return Config::ShopConfig::FromResponse(response);
}
inline UserData::RewardTrackRecord RewardTrackRecordOf(std::uint32_t costCoins, std::uint32_t freeIntervalMinutes) {
    Config::RewardTrackConfigResponse response;
    response.Mission->AbortMissionCostCoins = costCoins;
    response.Mission->FreeAbortMissionIntervalMinutes = freeIntervalMinutes;
    return UserData::RewardTrackRecord(std::shared_ptr<const Config::RewardTrackConfig>(Config::RewardTrackConfig::FromResponse(response)));
}

class UserDataTest : public ::testing::Test {
protected:
    UserDataTest() {
        ClearDocuments();
        config.Answer<Config::AccountConfig>(std::make_shared<Config::AccountConfigResponse>());
        config.Answer<Config::LeagueConfig>(LeagueDocument());
    }
    ~UserDataTest() override {
        token->Unbind();
        callbacks::MyIdentifier::Clear();
        auto& finishes = match::finish::MatchFinishManager::Instance();
        for (const auto& entry : made) finishes.RemoveListener(entry);
        std::vector<std::string> keys;
        for (const auto& entry : UserManager::Users()->GetAll()) {
            finishes.RemoveListener(entry);
            keys.push_back(entry->Key());
        }
        UserManager::Users()->TryRemove(keys);
        network::core::time::ServerTime::SetServerOffset(TimeSpan::Zero());
        ClearDocuments();
    }

    static void ClearDocuments() {
        Config::AccountConfig::Clear();
        Config::LeagueConfig::Clear();
    }

    // An entry of its own, outside the user map.
    std::shared_ptr<UserData> Make(const std::string& id) {
        made.push_back(network::cache::entry::MakeEntry<UserData>(std::optional<std::string>(id)));
        return made.back();
    }
    // Signs `id` in and gives its entry of the user map.
    static std::shared_ptr<UserData> SignIn(const std::string& id) {
        callbacks::MyIdentifier::Set(id);
        return UserManager::MyUser();
    }

    // The task's value once the loop has run it to its end.
    template <class T>
    T Await(platform::async::Task<T> task) {
        EXPECT_TRUE(loop.WaitUntil([&] { return task.IsCompleted(); }));
        return task.Get();
    }

    // The game-account service answers the fetch of account.Identifier with it.
    void AnswerFetch(const AccountPtr& account) {
        service.Route(kGetAccount + *account->Identifier,
                      Reply{.body = test_kit::config::ConfigServiceDouble::EnvelopeOf(std::vector{account})});
    }

    test_kit::http::ServiceDouble& service = test_kit::routing::DefaultRoutingService();
    test_kit::client_data::HeadlessLoop loop{kStart};
    test_kit::cache::FakeDataExpirationSource expirations;  // no configured expiry
    test_kit::config::ConfigServiceDouble config;
    std::unique_ptr<test_kit::config::ConfigUser> user = test_kit::config::ConfigUser::SignedIn("tok", "tags");
    std::shared_ptr<test_kit::routing::FakeAccessTokenSource> token = test_kit::routing::FakeAccessTokenSource::Bind();
    std::vector<std::shared_ptr<UserData>> made;
};

}  // namespace client_data::user::test
