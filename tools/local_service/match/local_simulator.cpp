/*
 * Carries one client's side of a running match between the simulator protocol and the match
 * engine. Tick drives the outward path: Advance updates the engine and turns its outputs into
 * event, position, level and end messages. The handlers go the other way, translating protocol ids
 * to engine ids, letting the engine decide and answering the request. A client that connects first
 * gets the parameters and the full state, then the live messages. RunningMatches keeps the matches
 * by id under a lock and makes a simulator from a client's identity string; simulators of one
 * match share its RunningMatch.
 */
#include "tools/local_service/match/local_simulator.h"

#include <utility>

#include "network/link/protocol/guid.h"
#include "network/link/protocol/simulator_enums.h"
#include "network/link/protocol/simulator_inbound_protocol.h"
#include "network/link/protocol/simulator_outbound_protocol.h"
#include "network/link/protocol/simulator_shared.h"

namespace tools::local_service::match {

using namespace KLDMatchProtocol::SimulatorInboundProtocol;
using namespace KLDMatchProtocol::SimulatorOutboundProtocol;
using KLDMatchProtocol::Guid;
using KLDMatchProtocol::RpcResponse;
using KLDMatchProtocol::SimulatorShared::PlayerFormationPosition;
using KLDMatchProtocol::SimulatorShared::ResponseCode;
using KLDMatchProtocol::SimulatorShared::TacticsMessage;
using KLDMatchProtocol::SimulatorShared::UserInputMessage;

namespace {

// The text form of the protocol's 12-byte id, which the client compares.
std::string ProtocolId(const std::string& id) {
    // An empty id stays empty instead of becoming a converted one, so an event without a second
    // player still says so.
    return id.empty() ? id : Guid(id).ToString();
}

// Ids are converted to protocol form, except the first player field of a MATCH_CARD event and the
// second of a SPECIAL_ABILITY event, which go out unchanged. An event at minute 45 with extraTime
// 2 is stamped 47 and carries the 2 separately.
std::shared_ptr<MatchEventData> EventData(const EngineEvent& event) {
    const bool card = event.event == MatchEvent::MATCH_CARD;
    const bool item = event.event == MatchEvent::SPECIAL_ABILITY;
    auto data = std::make_shared<MatchEventData>();
    data->SetMatchEvent(event.event);
    // As in the report: the time stamp holds the minute of added time.
    data->SetTimeStamp(event.minute + event.extraTime);
    data->SetExtraTime(event.extraTime);
    data->SetFirstEventPlayer(card ? event.firstPlayer : ProtocolId(event.firstPlayer));
    data->SetSecondEventPlayer(item ? event.secondPlayer : ProtocolId(event.secondPlayer));
    data->SetIsHomeTeam(event.isHomeTeam);
    return data;
}

// An event's size on the wire, a little over: seven 32-bit fields and the
// texts' bytes, each padded.
std::size_t EventBytes(const EngineEvent& event) {
    // The seven fields take 28 of the 48 bytes and the rest is margin for padding. Two ids of 24
    // characters make an estimate of 96 bytes.
    return 48 + event.firstPlayer.size() + event.secondPlayer.size();
}

std::shared_ptr<TacticsMessage> Tactic(TacticsType type, std::uint32_t value) {
    auto tactic = std::make_shared<TacticsMessage>();
    tactic->SetType(type);
    tactic->SetValue(value);
    return tactic;
}

std::shared_ptr<Vector2fMessage> Vector(const Point2& point) {
    auto vector = std::make_shared<Vector2fMessage>();
    vector->SetX(point.x);
    vector->SetY(point.y);
    return vector;
}

// Turns the home side's result into the away side's; a tie reads the same from both.
MatchOutcome Mirrored(MatchOutcome homeOutcome) {
    switch (homeOutcome) {
        case MatchOutcome::WIN:
            return MatchOutcome::LOSS;
        case MatchOutcome::LOSS:
            return MatchOutcome::WIN;
        default:
            return homeOutcome;
    }
}

}  // namespace

// engine_ is taken from the member match_, because the parameter has been moved from by then. This
// relies on match_ being initialised first, which C++ decides by the order of declaration in the
// class, not by the order of this list.
LocalSimulator::LocalSimulator(::network::link::packet::MessageSender sendFunc,
                               ::network::link::packet::ReadyCheck readyFunc,
                               std::shared_ptr<RunningMatch> match, bool home)
    : SimulatorServiceBase(std::move(sendFunc), std::move(readyFunc)),
      match_(std::move(match)),
      engine_(*match_->engine),
      home_(home) {
    // The protocol carries 12-byte ids; the engine keeps the records' own.
    for (const EngineTeam* team : {&engine_.Setup().home, &engine_.Setup().away}) {
        // Both teams go into the one map, so it resolves ids but does not tell which side a player
        // is on. If two ids had the same protocol form, the first entered would be kept.
        for (const EnginePlayer& player : team->players)
            idsByGuid_.emplace(Guid(player.id).ToString(), player.id);
    }
}

// An empty string means the id belongs to no player of this match; OnChangePlayer relies on that
// to refuse a request.
std::string LocalSimulator::EngineId(const Guid& guid) const {
    const auto found = idsByGuid_.find(guid.ToString());
    return found == idsByGuid_.end() ? std::string() : found->second;
}

// The engine advances whether or not a client is connected; the connection only decides if
// anything is sent.
void LocalSimulator::Tick() {
    Advance(connected_);
}

// Update may return several ticks at once or none. When sending, the order is events, one position
// update, levels, then the end, so the client has the last events before it learns the result.
void LocalSimulator::Advance(bool send) {
    const std::vector<TickOutput> outputs = engine_.Update();
    if (send && !outputs.empty()) {
        std::vector<EngineEvent> events;
        for (const TickOutput& output : outputs) {
            events.insert(events.end(), output.events.begin(), output.events.end());
            // The events gathered so far, this tick's included, go out before the announcement, so
            // the client sees both in match order. Clearing the list keeps them from being sent
            // again after the loop; SendEvents sends nothing for an empty list.
            if (output.additionalMinutes) {
                SendEvents(events, 0);
                events.clear();
                auto added = std::make_shared<AdditionalTimeMessage>();
                added->SetMinutes(*output.additionalMinutes);
                SendAdditionalTime(added);
            }
        }
        SendEvents(events, 0);

        // One position update a tick of the host: the latest engine tick's.
        const TickOutput& last = outputs.back();
        auto positions = std::make_shared<PositionUpdateMessage>();
        for (const PlayerPosition& player : last.positions) {
            auto position = std::make_shared<PositionUpdateMessage::PlayerPosition>();
            position->SetPlayerGuid(Guid(player.id));
            position->SetPosition(Vector(player.position));
            positions->AddPlayerPositions(std::move(position));
        }
        auto ball = std::make_shared<PositionUpdateMessage::BallMessage>();
        auto at = std::make_shared<Vector3fMessage>();
        at->SetX(last.ball.x);
        at->SetY(last.ball.y);
        at->SetZ(last.ball.z);
        ball->SetPosition(std::move(at));
        ball->SetLinearVelocity(last.ball.linearVelocity);
        ball->SetAngularVelocity(last.ball.angularVelocity);
        ball->SetIsShot(last.ball.isShot);
        positions->SetBall(std::move(ball));
        positions->SetTimeElapsedRealTime(static_cast<float>(last.realSeconds));
        SendPositionUpdate(positions);
    }
    // Ticks are counted even when nothing is sent, so the rhythm of the level updates follows the
    // engine's ticks and not the connection. The tick that ends the match sends no levels.
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        ++ticks_;
        if (send && ticks_ % kUpdateEveryTicks == 0 && !outputs[i].ended)
            SendLevels();
    }
    // This holds on each tick after the end too; the flags inside SendEnd and ReportEnd stop
    // repeats. ReportEnd does not depend on send, so a match that ends with nobody connected is
    // still reported.
    if (engine_.Ended()) {
        if (send)
            SendEnd();
        ReportEnd();
    }
}

// Sends the events from index from onwards, split into messages by estimated size. With a limit of
// 200 bytes, say, and events of 96, two fit (192) and the third would make 288, so it opens the
// next message.
void LocalSimulator::SendEvents(const std::vector<EngineEvent>& events, std::size_t from) {
    while (from < events.size()) {
        auto message = std::make_shared<MatchEventMessage>();
        for (std::size_t bytes = 0; from < events.size(); ++from) {
            bytes += EventBytes(events[from]);
            // Breaking out leaves from on the event that did not fit, so none is lost or doubled.
            // Requiring at least one event in the message ensures progress: a single event above
            // the limit goes alone, where otherwise the outer loop would never end.
            if (bytes > kEventMessageBytes && message->NumMatchEvents() > 0)
                break;
            message->AddMatchEvents(EventData(events[from]));
        }
        SendEvent(message);
    }
}

// Sends the current energy, morale and rating of all players, grouped as the client's own team and
// its opponents, plus the ball possession.
void LocalSimulator::SendLevels() {
    auto update = std::make_shared<MatchUpdateMessage>();
    for (const bool users : {true, false}) {
        // users == home_ picks the team: for an away client home_ is false, so users true asks for
        // the away team and users false for the home team.
        for (const PlayerLevels& player : engine_.Levels(users == home_)) {
            auto levels = std::make_shared<MatchUpdateMessage::PlayerLevels>();
            levels->SetPlayerGuid(Guid(player.id));
            levels->SetEnergy(player.energy);
            levels->SetMorale(player.morale);
            levels->SetRating(player.rating);
            if (users)
                update->AddUsersTeamPlayerLevels(std::move(levels));
            else
                update->AddOpponentsTeamPlayerLevels(std::move(levels));
        }
    }
    // Unlike the player lists, this value is not turned to the client's side: it is the home
    // team's share for both.
    update->SetBallPossessionPercent(engine_.HomePossessionPercent());
    SendMatchUpdate(update);
}

// Tells this client the result once. endSent_ belongs to the simulator, and OnConnect clears it so
// that a returning client hears the result again.
void LocalSimulator::SendEnd() {
    if (endSent_)
        return;
    endSent_ = true;
    MatchOutcome homeOutcome = MatchOutcome::TIE;
    // Worked out for the home team first, then mirrored for an away client: at 2 to 1 the home
    // client gets WIN and the away client LOSS.
    if (engine_.Goals(true) != engine_.Goals(false))
        homeOutcome =
            engine_.Goals(true) > engine_.Goals(false) ? MatchOutcome::WIN : MatchOutcome::LOSS;
    auto end = std::make_shared<MatchEndMessage>();
    end->SetOutcome(home_ ? homeOutcome : Mirrored(homeOutcome));
    SendMatchEnd(end);
}

void LocalSimulator::ReportEnd() {
    // This flag lives in the shared match, unlike endSent_, so onEnded runs once for the match
    // even when more than one simulator sees the end. It is set before the callback, so a nested
    // call returns at once.
    if (match_->endReported)
        return;
    match_->endReported = true;
    if (match_->onEnded)
        match_->onEnded(engine_.Report());
}

// Sends a full picture of the match for a client that starts from nothing: both teams, elapsed
// time, events so far and played cards.
void LocalSimulator::SendState() {
    auto state = std::make_shared<MatchStateMessage>();
    const auto positions = engine_.Positions();
    for (const bool homeTeam : {true, false}) {
        auto team = std::make_shared<MatchStateMessage::TeamMessage>();
        const EngineTeam& input = homeTeam ? engine_.Setup().home : engine_.Setup().away;
        const auto slots = engine_.Slots(homeTeam);
        const auto levels = engine_.Levels(homeTeam);
        // Slots and levels are matched to the setup's players by index, so the engine must return
        // them in the setup's order. Positions carry ids and are looked up by id instead.
        for (std::size_t i = 0; i < input.players.size(); ++i) {
            const EnginePlayer& player = input.players[i];
            auto message = std::make_shared<MatchStateMessage::TeamMessage::PlayerMessage>();
            message->SetPlayerGuid(Guid(player.id));
            message->SetPlayerName(player.name);
            // Keeps its default value for a player the engine gives no position for.
            Point2 where;
            for (const PlayerPosition& position : positions) {
                if (position.id == player.id)
                    where = position.position;
            }
            message->SetPosition(Vector(where));
            // The engine's current slot is used, as substitutions and formation changes may have
            // moved the player; the slot from the setup is only the fallback for a missing index.
            message->SetFormationSlot(i < slots.size() ? slots[i].second : player.slot);
            message->SetEnergy(i < levels.size() ? levels[i].energy
                                                 : static_cast<float>(player.energy));
            message->SetMorale(i < levels.size() ? levels[i].morale
                                                 : static_cast<float>(player.morale));
            team->AddPlayers(std::move(message));
        }
        // The formation is held apart from the other tactics in the engine's input, but the
        // protocol carries it as one more tactic.
        team->AddTactics(Tactic(TacticsType::TEAM_FORMATION,
                                static_cast<std::uint32_t>(engine_.Formation(homeTeam))));
        for (const auto& [type, value] : engine_.Tactics(homeTeam))
            team->AddTactics(Tactic(type, value));
        if (homeTeam)
            state->SetHomeTeam(std::move(team));
        else
            state->SetAwayTeam(std::move(team));
    }
    state->SetTimeElapsed(static_cast<float>(engine_.MatchSecondsElapsed()));
    state->SetTimeElapsedRealTime(static_cast<float>(engine_.RealSecondsElapsed()));
    // A frame holds 64 KiB and a whole match has thousands of events.
    const std::vector<EngineEvent>& events = engine_.Events();
    std::size_t first = 0;
    // After the loop, first is the index of the first event left out, or the number of events when
    // all fit. If the budget is used up at index 300, the state holds events 0 to 299 and
    // SendEvents continues with 300.
    for (std::size_t bytes = 0; first < events.size(); ++first) {
        bytes += EventBytes(events[first]);
        if (bytes > kStateEventBytes)
            break;
        state->AddMatchEvents(EventData(events[first]));
    }
    // The cards of both teams go into one list, so each entry carries its side and the time it
    // still has to run.
    for (const bool homeTeam : {true, false}) {
        for (const auto& [cardId, remaining] : engine_.PlayedCards(homeTeam)) {
            auto card = std::make_shared<CardPlayedMessage>();
            card->SetCardGuid(cardId);
            card->SetIsHomeTeam(homeTeam);
            card->SetRemainingDuration(static_cast<float>(remaining));
            state->AddPlayedCards(std::move(card));
        }
    }
    SendMatchState(state);
    // What did not fit follows as events, in order.
    SendEvents(events, first);
}

// The order matters. The engine is brought up to date without sending, because those events are
// already part of the state and would otherwise reach the client twice. The time scale goes out
// before the state, and live messages follow from the next Tick.
void LocalSimulator::OnConnect() {
    connected_ = true;
    // What ran while nobody was connected is in the state.
    Advance(false);
    auto parameters = std::make_shared<MatchParametersMessage>();
    parameters->SetTimeScale(static_cast<float>(engine_.TimeScale()));
    SendMatchParameters(parameters);
    SendState();
    if (engine_.Ended()) {
        // The silent Advance above sends no end, and an earlier connection may already have set
        // the flag. Clearing it makes sure that a client joining a finished match gets the result.
        endSent_ = false;
        SendEnd();
    }
}

// Only stops the sending: Tick keeps the engine running, and the next OnConnect catches the client
// up with a fresh state.
void LocalSimulator::OnDisconnect() {
    connected_ = false;
}

void LocalSimulator::Answer(bool allowed, const RpcResponse<ResponseMessage>& response) const {
    auto answer = std::make_shared<ResponseMessage>();
    answer->SetResponseCode(allowed ? ResponseCode::SUCCEED : ResponseCode::FAIL);
    response.Set(answer);
}

// The engine's positions are copied into the answer whether or not the change is allowed; the
// response code alone tells the client which it was.
void LocalSimulator::AnswerFormation(const FormationAnswer& formation,
                                     const RpcResponse<FormationChangeResponse>& response) const {
    auto answer = std::make_shared<FormationChangeResponse>();
    answer->SetResponseCode(formation.allowed ? ResponseCode::SUCCEED : ResponseCode::FAIL);
    for (const auto& [id, slot] : formation.positions) {
        auto position = std::make_shared<PlayerFormationPosition>();
        position->SetGuid(Guid(id));
        position->SetFormationSlot(slot);
        answer->AddPlayerPositions(std::move(position));
    }
    response.Set(answer);
}

// Null entries are skipped. If nothing remains, the answer is FAIL and the engine is not asked.
void LocalSimulator::OnChangeTactic(std::shared_ptr<TacticChangeMessage> request,
                                    RpcResponse<ResponseMessage> response) {
    std::vector<std::pair<TacticsType, std::uint32_t>> tactics;
    for (const auto& tactic : request->EnumerateNewTactics()) {
        if (tactic)
            tactics.emplace_back(tactic->GetType(), tactic->GetValue());
    }
    Answer(!tactics.empty() && engine_.ChangeTactics(home_, tactics), response);
}

// All swaps of a request stand or fall together: one null entry or unknown player makes known
// false for good. With two swaps of which the second names a stranger, the engine is never called
// and the first is not made either.
void LocalSimulator::OnChangePlayer(std::shared_ptr<PlayerChangeMessage> request,
                                    RpcResponse<ResponseMessage> response) {
    std::vector<std::pair<std::string, std::string>> swaps;
    bool known = true;
    for (const auto& swap : request->EnumeratePlayerSwaps()) {
        if (!swap) {
            known = false;
            continue;
        }
        std::string out = EngineId(swap->GetOutPlayerGuid());
        std::string in = EngineId(swap->GetInPlayerGuid());
        known = known && !out.empty() && !in.empty();
        swaps.emplace_back(std::move(out), std::move(in));
    }
    // The order of the conditions matters, as ChangePlayers acts on the match and must run only
    // for a complete, non-empty list.
    Answer(known && !swaps.empty() && engine_.ChangePlayers(home_, swaps), response);
}

// The requester gets its answer first. Only an allowed change is then announced in a separate
// message, with the formation and positions the engine settled on, not simply the ones asked for.
void LocalSimulator::OnChangeFormation(std::shared_ptr<FormationChangeMessage> request,
                                       RpcResponse<FormationChangeResponse> response) {
    const FormationAnswer answer = engine_.ChangeFormation(home_, request->GetTeamFormation());
    AnswerFormation(answer, response);
    if (!answer.allowed || !connected_)
        return;
    auto changed = std::make_shared<FormationChangedMessage>();
    changed->SetTeamFormation(answer.formation);
    for (const auto& [id, slot] : answer.positions) {
        auto position = std::make_shared<PlayerFormationPosition>();
        position->SetGuid(Guid(id));
        position->SetFormationSlot(slot);
        changed->AddPlayerPositions(std::move(position));
    }
    changed->SetIsHomeTeam(home_);
    SendFormationChanged(changed);
}

// Uses PreviewFormation where OnChangeFormation uses ChangeFormation, and sends nothing beyond the
// answer.
void LocalSimulator::OnPreviewChangeFormation(std::shared_ptr<FormationChangeMessage> request,
                                              RpcResponse<FormationChangeResponse> response) {
    AnswerFormation(engine_.PreviewFormation(home_, request->GetTeamFormation()), response);
}

// The engine decides first, and a refused card has no further effect here. For a played card the
// steps are the answer, the onCardPlayed callback, then the message to the client.
void LocalSimulator::OnPlayCard(std::shared_ptr<CardPlayMessage> request,
                                RpcResponse<ResponseMessage> response) {
    const std::string& cardId = request->GetCardGuid();
    const CardAnswer answer = engine_.PlayCard(home_, cardId);
    Answer(answer.allowed, response);
    if (!answer.allowed)
        return;
    // Comes before the connection check, so the owner of the match learns about a used card even
    // if the client has gone.
    if (match_->onCardPlayed) {
        const EngineTeam& team = home_ ? engine_.Setup().home : engine_.Setup().away;
        match_->onCardPlayed(team.id, cardId);
    }
    if (!connected_)
        return;
    auto played = std::make_shared<CardPlayedMessage>();
    played->SetCardGuid(cardId);
    // The engine names the players by their record ids; the client knows them by the protocol's.
    for (const std::string& player : answer.affectedPlayers)
        played->AddAffectedPlayers(Guid(player));
    played->SetIsHomeTeam(home_);
    played->SetRemainingDuration(static_cast<float>(answer.remainingMinutes));
    SendCardPlayed(played);
}

// Accepted for as long as the match runs; the content is not looked at.
void LocalSimulator::OnReaction(std::shared_ptr<ReactionMessage>,
                                RpcResponse<ResponseMessage> response) {
    // The opponent is the service's own team: nobody to show it to.
    Answer(!engine_.Ended(), response);
}

void LocalSimulator::OnPauseRequest(std::shared_ptr<UserInputMessage>,
                                    RpcResponse<ResponseMessage> response) {
    // No side is passed: a pause holds the whole match, and the engine decides whether it is
    // allowed.
    Answer(engine_.Pause(), response);
}

void LocalSimulator::OnUnpauseRequest(std::shared_ptr<UserInputMessage>,
                                      RpcResponse<ResponseMessage> response) {
    Answer(engine_.Unpause(), response);
}

// The id is copied out before match is moved into the map, since the pointer is empty afterwards.
// A match with an id already present replaces the old entry.
void RunningMatches::Add(std::shared_ptr<RunningMatch> match) {
    const std::string id = match->engine->Setup().matchId;
    std::lock_guard lock(lock_);
    matches_[id] = std::move(match);
}

// Drops only the registry's reference: a simulator that holds the match keeps it alive. An unknown
// id is ignored.
void RunningMatches::Remove(const std::string& matchId) {
    std::lock_guard lock(lock_);
    matches_.erase(matchId);
}

// Returns an owning pointer, so the match stays valid for the caller even if Remove runs right
// after the lock is released.
std::shared_ptr<RunningMatch> RunningMatches::Find(const std::string& matchId) const {
    std::lock_guard lock(lock_);
    const auto found = matches_.find(matchId);
    return found == matches_.end() ? nullptr : found->second;
}

// The identity is the match id, an underscore and the team id. Null is returned for a malformed
// identity, an unknown match or a team that does not play in it.
std::shared_ptr<LocalSimulator> RunningMatches::Make(
    const std::string& identity, ::network::link::packet::MessageSender send,
    ::network::link::packet::ReadyCheck ready) const {
    // Splitting at the last underscore lets a match id contain underscores, but not a team id:
    // "match_7_bot-team-01" gives "match_7" and "bot-team-01".
    const auto split = identity.rfind('_');
    // Refuses an identity without an underscore and one with an empty half, such as "_home" or
    // "match_".
    if (split == std::string::npos || split == 0 || split + 1 == identity.size())
        return nullptr;
    const auto match = Find(identity.substr(0, split));
    if (!match)
        return nullptr;
    // The setup never changes once the engine is made, so any thread reads it.
    const std::string team = identity.substr(split + 1);
    const MatchSetup& setup = match->engine->Setup();
    if (team != setup.home.id && team != setup.away.id)
        return nullptr;
    // The comparison sets the side for the simulator's lifetime; its requests then act for that
    // team. The simulator shares ownership of the match.
    return std::make_shared<LocalSimulator>(std::move(send), std::move(ready), match,
                                            team == setup.home.id);
}

}  // namespace tools::local_service::match
