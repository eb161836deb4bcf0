/*
 * Registers three match calls that pass through one shared gate, SideOf, which checks the caller
 * and finds the stored match along with the account's own TeamInfo inside it. A handler then edits
 * the progress object on that team in place and hands the record to OpponentAnswered, which stores
 * it and answers with it. The stage of an analysis is never kept separately: it is read from
 * whether a progress object exists, how its EndTime compares with context.now, and
 * AnalysisClaimed. A call out of turn answers NoChange with the record as found and stores
 * nothing.
 */
#include "tools/local_service/rules/squad/opponent_analysis_rules.h"

#include <cstdint>
#include <string>
#include <utility>

#include "network/messages/match/match_parts.h"
#include "network/messages/match/match_requests.h"
#include "network/messages/match/match_response.h"
#include "tools/local_service/rules/wallet/wallet.h"

namespace tools::local_service::rules {
namespace {

using calls::CallContext;
using calls::RuleAnswer;
namespace match = ::Message::Services::Match;
using platform::time::DateTime;
using platform::time::TimeSpan;

// The account's side of the match the request names, or the failure to answer.
struct Side {
    // Owns the object that `team` points into, so it has to live for as long as `team` is used.
    std::shared_ptr<match::MatchResponse> record;
    match::TeamInfo* team = nullptr;
    RequestStatusCode failure = RequestStatusCode::HttpOK;
};

// `Request` must be the type the call's body was read into, because the front request is cast
// statically with no check.
template <class Request>
Side SideOf(const CallContext& context) {
    if (!context.world || !context.account || context.requests.empty()) return {nullptr, nullptr, RequestStatusCode::HttpForbidden};
    const auto& request = static_cast<const Request&>(*context.requests.front());
    if (request.MyTeamId != context.account) return {nullptr, nullptr, RequestStatusCode::HttpForbidden};
    if (!request.MatchId) return {nullptr, nullptr, RequestStatusCode::NotFound};
    // A missing record and a record of another type both leave the cast as null, so both are
    // answered as NotFound.
    auto record = std::dynamic_pointer_cast<match::MatchResponse>(context.world->Find(match::MatchResponse::Desc(), *request.MatchId));
    if (!record) return {nullptr, nullptr, RequestStatusCode::NotFound};
    match::TeamInfo* team = nullptr;
    if (record->TeamHome && record->TeamHome->Identifier == context.account) team = record->TeamHome.get();
    else if (record->TeamAway && record->TeamAway->Identifier == context.account) team = record->TeamAway.get();
    // Another's match, or one already under way or played: nothing to prepare for.
    if (!team || record->MatchResult || record->State >= ::Enum::Services::Match::MatchState::STARTED)
        return {nullptr, nullptr, RequestStatusCode::HttpForbidden};
    // Moving the shared_ptr passes on ownership while the record stays where it is in memory, so
    // `team` remains valid.
    return {std::move(record), team, RequestStatusCode::HttpOK};
}

// Put has to come before the move, which leaves `changed` empty.
RuleAnswer OpponentAnswered(CallContext& context, std::shared_ptr<match::MatchResponse> changed) {
    context.world->Put(*changed);
    return RuleAnswer{RequestStatusCode::HttpOK, {std::move(changed)}};
}

// The comparison is strict: at the very instant of EndTime the analysis has ended and can be
// claimed.
bool Running(const match::AnalyzeOpponentProgress& progress, DateTime now) { return progress.EndTime > now; }

// The hours component of the time left (whole days taken off), as the client prices it.
std::uint32_t FinishCost(const ::Config::AnalyseOpponentValues& values, DateTime end, DateTime now) {
    // Without this a negative difference would turn into a huge unsigned hour count.
    if (end <= now) return 0;
    // Division drops the part hour and the remainder drops whole days: 9 h 30 min counts as 9, 45
    // minutes as 0, and 26 h as 2.
    const auto hours = static_cast<std::uint32_t>((end - now).Ticks() / TimeSpan::kTicksPerHour % 24);
    return values.FinishAnalysisCoinPerHourCost * hours;
}

}  // namespace

void AddOpponentAnalysisRules(calls::RuleSet& rules, std::shared_ptr<const ::Config::MatchConfig> document) {
    // Null when there is no document or it has no such section. Start and finish then answer
    // HttpForbidden, while claim needs no settings. The two lambdas hold their own shared_ptr, so
    // the values outlive this function.
    const std::shared_ptr<const ::Config::AnalyseOpponentValues> values = document ? document->AnalyseOpponent : nullptr;

    rules.Add("MatchRouting", "StartOpponentAnalysis", [values](CallContext& context) {
        Side side = SideOf<match::OpponentAnalysisStartRequest>(context);
        if (side.failure != RequestStatusCode::HttpOK) return RuleAnswer::Fail(side.failure);
        if (!values) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
        // An existing progress object blocks a new start whether it is running, ended or claimed,
        // so a side gets one analysis per match.
        if (side.team->OpponentAnalysisProgress) return RuleAnswer{RequestStatusCode::NoChange, {side.record}};
        auto progress = std::make_shared<match::AnalyzeOpponentProgress>();
        progress->StartTime = context.now;
        progress->EndTime = context.now + TimeSpan::FromMinutes(values->AnalysisDurationMinutes);
        side.team->OpponentAnalysisProgress = std::move(progress);
        return OpponentAnswered(context, std::move(side.record));
    });

    rules.Add("MatchRouting", "FinishOpponentAnalysis", [values](CallContext& context) {
        Side side = SideOf<match::OpponentAnalysisFinishRequest>(context);
        if (side.failure != RequestStatusCode::HttpOK) return RuleAnswer::Fail(side.failure);
        if (!values) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
        const auto& progress = side.team->OpponentAnalysisProgress;
        if (!progress || !Running(*progress, context.now)) return RuleAnswer{RequestStatusCode::NoChange, {side.record}};
        Wallet wallet(*context.world, *context.account, context.now);
        // Charged before EndTime moves: the price comes from the old EndTime, and a failed charge
        // must leave the analysis running.
        const auto code = wallet.Charge(Currency::COIN, FinishCost(*values, progress->EndTime, context.now),
                                        TransactionLabel::FINISH_OPPONENT_ANALYSIS, *side.record->Identifier);
        if (code != RequestStatusCode::HttpOK) return RuleAnswer::Fail(code);
        // `progress` refers into the record, so this edits what is stored next. An EndTime equal
        // to now no longer counts as running, so a claim may follow at once.
        progress->EndTime = context.now;
        return OpponentAnswered(context, std::move(side.record));
    });

    rules.Add("MatchRouting", "ClaimOpponentAnalysis", [](CallContext& context) {
        Side side = SideOf<match::OpponentAnalysisClaimRequest>(context);
        if (side.failure != RequestStatusCode::HttpOK) return RuleAnswer::Fail(side.failure);
        const auto& progress = side.team->OpponentAnalysisProgress;
        if (!progress || Running(*progress, context.now) || progress->AnalysisClaimed)
            return RuleAnswer{RequestStatusCode::NoChange, {side.record}};
        progress->AnalysisClaimed = true;
        return OpponentAnswered(context, std::move(side.record));
    });
}

}  // namespace tools::local_service::rules
