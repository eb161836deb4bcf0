#pragma once
// The local service's simulator for the user's connection to a running
// match: on each (re)connect the time scale and the whole state so far,
// then, from its tick, the positions of every engine tick's end, the events
// as they happen, the players' levels every few seconds, the added time and
// the end. The user's commands go to the engine and are answered SUCCEED,
// or FAIL when the engine does not allow them.
//
// The engine runs on the service clock, so a match goes on while the user
// is away; the next connect catches up. Everything but the constructor runs
// on the host's owner thread: ProcessIncoming's handlers and Tick.
//
// RunningMatches holds the matches that run, by match id, and makes the
// simulator of a "<match>_<team>" identity; an identity that names no
// running match of that team gets none, so the host drops it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "live_match/services/simulator_service_base.h"
#include "network/link/packet/callbacks.h"
#include "network/messages/match/report_classes.h"
#include "tools/local_service/match/match_engine.h"

namespace tools::local_service::match {

// A match that runs: its engine and what the local service does with it.
struct RunningMatch {
    using Report = std::shared_ptr<::Message::Services::Match::CompleteMatchRequest>;

    std::shared_ptr<MatchEngine> engine;
    // Once, on the owner thread, when the engine ends the match.
    std::function<void(Report report)> onEnded;
    // On the owner thread, for each card a team played, after the engine allowed it.
    std::function<void(const std::string& teamId, const std::string& cardId)> onCardPlayed;
    bool endReported = false;  // on the owner thread only
};

class LocalSimulator final : public KLDMatchProtocol::SimulatorServiceBase {
public:
    // The players' levels and possession every this many engine ticks (3 s).
    static constexpr std::int64_t kUpdateEveryTicks = 30;
    // Event bytes a catch-up state and an event message carry at most, well
    // within a frame's 64 KiB with the rest of the message.
    static constexpr std::size_t kStateEventBytes = 40000;
    static constexpr std::size_t kEventMessageBytes = 48000;

    // Plays for the team at home or away; keeps the match.
    LocalSimulator(::network::link::packet::MessageSender sendFunc,
                   ::network::link::packet::ReadyCheck readyFunc,
                   std::shared_ptr<RunningMatch> match, bool home);

    // Runs the engine's due ticks and sends what they gave while a client
    // is connected; reports the end once, connected or not.
    void Tick();

    bool Home() const { return home_; }
    const std::shared_ptr<RunningMatch>& Match() const { return match_; }

protected:
    void OnConnect() override;
    void OnDisconnect() override;

    void OnChangeTactic(
        std::shared_ptr<KLDMatchProtocol::SimulatorInboundProtocol::TacticChangeMessage> request,
        KLDMatchProtocol::RpcResponse<ResponseMessage> response) override;
    void OnChangePlayer(
        std::shared_ptr<KLDMatchProtocol::SimulatorInboundProtocol::PlayerChangeMessage> request,
        KLDMatchProtocol::RpcResponse<ResponseMessage> response) override;
    void OnChangeFormation(
        std::shared_ptr<KLDMatchProtocol::SimulatorInboundProtocol::FormationChangeMessage> request,
        KLDMatchProtocol::RpcResponse<FormationChangeResponse> response) override;
    void OnPreviewChangeFormation(
        std::shared_ptr<KLDMatchProtocol::SimulatorInboundProtocol::FormationChangeMessage> request,
        KLDMatchProtocol::RpcResponse<FormationChangeResponse> response) override;
    void OnPlayCard(
        std::shared_ptr<KLDMatchProtocol::SimulatorInboundProtocol::CardPlayMessage> request,
        KLDMatchProtocol::RpcResponse<ResponseMessage> response) override;
    void OnReaction(
        std::shared_ptr<KLDMatchProtocol::SimulatorInboundProtocol::ReactionMessage> request,
        KLDMatchProtocol::RpcResponse<ResponseMessage> response) override;
    void OnPauseRequest(
        std::shared_ptr<KLDMatchProtocol::SimulatorShared::UserInputMessage> request,
        KLDMatchProtocol::RpcResponse<ResponseMessage> response) override;
    void OnUnpauseRequest(
        std::shared_ptr<KLDMatchProtocol::SimulatorShared::UserInputMessage> request,
        KLDMatchProtocol::RpcResponse<ResponseMessage> response) override;

private:
    // Runs the due ticks; sends what they gave when `send`.
    void Advance(bool send);
    void SendState();
    // The events from `from` on, in messages that fit a frame.
    void SendEvents(const std::vector<EngineEvent>& events, std::size_t from);
    void SendLevels();
    void SendEnd();
    void ReportEnd();
    // The engine's id of a protocol player id; empty when no player has it.
    std::string EngineId(const KLDMatchProtocol::Guid& guid) const;
    void Answer(bool allowed, const KLDMatchProtocol::RpcResponse<ResponseMessage>& response) const;
    void AnswerFormation(
        const FormationAnswer& answer,
        const KLDMatchProtocol::RpcResponse<FormationChangeResponse>& response) const;

    const std::shared_ptr<RunningMatch> match_;
    MatchEngine& engine_;
    const bool home_;
    std::map<std::string, std::string> idsByGuid_;  // protocol text form to the engine's id
    bool connected_ = false;
    bool endSent_ = false;
    std::int64_t ticks_ = 0;  // engine ticks seen
};

class RunningMatches {
public:
    // The match ran by its engine's match id; a match of that id is replaced.
    void Add(std::shared_ptr<RunningMatch> match);
    void Remove(const std::string& matchId);
    std::shared_ptr<RunningMatch> Find(const std::string& matchId) const;

    // The simulator of "<match>_<team>" when that team plays that running
    // match; null otherwise. Quick and lock-light: the host's factory calls
    // it on the server's thread.
    std::shared_ptr<LocalSimulator> Make(const std::string& identity,
                                         ::network::link::packet::MessageSender send,
                                         ::network::link::packet::ReadyCheck ready) const;

private:
    mutable std::mutex lock_;
    std::map<std::string, std::shared_ptr<RunningMatch>> matches_;
};

}  // namespace tools::local_service::match
