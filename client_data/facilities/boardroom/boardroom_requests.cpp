/*
 * Answers requests about a club's finances: sponsor and match income, season income and expenses,
 * expiring contracts, past transactions and the bank balance graph. Most requests wrap the
 * callback in a body lambda and hand it, with the configuration documents it needs, to
 * runner::RunRequest. The body is a coroutine that awaits its reads one after another, lets
 * Validator::Validate stop it at the first bad status and ends by queuing the result through
 * CallbackQueue. The three contract requests instead share one routine, to which they give a
 * function for a single player and a function that folds the collected values. Money totals are
 * added in 64 bits and clamp at the limits instead of wrapping.
 */
#include "client_data/facilities/boardroom/boardroom_requests.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "client_data/club/club_manager.h"
#include "client_data/club/my_club.h"
#include "client_data/runner/request_run.h"
#include "client_data/team/data/my_team.h"
#include "client_data/team/data/team_manager.h"
#include "client_data/translation/translation_manager.h"
#include "client_data/user/data/user_manager.h"
#include "client_data/values/value_converter.h"
#include "common/extensions/saturating.h"
#include "network/config/club/boardroom_values.h"
#include "network/config/economy/shop_document.h"
#include "network/config/league/league_extensions.h"
#include "network/config/league/league_values.h"
#include "network/config/player/contract.h"
#include "network/core/enums/game_account.h"
#include "network/core/enums/player.h"
#include "network/core/status/request_status_code.h"
#include "network/core/time/server_time.h"
#include "network/message_rules/club/facility_rules.h"
#include "network/message_rules/player/player_extensions.h"
#include "network/messages/game_account/currency_transaction_query.h"
#include "network/routing/services/game_account_routing.h"
#include "platform/errors/need.h"

namespace client_data::facilities {

namespace {

using callbacks::CallbackQueue;
using callbacks::Validator;
using network::core::requests::RequestFactory;
using network::core::status::RequestStatusCode;
using network::core::time::ServerTime;
using platform::async::Task;
using platform::time::DateTime;
using R = BoardroomRequests;
using RequestStatus = R::RequestStatus;
using PlayerPtr = R::PlayerPtr;
using ResponsePtr = R::ResponsePtr;
using CurrencyTransactionQuery = ::Message::Services::GameAccount::CurrencyTransactionQuery;
using CurrencyType = ::Enum::Services::GameAccount::CurrencyType;
using TransactionLabel = ::Enum::Services::GameAccount::TransactionLabel;
using TransactionList = user::UserData::TransactionList;
using TransactionPtr = std::shared_ptr<::Message::Services::GameAccount::CurrencyTransactionResponse>;
using DataPoint = BankBalanceGraphDataContainer::DataPoint;

using TranslationDocument = std::shared_ptr<const ::Config::TranslationMapDataResult>;
using ClubDocument = std::shared_ptr<const ::Config::ClubConfig>;
using LeagueDocument = std::shared_ptr<const ::Config::LeagueConfig>;
using ShopDocument = std::shared_ptr<const ::Config::ShopConfig>;
using TranslationsAndClub = common::swizzle::Swizzle<TranslationDocument, ClubDocument>;
using TranslationsOnly = common::swizzle::Swizzle<TranslationDocument>;
using ClubAndLeague = common::swizzle::Swizzle<ClubDocument, LeagueDocument>;
using ShopClubLeague = common::swizzle::Swizzle<ShopDocument, ClubDocument, LeagueDocument>;
using ShopAndClub = common::swizzle::Swizzle<ShopDocument, ClubDocument>;
using LeagueOnly = common::swizzle::Swizzle<LeagueDocument>;

// One name per request, given alike to the validator, the callback queue and the runner. Keep a
// body and its RunRequest call on the same constant, or one request will go by two names.
constexpr std::string_view BOOST_AMOUNT = "RequestGetBoardroomSponsorPackCashBoostAmount";
constexpr std::string_view CLAIM_RATE = "RequestGetSponsorPackClaimRate";
constexpr std::string_view INCOME_PER_MATCH = "RequestGetAverageLeagueIncomePerMatch";
constexpr std::string_view SEASON_INCOME = "RequestGetExpectedSeasonIncome";
constexpr std::string_view SEASON_EXPENSES = "RequestGetExpectedSeasonExpenses";
constexpr std::string_view TRANSACTION_LOG = "RequestTransactionLog";
constexpr std::string_view BANK_BALANCE_GRAPH = "RequestGetBankBalanceGraph";
constexpr std::string_view BY_CREATION_DATE = "RequestTransactionsByCreationDate";

// What a sponsor pack brings in cash, whatever the league.
constexpr std::int64_t SPONSOR_PACK_BASE_CASH = 0;
// League matches are played at home half of the time.
constexpr float HOME_MATCH_SHARE = 0.5f;

auto Translation() { return translation::TranslationManager::Translation().Get(); }

using platform::errors::Need;

// The signed-in user's records; nobody signed in raises, which answers FAIL.
std::shared_ptr<user::UserData> MyUser() {
    auto user = user::UserManager::MyUser();
    if (!user) throw platform::errors::InvalidOperationError("Nobody is signed in");
    return user;
}

// The result is a reference into the league document, so the caller has to hold the document for
// as long as it uses the seasons.
const ::Config::SeasonValues& SeasonsOf(const LeagueDocument& league) {
    return Need(Need(league, "LeagueConfig").Seasons, "LeagueConfig.Seasons");
}

// Two numbers can overflow only when they have the same sign, so the sign of `b` alone tells which
// limit was passed: max + 1 stays at max, min + (-1) stays at min.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) noexcept {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}
// An empty list gives 0. Clamping happens at each step, so with mixed signs the order matters once
// a limit is hit: max, 1, -1 ends at max - 1.
std::int64_t SaturatingSum(const std::vector<std::int64_t>& values) noexcept {
    std::int64_t sum = 0;
    for (const std::int64_t value : values) sum = SaturatingAdd(sum, value);
    return sum;
}

// Every transaction of the list made into a log entry, the daily summaries
// left out when `withSummaries` is false.
R::TransactionLog Entries(const TranslationDocument& translations, const TransactionList& transactions,
                          bool withSummaries) {
    R::TransactionLog entries;
    // A null list gives an empty log, and null elements are skipped below; the entries keep the
    // order of the list.
    if (!transactions) return entries;
    for (const TransactionPtr& transaction : *transactions) {
        if (!transaction) continue;
        if (!withSummaries && transaction->Label == TransactionLabel::DAILY_TRANSACTION_SUMMARY) continue;
        entries.emplace_back(translations, *transaction);
    }
    return entries;
}

std::shared_ptr<std::vector<CurrencyType>> Currencies(std::initializer_list<CurrencyType> currencies) {
    return std::make_shared<std::vector<CurrencyType>>(currencies);
}

// The arena's estimate for one home league match in `leagueId`, without chance.
std::uint32_t MatchIncomeEstimate(const club::ClubData::ArenaFacility& arena, const ClubDocument& club,
                                  const LeagueDocument& league, const std::optional<std::string>& leagueId) {
    return ::Message::Services::Club::ArenaFacilityDataExtensions::GetMatchIncomeEstimate(
        arena, ::Message::Services::Club::ClubAndLeagueRecord(club, league), leagueId, false);
}

// ---- bodies ----

Task<> BoostAmount(R::Callback<std::int32_t> callback) {
    // The facility is read for its status: the amount sent below is the conversion of a fixed 0.0,
    // so this read decides whether the request succeeds but not the number.
    Task<std::pair<RequestStatus, club::ClubData::BoardroomFacility>> reading = club::RequireMyClub()->GetBoardroomFacility();
    const std::pair<RequestStatus, club::ClubData::BoardroomFacility> boardroom = co_await reading;
    if (!Validator::Validate(boardroom.first, callback, BOOST_AMOUNT)) co_return;
    CallbackQueue::Enqueue(callback, BOOST_AMOUNT, RequestStatus::SUCCESS, values::ValueConverter::ToIntRange100Round(0.0));
}

// The callback and the documents are taken by value because the coroutine suspends: its frame then
// owns copies, whereas the lambda that starts it has the documents merely by reference. The other
// bodies here do the same.
Task<> ClaimRate(R::Callback<std::int32_t> callback, ShopAndClub config) {
    // The swizzle holds the shop first and the club second, while SponsorRecord takes the club
    // first, hence Value2 before Value1.
    Task<std::pair<RequestStatus, float>> reading =
        MyUser()->GetSponsorPackClaimRate(user::UserData::SponsorRecord(config.Value2(), config.Value1()));
    const std::pair<RequestStatus, float> rate = co_await reading;
    if (!Validator::Validate(rate.first, callback, CLAIM_RATE)) co_return;
    // This answer uses the flooring conversion, unlike the rounding one in BoostAmount.
    // SeasonIncome does not go through either and multiplies the float rate as it was read.
    CallbackQueue::Enqueue(callback, CLAIM_RATE, RequestStatus::SUCCESS,
                           values::ValueConverter::ToIntRange100Floor(rate.second));
}

Task<> IncomePerMatch(R::Callback<std::int32_t> callback, ClubAndLeague config) {
    const std::shared_ptr<club::ClubData> club = club::RequireMyClub();
    Task<std::pair<RequestStatus, club::ClubData::ArenaFacility>> arenaReading = club->GetArenaFacility();
    const std::pair<RequestStatus, club::ClubData::ArenaFacility> arena = co_await arenaReading;
    if (!Validator::Validate(arena.first, callback, INCOME_PER_MATCH)) co_return;
    // The team is read after the arena has passed its check, so a failed arena read ends the
    // request without asking for the league.
    Task<std::pair<RequestStatus, std::optional<std::string>>> leagueReading = team::data::RequireMyTeam()->GetCurrentLeagueId();
    const std::pair<RequestStatus, std::optional<std::string>> leagueId = co_await leagueReading;
    if (!Validator::Validate(leagueId.first, callback, INCOME_PER_MATCH)) co_return;
    const std::uint32_t estimate = MatchIncomeEstimate(arena.second, config.Value1(), config.Value2(), leagueId.second);
    // The estimate is unsigned and the callback takes a signed number; a plain cast would turn
    // 3,000,000,000 into -1,294,967,296.
    CallbackQueue::Enqueue(callback, INCOME_PER_MATCH, arena.first,
                           common::extensions::SaturateCast<std::int32_t>(estimate));
}

// Claim rate x packs per season x a pack's base cash.
float SponsorShare(float claimRate, const ::Config::SeasonValues& seasons, const ::Config::ShopConfig& shop) {
    // Without base cash the share is 0, whatever the pack interval (0 included).
    if (SPONSOR_PACK_BASE_CASH == 0) return 0.0f;
    // Counts one round more than SeasonLengthRounds and keeps fractions of a pack. With 13 rounds
    // of 1,440 minutes and a pack every 480 minutes this gives 14 x 1,440 / 480 = 42 packs.
    // ShopConfig.Sponsor is first looked at here, so this function does not need it while the base
    // cash is 0.
    const float packsPerSeason = static_cast<float>(
        (static_cast<double>(seasons.SeasonLengthRounds) + 1.0) * seasons.RoundLengthMinutes /
        static_cast<double>(Need(shop.Sponsor, "ShopConfig.Sponsor").IntervalMinutes));
    return claimRate * packsPerSeason * static_cast<float>(SPONSOR_PACK_BASE_CASH);
}

// Adds the arena's share to the sponsors' share. The arena's share is half the season's rounds
// times the estimate for one home match: 14 rounds at 1,000 give 0.5 x 14 x 1,000 = 7,000. Four
// reads come first, and the first one that fails validation ends the request.
Task<> SeasonIncome(R::Callback<std::int32_t> callback, ShopClubLeague config) {
    // These references point into `config`, a by-value parameter kept in the coroutine frame, so
    // they stay valid across every co_await below.
    const ShopDocument& shop = config.Value1();
    const ClubDocument& clubDocument = config.Value2();
    const LeagueDocument& league = config.Value3();

    Task<std::pair<RequestStatus, float>> rateReading =
        MyUser()->GetSponsorPackClaimRate(user::UserData::SponsorRecord(clubDocument, shop));
    const std::pair<RequestStatus, float> rate = co_await rateReading;
    if (!Validator::Validate(rate.first, callback, SEASON_INCOME)) co_return;

    // One club object serves both the boardroom and the arena read, so the two cannot end up
    // describing different clubs if the current club changes in between.
    const std::shared_ptr<club::ClubData> club = club::RequireMyClub();
    // Read for its status only.
    Task<std::pair<RequestStatus, club::ClubData::BoardroomFacility>> boardroomReading = club->GetBoardroomFacility();
    const std::pair<RequestStatus, club::ClubData::BoardroomFacility> boardroom = co_await boardroomReading;
    if (!Validator::Validate(boardroom.first, callback, SEASON_INCOME)) co_return;

    Task<std::pair<RequestStatus, std::optional<std::string>>> leagueReading = team::data::RequireMyTeam()->GetCurrentLeagueId();
    const std::pair<RequestStatus, std::optional<std::string>> leagueId = co_await leagueReading;
    if (!Validator::Validate(leagueId.first, callback, SEASON_INCOME)) co_return;

    Task<std::pair<RequestStatus, club::ClubData::ArenaFacility>> arenaReading = club->GetArenaFacility();
    const std::pair<RequestStatus, club::ClubData::ArenaFacility> arena = co_await arenaReading;
    if (!Validator::Validate(arena.first, callback, SEASON_INCOME)) co_return;

    const ::Config::SeasonValues& seasons = SeasonsOf(league);
    // From here on the sum is worked in float, which holds every whole number exactly only up to
    // 16,777,216; larger amounts may be rounded, which suits an estimate.
    const float estimate = static_cast<float>(MatchIncomeEstimate(arena.second, clubDocument, league, leagueId.second));
    const float arenaShare = HOME_MATCH_SHARE * static_cast<float>(seasons.SeasonLengthRounds) * estimate;
    const float sponsorShare = SponsorShare(rate.second, seasons, Need(shop, "ShopConfig"));
    // The answer carries the merged status of these reads instead of a fixed SUCCESS. The arena's
    // status takes effect through its own check above.
    const RequestStatus status = RequestStatus::Combine(std::vector<RequestStatus>{rate.first, boardroom.first, leagueId.first});
    // The two shares are added before the conversion, so fractions are dropped once, from the
    // total. A plain cast of a float outside the 32-bit range would be undefined behaviour.
    CallbackQueue::Enqueue(callback, SEASON_INCOME, status,
                           common::extensions::TruncateSaturate<std::int32_t>(arenaShare + sponsorShare));
}

// A player's daily salary over the season's rounds: exact in 64 bits.
Task<std::pair<RequestStatus, std::int64_t>> SeasonSalary(PlayerPtr player, std::int64_t rounds) {
    Task<std::pair<RequestStatus, std::int64_t>> reading =
        player->GetResponseFieldAsync([rounds](const ResponsePtr& response) -> std::int64_t {
            // The salary is widened before the product, so the multiplication itself runs in 64
            // bits: 50,000,000 a day over 100 rounds is 5,000,000,000, which does not fit in 32.
            return std::int64_t{Need(response, "response").DailySalary} * rounds;
        });
    // Awaiting here keeps `player` in this frame until the read is done; handing the inner task
    // straight back from a plain function would release that pointer on return.
    co_return co_await reading;
}

// `listing`: the squad's read, started once the document is at hand.
Task<> SeasonExpenses(R::Callback<std::int64_t> callback, LeagueOnly config,
                      Task<std::pair<RequestStatus, std::shared_ptr<const std::vector<PlayerPtr>>>> listing) {
    auto squad = co_await listing;
    if (!Validator::Validate(squad.first, callback, SEASON_EXPENSES)) co_return;
    // A null list counts as an empty squad. `players` also owns the vector that the span below
    // merely views, so it has to stay in scope until the salaries have been awaited.
    const auto players = squad.second ? squad.second : std::make_shared<const std::vector<PlayerPtr>>();
    // Worked out once for the whole squad and captured by value in the lambda below, so each
    // player is charged for the same number of rounds: 1,000 a day over 15 rounds adds 15,000.
    const std::int64_t rounds =
        ::Config::LeagueExtensions::SeasonIntervalRounds(Need(config.Value1(), "LeagueConfig").Seasons);
    Task<std::pair<RequestStatus, std::vector<std::int64_t>>> reading =
        player::data::PlayerData::GetValuesSequentialAsync(
            std::span<const PlayerPtr>(*players), [rounds](const PlayerPtr& player) { return SeasonSalary(player, rounds); });
    const std::pair<RequestStatus, std::vector<std::int64_t>> salaries = co_await reading;
    if (!Validator::Validate(salaries.first, callback, SEASON_EXPENSES)) co_return;
    // The total is sent in 64 bits and clamps at the limit, since many long products are added; a
    // squad without salaries costs 0.
    CallbackQueue::Enqueue(callback, SEASON_EXPENSES, RequestStatus::SUCCESS, SaturatingSum(salaries.second));
}

Task<> TransactionLogBody(R::Callback<R::TransactionLog> callback, TranslationsAndClub config) {
    Task<std::pair<RequestStatus, TransactionList>> reading =
        MyUser()->GetTransactionLogAsync(user::UserData::ClubRecord(config.Value2()));
    const std::pair<RequestStatus, TransactionList> log = co_await reading;
    if (!Validator::Validate(log.first, callback, TRANSACTION_LOG)) co_return;
    // Passing false leaves the daily summaries out of this log, whereas ByCreationDate keeps them.
    // The status of the read is passed on as it came.
    CallbackQueue::Enqueue(callback, TRANSACTION_LOG, log.first, Entries(config.Value1(), log.second, false));
}

Task<> ByCreationDate(R::Callback<R::TransactionLog> callback, TranslationsOnly config, std::string id,
                      DateTime creationDateStartServer) {
    // The window runs from the caller's start date, given in server time, to the server clock's
    // present moment, and covers cash and coins.
    auto query = std::make_shared<CurrencyTransactionQuery>(id, creationDateStartServer, ServerTime::UtcNow(), nullptr,
                                                            Currencies({CurrencyType::CASH, CurrencyType::COIN}),
                                                            nullptr, true, 0);
    // The log is read through the id captured when the request was made, not through MyUser, so a
    // change of the signed-in user in the meantime does not change whose log is read.
    Task<std::pair<RequestStatus, TransactionList>> reading =
        user::UserManager::Users()->GetOrCreate(id)->GetTransactionLogAsync(std::move(query));
    const std::pair<RequestStatus, TransactionList> log = co_await reading;
    if (!Validator::Validate(log.first, callback, BY_CREATION_DATE)) co_return;
    CallbackQueue::Enqueue(callback, BY_CREATION_DATE, log.first, Entries(config.Value1(), log.second, true));
}

// The spans offered: one pass over the points, oldest first; a point at
// least as old as the last offered span offers the next configured one.
std::vector<std::int32_t> OfferedIntervals(const std::vector<DataPoint>& points,
                                           const std::vector<std::uint32_t>& configured) {
    std::vector<std::int32_t> offered;
    std::size_t index = 0;
    double threshold = 0.0;
    // With points 30, 10, 3 and 0 days old and spans of 7, 14 and 30 configured, the first point
    // offers 7, the 10-day point reaches 7 and offers 14, and the others fall short of 14, so the
    // result is 7 and 14. A point offers at most one span, and any first point offers the first
    // span because the threshold starts at 0.
    for (const DataPoint& point : points) {
        if (index >= configured.size()) break;
        // Points carry their age as negative days, so the sign is dropped before the comparison.
        if (std::fabs(static_cast<double>(point.x)) < threshold) continue;
        const std::int32_t interval = common::extensions::SaturateCast<std::int32_t>(configured[index]);
        offered.push_back(interval);
        threshold = static_cast<double>(interval);
        ++index;
    }
    return offered;
}

Task<> BankBalanceGraph(R::Callback<BankBalanceGraphDataContainer> callback, TranslationsAndClub config) {
    std::optional<std::string> id;
    if (!Validator::IsLoggedIn(id, callback, BANK_BALANCE_GRAPH)) co_return;
    // The clock is read once, so the end of the query and the zero of the graph's time axis are
    // the same instant.
    const DateTime now = ServerTime::UtcNow();
    // Starting at the smallest date puts no lower bound on the history. Cash is the sole currency
    // asked for, because the graph draws a single balance line.
    auto request = std::make_shared<CurrencyTransactionQuery>(*id, DateTime::MinValue(), now, nullptr,
                                                              Currencies({CurrencyType::CASH}), nullptr, false, 0);
    const auto routing = network::routing::GameAccountRouting::Default();
    if (routing == nullptr) throw platform::errors::InvalidOperationError("No host is set for the game-account service");
    const auto query = routing->QueryCurrencyTransactions(std::move(request));
    // The send has to finish before the code and the responses are taken from the query.
    co_await query->SendAsync();
    auto [code, answered] = query->CodeAndResponses();
    if (!Validator::Validate(code, callback, BANK_BALANCE_GRAPH)) co_return;

    std::vector<TransactionPtr> transactions;
    if (answered) {
        for (const TransactionPtr& transaction : *answered) {
            // Null elements are dropped here because the sort and the loop after it dereference
            // every pointer.
            if (transaction) transactions.push_back(transaction);
        }
    }
    // An empty history is answered with its own code. The check also guards points.back() further
    // down, which needs at least one point.
    if (!Validator::Validate(!transactions.empty(), callback, RequestStatusCode::HttpNoContent, BANK_BALANCE_GRAPH)) {
        co_return;
    }
    // Oldest first is the order that OfferedIntervals relies on, and it makes the last point the
    // latest balance. The stable sort leaves transactions of the same date in the order they were
    // answered.
    std::stable_sort(transactions.begin(), transactions.end(),
                     [](const TransactionPtr& a, const TransactionPtr& b) { return a->Date < b->Date; });
    std::vector<DataPoint> points;
    points.reserve(transactions.size() + 1);
    for (const TransactionPtr& transaction : transactions) {
        // Time is counted in days back from now, so a transaction made 36 hours ago lies at x =
        // -1.5.
        points.push_back(DataPoint{static_cast<float>(-(now - transaction->Date).TotalDays()),
                                   transaction->TotalCurrencyAmount});
    }
    // Extends the latest balance flat up to the present, so the line ends at x = 0. This is the
    // extra element reserved above.
    points.push_back(DataPoint{0.0f, points.back().y});

    const auto& boardroom = Need(Need(config.Value2(), "ClubConfig").BoardroomFacility, "ClubConfig.BoardroomFacility");
    const auto& configured = boardroom.BankBalanceGraphIntervalDays;
    // Covers both a missing and an empty list of spans, and has to come before `configured` is
    // dereferenced below.
    if (!Validator::Validate(configured && !configured->empty(), callback, RequestStatusCode::InvalidData,
                             BANK_BALANCE_GRAPH)) {
        co_return;
    }
    CallbackQueue::Enqueue(callback, BANK_BALANCE_GRAPH, RequestStatus::SUCCESS,
                           BankBalanceGraphDataContainer(points, OfferedIntervals(points, *configured)));
}

// ---- the contract fields ----

std::int64_t RenewalCost(const ContractConfigs& config, const ResponsePtr& player) {
    // The entry's cost modifier is not applied: salary over the renewal's days.
    const std::shared_ptr<::Config::PlayerContractSeasonValues> renewal =
        ::Config::PlayerExtensions::RenewContractDurationDefault(Need(config.Value1(), "PlayerConfig").Contract);
    // Without a matching duration there is no number of days to multiply by, so this raises
    // instead of reporting a cost of 0.
    if (!renewal) throw platform::errors::InvalidOperationError("No renew contract duration equals the default");
    const std::uint32_t days =
        ::Config::PlayerExtensions::DurationDays(renewal, ::Config::PlayerExtensions::LeagueRecord(config.Value2()));
    // Both factors are widened first, so the product is 64-bit: 5,000 a day over 28 days costs
    // 140,000.
    return std::int64_t{player->DailySalary} * std::int64_t{days};
}

}  // namespace

// ---- shared pieces of the contract requests ----

runner::SettingsTask<ContractConfigs> R::ContractSettings() {
    // The order fixes how the documents are reached in ContractConfigs: Value1 is the player
    // document and Value2 the league, as RenewalCost and SeasonDaysLeft expect. Reorder them
    // together or not at all.
    return RequestFactory::Swizzle::Create(::Config::PlayerConfig::Request(), ::Config::LeagueConfig::Request(),
                                           ::Config::ClubConfig::Request());
}

// Takes the id by value so that the frame keeps it while the items are read. The list in the
// result is a pointer, and SeasonExpenses treats a null one as an empty squad.
Task<std::pair<RequestStatus, R::Players>> R::ReadSquad(std::string id) {
    Task<std::pair<RequestStatus, Players>> reading =
        team::data::TeamManager::Teams()->GetOrCreate(id)->Players()->GetItemsAsync(true, true);
    co_return co_await reading;
}

// Measured by the server clock up to the end of the running season interval, and fractional: 36
// hours before the end gives 1.5.
double R::SeasonDaysLeft(const ContractConfigs& config) {
    const auto seasons = ::Config::LeagueExtensions::RepeatingSeasons(Need(config.Value2(), "LeagueConfig").Seasons);
    return (seasons.CurrentIntervalEnd() - ServerTime::UtcNow()).TotalDays();
}

// A player without a contract never counts as expiring, and any contract type other than JUNIOR
// belongs to the non-junior group. The comparison is strict: with 10.5 days of season left, a
// contract with 10 days expires and one with 11 does not; on an exact tie it does not expire.
bool R::Expires(const PlayerResponse& player, bool juniorContracts, double seasonDaysLeft) {
    if (!player.Contract) return false;
    const bool junior = player.Contract->ContractType == ::Enum::Services::Player::PlayerContractType::JUNIOR;
    if (junior != juniorContracts) return false;
    return seasonDaysLeft > static_cast<double>(player.Contract->GetDurationDaysLeft());
}

// ---- requests ----

void R::RequestGetConfigSponsorPackBaseCashInMyLeague(Callback<std::int64_t> callback) {
    // Needs no document and no read, so the callback runs directly, before this method returns,
    // instead of going through the runner and the queue. An empty callback is skipped.
    if (callback) callback(RequestStatus::SUCCESS, SPONSOR_PACK_BASE_CASH);
}

void R::RequestGetBoardroomSponsorPackCashBoostAmount(Callback<std::int32_t> callback) {
    // The lambda copies the callback before the next statement moves the original into the runner.
    // Folding both into one call would leave their order open, and the body could capture an
    // emptied callback. The requests below follow the same two steps.
    auto body = [callback] { return BoostAmount(callback); };
    runner::RunRequest(std::move(callback), BOOST_AMOUNT, std::move(body));
}

void R::RequestGetSponsorPackClaimRate(Callback<std::int32_t> callback) {
    auto body = [callback](const ShopAndClub& config) { return ClaimRate(callback, config); };
    // The documents must be listed in the order of the ShopAndClub alias, since ClaimRate picks
    // them out by position.
    runner::RunRequest(std::move(callback), CLAIM_RATE,
        RequestFactory::Swizzle::Create(::Config::ShopConfig::Request(), ::Config::ClubConfig::Request()),
        std::move(body));
}

void R::RequestGetAverageLeagueIncomePerMatch(Callback<std::int32_t> callback) {
    auto body = [callback](const ClubAndLeague& config) { return IncomePerMatch(callback, config); };
    runner::RunRequest(std::move(callback), INCOME_PER_MATCH,
        RequestFactory::Swizzle::Create(::Config::ClubConfig::Request(), ::Config::LeagueConfig::Request()),
        std::move(body));
}

void R::RequestGetExpectedSeasonIncome(Callback<std::int32_t> callback) {
    auto body = [callback](const ShopClubLeague& config) { return SeasonIncome(callback, config); };
    runner::RunRequest(std::move(callback), SEASON_INCOME,
        RequestFactory::Swizzle::Create(::Config::ShopConfig::Request(), ::Config::ClubConfig::Request(),
                                        ::Config::LeagueConfig::Request()),
        std::move(body));
}

void R::RequestGetExpectedSeasonExpenses(Callback<std::int64_t> callback) {
    std::optional<std::string> id;
    // The sign-in is checked before any document is requested, and the id found here is the one
    // whose squad is read later.
    if (!Validator::IsLoggedIn(id, callback, SEASON_EXPENSES)) return;
    auto body = [callback, id = std::move(*id)](const LeagueOnly& config) {
        // ReadSquad is called inside the body, so the squad's read begins after the league
        // document has arrived. The id is copied for it, which leaves the lambda's own copy
        // intact.
        return SeasonExpenses(callback, config, ReadSquad(id));
    };
    runner::RunRequest(std::move(callback), SEASON_EXPENSES, RequestFactory::Swizzle::Create(::Config::LeagueConfig::Request()),
        std::move(body));
}

void R::RequestCountContractsExpiringThisSeason(bool juniorContracts, Callback<std::int32_t> callback) {
    // Each expiring contract is mapped to 1 and the fold adds the ones up: three contracts give 3,
    // none gives 0.
    RequestGetDataAboutContractsExpiringThisSeason<std::int32_t, std::int32_t>(
        juniorContracts, [](const ContractConfigs&, const ResponsePtr&) { return std::int32_t{1}; },
        [](const ContractConfigs&, const std::vector<std::int32_t>& fields) {
            std::int32_t count = 0;
            for (const std::int32_t field : fields) count += field;
            return count;
        },
        std::move(callback));
}

void R::RequestGetContractsExpiringThisSeason(bool juniorContracts,
                                              Callback<std::vector<ExpiringContractDataContainer>> callback) {
    RequestGetDataAboutContractsExpiringThisSeason<ResponsePtr, std::vector<ExpiringContractDataContainer>>(
        juniorContracts, [](const ContractConfigs&, const ResponsePtr& player) { return player; },
        [](const ContractConfigs& config, const std::vector<ResponsePtr>& players) {
            std::vector<ExpiringContractDataContainer> contracts;
            for (const ResponsePtr& player : players) {
                // A null response is left out, so the containers are built from real players and
                // the list can be shorter than the input.
                if (player) contracts.emplace_back(config, player);
            }
            return contracts;
        },
        std::move(callback));
}

void R::RequestGetRenewalCostForContractsExpiringThisSeason(bool juniorContracts, Callback<std::int64_t> callback) {
    // RenewalCost prices one contract and the fold adds the prices, clamping at the 64-bit limit;
    // with no expiring contracts the sum is 0.
    RequestGetDataAboutContractsExpiringThisSeason<std::int64_t, std::int64_t>(
        juniorContracts, &RenewalCost,
        [](const ContractConfigs&, const std::vector<std::int64_t>& costs) { return SaturatingSum(costs); },
        std::move(callback));
}

void R::RequestTransactionLog(Callback<TransactionLog> callback) {
    auto body = [callback](const TranslationsAndClub& config) { return TransactionLogBody(callback, config); };
    runner::RunRequest(std::move(callback), TRANSACTION_LOG, RequestFactory::Swizzle::Create(Translation(), ::Config::ClubConfig::Request()),
        std::move(body));
}

void R::RequestGetBankBalanceGraph(Callback<BankBalanceGraphDataContainer> callback) {
    // The sign-in is checked inside BankBalanceGraph, after the documents have arrived, unlike in
    // the requests that look up the id up front.
    auto body = [callback](const TranslationsAndClub& config) { return BankBalanceGraph(callback, config); };
    runner::RunRequest(std::move(callback), BANK_BALANCE_GRAPH,
        RequestFactory::Swizzle::Create(Translation(), ::Config::ClubConfig::Request()), std::move(body));
}

void R::RequestTransactionsByCreationDate(DateTime creationDateStartServer, Callback<TransactionLog> callback) {
    std::optional<std::string> id;
    if (!Validator::IsLoggedIn(id, callback, BY_CREATION_DATE)) return;
    // The id and the start date are captured by value, because the body runs after this method's
    // locals may be gone.
    auto body = [callback, id = std::move(*id), creationDateStartServer](const TranslationsOnly& config) {
        return ByCreationDate(callback, config, id, creationDateStartServer);
    };
    runner::RunRequest(std::move(callback), BY_CREATION_DATE, RequestFactory::Swizzle::Create(Translation()), std::move(body));
}

}  // namespace client_data::facilities
