#pragma once
// The process-wide list of the caches that a finished match changes: the
// signed-in user's account, the team records, the owned cards, the tracked
// leagues, the season summaries, the leaderboard entries, the social groups
// and the match history. The match record cache raises it when a stored
// record reaches its result, and names the two types below
// MatchData::IMatchFinishListener and MatchData::MatchFinishManager.
//
// It sits in a library of its own, below the data areas, because the match
// record reads caches that also register here (the team map): with the list
// inside the match record cache the two would need each other. Areas that
// register include this header only, never the match record cache.
//
// Lock order of the data layer (the cache lock is the process-wide
// re-entrant network::cache::registry::CacheLock):
// - the cache lock is taken before any listener list's lock;
// - a thread that holds a listener list's lock takes the cache lock only if
//   it already holds it;
// - this list is raised only under the cache lock, from the match record's
//   store hook, the one caller of CallEventForAllListeners. A listener that
//   clears or refreshes a cache re-enters the cache lock on the same thread;
// - AddListener and RemoveListener take only the list lock, briefly, with or
//   without the cache lock held (a record adds itself from its store hook).
//
// AddListenerWithInitialEvent is not used on this manager: it calls the
// listener under the list lock without the cache lock, so a listener that
// then reads a cache would take the locks the wrong way round, and a finish
// has no last event worth replaying.
//
// The event is the record just stored, now held by the match entry and shared
// with every reader: a listener must not change it. A listener answers true
// from OnEvent to be removed.

#include <memory>

#include "common/singleton/listener_manager.h"
#include "network/messages/match/match_response.h"

namespace client_data::match::finish {

using MatchFinishEvent = std::shared_ptr<Message::Services::Match::MatchResponse>;

using IMatchFinishListener = common::singleton::IListener<MatchFinishEvent>;

// One instance per process: MatchFinishManager::Instance().
using MatchFinishManager = common::singleton::ListenerManager<IMatchFinishListener, MatchFinishEvent>;

}  // namespace client_data::match::finish
