/*
 * Answers the calls that claim a reward track's rewards, buy the next season pass level, abort a
 * mission and reset a track or spinner for debugging. AddRewardRules ties each handler to its
 * route name. A handler takes the request from the call context, checks that the record belongs to
 * the calling account, changes it and puts it back into the context's world. Coins go through a
 * Wallet, packs and spins through the shared grant functions. A claim stores its track before it
 * reports triggers, as those may count on tracks too.
 */
#include "tools/local_service/rules/rewards/reward_rules.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "network/config/reward_track/reward_track_extensions.h"
#include "network/core/time/repeating_time_interval.h"
#include "network/message_rules/reward_track/reward_track_extensions.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/reward_track/reward_answers.h"
#include "network/messages/reward_track/reward_response.h"
#include "network/messages/reward_track/reward_track.h"
#include "network/messages/reward_track/reward_track_response.h"
#include "network/messages/reward_track/rewards.h"
#include "tools/local_service/rules/rewards/grants.h"
#include "tools/local_service/rules/wallet/wallet.h"

namespace tools::local_service::rules {
namespace {

using calls::CallContext;
using calls::RuleAnswer;
namespace tracks = ::Message::Services::RewardTrack;
using tracks::RewardTrackResponse;
using SetType = ::Enum::Services::RewardTrack::RewardTrackActivationSetType;
using platform::time::DateTime;

// The cast is unchecked, so T must be the message type of the route the handler is registered for.
// An empty request list throws from at.
template <class T>
const T& RequestAt(const CallContext& context) {
    return static_cast<const T&>(*context.requests.at(0));
}

// The account's own record of that id; null for none or another's.
template <class Record>
std::shared_ptr<Record> Own(const CallContext& context, const std::optional<std::string>& id) {
    // A result that isn't null also proves that the world and the account are set. The handlers
    // rely on this when they dereference both without another check.
    if (!context.world || !context.account || !id) return nullptr;
    auto record = std::dynamic_pointer_cast<Record>(context.world->Find(Record::Desc(), *id));
    return record && record->Owner == context.account ? record : nullptr;
}

// The minimum date means that the track never expires. The expiry time itself counts as ended, so
// a track whose expiration is set to now has ended at once, which Abort depends on.
bool Ended(const RewardTrackResponse& track, DateTime now) {
    return track.ExpirationTime != DateTime::MinValue() && track.ExpirationTime <= now;
}

// The lookup takes a shared pointer, hence the copy of the track. DEFAULT is returned both for a
// set of that type and for no set at all, so callers that need to tell them apart ask HasSet as
// well.
SetType SetTypeOf(const RewardTrackResponse& track, const Activities& activities) {
    const auto set = ::Config::RewardTrackExtensions::ActivationSet(
        std::make_shared<RewardTrackResponse>(track), ::Config::RewardTrackExtensions::RewardTrackRecord(activities.Document()));
    return set ? set->Type : SetType::DEFAULT;
}

bool HasSet(const RewardTrackResponse& track, const Activities& activities) {
    return ::Config::RewardTrackExtensions::ActivationSet(std::make_shared<RewardTrackResponse>(track),
                                                          ::Config::RewardTrackExtensions::RewardTrackRecord(activities.Document())) != nullptr;
}

// ---- claims ----

RuleAnswer Claim(CallContext& context, const RewardDocuments& documents, const Activities& activities) {
    const auto& request = RequestAt<tracks::RewardClaimRequest>(context);
    auto track = Own<RewardTrackResponse>(context, request.Identifier);
    if (!track) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    const auto definition = activities.DefinitionOf(*track);
    if (!definition || !definition->Levels) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    // Comes before the loop because claims are looked up in the track's unlocked lists, which have
    // to match its current count.
    activities.Unlock(*track, context.now);

    auto answer = std::make_shared<tracks::RewardClaimResponse>();
    std::vector<std::shared_ptr<::Config::RewardTrack::RewardTrackTrigger>> triggers;
    bool claimed = false;
    // A missing list is read as an empty one, which ends in NoChange below.
    for (const auto& reference : request.Rewards ? *request.Rewards : std::vector<std::shared_ptr<tracks::RewardClaimReference>>{}) {
        if (!reference) continue;
        const std::size_t levelIndex = reference->LevelIndex;
        const std::size_t rewardIndex = reference->RewardDefinitionIndex;
        const auto& level = levelIndex < definition->Levels->size() ? definition->Levels->at(levelIndex) : nullptr;
        // An index that the definition doesn't have fails the whole call. A reward that exists but
        // isn't unlocked, or is already claimed, is merely skipped further down, so a repeated
        // request isn't an error.
        if (!level || !level->Rewards || rewardIndex >= level->Rewards->size() || !level->Rewards->at(rewardIndex))
            return RuleAnswer::Fail(RequestStatusCode::HttpBadRequest);
        const auto& reward = *level->Rewards->at(rewardIndex);
        // The definition and the account's track are separate lists matched by level index. The
        // track's list may be shorter, so its size is checked on its own.
        const auto& tracked = track->Levels && levelIndex < track->Levels->size() ? track->Levels->at(levelIndex) : nullptr;
        if (!tracked || !tracked->UnlockedRewards) continue;
        auto& unlocked = *tracked->UnlockedRewards;
        const auto at = std::find(unlocked.begin(), unlocked.end(), static_cast<std::int32_t>(rewardIndex));
        if (at == unlocked.end()) continue;
        // Tested before the reward leaves the unlocked list. Asking for a pass reward without the
        // pass is refused outright instead of skipped.
        if (reward.ClaimRequirement == ::Enum::Services::RewardTrack::RewardTrackRewardRequirement::REQUIRE_PASS &&
            !track->BoughtPass)
            return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
        // Leaving the unlocked list is what marks a reward as claimed. If one request names the
        // same reward twice, the second reference no longer finds it and pays nothing.
        unlocked.erase(at);
        claimed = true;
        {
            // A wallet of its own: a spin's opened pack credits through another.
            Wallet wallet(*context.world, *context.account, context.now);
            CreditPayment(context, wallet, documents, reward.Resources.get(), TransactionLabel::REWARD_TRACK_REWARD,
                          *track->Identifier, *answer);
        }
        if (reward.Pack && !reward.Pack->empty()) {
            const auto code = GivePackReward(context, documents, *reward.Pack, *answer);
            if (code != RequestStatusCode::HttpOK) return RuleAnswer::Fail(code);
        }
        if (reward.Spinner && !reward.Spinner->empty()) {
            auto spin = std::make_shared<tracks::RewardSpinResponse>();
            // Names the reward by track, level and index: for a track "t", level 2 and reward 0
            // this gives "t/2/0".
            const std::string claimedReward =
                *track->Identifier + "/" + std::to_string(levelIndex) + "/" + std::to_string(rewardIndex);
            const auto code = GiveSpin(context, documents, activities, *reward.Spinner, claimedReward, *spin, triggers);
            if (code != RequestStatusCode::HttpOK) return RuleAnswer::Fail(code);
            // The answer has room for one spin, so the first is kept. Later spinners in the same
            // request are still spun and their triggers collected.
            if (!answer->Spin) answer->Spin = std::move(spin);
        }
        if (reward.ClaimTriggers)
            for (const auto& trigger : *reward.ClaimTriggers)
                if (trigger) triggers.push_back(trigger);
    }
    // Stored even if nothing was claimed, since Unlock may have changed the track. It must also
    // precede the reports below: they work on the world's records, and putting this copy
    // afterwards would overwrite what they counted.
    context.world->Put(*track);
    answer->UpdatedRewardTrack = track;
    if (!claimed) return RuleAnswer{RequestStatusCode::NoChange, {answer}};
    // A claim counts on other tracks (a mission's manager-level experience).
    for (const auto& trigger : triggers) activities.Report(*context.world, trigger->TriggerType, trigger->Count, context.now);
    // Read again because a report may have counted on this very track; the answer then carries the
    // state after the triggers.
    answer->UpdatedRewardTrack = std::dynamic_pointer_cast<RewardTrackResponse>(
        context.world->Find(RewardTrackResponse::Desc(), *track->Identifier));
    return RuleAnswer{RequestStatusCode::HttpOK, {answer}};
}

// ---- the season pass's buy-out ----

RuleAnswer Buyout(CallContext& context, const Activities& activities) {
    const auto& request = RequestAt<network::core::message::NetworkDatabaseRequest>(context);
    auto track = Own<RewardTrackResponse>(context, request.Identifier);
    if (!track || Ended(*track, context.now) || !HasSet(*track, activities) ||
        SetTypeOf(*track, activities) != SetType::SEASON_PASS)
        return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    const auto definition = activities.DefinitionOf(*track);
    if (!definition) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    std::uint32_t progress = 0;
    std::uint32_t countAtLevel = 0;
    // Fills progress and countAtLevel, from which the new count is made. With a count of 130, a
    // progress of 30 and a level size of 100, the buy-out sets 130 - 30 + 100 = 200, not 230.
    const std::int32_t level = ::Config::RewardTrackExtensions::GetLevel(definition, track->Count, progress, countAtLevel);
    // A finished track has no level left to buy, so it is answered before any coins are charged.
    if (::Config::RewardTrackExtensions::HasCompleted(definition, level))
        return RuleAnswer{RequestStatusCode::NoChange, {track}};
    const auto& shared = activities.Document()->SeasonPassShared;
    // Without a buy-out entry in the document the cost is 0.
    const std::uint32_t cost = shared && shared->Buyout ? shared->Buyout->CostCoins : 0;
    Wallet wallet(*context.world, *context.account, context.now);
    // Charged before the track is touched, so an account that can't pay keeps its count as it was.
    const auto code = wallet.Charge(Currency::COIN, cost, TransactionLabel::REWARD_TRACK_LEVEL_BUYOUT, *track->Identifier);
    if (code != RequestStatusCode::HttpOK) return RuleAnswer::Fail(code);
    // Exactly the next level's count: the progress into it is what the buy-out replaces.
    track->Count = track->Count - progress + countAtLevel;
    // Needs the new count, so that the bought level's rewards can be claimed.
    activities.Unlock(*track, context.now);
    context.world->Put(*track);
    return RuleAnswer{RequestStatusCode::HttpOK, {track}};
}

// ---- a mission's abort ----

RuleAnswer Abort(CallContext& context, const Activities& activities) {
    const auto& request = RequestAt<tracks::RewardTrackAbortPaymentRequest>(context);
    auto track = Own<RewardTrackResponse>(context, request.Identifier);
    // HasSet is needed next to the type check: a track without a set also reads as DEFAULT and
    // would otherwise pass as a mission.
    if (!track || !activities.DefinitionOf(*track) || !HasSet(*track, activities) ||
        SetTypeOf(*track, activities) != SetType::DEFAULT)
        return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    // Covers a repeated abort too, as the first one sets the expiration to its own time. The
    // repeat costs neither coins nor the free abort.
    if (Ended(*track, context.now)) return RuleAnswer{RequestStatusCode::NoChange, {track}};
    const auto& mission = activities.Document()->Mission;
    // An interval of 0, or no mission entry, means there are no free aborts.
    const std::uint32_t minutes = mission ? mission->FreeAbortMissionIntervalMinutes : 0;
    const std::uint32_t cost = mission ? mission->AbortMissionCostCoins : 0;
    Wallet wallet(*context.world, *context.account, context.now);
    bool free = false;
    if (minutes != 0) {
        const network::core::time::RepeatingTimeInterval periods(
            platform::time::TimeSpan::FromTicks(std::int64_t{minutes} * platform::time::TimeSpan::kTicksPerMinute),
            network::core::time::RepeatingTimeInterval::UNIX_EPOCH, context.now);
        // Periods are counted from the Unix epoch and not from the last free abort. With 1440
        // minutes they start at midnight UTC, so a free abort at 23:50 doesn't stop another at
        // 00:10.
        free = wallet.Account()->RewardTrackLastFreeAbortTime < periods.CurrentIntervalStart();
    }
    // The sender's choice must be the price it was shown.
    if (request.UseFree != free || (!free && request.Coins != cost))
        return RuleAnswer::Fail(RequestStatusCode::HttpBadRequest);
    // No charge takes place on this path, so the account with its new free-abort time has to be
    // put back here. Without that the next abort in the period would be free as well.
    if (free) {
        wallet.Account()->RewardTrackLastFreeAbortTime = context.now;
        context.world->Put(*wallet.Account());
    } else {
        const auto code = wallet.Charge(Currency::COIN, cost, TransactionLabel::REWARD_TRACK_ABORT, *track->Identifier);
        if (code != RequestStatusCode::HttpOK) return RuleAnswer::Fail(code);
    }
    // The track is kept and expires now, which Ended already counts as over.
    track->ExpirationTime = context.now;
    context.world->Put(*track);
    return RuleAnswer{RequestStatusCode::HttpOK, {track}};
}

// ---- debug resets ----

RuleAnswer ResetTrack(CallContext& context, const Activities& activities) {
    if (!context.world || !context.account) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    const std::string& id = context.ids.at(0);
    // Looked up without Own, which returns null for both cases: here an unknown id answers
    // NotFound and another account's track is forbidden.
    auto track = std::dynamic_pointer_cast<RewardTrackResponse>(context.world->Find(RewardTrackResponse::Desc(), id));
    if (!track) return RuleAnswer::Fail(RequestStatusCode::NotFound);
    if (track->Owner != context.account) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    const auto definition = activities.DefinitionOf(*track);
    // A track can start above zero, so the definition's start count is used, and 0 when there is
    // no definition.
    track->Count = definition ? definition->StartCount : 0;
    // Dropping the levels forgets both what was unlocked and what was claimed. Unlock then works
    // on an empty list and the starting count, so its order after these two lines matters.
    track->Levels = std::make_shared<std::vector<std::shared_ptr<tracks::RewardTrackTrackedLevel>>>();
    activities.Unlock(*track, context.now);
    context.world->Put(*track);
    return RuleAnswer{RequestStatusCode::HttpOK, {track}};
}

RuleAnswer ResetSpinner(CallContext& context) {
    if (!context.world || !context.account) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    const std::string& id = context.ids.at(0);
    auto spinner =
        std::dynamic_pointer_cast<tracks::RewardSpinnerResponse>(context.world->Find(tracks::RewardSpinnerResponse::Desc(), id));
    if (!spinner) return RuleAnswer::Fail(RequestStatusCode::NotFound);
    if (spinner->Owner != context.account) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    // The minimum date stands for never spun, and the streak starts over with it.
    spinner->LastSpinTime = DateTime::MinValue();
    spinner->Streak = 0;
    context.world->Put(*spinner);
    return RuleAnswer{RequestStatusCode::HttpOK, {spinner}};
}

}  // namespace

// The handlers run after this function has returned, so the lambdas keep their own copies of
// documents and activities. A reference to these parameters would dangle by the first call.
void AddRewardRules(calls::RuleSet& rules, RewardDocuments documents, Activities activities) {
    rules.Add("RewardTrackRouting", "ClaimReward",
              [documents, activities](CallContext& context) { return Claim(context, documents, activities); });
    rules.Add("RewardTrackRouting", "BuyoutSeasonPassLevel",
              [activities](CallContext& context) { return Buyout(context, activities); });
    rules.Add("RewardTrackRouting", "AbortRewardTrack",
              [activities](CallContext& context) { return Abort(context, activities); });
    rules.Add("RewardTrackRouting", "DebugResetRewardTrack",
              [activities](CallContext& context) { return ResetTrack(context, activities); });
    // Needs neither documents nor activities, so the plain function is registered without a
    // lambda.
    rules.Add("RewardTrackRouting", "DebugResetRewardSpinner", &ResetSpinner);
}

}  // namespace tools::local_service::rules
