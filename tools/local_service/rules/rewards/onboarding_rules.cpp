/*
 * Serves the claims of a new account: login stages, league match rewards, the onboarding challenge
 * and promo codes. Each rule first makes sure the account is the caller's own, then tests whether
 * there is something to claim, and only then stages changes in the context's world. Packs go
 * either through OpenReward, which opens them at once, or through GivePackReward, which leaves
 * them in the inventory. A pack or the wallet may change the account as well, so the order of
 * reading and putting the account record matters throughout.
 */
#include "tools/local_service/rules/rewards/onboarding_rules.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "network/config/challenge/challenge_document.h"
#include "network/config/challenge/challenge_extensions.h"
#include "network/core/message/network_response.h"
#include "network/core/time/repeating_time_interval.h"
#include "network/messages/game_account/game_account.h"
#include "network/messages/game_account/onboarding_data.h"
#include "network/messages/game_account/onboarding.h"
#include "network/messages/game_account/tutorial.h"
#include "network/messages/inventory_item/packs.h"
#include "tools/local_service/rules/economy/economy_rules.h"
#include "tools/local_service/rules/economy/inventory_rules.h"
#include "tools/local_service/rules/rewards/grants.h"
#include "tools/local_service/rules/wallet/wallet.h"

namespace tools::local_service::rules {
namespace {

using calls::CallContext;
using calls::RuleAnswer;
using calls::RequestStatusCode;
namespace account = ::Message::Services::GameAccount;
using platform::time::DateTime;
using platform::time::TimeSpan;

// The cast is unchecked, so T must be the request type of the call the rule is registered for. A
// call without a request throws from at().
template <class T>
const T& OnboardingRequestAt(const CallContext& context) {
    return static_cast<const T&>(*context.requests.at(0));
}

// Widened to 64 bits before the multiplication, so that the product is not formed in 32 bits.
TimeSpan Minutes(std::uint32_t minutes) {
    return TimeSpan::FromTicks(std::int64_t{minutes} * TimeSpan::kTicksPerMinute);
}


// Fetches the account again after a step that may have written it; a record read before that step
// may lack the change.
std::shared_ptr<account::GameAccountResponse> Reread(const CallContext& context) {
    return std::dynamic_pointer_cast<account::GameAccountResponse>(
        context.world->Find(account::GameAccountResponse::Desc(), *context.account));
}

// The pack `packId` given and opened at once: the opening, or the refusal.
RuleAnswer OpenReward(CallContext& context, const RewardDocuments& documents, const std::optional<std::string>& packId) {
    // A reward without a pack counts as a success with no records, which Claimed answers as a
    // claim without an opening.
    if (!packId || packId->empty()) return RuleAnswer{RequestStatusCode::HttpOK, {}};
    const auto pack = GivePack(context, packId);
    if (!pack) throw std::runtime_error("an onboarding reward gives the pack " + *packId + ", which the world does not define");
    return OpenOwnedPack(context, *pack->Identifier, *documents.card, documents.club);
}

// The claim answered: the account as the claim left it, with the opening.
RuleAnswer Claimed(CallContext& context, RuleAnswer opened) {
    // A refused opening passes through with its own code, and no account is attached.
    if (!opened.IsSuccess()) return opened;
    auto answer = std::make_shared<account::OnboardingRewardClaimResponse>();
    answer->Account = Reread(context);
    if (!opened.records.empty()) answer->PackOpen = std::dynamic_pointer_cast<::Message::Services::InventoryItem::PackOpenResponse>(opened.records.front());
    return RuleAnswer{RequestStatusCode::HttpOK, {answer}};
}

// The code says nothing changed, but the account still goes along in the answer.
RuleAnswer NothingClaimed(const std::shared_ptr<account::GameAccountResponse>& record) {
    auto answer = std::make_shared<account::OnboardingRewardClaimResponse>();
    answer->Account = record;
    return RuleAnswer{RequestStatusCode::NoChange, {answer}};
}

// The tests run from no stage left, through the interval, to the expiry, and nothing is staged
// before all have passed.
RuleAnswer ClaimLogin(CallContext& context, const RewardDocuments& documents) {
    auto record = OwnGameAccount(context, context.ids.at(0));
    if (!record) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    // The conditional yields a temporary shared pointer; binding it to a const reference keeps it
    // alive to the end of the function.
    const auto& values = documents.account->Onboarding ? documents.account->Onboarding->NewUserLoginReward : nullptr;
    auto& onboarding = *record->Onboarding;
    const std::int32_t stage = onboarding.LoginRewardNextStage;
    // With three stages, 0 to 2 can be claimed and 3 means all are done. The test for a negative
    // stage has to come before the cast, which would turn it into a huge index.
    if (!values || !values->Stages || stage < 0 || static_cast<std::size_t>(stage) >= values->Stages->size())
        return NothingClaimed(record);
    // As the client offers it: a stage a period of the interval counted from
    // 1970 (at midnight UTC for a day), not an interval after the last claim;
    // the offer still stands at its expiry time itself.
    if (values->StageIntervalMinutes != 0 &&
        network::core::time::RepeatingTimeInterval(Minutes(values->StageIntervalMinutes), DateTime::UnixEpoch(), context.now)
            .IsWithinCurrentInterval(onboarding.LoginRewardLastClaimDate))
        return NothingClaimed(record);
    // Zero minutes switch the limit off, here as for the interval above.
    if (values->ExpireTimeMinutes != 0 && context.now > record->CreationDate + Minutes(values->ExpireTimeMinutes))
        return NothingClaimed(record);
    // The stage is put before the pack is opened. This record was read earlier, so putting it
    // afterwards would write over any change the opening made to the account.
    onboarding.LoginRewardNextStage = stage + 1;
    onboarding.LoginRewardLastClaimDate = context.now;
    context.world->Put(*record);
    // An empty stage entry gives no pack, yet the stage has moved on and the claim succeeds.
    const auto& reward = values->Stages->at(static_cast<std::size_t>(stage));
    return Claimed(context, OpenReward(context, documents, reward ? reward->PackReward : std::nullopt));
}

// Claims one match a call, the earliest that is won and unclaimed. With matches 0 and 2 won and 0
// already claimed, the call takes match 2 and the next one finds nothing.
RuleAnswer ClaimMatch(CallContext& context, const RewardDocuments& documents) {
    auto record = OwnGameAccount(context, context.ids.at(0));
    if (!record) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    const auto& matches = record->Onboarding->LeagueMatches;
    const auto& values = documents.account->Onboarding ? documents.account->Onboarding->LeagueMatches : nullptr;
    for (std::size_t i = 0; matches && i < matches->size(); ++i) {
        const auto& match = matches->at(i);
        if (!match || !match->RewardAchieved || match->RewardClaimed) continue;
        // The match is shared with the record's list, so setting the flag here changes the record
        // that is put next.
        match->RewardClaimed = true;
        context.world->Put(*record);
        // Match and reward are paired by position. A match beyond the document's list is marked
        // claimed without a pack.
        const auto& reward = values && i < values->size() ? values->at(i) : nullptr;
        return Claimed(context, OpenReward(context, documents, reward ? reward->PackReward : std::nullopt));
    }
    return NothingClaimed(record);
}

RuleAnswer StartChallenge(CallContext& context) {
    auto record = OwnGameAccount(context, context.ids.at(0));
    if (!record) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    auto& challenge = record->Onboarding->OnboardingChallenge;
    // HasStartTime, not the time itself, tells whether the challenge runs, and ClaimChallenge
    // relies on the same flag. A second start therefore cannot move the end.
    if (!challenge || !challenge->Active || challenge->HasStartTime) return RuleAnswer{RequestStatusCode::NoChange, {record}};
    challenge->HasStartTime = true;
    challenge->StartTime = context.now;
    context.world->Put(*record);
    return RuleAnswer{RequestStatusCode::HttpOK, {record}};
}

// The board is simulated on the client from the seeded bots, so the request
// names the placement; what is checked here is that the claim comes once,
// after the challenge's end, for a place the board can have.
RuleAnswer ClaimChallenge(CallContext& context, const RewardDocuments& documents,
                          const std::shared_ptr<const ::Config::ChallengeConfig>& challenges) {
    const auto& request = OnboardingRequestAt<account::OnboardingChallengeRewardRequest>(context);
    // The account is named in the request's body here, while the login, match and start rules take
    // it from the context's ids.
    auto record = OwnGameAccount(context, request.Identifier);
    if (!record) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    const auto& definition = challenges ? challenges->OnboardingChallenge : nullptr;
    const auto& challenge = record->Onboarding->OnboardingChallenge;
    if (!definition || !challenge || !challenge->HasStartTime || challenge->LeaderboardRewardClaimed)
        return RuleAnswer{RequestStatusCode::NoChange, {record}};
    // The end itself counts as over: a start at 12:00 with 60 minutes is refused at 12:59 and
    // accepted at 13:00.
    if (context.now < challenge->StartTime + Minutes(static_cast<std::uint32_t>(definition->ChallengeDurationMinutes)))
        return RuleAnswer{RequestStatusCode::NoChange, {record}};
    const std::uint32_t placement = request.Placement;
    // The user takes one place besides the bots, so 9 bots allow places 1 to 10. Without a
    // positive BotTeamsMax there is no upper bound, and the cast is only reached for a positive
    // number.
    if (placement == 0 ||
        (definition->BotTeamsMax > 0 && placement > static_cast<std::uint32_t>(definition->BotTeamsMax) + 1))
        return RuleAnswer::Fail(RequestStatusCode::HttpBadRequest);

    std::shared_ptr<::Config::ResourceReward> reward;
    std::int32_t coins = 0;
    // Placements count from one and the reward lookup from zero, so first place asks for index 0.
    // A place without a reward is no failure: the claim is recorded with 0 coins.
    if (::Config::ChallengeExtensions::TryGetResourceReward(definition->Rewards, static_cast<std::int32_t>(placement) - 1,
                                                            reward) &&
        reward) {
        coins = reward->Coins;
        Wallet wallet(*context.world, *context.account, context.now);
        wallet.Credit(Currency::COIN, static_cast<std::uint32_t>(coins), TransactionLabel::CHALLENGE_LEADERBOARD,
                      definition->Identifier.value_or(std::string()));
        if (reward->Pack && !reward->Pack->empty()) {
            ::Message::Services::RewardTrack::RewardResponse given;
            // The answer carries the account alone, so what is noted in this reward is discarded;
            // only the code matters.
            const auto code = GivePackReward(context, documents, *reward->Pack, given);
            if (code != RequestStatusCode::HttpOK) return RuleAnswer::Fail(code);
        }
    }
    // The record from the top was read before the credit and the pack, and putting it would undo
    // their changes to the account. The reference named challenge points into that old record and
    // must not be used from here on.
    record = Reread(context);
    record->Onboarding->OnboardingChallenge->LeaderboardRewardClaimed = true;
    record->Onboarding->OnboardingChallenge->LeaderboardRewardAmount = coins;
    context.world->Put(*record);
    return RuleAnswer{RequestStatusCode::HttpOK, {record}};
}

RuleAnswer RedeemPromoCode(CallContext& context, const RewardDocuments& documents,
                           const std::shared_ptr<const ::Config::PromoCodeConfig>& codes) {
    const auto& request = OnboardingRequestAt<account::PromoCodeRequest>(context);
    if (!OwnGameAccount(context, request.UserId)) return RuleAnswer::Fail(RequestStatusCode::HttpForbidden);
    std::shared_ptr<const ::Config::PromoCodeDefinition> code;
    // The loop runs to the end, so the last definition of a repeated name wins. As the request's
    // code is known to be set, a match has a name too, which the marker below dereferences.
    if (codes && codes->Definitions && request.PromoCode)
        for (const auto& definition : *codes->Definitions)
            if (definition && definition->Name == request.PromoCode) code = definition;
    if (!code) return RuleAnswer::Fail(RequestStatusCode::NotFound);
    // Account "me" and code "GIFT" give "me-promo-GIFT", so each account redeems a code for
    // itself.
    const std::string marker = *context.account + "-promo-" + *code->Name;
    auto answer = std::make_shared<account::PromoCodeResponse>();
    if (context.world->Find(network::core::message::NetworkDatabaseResponse::Desc(), marker))
        return RuleAnswer{RequestStatusCode::NoChange, {answer}};
    // The marker is staged ahead of the pack, so a refused pack leaves the code redeemable only if
    // the failed call's changes are dropped.
    network::core::message::NetworkDatabaseResponse redeemed;
    redeemed.Identifier = marker;
    context.world->Put(redeemed);
    if (code->OpenPack) {
        RuleAnswer opened = OpenReward(context, documents, code->RewardPack);
        if (!opened.IsSuccess()) return opened;
        if (!opened.records.empty())
            answer->OpenedPack = std::dynamic_pointer_cast<::Message::Services::InventoryItem::PackOpenResponse>(opened.records.front());
        return RuleAnswer{RequestStatusCode::HttpOK, {answer}};
    }
    // A code without a pack is still redeemed, with an empty answer.
    if (code->RewardPack && !code->RewardPack->empty()) {
        ::Message::Services::RewardTrack::RewardResponse given;
        const auto status = GivePackReward(context, documents, *code->RewardPack, given);
        if (status != RequestStatusCode::HttpOK) return RuleAnswer::Fail(status);
        answer->InventoryPackId = given.GivenPackId;
    }
    return RuleAnswer{RequestStatusCode::HttpOK, {answer}};
}

}  // namespace

// The handlers hold their own copies of the documents and pointers, so they do not depend on the
// caller's variables after registration. StartChallenge needs no configuration and is registered
// as a plain function.
void AddOnboardingRules(calls::RuleSet& rules, RewardDocuments documents,
                        std::shared_ptr<const ::Config::PromoCodeConfig> promoCodes,
                        std::shared_ptr<const ::Config::ChallengeConfig> challenges) {
    rules.Add("GameAccountRouting", "ClaimNextOnboardingLoginReward",
              [documents](CallContext& context) { return ClaimLogin(context, documents); });
    rules.Add("GameAccountRouting", "ClaimNextOnboardingMatchReward",
              [documents](CallContext& context) { return ClaimMatch(context, documents); });
    rules.Add("GameAccountRouting", "StartOnboardingChallenge", &StartChallenge);
    rules.Add("GameAccountRouting", "ClaimOnboardingChallengeReward", [documents, challenges](CallContext& context) {
        return ClaimChallenge(context, documents, challenges);
    });
    rules.Add("GameAccountRouting", "RedeemPromoCode", [documents, promoCodes](CallContext& context) {
        return RedeemPromoCode(context, documents, promoCodes);
    });
}

}  // namespace tools::local_service::rules
