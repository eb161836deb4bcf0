#pragma once
// MatchService: the one entry point through which the screens follow a
// running match live. This part holds the streams the simulator pushes: the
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
#include <memory>
#include <vector>

#include "client_data/match/cache/match_data.h"
#include "client_data/match/records/match_result_records.h"
#include "live_match/data/live_stream_records.h"
#include "live_match/protocol/simulator_enums.h"
#include "network/core/enums/match.h"

namespace live_match::service {

using ::client_data::match::cache::MatchData;
using ::client_data::match::records::MatchParametersDataContainer;
using data::LiveBallUpdateDataContainer;
using data::LiveMatchEventDataContainer;
using data::LiveMatchStateDataContainer;
using data::LivePlayerUpdateDataContainer;
using MatchOutcome = ::Enum::Services::Match::MatchOutcome;
using ReactionType = ::KLDMatchProtocol::SimulatorShared::ReactionType;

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

    MatchService() = delete;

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
