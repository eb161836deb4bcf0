/*
 * Turns the simulator's messages into changes of the shared LiveMatch state and into items for
 * MatchService. A typical handler runs inside Contained, gets its message through Checked, then
 * calls LiveMatch, MatchService or both. Match events go through HandleEvent from OnEvent as well
 * as from CatchUp, and isCatchup tells the two apart. CatchUp depends on its order: reset, slots
 * and tactics, events, cards, then one state item. Messages name a side as home or away while many
 * LiveMatch calls want user or opponent, so ForOpponent converts.
 */
#include "live_match/service/match_protocol.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "client_data/values/value_converter.h"
#include "common/logging/logger.h"
#include "live_match/match/live_match.h"
#include "live_match/service/match_service.h"
#include "network/core/enums/enum_extensions.h"
#include "platform/errors/errors.h"
#include "platform/text/format.h"

namespace live_match::service {

namespace {

using common::logging::Logger;
using client_data::match::live::LiveMatchEventDataContainer;
using client_data::match::live::LivePlayerDataContainer;
using client_data::match::live::LivePlayerUpdateDataContainer;
using match::LiveMatch;
using ::network::core::enums::EnumExtensions;
using team::LiveTeam;
using MatchEvent = ::Enum::Services::Match::MatchEvent;
using FormationSlot = ::Enum::Services::Player::FormationSlot;
using TacticsType = ::Enum::Services::Team::TacticsType;
namespace Out = ::KLDMatchProtocol::SimulatorOutboundProtocol;

constexpr std::string_view PROTOCOL_PREFIX = "[<color=pink>Live Match Protocol</color>] - ";

// Runs one handler's body; what it raises is logged and goes no further, so
// the frame goes on with the next message.
template <class Body>
void Contained(std::string_view handler, Body&& body) {
    // The body runs within this call, so the handlers' lambdas may capture their message by
    // reference. Changes made before a throw stay in place; nothing is rolled back.
    try {
        body();
    } catch (const std::exception& e) {
        Logger::LogError(std::string(PROTOCOL_PREFIX) + "Handling {0} failed: {1}", handler, std::string(e.what()));
    } catch (...) {
        Logger::LogError(std::string(PROTOCOL_PREFIX) + "Handling {0} failed: {1}", handler,
                         Logger::FormatException(std::current_exception()));
    }
}

// Returns a reference into the object the pointer holds, so the pointer must outlive its use; the
// handlers hold it as a by-value parameter. The error names "message" also when the null is an
// event or a card inside one.
template <class Message>
const Message& Checked(const std::shared_ptr<Message>& message) {
    if (!message) throw platform::errors::MakeArgumentNullError("message");
    return *message;
}

// The other team's "for opponent" flag, from a home flag.
bool ForOpponent(bool homeTeam) { return homeTeam != LiveMatch::IsUserHomeTeam(); }

// Builds a modifier that raises one counter. Get and Set must belong to the same counter: with
// Tackles and SetTackles, a record with 2 tackles gives a copy with 3, and the record passed in
// stays as it was.
template <auto Get, auto Set>
LiveTeam::PlayerModify PlusOne() {
    return [](const LivePlayerDataContainer& player) {
        LivePlayerDataContainer changed = player;
        (changed.*Set)((player.*Get)() + 1);
        return changed;
    };
}

// Same scheme for a yes-or-no field. The setter only gets true, so a repeated event changes
// nothing more.
template <auto Set>
LiveTeam::PlayerModify Flag() {
    return [](const LivePlayerDataContainer& player) {
        LivePlayerDataContainer changed = player;
        (changed.*Set)(true);
        return changed;
    };
}

// Keeps the message's order and does not merge entries of one type. A null entry is skipped
// instead of raising, so the other tactics still count; a value of 0 is a change like any other.
std::vector<LiveTeam::TacticChange> Changes(
    const std::vector<std::shared_ptr<::KLDMatchProtocol::SimulatorShared::TacticsMessage>>& tactics) {
    std::vector<LiveTeam::TacticChange> changes;
    changes.reserve(tactics.size());
    for (const auto& tactic : tactics) {
        if (tactic) changes.emplace_back(tactic->GetType(), tactic->GetValue());
    }
    return changes;
}

// Two side conventions meet here: OnSimpleEvent takes the event's home flag as it is, the concede,
// save, injury and swap calls take a for-opponent flag. With the user at home, a home event is
// true for the first and ForOpponent(true) = false for the second. Both are bool, so a mix-up
// compiles and changes the wrong team.
void ApplyEvent(const Out::MatchEventData& event, bool isCatchup, const std::string& first,
                const std::string& second) {
    const bool home = event.GetIsHomeTeam();
    using P = LivePlayerDataContainer;
    switch (event.GetMatchEvent()) {
        case MatchEvent::TACKLE:
            LiveMatch::OnSimpleEvent(home, first, PlusOne<&P::Tackles, &P::SetTackles>());
            break;
        case MatchEvent::PASS_ATTEMPT:
            LiveMatch::OnSimpleEvent(home, first, PlusOne<&P::PassesAttempted, &P::SetPassesAttempted>());
            break;
        case MatchEvent::PASS:
            LiveMatch::OnSimpleEvent(home, first, PlusOne<&P::PassesSuccessful, &P::SetPassesSuccessful>());
            break;
        // The scorer gets two changes, as a goal is also a shot. The opposite side concedes: with
        // the user at home and home true, ForOpponent(false) is true, the opponent.
        case MatchEvent::GOAL:
            LiveMatch::OnSimpleEvent(home, first, PlusOne<&P::Shots, &P::SetShots>());
            LiveMatch::OnSimpleEvent(home, first, PlusOne<&P::Goals, &P::SetGoals>());
            LiveMatch::OnSimpleEvent(home, second, PlusOne<&P::Assists, &P::SetAssists>());
            LiveMatch::OnConcede(ForOpponent(!home));
            break;
        case MatchEvent::MISS:
            LiveMatch::OnSimpleEvent(home, first, PlusOne<&P::Shots, &P::SetShots>());
            break;
        // The event's side and first player are the shooter's, so the save goes to the other side.
        // With the user at home and home false, ForOpponent(true) is false: the user's team saves
        // and the away player gets the shot.
        case MatchEvent::SAVE:
            LiveMatch::OnSave(ForOpponent(!home));
            LiveMatch::OnSimpleEvent(home, first, PlusOne<&P::Shots, &P::SetShots>());
            break;
        // During a catch-up the swap is only recorded, and the slots stay as CatchUp took them
        // from the state message. A live swap is made at once; its last argument marks a
        // substitution, where POSITION_SWAP passes false.
        case MatchEvent::SUBSTITUTION:
            if (isCatchup) {
                LiveMatch::SavePlayerSwap(ForOpponent(home), first, second);
            } else {
                LiveMatch::OnPlayerSwap(ForOpponent(home), first, second, true);
            }
            break;
        case MatchEvent::INJURY:
        case MatchEvent::HEAVY_INJURY:
            LiveMatch::OnInjury(ForOpponent(home), first, event.GetMatchEvent() == MatchEvent::HEAVY_INJURY);
            break;
        case MatchEvent::YELLOW_CARD:
            LiveMatch::OnSimpleEvent(home, first, Flag<&P::SetYellowCard>());
            break;
        case MatchEvent::RED_CARD:
            LiveMatch::OnSimpleEvent(home, first, Flag<&P::SetRedCard>());
            break;
        case MatchEvent::OWN_GOAL:
            LiveMatch::OnConcede(ForOpponent(!home));
            break;
        case MatchEvent::POSITION_SWAP:
            LiveMatch::OnPlayerSwap(ForOpponent(home), first, second, false);
            break;
        // The remaining kinds change no player here, but HandleEvent still passes them to the
        // statistics and builds their item.
        default:
            break;
    }
}

}  // namespace

void MatchProtocol::LogInfo(std::string_view text) { Logger::LogInfo(std::string(PROTOCOL_PREFIX).append(text)); }

// A null event raises: the events before it have already changed the live state, but no list is
// returned.
std::vector<LiveMatchEventDataContainer> MatchProtocol::HandleEvents(const MatchEventMessage& message, bool isCatchup) {
    std::vector<LiveMatchEventDataContainer> events;
    events.reserve(message.NumMatchEvents());
    for (const auto& event : message.EnumerateMatchEvents()) events.push_back(HandleEvent(Checked(event), isCatchup));
    return events;
}

LiveMatchEventDataContainer MatchProtocol::HandleEvent(const MatchEventData& event, bool isCatchup) {
    const std::string& first = event.GetFirstEventPlayer();
    const std::string& second = event.GetSecondEventPlayer();
    // Filled for two kinds only, where an id field names an item and not a player: the first field
    // for a match card, the second for a special ability.
    std::string itemId;
    if (event.GetMatchEvent() == MatchEvent::MATCH_CARD) itemId = first;
    if (event.GetMatchEvent() == MatchEvent::SPECIAL_ABILITY) itemId = second;

    // Has to run before the FindPlayer calls below, so that the item shows the players with this
    // event counted: a first goal's scorer carries 1 goal.
    ApplyEvent(event, isCatchup, first, second);
    const bool home = event.GetIsHomeTeam();
    // The statistics are picked by home or away, not by user or opponent. Without them the count
    // is skipped and the item is still built.
    if (const auto stats = (home ? LiveMatch::HomeTeam() : LiveMatch::AwayTeam()).Stats()) {
        stats->OnMatchEvent(event.GetMatchEvent());
    }
    return LiveMatchEventDataContainer(event.GetMatchEvent(), event.GetTimeStamp(), event.GetExtraTime(),
                                       LiveMatch::FindPlayer(first), LiveMatch::FindPlayer(second),
                                       std::move(itemId), event.GetEventTeam(), home, isCatchup);
}

void MatchProtocol::OnDisconnect() {
    Contained("OnDisconnect", [&] {
        MatchClientBase::OnDisconnect();
        MatchService::OnDisconnect();
    });
}

void MatchProtocol::OnTacticChanged(std::shared_ptr<Out::TacticChangedMessage> message) {
    Contained("OnTacticChanged", [&] {
        const auto& changed = Checked(message);
        LogInfo(platform::text::Format("Opponent Changed {0} Strategy", "TacticChangedMessage"));
        // The side is fixed to the opponent. No slot map comes with this change, hence nullopt,
        // and the last true marks it as live, where CatchUp passes false.
        LiveMatch::OnTacticChange(true, Changes(changed.EnumerateNewTactics()), std::nullopt, true);
    });
}

void MatchProtocol::OnFormationChanged(std::shared_ptr<Out::FormationChangedMessage> message) {
    Contained("OnFormationChanged", [&] {
        const auto& changed = Checked(message);
        const bool forOpponent = ForOpponent(changed.GetIsHomeTeam());
        LiveTeam::FormationSlots slots;
        for (const auto& position : changed.EnumeratePlayerPositions()) {
            if (position) slots[position->GetGuid().ToString()] = position->GetFormationSlot();  // the later wins
        }
        LogInfo(platform::text::Format("{0} changed formation {1} Strategy", forOpponent ? "Opponent" : "User",
                                       EnumExtensions::MemberName(changed.GetTeamFormation())));
        // The formation travels as a tactic change with the enum's number as its value, in the
        // same call as the slots that go with it.
        LiveMatch::OnTacticChange(
            forOpponent,
            {LiveTeam::TacticChange(TacticsType::TEAM_FORMATION, static_cast<std::uint32_t>(changed.GetTeamFormation()))},
            std::move(slots), true);
    });
}

void MatchProtocol::OnCardPlayed(std::shared_ptr<Out::CardPlayedMessage> message) {
    Contained("OnCardPlayed", [&] {
        const auto& played = Checked(message);
        LogInfo("Card Played");
        LiveMatch::OnCardPlayed(played);
    });
}

void MatchProtocol::OnCardEffectChanged(std::shared_ptr<Out::CardEffectChangedMessage>) {}

void MatchProtocol::OnOpponentReaction(std::shared_ptr<Out::OpponentReactionMessage> message) {
    Contained("OnOpponentReaction", [&] { MatchService::OnOpponentReaction(Checked(message).GetReaction()); });
}

void MatchProtocol::OnAdditionalTime(std::shared_ptr<Out::AdditionalTimeMessage> message) {
    Contained("OnAdditionalTime", [&] { MatchService::OnAdditionalTime(Checked(message).GetMinutes()); });
}

// HandleEvents finishes before the forwarder is called, so MatchService gets one list per message,
// or none if an event raises.
void MatchProtocol::OnEvent(std::shared_ptr<Out::MatchEventMessage> message) {
    Contained("OnEvent", [&] { MatchService::OnMatchEvent(HandleEvents(Checked(message), false)); });
}

void MatchProtocol::OnPositionUpdate(std::shared_ptr<Out::PositionUpdateMessage> message) {
    Contained("OnPositionUpdate", [&] {
        const auto& update = Checked(message);
        const float time = update.GetTimeElapsedRealTime();
        for (const auto& player : update.EnumeratePlayerPositions()) {
            if (!player) continue;
            // A player without a position is still reported, at 0, 0; only a null entry is left
            // out.
            const auto& position = player->GetPosition();
            MatchService::OnMatchPlayerUpdate(LivePlayerUpdateDataContainer(
                player->GetPlayerGuid().ToString(), position ? position->GetX() : 0.0f,
                position ? position->GetY() : 0.0f, time));
        }
        // Defaults for a missing ball or ball position. They are named locals because ball and at
        // may refer to them until the item is built. The ball item is sent in either case.
        const Out::PositionUpdateMessage::BallMessage empty;
        const auto& ball = update.GetBall() ? *update.GetBall() : empty;
        const Out::Vector3fMessage origin;
        const auto& at = ball.GetPosition() ? *ball.GetPosition() : origin;
        MatchService::OnMatchBallUpdate(client_data::match::live::LiveBallUpdateDataContainer(
            at.GetX(), at.GetY(), at.GetZ(), ball.GetLinearVelocity(), ball.GetAngularVelocity(), ball.GetIsShot(),
            time));
    });
}

void MatchProtocol::OnMatchState(std::shared_ptr<Out::MatchStateMessage> message) {
    Contained("OnMatchState", [&] { CatchUp(Checked(message)); });
}

void MatchProtocol::CatchUp(const Out::MatchStateMessage& message) {
    using TeamMessage = Out::MatchStateMessage::TeamMessage;
    const TeamMessage none;
    const TeamMessage& home = message.GetHomeTeam() ? *message.GetHomeTeam() : none;
    const TeamMessage& away = message.GetAwayTeam() ? *message.GetAwayTeam() : none;

    // The reset must precede the events below: a goal already counted live and listed again in
    // this message would otherwise count twice.
    LiveMatch::HomeTeam().ResetData();
    LiveMatch::AwayTeam().ResetData();
    LiveMatch::OnIgnoreChanges();

    const bool userAtHome = LiveMatch::IsUserHomeTeam();
    // Run once per side. homePart == userAtHome tells whose part it is: with the user away, the
    // home part compares true with false and is the opponent's.
    const auto rebuild = [&](const TeamMessage& part, bool homePart) {
        const bool user = homePart == userAtHome;
        const char* const who = user ? "user" : "opponent";
        LiveTeam::FormationSlots slots;
        // Sized up front so that each index matches the message's. Null, unplaced and bench
        // players leave a default element at their index, so five players always give five
        // elements.
        auto players = std::make_shared<std::vector<LivePlayerUpdateDataContainer>>(part.NumPlayers());
        for (std::size_t i = 0; i < part.NumPlayers(); ++i) {
            const auto& player = part.GetPlayers(i);
            if (!player) continue;
            const std::string id = player->GetPlayerGuid().ToString();
            const FormationSlot slot = player->GetFormationSlot();
            slots[id] = slot;  // a repeated id keeps its later slot
            // Tested only after the slot is stored: bench and unplaced players belong in the
            // team's slot map even though they get no position.
            if (slot == FormationSlot::NONE || slot == FormationSlot::BENCH) continue;
            const auto& position = player->GetPosition();
            (*players)[i] = LivePlayerUpdateDataContainer(id, position ? position->GetX() : 0.0f,
                                                          position ? position->GetY() : 0.0f,
                                                          message.GetTimeElapsedRealTime());
        }
        LogInfo(platform::text::Format("Match State - Got {0} players in {1}'s team", part.NumPlayers(), who));
        for (const auto& tactic : part.EnumerateTactics()) {
            if (!tactic) continue;
            LogInfo(platform::text::Format("Match State - {0}'s {1} set to {2}", who,
                                           EnumExtensions::MemberName(tactic->GetType()), tactic->GetValue()));
        }
        LiveMatch::OnTacticChange(!user, Changes(part.EnumerateTactics()), std::move(slots), false);
        return players;
    };
    const auto homePlayers = rebuild(home, true);
    const auto awayPlayers = rebuild(away, false);

    auto events = std::make_shared<std::vector<LiveMatchEventDataContainer>>();
    events->reserve(message.NumMatchEvents());
    // Events follow both rebuilds, so their counters land on the fresh teams. A null event raises,
    // and then no state item is sent.
    for (const auto& event : message.EnumerateMatchEvents()) events->push_back(HandleEvent(Checked(event), true));
    LogInfo(platform::text::Format("Match State - Got {0} catchup events", events->size()));

    for (const auto& card : message.EnumeratePlayedCards()) LiveMatch::OnCardPlayed(Checked(card));
    LogInfo(platform::text::Format("Match State - Got {0} played cards", message.NumPlayedCards()));

    // Sent last, once teams, events and cards are in place. events is moved from here, which is
    // why its size is logged earlier.
    MatchService::OnMatchState(
        LiveMatchStateDataContainer(homePlayers, awayPlayers, message.GetTimeElapsed(), std::move(events)));
}

void MatchProtocol::OnMatchParameters(std::shared_ptr<Out::MatchParametersMessage> message) {
    Contained("OnMatchParameters", [&] {
        const auto& parameters = Checked(message);
        LogInfo("Match Parameters - Received");
        MatchService::OnMatchParameters(MatchParametersDataContainer(parameters.GetTimeScale()));
    });
}

void MatchProtocol::OnMatchEnd(std::shared_ptr<Out::MatchEndMessage> message) {
    Contained("OnMatchEnd", [&] { MatchService::OnMatchEnd(Checked(message).GetOutcome()); });
}

void MatchProtocol::OnMatchUpdate(std::shared_ptr<Out::MatchUpdateMessage> message) {
    Contained("OnMatchUpdate", [&] {
        const auto& update = Checked(message);
        LiveMatch::OnMatchUpdate(update);
        // Halves go to the even number: 0.625 is 62.5 percent and gives 62. The away team gets the
        // remainder, 38, so the two shares add up to 100.
        const std::int32_t possession = ::client_data::values::ValueConverter::ToIntRange100Round(
            update.GetBallPossessionPercent());
        if (const auto stats = LiveMatch::HomeTeam().Stats()) stats->SetValue(client_data::match::live::MatchStatistic::POSSESSION, possession);
        if (const auto stats = LiveMatch::AwayTeam().Stats()) {
            stats->SetValue(client_data::match::live::MatchStatistic::POSSESSION, 100 - possession);
        }
    });
}

}  // namespace live_match::service
