/*
 * Answers the four scouting requests and takes away reservations that run out. Control enters
 * through AddScoutRules, which ties each routing call to a handler working on the request's world
 * transaction. A scout record is written by Send, may be cut short by Finish, and is exchanged by
 * Claim for ownerless players and their reservations. Sign then gives such a player an owner and
 * exchanges his reservation for a signed result. Player, reservation and signed result share one
 * identifier, which is how the steps find each other's records. Coins are charged before the
 * records they pay for are changed.
 */
#include "tools/local_service/rules/transfer/scout_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "network/config/club/transfer_values.h"
#include "network/config/values/curves.h"
#include "network/core/message_extensions/pair_extensions.h"
#include "network/message_rules/player/player_extensions.h"
#include "network/messages/player/creation.h"
#include "network/messages/player/formation_status.h"
#include "network/messages/player/player_contract.h"
#include "network/messages/player/player_response.h"
#include "network/messages/player/scouting.h"
#include "network/rules/positions/player_utils.h"
#include "tools/local_service/rules/transfer/bot_draws.h"
#include "tools/local_service/rules/transfer/market_values.h"
#include "tools/local_service/rules/wallet/wallet.h"
#include "tools/local_service/world/records.h"
#include "tools/local_service/world/world_store.h"

namespace tools::local_service::rules {
namespace {

using calls::CallContext;
using calls::RuleAnswer;
using platform::time::DateTime;
using platform::time::TimeSpan;
namespace player = ::Message::Services::Player;
using player::PlayerResponse;
using Scout = player::PlayerScoutResponse;
using Scouted = player::ScoutablePlayerResponse;
using Signed = player::SignedScoutResultResponse;
using ContractType = ::Enum::Services::Player::PlayerContractType;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using Position = ::Enum::Services::Player::PlayingPosition;
using ScoutConfig = ::Config::TransferScoutValues;

// A record that is not there and a record of another type both come out as null, so callers need
// only one test. The pointer is to a record that may be changed; handlers put it back into the
// world afterwards.
template <class Record>
std::shared_ptr<Record> Find(const world::Transaction& world, const std::string& id) {
    return std::dynamic_pointer_cast<Record>(world.Find(Record::Desc(), id));
}

// The reference points into the config itself, so the document must outlive its use; the handlers
// hold it by shared pointer. Missing scout values are thrown as a fault of the setup and not
// answered as a refusal.
const ScoutConfig& ScoutValues(const ::Config::ClubConfig& config) {
    if (!config.TransferFacility || !config.TransferFacility->Scout) throw std::runtime_error("the club document has no scout values");
    return *config.TransferFacility->Scout;
}

// Turns a computed price into whole coins: the fraction is dropped first, then the range applied.
// With a range of 1 to 50, 15.9 gives 15, 0.4 gives 0 and is raised to 1, and 80 gives 50. Without
// a range the whole number stands. A negative value becomes 0.
std::uint32_t Clamped(const std::shared_ptr<::Config::ConfigMinMaxUInt>& range, double value) {
    const double whole = std::trunc(std::max(0.0, value));
    // Converting a double too large for the integer type is undefined in C++, so large values are
    // held at the type's maximum before the cast.
    const auto cost = whole >= 4294967295.0 ? std::uint32_t{4294967295U} : static_cast<std::uint32_t>(whole);
    return range ? network::core::message_extensions::Clamp<std::uint32_t>(*range, cost) : cost;
}

RuleAnswer Send(CallContext& context, const ScoutDocuments& documents) {
    world::Transaction& world = *context.world;
    const std::string& account = *context.account;
    const ScoutConfig& values = ScoutValues(*documents.club);
    std::size_t out = 0;
    // Ended scouts count too, as their records stay until claimed. A team with one ended,
    // unclaimed scout and a limit of two can therefore send only one more.
    for (const auto& record : world.All(Scout::Desc()))
        if (static_cast<const Scout&>(*record).Owner == account) ++out;
    RuleAnswer answer;
    for (const auto& sent : context.requests) {
        const auto& request = static_cast<const player::PlayerScoutCreateRequest&>(*sent);
        if (request.Owner != account) return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
        // A limit of 0 in the document means no limit. The count grows inside the loop, so several
        // scouts sent in one request are held to the same limit as scouts sent one by one.
        if (values.MaxActiveScouts > 0 && out >= values.MaxActiveScouts) return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
        std::optional<std::uint32_t> minutes;
        // The loop does not stop at a match, so if the document lists a level twice the later
        // entry counts. With no match the optional stays empty, which is kept apart from a time of
        // 0 minutes.
        if (values.ScoutingTime)
            for (const auto& time : *values.ScoutingTime)
                if (time && time->Level == request.Region->Level) minutes = time->ScoutingTimeMinutes;
        if (!minutes) return RuleAnswer::Fail(calls::RequestStatusCode::HttpBadRequest);
        auto scout = std::make_shared<Scout>();
        scout->Identifier = world::FreeId(world, Scout::Desc(), "scout");
        scout->Owner = account;
        scout->Region = request.Region;
        scout->PlayingPositions = request.PlayingPositions;
        // Claim takes the number of results from the scout's record, so a scout already out keeps
        // the number it was sent with.
        scout->ScoutedPlayers = SCOUTED_PLAYERS;
        scout->StartTime = context.now;
        scout->Endtime = context.now + TimeSpan::FromMinutes(*minutes);
        world.Put(*scout);
        ++out;
        answer.records.push_back(std::move(scout));
    }
    return answer;
}

// Looks only at the first identifier. A missing one, an unknown scout and another team's scout all
// give null, so Finish answers the three alike.
std::shared_ptr<Scout> OwnScout(const CallContext& context) {
    if (context.ids.empty()) return nullptr;
    auto scout = Find<Scout>(*context.world, context.ids.front());
    return scout && scout->Owner == context.account ? scout : nullptr;
}

RuleAnswer Finish(CallContext& context, const ScoutDocuments& documents) {
    auto scout = OwnScout(context);
    if (!scout) return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
    // A scout ending at this very moment counts as ended. Leaving here keeps a second finish from
    // being charged, and ensures that the remaining time below is above zero.
    if (scout->Endtime <= context.now) return RuleAnswer{calls::RequestStatusCode::NoChange, {scout}};
    const ScoutConfig& values = ScoutValues(*documents.club);
    // Parts of an hour count before the price is cut to whole coins: with 90 minutes left at 10 an
    // hour, 1.5 x 10 gives 15.
    const std::uint32_t cost = Clamped(values.FinishScoutCostRange, (scout->Endtime - context.now).TotalHours() * values.FinishScoutHourCost);
    Wallet wallet(*context.world, *context.account, context.now);
    // The charge comes before the scout is changed, so an account short of coins keeps its scout
    // running to the old end.
    const auto code = wallet.Charge(Currency::COIN, cost, TransactionLabel::FINISH_PLAYER_SCOUT, *scout->Identifier);
    if (code != calls::RequestStatusCode::HttpOK) return RuleAnswer::Fail(code);
    // Set to now and not to an earlier time; Claim accepts an end equal to its own time, so the
    // scout can be claimed at once.
    scout->Endtime = context.now;
    context.world->Put(*scout);
    return RuleAnswer{calls::RequestStatusCode::HttpOK, {scout}};
}

}  // namespace

// Stands outside the unnamed namespace because the header declares it. The identifier follows from
// the scout and the number alone, so a result can be found again without a list of results being
// kept.
std::string ScoutedId(const std::string& scoutId, std::uint32_t n) {
    return world::ProtocolId(scoutId + "-p" + std::to_string(n));
}

namespace {

// A copy of a bot player of the scout's positions, drawn for the scout's result `n`, free of any team.
std::shared_ptr<PlayerResponse> Found(const world::Transaction& world, const Scout& scout, std::uint32_t n) {
    // The sided positions asked for are reduced to plain ones, the form a player's main position
    // has. A set is enough, as two sides of one position may fall together.
    std::set<Position> wanted;
    if (scout.PlayingPositions)
        for (const auto position : *scout.PlayingPositions) wanted.insert(network::rules::PlayerUtils::ToPlayingPosition(position));
    std::vector<std::shared_ptr<const PlayerResponse>> matching;
    std::vector<std::shared_ptr<const PlayerResponse>> any;
    for (const auto& record : world.All(PlayerResponse::Desc())) {
        auto candidate = std::static_pointer_cast<const PlayerResponse>(record);
        // Passes over the account's own players and those without an owner. Scouted players still
        // unsigned have no owner, so a result is not drawn from an earlier result.
        if (!candidate->Owner || candidate->Owner == world.Account()) continue;
        any.push_back(candidate);
        if (wanted.count(candidate->MainPlayingPosition) != 0) matching.push_back(candidate);
    }
    // The wider pool also serves a scout sent without positions, since nothing then matches.
    const auto& pool = matching.empty() ? any : matching;
    if (pool.empty()) return nullptr;
    // The key holds both the scout and the result's number, giving every result a draw of its own.
    // Two draws may still land on the same bot player; the copies then differ in identifier.
    const double draw = BotDraw(world, *scout.Identifier + "/found/" + std::to_string(n));
    // Scales the draw to an index: 0.5 of 7 players gives 3.5, cut to 3. The minimum guards the
    // upper edge, where a draw of 1 would give 7, one past the last.
    const auto& template_ = pool[std::min(pool.size() - 1, static_cast<std::size_t>(draw * static_cast<double>(pool.size())))];
    // Everything below is changed on the copy, so the bot club keeps its player as he was.
    auto found = std::static_pointer_cast<PlayerResponse>(world::Copy(*template_));
    // In the protocol's form, so a live match can name him once signed.
    found->Identifier = ScoutedId(*scout.Identifier, n + 1);
    // The missing owner is also what Sign tests for: a scouted player can be signed only while he
    // has none.
    found->Owner.reset();
    found->Contract.reset();
    found->ContractHistory.reset();
    found->FormationSlot = FormationSlot::NONE;
    found->SpecialFormationSlots.reset();
    // The client reads an empty list, not a missing one.
    found->StatusEffects = std::make_shared<std::vector<std::shared_ptr<player::StatusEffectData>>>();
    found->Energy = 1;
    return found;
}

RuleAnswer Claim(CallContext& context, const ScoutDocuments& documents) {
    world::Transaction& world = *context.world;
    if (context.ids.empty()) return RuleAnswer::Fail(calls::RequestStatusCode::HttpBadRequest);
    const auto scout = Find<Scout>(world, context.ids.front());
    // A claimed scout has been removed, so a repeated claim ends here and not at the ownership
    // test.
    if (!scout) return RuleAnswer::Fail(calls::RequestStatusCode::NoEffect);
    if (scout->Owner != context.account) return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
    // The comparison is strict: at the exact end the scout can be claimed, which a scout finished
    // at this same moment relies on.
    if (scout->Endtime > context.now) return RuleAnswer::Fail(calls::RequestStatusCode::NoEffect);
    const ScoutConfig& values = ScoutValues(*documents.club);
    // The contract length is given in seasons and turned into days by the league's record. Without
    // signing values one season is taken.
    const std::uint32_t days = ::Config::PlayerExtensions::DurationDays(::Config::PlayerExtensions::LeagueRecord(documents.league),
                                                                        values.Signing ? values.Signing->ContractLengthSeasons : 1);
    RuleAnswer answer;
    for (std::uint32_t n = 0; n < scout->ScoutedPlayers; ++n) {
        auto found = Found(world, *scout, n);
        if (!found) break;
        // Stored before the reservation that names him, and without an owner, so the next round of
        // the loop will not draw from him.
        world.Put(*found);
        auto result = std::make_shared<Scouted>();
        // The reservation takes the player's identifier, and Sign uses it to get from one to the
        // other.
        result->Identifier = found->Identifier;
        result->Reservation = std::make_shared<player::PlayerScoutReservationData>();
        result->Reservation->UserId = context.account;
        result->Reservation->ReservationEndtime = context.now + TimeSpan::FromMinutes(values.ReservationTimeMinutes);
        const double price = values.Signing ? values.Signing->CostMult * found->PlayerValue : 0;
        // At least one coin, even without signing values, where the price is 0 and no range raises
        // it. The price is fixed here, so Sign charges what was shown at the claim.
        result->Reservation->ContractCostCoins =
            std::max<std::uint32_t>(1, Clamped(values.Signing ? values.Signing->CostRange : nullptr, price));
        result->Reservation->ContractDurationDays = std::max<std::uint32_t>(1, days);
        world.Put(*result);
        // Every result is stored, but only the first is sent back. The move comes after the last
        // use of the result in this round.
        if (answer.records.empty()) answer.records.push_back(std::move(result));
    }
    // This removal is what makes a scout claimable once, and it also frees its place under the
    // limit that Send checks.
    world.Remove(Scout::Desc(), *scout->Identifier);
    if (answer.records.empty()) return RuleAnswer::Fail(calls::RequestStatusCode::NoEffect);
    return answer;
}

RuleAnswer Sign(CallContext& context, const ScoutDocuments& documents) {
    world::Transaction& world = *context.world;
    const std::string& account = *context.account;
    if (context.ids.empty()) return RuleAnswer::Fail(calls::RequestStatusCode::HttpBadRequest);
    const auto result = Find<Scouted>(world, context.ids.front());
    // The end is tested here as well, because a reservation may have run out before the clock's
    // work has removed it. At the exact end it is already over.
    if (!result || !result->Reservation || result->Reservation->UserId != account ||
        result->Reservation->ReservationEndtime <= context.now)
        return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
    const auto joining = Find<PlayerResponse>(world, *result->Identifier);
    if (!joining || joining->Owner) return RuleAnswer::Fail(calls::RequestStatusCode::HttpForbidden);
    const std::size_t squad = world.OwnedBy(PlayerResponse::Desc(), account).size();
    // The squad is counted without the new player, so a full squad is refused: with a maximum of
    // 25, a team of 24 may sign and a team of 25 may not. Without a team document or its range
    // there is no limit.
    if (documents.team && documents.team->PlayersPerTeam && squad >= documents.team->PlayersPerTeam->Max)
        return RuleAnswer::Fail(calls::RequestStatusCode::TooManyPlayersInTeam);
    const std::uint32_t price = result->Reservation->ContractCostCoins;
    Wallet wallet(world, account, context.now);
    // Charged only after every other refusal has been ruled out, so no coins are taken for a
    // signing that then fails.
    const auto code = wallet.Charge(Currency::COIN, price, TransactionLabel::SIGN_PLAYER, *result->Identifier);
    if (code != calls::RequestStatusCode::HttpOK) return RuleAnswer::Fail(code);
    const std::int64_t days = result->Reservation->ContractDurationDays;
    // Multiplied in 64 bits, since salary times days can pass the 32-bit contract field: 100000000
    // a day for 30 days is 3000000000, which is held at 2147483647 below.
    const std::int64_t cost = std::int64_t{joining->DailySalary} * days;
    joining->Contract = std::make_shared<player::PlayerContract>(account, ContractType::PAID, context.now,
                                                                 TimeSpan::FromTicks(days * TimeSpan::kTicksPerDay),
                                                                 cost > 2147483647 ? 2147483647 : static_cast<std::int32_t>(cost));
    // Must come before the snapshot is built, as that copies the owner; otherwise the signed
    // result would show a player without a team.
    joining->Owner = account;
    world.Put(*joining);
    auto signed_ = std::make_shared<Signed>();
    // The same identifier as the player and his reservation. The three do not collide, because
    // records are looked up by type as well as by identifier.
    signed_->Identifier = joining->Identifier;
    signed_->PlayerSnapshot = MarketValuesOf(joining, documents.player);
    signed_->SignTime = context.now;
    signed_->Cost = price;
    world.Put(*signed_);
    // Ends the reservation: a second signing finds nothing, and the clock no longer lists work for
    // it.
    world.Remove(Scouted::Desc(), *result->Identifier);
    return RuleAnswer{calls::RequestStatusCode::HttpOK, {std::move(joining)}};
}

}  // namespace

// Each handler captures its own copy of the document pointers, so the configs live as long as the
// rules do, whatever the caller does with its own.
void AddScoutRules(calls::RuleSet& rules, ServiceClock& clock, ScoutDocuments documents) {
    rules.Add("PlayerRouting", "SendScout", [documents](CallContext& context) { return Send(context, documents); });
    rules.Add("PlayerRouting", "FinishScout", [documents](CallContext& context) { return Finish(context, documents); });
    rules.Add("PlayerRouting", "ClaimFinishedScout", [documents](CallContext& context) { return Claim(context, documents); });
    rules.Add("PlayerRouting", "SignScoutedPlayer", [documents](CallContext& context) { return Sign(context, documents); });

    // The work is derived from the stored reservations whenever the source is asked, so signing or
    // claiming needs no timer to be cancelled or started.
    clock.AddSource([](const world::Transaction& world) {
        std::vector<DueWork> work;
        for (const auto& record : world.All(Scouted::Desc())) {
            const auto& result = static_cast<const Scouted&>(*record);
            // Reservations of other users are left out, and so are records lacking the identifier
            // or end time the work is built from.
            if (!result.Identifier || !result.Reservation || result.Reservation->UserId != world.Account()) continue;
            const std::string id = *result.Identifier;
            // Captures the identifier and not the record, because the record may have been changed
            // or removed by the time the work runs.
            work.push_back({"scout-reservation-end/" + id, result.Reservation->ReservationEndtime, [id](world::Transaction& w, DateTime time) {
                                // Looks again before removing: a result signed in the meantime is
                                // gone, and one whose reservation now ends later must stay.
                                const auto current = Find<Scouted>(w, id);
                                if (current && current->Reservation && current->Reservation->ReservationEndtime <= time)
                                    w.Remove(Scouted::Desc(), id);
                            }});
        }
        return work;
    });
}

}  // namespace tools::local_service::rules
