#pragma once
// The end of a match written back to the account's world: the simulator's
// raw reports processed by the shared rules into the match record's result,
// then everything the result changes, all in one transaction: the league
// matchup's result; both sides' players (records, season records, rating
// history, energy, morale, skill-ups by the match document); both teams
// (records, win streak, match streak, season summary); the match's
// statistics record; the user's income fixed at the start (the record's
// MatchStart earnings) through the wallet; and the played, won and goal
// activities of the user's missions. The round's other matchups and the
// season's end are the league's own steps.
// The record goes to RECEIVED_RESULT with the result and to FORWARD_RESULT
// once the rest is written; a match that already has a result is refused
// with nothing changed, so a report that arrives twice counts once.
//
// WriteMatchResult stages into the caller's transaction and raises on any
// fault, so a caller that does not commit after a raise leaves nothing
// written; its pushes (PushGameCurrencyChange, PushRewardTrackProgress) go
// to the thread's current outbox. CommitMatchResult is the whole step for the service: its own
// transaction, the commit, and the pushes delivered after it.

#include <memory>
#include <string_view>

#include "network/config/match/match_document.h"
#include "network/config/player/player_document.h"
#include "network/messages/match/report_classes.h"
#include "platform/time/clock.h"
#include "platform/time/date_time.h"
#include "tools/local_service/push/push_server.h"
#include "tools/local_service/rules/economy/activities.h"
#include "tools/local_service/world/world_store.h"

namespace tools::local_service::match {

// The documents a match's end reads.
struct ResultDocuments {
    // Morale changes by outcome, skill-ups and the events kept; required.
    std::shared_ptr<const ::Config::MatchConfig> match;
    // The length of a player's rating history; none: unbounded.
    std::shared_ptr<const ::Config::PlayerConfig> player;
    // The missions the match's activities advance; counts nothing without a document.
    rules::Activities activities;
};

enum class ResultWrite {
    WRITTEN,
    // The match already has its result: nothing was changed.
    ALREADY_WRITTEN,
    // The world holds no match of that id: nothing was changed.
    NO_MATCH,
};

// Stages the result of `matchId` from `report` (left unchanged) at `now`.
// std::invalid_argument when the report's teams are not the record's (home
// and away) or a team or player of the record is missing from the world;
// std::invalid_argument without a match document.
ResultWrite WriteMatchResult(world::Transaction& world, const ResultDocuments& documents, std::string_view matchId,
                             const ::Message::Services::Match::CompleteMatchRequest& report,
                             platform::time::DateTime now);

// WriteMatchResult in a transaction of `account`'s world, committed at the
// clock's time when written; the queued pushes (currency change, mission
// progress) go to `publisher` (null: dropped) after the commit. NO_MATCH
// for an unknown account. A raise commits nothing and sends nothing.
ResultWrite CommitMatchResult(world::WorldStore& store, std::string_view account, const ResultDocuments& documents,
                              std::string_view matchId,
                              const ::Message::Services::Match::CompleteMatchRequest& report,
                              const platform::time::Clock& clock, push::PushPublisher* publisher);

}  // namespace tools::local_service::match
