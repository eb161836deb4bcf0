/*
 * Runs matches on engines and writes their ends into the account's world. Run hands a match to the
 * shared set of running matches and registers its simulator with the host, whose ticks then drive
 * it; the engine's callbacks lead back here when a card is played or the match ends. Matches left
 * open by an earlier run skip the host and are played through at once, but end on the same path.
 * Each write opens its own transaction, so none may be open for that account at the time.
 */
#include "tools/local_service/rules/match/match_runner.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "network/messages/inventory_item/cards.h"
#include "network/messages/match/match_start.h"
#include "network/messages/player/player_response.h"
#include "platform/time/clock.h"
#include "tools/local_service/match/match_engine.h"
#include "tools/local_service/push/push_outbox.h"
#include "tools/local_service/rules/social/friendly_match.h"

namespace tools::local_service::rules {
namespace {

using ::Enum::Services::Match::MatchState;
using ::Enum::Services::Match::MatchType;
using ::Message::Services::Match::CompleteMatchRequest;
using ::Message::Services::Match::MatchResponse;
using ::Message::Services::Match::MatchStartTeam;

template <class T>
std::shared_ptr<T> RunnerTyped(const world::RecordPtr& record) {
    return std::dynamic_pointer_cast<T>(record);
}

// The user's side of a match: the one the account's team plays.
std::string UsersTeam(const match::MatchSetup& setup, const std::string& account) {
    // Falls back to the home side, also when neither team is the account's.
    return setup.away.id == account ? setup.away.id : setup.home.id;
}

}  // namespace

MatchRunner::MatchRunner(world::WorldStore& store, MatchRunnerDocuments documents, push::PushPublisher* publisher,
                         Log log, std::chrono::microseconds tickPeriod)
    : store_(store), documents_(std::move(documents)), publisher_(publisher), log_(std::move(log)) {
    simulator_host::SimulatorHost::Options hostOptions;
    hostOptions.tickPeriod = tickPeriod;
    // The host calls this with a registered id to get what it ticks and serves. It captures the
    // runner, so the host must be gone before the runner's members are.
    host_ = std::make_unique<simulator_host::SimulatorHost>(
        [this](const std::string& id, ::network::link::packet::MessageSender send,
               ::network::link::packet::ReadyCheck ready) {
            simulator_host::SimulatorHost::Product product;
            auto simulator = matches_.Make(id, std::move(send), std::move(ready));
            // The tick holds its own reference to the simulator. It has to be copied here, before
            // the move below empties the local pointer; with no simulator the product stays
            // without a tick.
            if (simulator) product.tick = [simulator] { simulator->Tick(); };
            product.service = std::move(simulator);
            return product;
        },
        std::move(hostOptions));
}

MatchRunner::~MatchRunner() { host_.reset(); }

std::shared_ptr<::Message::Services::Simulator::SimulatorData> MatchRunner::Address() const {
    auto address = std::make_shared<::Message::Services::Simulator::SimulatorData>();
    const auto end = host_->EndPoint();
    address->AddressTcp = end.hostnameTcp;
    address->PortTcp = end.portTcp;
    address->AddressUdp = end.hostnameUdp;
    address->PortUdp = end.portUdp;
    return address;
}

match::MatchSetup MatchRunner::SetupOf(const MatchResponse& record, std::uint32_t worldSeed) const {
    const auto side = [this](const std::shared_ptr<MatchStartTeam>& start) {
        if (!start || !start->Team) throw std::invalid_argument("a side of the match has no start set-up");
        std::vector<std::shared_ptr<::Message::Services::Player::PlayerResponse>> players;
        // Absent players or cards become empty lists, so MakeEngineTeam gets a list in either
        // case.
        if (start->Players) players.assign(start->Players->begin(), start->Players->end());
        std::vector<std::shared_ptr<::Message::Services::Match::SelectedMatchCard>> cards;
        if (start->SelectedMatchCards) cards.assign(start->SelectedMatchCards->begin(), start->SelectedMatchCards->end());
        // The modifiers add up and are not multiplied: 0.05 for training and -0.02 for recent
        // results give a factor of 1.03.
        const double boost = 1 + start->TrainingSkillModifier + start->RecentMatchResultsSkillModifier +
                             start->InactiveUserSkillModifier + start->BotSkillModifier;
        return match::MakeEngineTeam(*start->Team, players, cards, {boost}, documents_.skill);
    };
    if (!record.MatchStart) throw std::invalid_argument("the match has no start set-up");
    return match::MakeMatchSetup(record, worldSeed, side(record.MatchStart->TeamHome), side(record.MatchStart->TeamAway));
}

void MatchRunner::Run(const std::string& account, match::MatchSetup setup) {
    auto running = std::make_shared<match::RunningMatch>();
    // Both ids are taken before the setup is moved into the engine.
    const std::string matchId = setup.matchId;
    const std::string team = UsersTeam(setup, account);
    running->engine = std::make_shared<match::MatchEngine>(std::move(setup), platform::time::CurrentClock());
    running->onEnded = [this, account, matchId](match::RunningMatch::Report report) {
        // A match that ends without a report writes nothing.
        if (report) Ended(account, matchId, *report);
    };
    running->onCardPlayed = [this, account](const std::string& teamId, const std::string& cardId) {
        CardPlayed(account, teamId, cardId);
    };
    // Added before the host hears of it, because the host's factory asks this set for the
    // simulator by the registered id.
    matches_.Add(std::move(running));
    // Made now, so that it ticks before the user connects.
    host_->Register(matchId + "_" + team);
}

bool MatchRunner::IsRunning(const std::string& matchId) const { return matches_.Find(matchId) != nullptr; }

void MatchRunner::Ended(const std::string& account, const std::string& matchId, const CompleteMatchRequest& report) {
    // Before the transaction, so that it ends first: the pushes go out after.
    push::Outbox outbox;
    std::optional<world::Transaction> world = store_.Begin(account);
    if (!world) return;
    const platform::time::DateTime now = platform::time::CurrentClock().UtcNow();
    try {
        // Any other outcome leaves without a commit, so nothing staged so far reaches the store
        // and no pushes go out.
        if (match::WriteMatchResult(*world, documents_.result, matchId, report, now) != match::ResultWrite::WRITTEN)
            return;
        // Read after the result is written, as the league round and the friendly's stakes build on
        // the finished record.
        const auto record = RunnerTyped<MatchResponse>(world->Find(MatchResponse::Desc(), matchId));
        if (record && record->Type == MatchType::LEAGUE) PlayLeagueRound(*world, *record, documents_.round, now);
        if (record && IsFriendly(*record)) SettleFriendly(*world, *record, now);
        world->Commit(now);
    } catch (const std::exception& error) {
        // The result, the league round and the stakes share one transaction, so a failure in one
        // of them drops them all. The error stops here and does not reach the engine's callback.
        if (log_) log_("Local service: the end of match " + matchId + " of " + account + " was not written: " + error.what());
        return;
    }
    outbox.Seal();
    // Ends the transaction before delivery, so that the pushes go out with the account's world
    // released.
    world.reset();
    outbox.DeliverTo(publisher_);
}

void MatchRunner::CardPlayed(const std::string& account, const std::string& teamId, const std::string& cardId) {
    using ::Message::Services::InventoryItem::CardResponse;
    // The callback reports cards of both teams; the other side's are not in this account's
    // inventory.
    if (teamId != account) return;
    std::optional<world::Transaction> world = store_.Begin(account);
    if (!world) return;
    const auto card = RunnerTyped<CardResponse>(world->Find(CardResponse::Desc(), cardId));
    // A card that is already gone or belongs to another owner is left alone.
    if (!card || card->Owner != account) return;
    world->Remove(CardResponse::Desc(), cardId);
    try {
        world->Commit(platform::time::CurrentClock().UtcNow());
    } catch (const std::exception& error) {
        // A failed commit is logged and goes no further, so the match plays on.
        if (log_) log_("Local service: match card " + cardId + " of " + account + " was not used up: " + error.what());
    }
}

void MatchRunner::FinishCutMatches() {
    for (const std::string& account : store_.Accounts()) {
        // The setups are collected first and played later. The inner block closes the transaction
        // before Ended opens its own for the same account.
        std::vector<match::MatchSetup> cut;
        {
            std::optional<world::Transaction> world = store_.Begin(account);
            if (!world) continue;
            for (const auto& stored : world->All(MatchResponse::Desc())) {
                const auto record = RunnerTyped<MatchResponse>(stored);
                // A match with a live engine is left out, since it will write its own end; playing
                // it here as well would end it twice.
                if (!record || record->State != MatchState::STARTED || !record->MatchStart || record->MatchResult ||
                    !record->Identifier || IsRunning(*record->Identifier))
                    continue;
                try {
                    // A record that cannot be set up is logged and skipped, so it does not hold
                    // back the account's other matches.
                    cut.push_back(SetupOf(*record, world->Seed()));
                } catch (const std::exception& error) {
                    if (log_) log_("Local service: match " + *record->Identifier + " of " + account + " cannot be ended: " + error.what());
                }
            }
        }
        for (match::MatchSetup& setup : cut) {
            const std::string matchId = setup.matchId;
            // This engine is not among the running matches and has no callbacks, so its report is
            // passed to Ended by hand.
            match::MatchEngine engine(std::move(setup), platform::time::CurrentClock());
            engine.RunToEnd();
            if (const auto report = engine.Report()) Ended(account, matchId, *report);
        }
    }
}

}  // namespace tools::local_service::rules
