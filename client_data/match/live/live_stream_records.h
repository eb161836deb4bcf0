/*
 * Each record is filled by its full constructor, which moves strings, player records and array
 * pointers into place, and is then read through getters that mostly return references into the
 * record itself. The catch-up state ties the others together: it holds one array of player updates
 * per team and one array of match events, each through a shared pointer to const data. Copying a
 * state therefore copies pointers, not elements. Nothing here locks, so a record that one thread
 * still assigns to must not be read by another.
 */
#pragma once
// The records of the live stream that the match client builds from the
// simulator's messages: a player position, a ball update, a match event, the
// catch-up state and a player swap. Value types; copies share their arrays,
// which are never changed.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/match/live/live_player_data_container.h"
#include "network/core/enums/match.h"

namespace client_data::match::live {

// A default element has no GUID and sits at 0, 0, which could also be a real position. Tell a
// player who is off the field by the empty GUID, not by the coordinates.
class LivePlayerUpdateDataContainer {
public:
    LivePlayerUpdateDataContainer() = default;
    LivePlayerUpdateDataContainer(std::string guid, float x, float y, float timeElapsedRealTime)
        : guid_(std::move(guid)), x_(x), y_(y), timeElapsedRealTime_(timeElapsedRealTime) {}

    // The reference points into this record and ends with it, so copy the string if it has to
    // outlive the record or the array that holds it.
    const std::string& GUID() const noexcept { return guid_; }
    // Pitch position.
    float X() const noexcept { return x_; }
    float Y() const noexcept { return y_; }
    // The simulator's real time elapsed at the update.
    float TimeElapsedRealTime() const noexcept { return timeElapsedRealTime_; }

private:
    std::string guid_;
    float x_ = 0;
    float y_ = 0;
    float timeElapsedRealTime_ = 0;
};

class LiveBallUpdateDataContainer {
public:
    LiveBallUpdateDataContainer() = default;
    // Five floats stand before the flag and one after it, and bool and float convert into each
    // other silently. Arguments in the wrong order still compile, so check the order at each call.
    LiveBallUpdateDataContainer(float x, float y, float z, float linearVelocity, float angularVelocity, bool isShot,
                                float timeElapsedRealTime)
        : x_(x),
          y_(y),
          z_(z),
          linearVelocity_(linearVelocity),
          angularVelocity_(angularVelocity),
          isShot_(isShot),
          timeElapsedRealTime_(timeElapsedRealTime) {}

    float X() const noexcept { return x_; }
    float Y() const noexcept { return y_; }
    float Z() const noexcept { return z_; }
    float LinearVelocity() const noexcept { return linearVelocity_; }
    float AngularVelocity() const noexcept { return angularVelocity_; }
    bool IsShot() const noexcept { return isShot_; }
    float TimeElapsedRealTime() const noexcept { return timeElapsedRealTime_; }

private:
    float x_ = 0;
    float y_ = 0;
    float z_ = 0;
    float linearVelocity_ = 0;
    float angularVelocity_ = 0;
    bool isShot_ = false;
    float timeElapsedRealTime_ = 0;
};

class LiveMatchEventDataContainer {
public:
    using MatchEvent = ::Enum::Services::Match::MatchEvent;

    // Leaves the event value-initialized to the enumeration's zero value, both players empty and
    // both flags false.
    LiveMatchEventDataContainer() = default;
    // The players are copies (empty records where the event names none);
    // `eventTeam` is not kept.
    LiveMatchEventDataContainer(MatchEvent matchEvent, std::int32_t timeStamp, std::int32_t extraTime,
                                LivePlayerDataContainer firstEventPlayer, LivePlayerDataContainer secondEventPlayer,
                                std::string eventItemGuid, [[maybe_unused]] const std::string& eventTeam,
                                bool isHomeTeam, bool isCatchupEvent)
        : matchEvent_(matchEvent),
          timeStamp_(timeStamp),
          extraTime_(extraTime),
          firstEventPlayer_(std::move(firstEventPlayer)),
          secondEventPlayer_(std::move(secondEventPlayer)),
          eventItemGuid_(std::move(eventItemGuid)),
          isHomeTeam_(isHomeTeam),
          isCatchupEvent_(isCatchupEvent) {}

    // Keeps the Get prefix because a method called MatchEvent would clash with the type alias of
    // that name in this class.
    MatchEvent GetMatchEvent() const noexcept { return matchEvent_; }
    std::int32_t TimeStamp() const noexcept { return timeStamp_; }
    std::int32_t ExtraTime() const noexcept { return extraTime_; }
    const LivePlayerDataContainer& FirstEventPlayer() const noexcept { return firstEventPlayer_; }
    const LivePlayerDataContainer& SecondEventPlayer() const noexcept { return secondEventPlayer_; }
    // The card of a MATCH_CARD event, the ability of a SPECIAL_ABILITY event, else empty.
    const std::string& EventItemGUID() const noexcept { return eventItemGuid_; }
    bool IsHomeTeam() const noexcept { return isHomeTeam_; }
    // The event came with a catch-up state.
    bool IsCatchupEvent() const noexcept { return isCatchupEvent_; }

private:
    MatchEvent matchEvent_{};
    std::int32_t timeStamp_ = 0;
    std::int32_t extraTime_ = 0;
    // Held by value, so the event keeps the player as passed in when the event was built, whatever
    // record the caller assigns later.
    LivePlayerDataContainer firstEventPlayer_;
    LivePlayerDataContainer secondEventPlayer_;
    std::string eventItemGuid_;
    bool isHomeTeam_ = false;
    bool isCatchupEvent_ = false;
};

class LiveMatchStateDataContainer {
public:
    using PlayerUpdates = std::shared_ptr<const std::vector<LivePlayerUpdateDataContainer>>;
    using MatchEvents = std::shared_ptr<const std::vector<LiveMatchEventDataContainer>>;

    // Leaves all three array pointers null, not pointing to empty arrays, so test them before
    // reading a state that may be a default one.
    LiveMatchStateDataContainer() = default;
    // The two team arrays have the same type, so swapping home and away compiles. The pointers are
    // taken as given, null included.
    LiveMatchStateDataContainer(PlayerUpdates homeTeamPlayers, PlayerUpdates awayTeamPlayers, float timeElapsed,
                                MatchEvents catchUpEvents)
        : homeTeamPlayers_(std::move(homeTeamPlayers)),
          awayTeamPlayers_(std::move(awayTeamPlayers)),
          timeElapsed_(timeElapsed),
          catchUpEvents_(std::move(catchUpEvents)) {}

    // One element per player of the team in the simulator's order; empty
    // elements for players off the field.
    const PlayerUpdates& HomeTeamPlayers() const noexcept { return homeTeamPlayers_; }
    const PlayerUpdates& AwayTeamPlayers() const noexcept { return awayTeamPlayers_; }
    float TimeElapsed() const noexcept { return timeElapsed_; }
    const MatchEvents& CatchUpEvents() const noexcept { return catchUpEvents_; }

private:
    // The elements are const through this pointer, so several copies of the state can read one
    // array at once. To change a team's updates, build a new array and a new state.
    PlayerUpdates homeTeamPlayers_;
    PlayerUpdates awayTeamPlayers_;
    float timeElapsed_ = 0;
    MatchEvents catchUpEvents_;
};

// The only record here with setters, so either GUID can be filled in after construction. Until
// then it is empty.
class LivePlayerSwapDataContainer {
public:
    LivePlayerSwapDataContainer() = default;
    // The player who leaves comes first, the one who enters second; both are strings, so a swapped
    // pair is not caught by the compiler.
    LivePlayerSwapDataContainer(std::string outPlayerGuid, std::string inPlayerGuid)
        : outPlayerGuid_(std::move(outPlayerGuid)), inPlayerGuid_(std::move(inPlayerGuid)) {}

    const std::string& OutPlayerGUID() const noexcept { return outPlayerGuid_; }
    const std::string& InPlayerGUID() const noexcept { return inPlayerGuid_; }
    void SetOutPlayerGUID(std::string value) { outPlayerGuid_ = std::move(value); }
    void SetInPlayerGUID(std::string value) { inPlayerGuid_ = std::move(value); }

private:
    std::string outPlayerGuid_;
    std::string inPlayerGuid_;
};

}  // namespace client_data::match::live
