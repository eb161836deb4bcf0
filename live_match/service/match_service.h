#pragma once
// MatchService: the one entry point through which the screens follow a
// running match live. It starts and stops the connection for one match at a
// time, waits (polling the match record every 100 ms) until the match has
// started, reports every attempt as a MatchConnectStatus and sends the
// user's commands as remote calls with a 30-second time-out. Every result
// reaches the screens through the callback queue.
//
// The connection state (the client, the attempt's cancellation, the attempt)
// is touched on the main thread only; an attempt runs on a worker with its
// token and its client as arguments. An attempt that ended by a raised
// failure has the value DISCONNECT_FAILED_CONNECT for every caller that joins
// it. A command with nowhere to go, or whose answer is missing (time-out,
// disconnect, a send that failed at once), reports FAIL (false for the pause
// calls, an empty slot map, no answer message).
//
// The streams the simulator pushes: the
// record of the last connection attempt, whose ball-update tracker notes
// each ball update, and nine listener lists that the screens register on
// the main thread. The protocol handlers hand each stream item to a
// forwarder here, on the update thread; the forwarder queues a copy of its
// list as it stands, with the item, on the callback queue, so every listener
// runs on the main thread. Nothing here calls a listener directly.
//
// The lists and the record sit under a lock of the class's own; each list is
// replaced, never changed in place, so a forwarder's copy is one pointer. No
// cache lock is taken under that lock. Only ClearCallbacks removes
// listeners; a listener added twice is called twice.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client_data/match/cache/match_data.h"
#include "client_data/match/records/match_result_records.h"
#include "client_data/inventory/records/match_card_records.h"
#include "client_data/match/live/live_stream_records.h"
#include "live_match/service/match_client.h"
#include "network/link/protocol/simulator_enums.h"
#include "network/link/protocol/simulator_inbound_protocol.h"
#include "network/core/enums/match.h"
#include "network/core/enums/team.h"
#include "network/core/status/request_status.h"
#include "platform/time/time_span.h"

namespace live_match::service {

using ::client_data::match::cache::MatchData;
using ::client_data::match::records::MatchParametersDataContainer;
using client_data::match::live::LiveBallUpdateDataContainer;
using client_data::match::live::LiveMatchEventDataContainer;
using client_data::match::live::LiveMatchStateDataContainer;
using client_data::match::live::LivePlayerUpdateDataContainer;
using MatchOutcome = ::Enum::Services::Match::MatchOutcome;
using ReactionType = ::KLDMatchProtocol::SimulatorShared::ReactionType;
using ResponseCode = ::KLDMatchProtocol::SimulatorShared::ResponseCode;
using TacticsMessage = ::KLDMatchProtocol::SimulatorShared::TacticsMessage;
using PlayerSwap = ::KLDMatchProtocol::SimulatorInboundProtocol::PlayerChangeMessage::PlayerSwap;
using ResponseMessage = ::KLDMatchProtocol::SimulatorInboundProtocol::ResponseMessage;
using TeamFormation = ::Enum::Services::Team::TeamFormation;
using ::client_data::inventory::MatchCardEffectDataContainer;
using ::network::core::status::RequestStatus;

class MatchService {
public:
    using DisconnectCallback = std::function<void()>;
    using MatchPlayerUpdateCallback = std::function<void(LivePlayerUpdateDataContainer)>;
    using MatchBallUpdateCallback = std::function<void(LiveBallUpdateDataContainer)>;
    using MatchStateCallback = std::function<void(LiveMatchStateDataContainer)>;
    using MatchParametersCallback = std::function<void(MatchParametersDataContainer)>;
    using MatchEventCallback = std::function<void(std::vector<LiveMatchEventDataContainer>)>;
    using OpponentReactionCallback = std::function<void(ReactionType)>;
    using AdditionalTimeCallback = std::function<void(std::int32_t)>;
    using MatchEndCallback = std::function<void(MatchOutcome)>;

    using ConnectCallback = MatchClient::ConnectCallback;
    using StatusCallback = std::function<void(RequestStatus)>;
    using FormationSlots = std::map<std::string, ::Enum::Services::Player::FormationSlot>;
    using FormationCallback = std::function<void(RequestStatus, FormationSlots)>;
    using PlayersCallback = std::function<void(RequestStatus, std::shared_ptr<ResponseMessage>)>;
    using FlagCallback = std::function<void(bool)>;

    static constexpr std::int32_t COMMAND_TIMEOUT_MS = 30000;
    static constexpr platform::time::TimeSpan POLL_INTERVAL =
        platform::time::TimeSpan(100 * platform::time::TimeSpan::kTicksPerMillisecond);

    MatchService() = delete;

    // ---- the connection, on the main thread ----
    // Starts an attempt, or without force joins the current one (whatever
    // its match id, ended or not); the callback is queued once with the
    // attempt's status.
    static void StartClient(std::string matchId, ConnectCallback callback, bool forceReconnect = false);
    // Cancels the attempt and stops the client; the client and the listener lists stay.
    static void StopClient();
    // Stops and forgets the client; the next StartClient makes one with
    // `seams`. For tests, which need a client of their own.
    static void ResetClient(MatchClientSeams seams = {});
    // The protocol of the client; null before one was set up.
    static std::shared_ptr<MatchProtocol> GetService();

    // ---- the commands, on the main thread ----
    static void UseMatchCard(std::string cardId, StatusCallback callback);
    // Local only: ends the effect on the side's live teams at once.
    static void EndMatchCardEffect(bool forHomeTeam, const MatchCardEffectDataContainer& effect,
                                   const std::vector<std::string>& affectedPlayers);
    // The answer is dropped.
    static void UseReaction(ReactionType reaction);
    static void ChangeTactic(std::shared_ptr<TacticsMessage> tactic, StatusCallback callback);
    static void ChangeTactics(std::vector<std::shared_ptr<TacticsMessage>> tactics, StatusCallback callback);
    static void ChangeFormation(TeamFormation formation, FormationCallback callback);
    // The preview copy takes the formation whatever the answer.
    static void PreviewChangeFormation(TeamFormation formation, FormationCallback callback);
    static void ChangeFormationInternal(TeamFormation formation, bool preview, FormationCallback callback);
    static void ChangePlayers(std::vector<std::shared_ptr<PlayerSwap>> swaps, PlayersCallback callback);
    static void SendPauseRequest(FlagCallback callback);
    static void SendUnpauseRequest(FlagCallback callback);

    static RequestStatus ToRequestStatus(ResponseCode code);
    static void LogInfo(std::string_view text);

    // The record of the last connection attempt; none before the first.
    static std::shared_ptr<MatchData> LatestConnectedMatchData();
    static void SetLatestConnectedMatchData(std::shared_ptr<MatchData> matchData);

    // ---- registrations, on the main thread ----
    static void ClearCallbacks();
    static void RegisterDisconnectCallback(DisconnectCallback callback);
    static void RegisterMatchPlayerUpdateCallback(MatchPlayerUpdateCallback callback);
    static void RegisterMatchBallUpdateCallback(MatchBallUpdateCallback callback);
    static void RegisterMatchStateCallback(MatchStateCallback callback);
    static void RegisterMatchParametersCallback(MatchParametersCallback callback);
    static void RegisterMatchEventCallback(MatchEventCallback callback);
    static void RegisterOpponentReactionCallback(OpponentReactionCallback callback);
    static void RegisterAdditionalTimeCallback(AdditionalTimeCallback callback);
    static void RegisterMatchEndCallback(MatchEndCallback callback);

    // ---- forwarders, on the update thread; each queues its list under its own name ----
    static void OnDisconnect();
    static void OnMatchPlayerUpdate(LivePlayerUpdateDataContainer update);
    // Notes the arrival on the latest record's tracker first, when there is a record.
    static void OnMatchBallUpdate(LiveBallUpdateDataContainer update);
    static void OnMatchState(LiveMatchStateDataContainer state);
    static void OnMatchParameters(MatchParametersDataContainer parameters);
    static void OnMatchEvent(std::vector<LiveMatchEventDataContainer> events);
    static void OnOpponentReaction(ReactionType reaction);
    static void OnAdditionalTime(std::int32_t minutes);
    static void OnMatchEnd(MatchOutcome outcome);
};

}  // namespace live_match::service
