#pragma once
// The fixture of the boardroom request tests: the cached-data fixture on the
// headless loop with the documents the boardroom reads served, the server
// clock three hours ahead.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/facilities/boardroom/boardroom_requests.h"
#include "client_data/match/finish/match_finish_manager.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/user/data/user_manager.h"
#include "network/config/club/arena_values.h"
#include "network/config/club/boardroom_values.h"
#include "network/config/club/club_document.h"
#include "network/config/economy/shop_document.h"
#include "network/config/league/league_document.h"
#include "network/config/league/league_values.h"
#include "network/config/player/contract.h"
#include "network/config/player/player_document.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "network/messages/game_account/currency_transaction_query.h"
#include "network/messages/game_account/currency_transactions.h"
#include "network/messages/player/player_contract.h"
#include "testing/client_data/frame_events.h"
#include "testing/client_data/game_account.h"
#include "testing/client_data/headless_loop.h"
#include "testing/client_data/request_answers.h"
#include "testing/config/config_service_double.h"
#include "testing/player_data/cached_data_fixture.h"
#include "testing/player_data/club_config.h"
#include "testing/player_data/contract_config.h"
#include "testing/player_data/league_config.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/squad.h"
#include "testing/player_data/translation_map.h"


namespace client_data::facilities::test {


using ::Enum::Services::GameAccount::CurrencyType;
using ::Enum::Services::GameAccount::TransactionLabel;
using ::Enum::Services::GameAccount::TransactionType;
using ::Message::Services::GameAccount::CurrencyTransactionQuery;
using ::Message::Services::GameAccount::CurrencyTransactionResponse;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::time::DateTime;
using platform::time::TimeSpan;
using test_kit::client_data::CallerOf;
using test_kit::client_data::Code;
using test_kit::client_data::HeadlessLoop;
using test_kit::client_data::Listed;
using test_kit::http::Reply;
using test_kit::player_data::Member;
using R = BoardroomRequests;
using ContractType = ::Enum::Services::Player::PlayerContractType;
using PlayerResponse = ::Message::Services::Player::PlayerResponse;
using Point = BankBalanceGraphDataContainer::DataPoint;
using TransactionPtr = std::shared_ptr<CurrencyTransactionResponse>;

inline const std::string kQuery = "/api/gameaccount/querycurrencytransactions";
inline const Reply kUnavailable{.status = 503};

// A contract of `type` with `daysLeft` whole days left on the server clock.
inline std::shared_ptr<::Message::Services::Player::PlayerContract> ContractWith(ContractType type, std::int32_t daysLeft) {
    auto contract = std::make_shared<::Message::Services::Player::PlayerContract>();
    contract->ContractType = type;
    const DateTime now = ServerTime::UtcNow();
    // Started 20 days ago, so a run-out contract has a length too.
    contract->StartTime = now - TimeSpan::FromDays(20);
    contract->EndTime = contract->StartTime + TimeSpan::FromDays(20 + daysLeft);
    return contract;
}

// The squad of the contract table: salary 100 x (i + 1) for "<me>-p<i>".
inline std::vector<Member> ContractSquad() {
    struct Line {
        std::optional<ContractType> type;  // none: no contract
        std::int32_t daysLeft;
    };
    const std::vector<Line> lines = {
        {ContractType::PAID, 10},    // p0: expires with 10.5 days left, not with 10.0
        {ContractType::PAID, 11},    // p1: never
        {ContractType::JUNIOR, 10},  // p2: as p0, junior
        {ContractType::JUNIOR, 11},  // p3: never
        {ContractType::LOAN, -3},    // p4: run out, counts
        {ContractType::TRIAL, 5},    // p5: counts
        {std::nullopt, 0},           // p6: no contract
    };
    std::vector<Member> members;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line line = lines[i];
        members.push_back(Member{.shape = [line, i](PlayerResponse& p) {
            p.DailySalary = static_cast<std::int32_t>(100 * (i + 1));
            p.Contract = line.type ? ContractWith(*line.type, line.daysLeft) : nullptr;
        }});
    }
    return members;
}

class BoardroomRequestsTest : public test_kit::player_data::CachedDataTest {
public:
    BoardroomRequestsTest();
    ~BoardroomRequestsTest() override;
    void SetUp() override;
    void TearDown() override;

    // Serves `document`; the next request fetches it anew.
    template <class Document, class Response>
    void ServeDocument(const std::shared_ptr<Response>& response) {
        Document::Clear();
        config.Answer<Document>(response);
    }
    // Seasons of 30 day-long rounds, `daysLeft` days left of the current one
    // on the server clock; the one league "L" of at most 800 fans.
    void ServeSeasons(double daysLeft, std::uint32_t seasonLengthRounds = 29, double roundLengthMinutes = 1440);
    void ServeShop(std::uint32_t sponsorIntervalMinutes);
    // An arena whose first level earns 10849 cash a home match in "L" (the
    // rules' worked example); the boardroom settings the requests read.
    static std::shared_ptr<::Config::ClubConfigResponse> ClubConfigWithArena(std::uint32_t ticketPrice = 10);

    void SignIn() { callbacks::MyIdentifier::Set(me); }

    // The signed-in club at arena level 1, and the team in league `leagueId`
    // with `members` ("<me>-p<i>").
    void ServeClubAndTeam(const std::vector<Member>& members, std::optional<std::string> leagueId = "L");

    // The game-account service's answer to every query.
    void ServeTransactions(const std::vector<TransactionPtr>& transactions);
    // Transaction `id`, `daysAgo` old on the server clock, balance `total`.
    static TransactionPtr Transaction(const std::string& id, double daysAgo, std::int64_t total = 0,
                                      TransactionLabel label = TransactionLabel::NONE);
    std::vector<std::shared_ptr<CurrencyTransactionQuery>> Queries() const;

    // The one answer of `request`, on this thread under `tag`.
    template <class Value, class Request>
    std::pair<RequestStatus, Value> Ask(std::string_view tag, Request request) {
        auto [status, value] = test_kit::client_data::TaggedAnswerOf<Value>(loop, tag, std::move(request));
        return {std::move(status), std::move(value)};
    }

    std::string me;
    std::shared_ptr<::Config::PlayerConfig> playerConfig;
    std::shared_ptr<::Config::ClubConfigResponse> clubConfig;
    HeadlessLoop loop;
};

}  // namespace client_data::facilities::test
