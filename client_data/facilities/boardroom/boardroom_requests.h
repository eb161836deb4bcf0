#pragma once
// The boardroom's requests: the season's expected income and salaries, the
// contracts that end before the season does, the cash-balance graph and the
// transaction log. Everything is computed afresh from the cached user, club,
// team and player records, the game-account service's transactions and the
// configuration; nothing is kept between calls.
//
// Each request runs its body as a tracked task after the documents it names
// and answers once, on the main thread, with a status first (a failed read
// answers its status and defaults: 0, an empty array or list, the graph
// record without options). The exception: the sponsor pack's base cash calls
// back at once, on the calling thread.
//
// Requests that need the signed-in user's record, club or team but check no
// sign-in answer FAIL while nobody is signed in.
//
// Money never wraps: a player's season salary and renewal cost are exact
// 64-bit products, the squad's sums saturate at the 64-bit ends, the
// expected income is truncated toward zero and held to the 32-bit range (NaN
// gives 0).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/validator.h"
#include "client_data/facilities/boardroom/boardroom_data_containers.h"
#include "client_data/player/data/player_data.h"
#include "client_data/runner/tracked_task.h"
#include "network/config/club/club_document.h"
#include "network/config/league/league_document.h"
#include "network/config/player/player_document.h"
#include "network/core/requests/request_factory.h"
#include "network/core/status/request_status.h"
#include "network/messages/player/player_response.h"
#include "platform/async/task.h"
#include "platform/errors/errors.h"
#include "platform/time/date_time.h"

namespace client_data::facilities {

class BoardroomRequests {
public:
    using RequestStatus = network::core::status::RequestStatus;
    using PlayerResponse = ::Message::Services::Player::PlayerResponse;
    using PlayerPtr = std::shared_ptr<player::data::PlayerData>;
    using ResponsePtr = std::shared_ptr<PlayerResponse>;
    template <class T>
    using Callback = std::function<void(RequestStatus, T)>;
    template <class TField>
    using FieldSelector = std::function<TField(const ContractConfigs&, const ResponsePtr&)>;
    template <class TField, class TReturn>
    using ReturnSelector = std::function<TReturn(const ContractConfigs&, const std::vector<TField>&)>;
    using TransactionLog = std::vector<TransactionLogEntryDataContainer>;

    static constexpr std::string_view CONTRACTS_TAG = "RequestGetDataAboutContractsExpiringThisSeason";

    BoardroomRequests() = delete;

    // SUCCESS and 0 before it returns; reads nothing.
    static void RequestGetConfigSponsorPackBaseCashInMyLeague(Callback<std::int64_t> callback);
    // 0 once the boardroom could be read.
    static void RequestGetBoardroomSponsorPackCashBoostAmount(Callback<std::int32_t> callback);
    // The share of sponsor packs claimed lately, in whole percent (truncated).
    static void RequestGetSponsorPackClaimRate(Callback<std::int32_t> callback);
    // The arena's estimated cash of one home league match.
    static void RequestGetAverageLeagueIncomePerMatch(Callback<std::int32_t> callback);
    // Half the season's rounds at the arena's estimate, plus the sponsor
    // packs' share (0: a pack's base cash is 0).
    static void RequestGetExpectedSeasonIncome(Callback<std::int32_t> callback);
    // Every owned player's daily salary over the season's rounds; 401 signed out.
    static void RequestGetExpectedSeasonExpenses(Callback<std::int64_t> callback);

    // The owned players whose contract of the asked kind (JUNIOR, or every
    // other type) has fewer whole days left than the season has, fraction
    // included; a run-out contract counts, a player without one never does.
    // 401 signed out, under CONTRACTS_TAG like everything they answer.
    static void RequestCountContractsExpiringThisSeason(bool juniorContracts, Callback<std::int32_t> callback);
    static void RequestGetContractsExpiringThisSeason(bool juniorContracts,
                                                      Callback<std::vector<ExpiringContractDataContainer>> callback);
    // Salary times the default renewal's days for each of them; FAIL when
    // one qualifies and no renewal of the default length is configured.
    static void RequestGetRenewalCostForContractsExpiringThisSeason(bool juniorContracts,
                                                                    Callback<std::int64_t> callback);
    // One field per owned player in squad order (TField{} for those that do
    // not qualify), then the answer made of them.
    template <class TField, class TReturn>
    static void RequestGetDataAboutContractsExpiringThisSeason(bool juniorContracts, FieldSelector<TField> fieldSelector,
                                                               ReturnSelector<TField, TReturn> returnSelector,
                                                               Callback<TReturn> callback);

    // The latest cash and coin transactions, in the service's order, without
    // the daily summaries.
    static void RequestTransactionLog(Callback<TransactionLog> callback);
    // Cash balances oldest first with the balance now at x = 0, and the spans
    // that show more than the shorter ones; 204 without any transaction, 902
    // without configured spans.
    static void RequestGetBankBalanceGraph(Callback<BankBalanceGraphDataContainer> callback);
    // Every cash and coin transaction created since `creationDateStartServer`
    // (server clock), in the service's order.
    static void RequestTransactionsByCreationDate(platform::time::DateTime creationDateStartServer,
                                                  Callback<TransactionLog> callback);

private:
    using Players = std::shared_ptr<const std::vector<PlayerPtr>>;

    template <class TField, class TReturn>
    struct Expiring;

    // The settings of the contract requests.
    static runner::SettingsTask<ContractConfigs> ContractSettings();
    // The owned players of team `id` with their records, in one bulk read.
    static platform::async::Task<std::pair<RequestStatus, Players>> ReadSquad(std::string id);
    // Fractional days from the server's now to the current season's end.
    static double SeasonDaysLeft(const ContractConfigs& config);
    // Has a contract of the asked kind with fewer whole days left than `seasonDaysLeft`.
    static bool Expires(const PlayerResponse& player, bool juniorContracts, double seasonDaysLeft);
};

template <class TField, class TReturn>
struct BoardroomRequests::Expiring {
    // The body; its state lives in its parameters.
    static platform::async::Task<> Read(Callback<TReturn> callback, ContractConfigs config, std::string id,
                                        bool juniorContracts, FieldSelector<TField> fieldSelector,
                                        ReturnSelector<TField, TReturn> returnSelector) {
        platform::async::Task<std::pair<RequestStatus, Players>> listing = ReadSquad(std::move(id));
        std::pair<RequestStatus, Players> squad = co_await listing;
        if (!callbacks::Validator::Validate(squad.first, callback, CONTRACTS_TAG)) co_return;
        const Players players = squad.second ? squad.second : std::make_shared<const std::vector<PlayerPtr>>();
        const double seasonDaysLeft = SeasonDaysLeft(config);
        auto field = [config, juniorContracts, seasonDaysLeft, fieldSelector](const ResponsePtr& response) -> TField {
            if (!response) throw platform::errors::MakeArgumentNullError("response");
            if (!Expires(*response, juniorContracts, seasonDaysLeft)) return TField{};
            return fieldSelector(config, response);
        };
        platform::async::Task<std::pair<RequestStatus, std::vector<TField>>> reading =
            player::data::PlayerData::GetValuesSequentialAsync(
                std::span<const PlayerPtr>(*players),
                [field](const PlayerPtr& player) { return player->GetResponseFieldAsync(field); });
        std::pair<RequestStatus, std::vector<TField>> fields = co_await reading;
        if (!callbacks::Validator::Validate(fields.first, callback, CONTRACTS_TAG)) co_return;
        callbacks::CallbackQueue::Enqueue(callback, CONTRACTS_TAG, RequestStatus::SUCCESS,
                                          returnSelector(config, fields.second));
    }
};

template <class TField, class TReturn>
void BoardroomRequests::RequestGetDataAboutContractsExpiringThisSeason(bool juniorContracts,
                                                                       FieldSelector<TField> fieldSelector,
                                                                       ReturnSelector<TField, TReturn> returnSelector,
                                                                       Callback<TReturn> callback) {
    std::optional<std::string> id;
    if (!callbacks::Validator::IsLoggedIn(id, callback, CONTRACTS_TAG)) return;
    auto body = [callback, id = std::move(*id), juniorContracts, fieldSelector = std::move(fieldSelector),
                 returnSelector = std::move(returnSelector)](const ContractConfigs& config) {
        return Expiring<TField, TReturn>::Read(callback, config, id, juniorContracts, fieldSelector, returnSelector);
    };
    (void)runner::TrackedTask::Run(std::move(callback), ContractSettings(), std::move(body), false, {},
                                   std::string(CONTRACTS_TAG));
}

}  // namespace client_data::facilities
