#pragma once
// The game account in tests of the data layer: the transaction query a
// request sent, a held account with onboarding matches, and the user records
// taken back after a test. Users link
// client_data_user_data, client_data_match_finish and common_json.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "client_data/match/finish/match_finish_manager.h"
#include "client_data/user/data/user_manager.h"
#include "common/json/json_reader.h"
#include "network/core/message/network_message.h"
#include "network/core/time/server_time.h"
#include "network/messages/game_account/currency_transaction_query.h"
#include "network/messages/game_account/game_account.h"

namespace test_kit::client_data {

// The query in a sent request body; a body without one fails the test.
inline std::shared_ptr<::Message::Services::GameAccount::CurrencyTransactionQuery> TransactionQueryIn(
    const std::string& body) {
    using Query = ::Message::Services::GameAccount::CurrencyTransactionQuery;
    const auto envelope = common::json::Deserializer::Deserialize<network::core::message::NetworkMessage<Query>>(body);
    std::shared_ptr<Query> query;
    EXPECT_TRUE(envelope && envelope->TryGetContent(query) && query) << body;
    return query;
}

// Holds the game account `id` with onboarding matches against `opponents`,
// the first `won` of them won, stamped now on the server clock; the record held.
inline std::shared_ptr<::Message::Services::GameAccount::GameAccountResponse> StoreOnboardingAccount(const std::string& id, const std::vector<std::string>& opponents,
                                   std::size_t won = 0) {
    namespace GA = ::Message::Services::GameAccount;
    auto account = std::make_shared<GA::GameAccountResponse>();
    account->Identifier = id;
    account->Timestamp = network::core::time::ServerTime::UtcNow();
    account->Onboarding = std::make_shared<GA::OnboardingData>();
    account->Onboarding->LeagueMatches = std::make_shared<std::vector<std::shared_ptr<GA::OnboardingLeagueMatchData>>>();
    for (std::size_t i = 0; i < opponents.size(); ++i) {
        auto match = std::make_shared<GA::OnboardingLeagueMatchData>();
        match->Opponent = opponents[i];
        match->RewardAchieved = i < won;
        account->Onboarding->LeagueMatches->push_back(std::move(match));
    }
    ::client_data::user::UserManager::Users()->GetOrCreate(id)->SetCache(account);
    return account;
}

// Takes every user record off the match-finish list and out of the user map.
inline void ForgetUsers() {
    auto& finishes = ::client_data::match::finish::MatchFinishManager::Instance();
    std::vector<std::string> keys;
    for (const auto& user : ::client_data::user::UserManager::Users()->GetAll()) {
        finishes.RemoveListener(user);
        keys.push_back(user->Key());
    }
    ::client_data::user::UserManager::Users()->TryRemove(keys);
}

}  // namespace test_kit::client_data
