/*
 * Registers the four calls that move a player's analysis through its stages. The state they share
 * is the Progress entry in the player's own record: starting creates it, finishing moves its end
 * to now, and cancelling or claiming removes it. A finished stage keeps its Progress until it is
 * claimed, so an early finish is still followed by a claim. Each call first looks up the account's
 * player, then answers NoChange when the stage is not in the state it needs, and only then changes
 * the record and stores it.
 */
#include "tools/local_service/rules/squad/analysis_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "network/config/player/skills.h"
#include "network/core/message_extensions/pair_extensions.h"
#include "network/message_rules/player/player_extensions.h"
#include "network/messages/player/analysis.h"
#include "network/messages/player/player_response.h"
#include "tools/local_service/rules/wallet/wallet.h"

namespace tools::local_service::rules {
namespace {

using calls::CallContext;
using calls::RuleAnswer;
namespace player = ::Message::Services::Player;
using player::PlayerResponse;
using platform::time::DateTime;
using platform::time::TimeSpan;

// Returns the player named by the request's first id, or null when the world, account or id is
// missing, the record is not a player, or another account owns him. The callers turn null into
// HttpForbidden, so these cases look the same to the client.
std::shared_ptr<PlayerResponse> OwnedAnalysedPlayer(const CallContext& context) {
    if (!context.world || !context.account || context.ids.empty()) return nullptr;
    auto record = std::dynamic_pointer_cast<PlayerResponse>(context.world->Find(PlayerResponse::Desc(), context.ids.front()));
    return record && record->Owner == context.account ? record : nullptr;
}

// Returns a reference to the record's own pointer, creating empty analysis data if there is none.
// Call it only once a change is certain, since it alters the record.
std::shared_ptr<player::AnalysisData>& AnalysisOf(PlayerResponse& record) {
    if (!record.Analysis) record.Analysis = std::make_shared<player::AnalysisData>();
    return record.Analysis;
}

// True from the start of a stage until it is claimed or cancelled, whether or not its end has
// passed. Callers that care about the end compare it with the request's time themselves.
bool UnderAnalysis(const PlayerResponse& record) { return record.Analysis && record.Analysis->Progress; }

// Stores the changed record and answers with it. Put comes first because the pointer is moved into
// the answer afterwards.
RuleAnswer AnalysisAnswered(CallContext& context, std::shared_ptr<PlayerResponse> changed) {
    context.world->Put(*changed);
    return RuleAnswer{RequestStatusCode::HttpOK, {std::move(changed)}};
}

// The coins to end a stage now: its remaining hours at the hourly price,
// truncated and held within the document's range, as the client shows them.
std::uint32_t FinishCost(const ::Config::AnalysisValues& values, DateTime end, DateTime now) {
    // Fractions of an hour count: 30 minutes left at 10 coins an hour is 0.5 * 10 = 5. With 5
    // minutes left the product is about 0.83, truncated to 0, and a range starting at 1 raises it
    // to 1.
    const double hours = (end - now).TotalHours();
    if (hours <= 0) return 0;
    const double cost = std::trunc(hours * values.FinishAnalysisHourCost);
    // Converting a double too large for the target type is undefined in C++, so the cost is capped
    // at the largest 32-bit value before the cast.
    const auto whole = cost >= 4294967295.0 ? std::uint32_t{4294967295U} : static_cast<std::uint32_t>(cost);
    return values.FinishAnalysisCostRange ? network::core::message_extensions::Clamp<std::uint32_t>(*values.FinishAnalysisCostRange, whole)
                                          : whole;
}

}  // namespace

// The handlers hold their own shared pointers to the analysis values, so these live as long as the
// rules do. Without a document or its analysis part the values are null, and starting, finishing
// and claiming are then forbidden; cancelling does not need them.
void AddAnalysisRules(calls::RuleSet& rules, std::shared_ptr<const ::Config::PlayerConfig> document, Activities activities) {
    const std::shared_ptr<const ::Config::AnalysisValues> values =
        document && document->Skills ? document->Skills->Analysis : nullptr;

    rules.Add("PlayerRouting", "AnalysePlayer", [values, activities](CallContext& context) {
        auto owned = OwnedAnalysedPlayer(context);
        if (!owned || !values) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
        // Must come before the search of the squad below, which would find this same player and
        // answer AlreadyExists instead of NoChange.
        if (UnderAnalysis(*owned)) return RuleAnswer{RequestStatusCode::NoChange, {owned}};
        // A finished but unclaimed stage of another player blocks the start too, since his
        // Progress is still there.
        for (const auto& record : context.world->OwnedBy(PlayerResponse::Desc(), *context.account))
            if (UnderAnalysis(static_cast<const PlayerResponse&>(*record))) return RuleAnswer::Fail(RequestStatusCode::AlreadyExists);
        std::int32_t progress = 0;
        std::shared_ptr<::Config::AnalysisStep> step;
        const std::int32_t stage =
            ::Config::PlayerExtensions::CurrentAnalysisStep(values, owned->Skills, owned->SpecialAbilities, progress, step);
        const auto& steps = values->Steps;
        // Without a step inside the table there is nothing to start. The record is still unchanged
        // here; the analysis data is created only after this exit.
        if (!step || !steps || stage < 0 || static_cast<std::size_t>(stage) >= steps->size())
            return RuleAnswer{RequestStatusCode::NoChange, {owned}};
        auto& analysis = *AnalysisOf(*owned);
        auto running = std::make_shared<player::AnalysisProgressData>();
        running->Start = context.now;
        // A stage whose skills are known already (only its ability slots are not) ends at once.
        const double minutes = std::max(0.0, ::Config::PlayerExtensions::AnalysisDurationMinutes(step, progress));
        running->End = context.now + TimeSpan::FromMinutes(minutes);
        running->SkillsToAnalyze = step->SkillsAnalyzed;
        // Stages are stored counting from one, while the steps are indexed from zero: index 0
        // becomes target 1. The claim relies on this when it compares the stage with the number of
        // steps.
        running->TargetStage = static_cast<std::uint32_t>(stage) + 1;
        analysis.Progress = std::move(running);
        // A free analysis is the next one only.
        if (analysis.Special) analysis.Special->FreeAnalysis = false;
        activities.Report(*context.world, RewardTrackTriggerType::START_PLAYER_ANALYSIS, 1, context.now);
        return AnalysisAnswered(context, std::move(owned));
    });

    rules.Add("PlayerRouting", "FinishAnalysePlayer", [values](CallContext& context) {
        auto owned = OwnedAnalysedPlayer(context);
        if (!owned || !values) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
        // A stage whose end is exactly now counts as finished here, and the claim accepts that
        // same moment, so no instant falls between the two calls.
        if (!UnderAnalysis(*owned) || owned->Analysis->Progress->End <= context.now)
            return RuleAnswer{RequestStatusCode::NoChange, {owned}};
        Wallet wallet(*context.world, *context.account, context.now);
        // The charge goes first, and a refused one returns before the end is moved or the record
        // stored.
        const auto code = wallet.Charge(Currency::COIN, FinishCost(*values, owned->Analysis->Progress->End, context.now),
                                        TransactionLabel::FINISH_PLAYER_ANALYSIS, *owned->Identifier);
        if (code != RequestStatusCode::HttpOK) return RuleAnswer::Fail(code);
        owned->Analysis->Progress->End = context.now;
        return AnalysisAnswered(context, std::move(owned));
    });

    rules.Add("PlayerRouting", "CancelAnalysePlayer", [](CallContext& context) {
        auto owned = OwnedAnalysedPlayer(context);
        if (!owned) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
        if (!UnderAnalysis(*owned)) return RuleAnswer{RequestStatusCode::NoChange, {owned}};
        // Drops a stage that has already ended as well, if it was not claimed.
        // LastClaimedAnalysisStage stays as it was, so the dropped stage does not count as done.
        owned->Analysis->Progress.reset();
        return AnalysisAnswered(context, std::move(owned));
    });

    rules.Add("PlayerRouting", "ClaimAnalysisProgress", [values, activities](CallContext& context) {
        auto owned = OwnedAnalysedPlayer(context);
        if (!owned || !values) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
        if (!UnderAnalysis(*owned) || owned->Analysis->Progress->End > context.now)
            return RuleAnswer{RequestStatusCode::NoChange, {owned}};
        // Copied out now because Progress is reset before the handler ends.
        const std::uint32_t stage = owned->Analysis->Progress->TargetStage;
        // What the stage adds: every skill of the steps up to it known.
        const auto known = static_cast<std::size_t>(
            std::max(0, ::Config::PlayerExtensions::SkillsForAnalysisStep(values, static_cast<std::int32_t>(stage))));
        std::size_t counted = 0;
        if (owned->Skills) {
            // Maxima known beforehand count toward the total. If 12 should be known and 3 are, the
            // second loop reveals the first 9 unknown ones in record order; if 12 or more are
            // known, it reveals none. A record with fewer skills simply ends with all of them
            // known.
            for (const auto& skill : *owned->Skills)
                if (skill && skill->MaximumKnown) ++counted;
            for (const auto& skill : *owned->Skills) {
                if (counted >= known) break;
                if (skill && !skill->MaximumKnown) {
                    skill->MaximumKnown = true;
                    ++counted;
                }
            }
        }
        // The last step also shows the ability slots: none, with no slot chances in the document.
        if (values->Steps && stage >= values->Steps->size() && !owned->SpecialAbilities)
            owned->SpecialAbilities = std::make_shared<std::vector<std::shared_ptr<player::SpecialAbilityData>>>();
        owned->Analysis->LastClaimedAnalysisStage = stage;
        // Removing Progress is what makes a second claim answer NoChange and lets the account
        // start another analysis.
        owned->Analysis->Progress.reset();
        activities.Report(*context.world, RewardTrackTriggerType::CLAIM_PLAYER_ANALYSIS_BONUS, 1, context.now);
        return AnalysisAnswered(context, std::move(owned));
    });
}

}  // namespace tools::local_service::rules
