/*
 * Turns configured rewards into changes of the account's world: money through the wallet, packs
 * through the inventory rules, and spins that draw a prize and hand it out by the same two ways.
 * The functions write into the caller's open transaction and fill the caller's reward answer
 * alongside. They neither commit nor undo, so after a code other than HttpOK the caller has to
 * give up the changes staged so far. A pack or spinner that the configuration names but does not
 * define raises an exception instead.
 */
#include "tools/local_service/rules/rewards/grants.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "common/random/seeded_random_source.h"
#include "network/config/reward_track/reward_track_extensions.h"
#include "network/config/reward_track/spinner.h"
#include "network/message_rules/club/facility_values.h"
#include "network/message_rules/reward_track/reward_spinner_response_extensions.h"
#include "network/messages/club/club_response.h"
#include "network/messages/inventory_item/packs.h"
#include "network/messages/team/team_response.h"
#include "network/rules/currency/game_account_utils.h"
#include "tools/local_service/rules/economy/inventory_rules.h"
#include "tools/local_service/world/seed.h"

namespace tools::local_service::rules {

void CreditPayment(const calls::CallContext& context, Wallet& wallet, const RewardDocuments& documents,
                   const ::Config::GameAccount::PaymentAmountFixed* payment, TransactionLabel label,
                   std::string_view contentId, ::Message::Services::RewardTrack::RewardResponse& reward,
                   double cashFactor) {
    if (!payment || payment->Amount == 0) return;
    using ::Message::Services::Team::TeamResponse;
    // The team is looked up under the account's own id. Without a team or a league the conversion
    // gets nullopt and has to do without the current league.
    const auto team = std::dynamic_pointer_cast<TeamResponse>(context.world->Find(TeamResponse::Desc(), *context.account));
    const std::optional<std::string> league = team && team->League ? team->League->CurrentId : std::nullopt;
    auto [currency, amount] = network::rules::GameAccountUtils::ToGameCurrency(
        *documents.league, *documents.player, *documents.account, league, *payment);
    // The factor applies after the conversion, and to cash alone. 1001 at a factor of 1.5 is
    // 1501.5, cut to 1501. The upper bound is the largest 32-bit signed value, because the
    // reward's total below is signed.
    if (currency == Currency::CASH && cashFactor != 1.0)
        amount = static_cast<std::uint32_t>(std::clamp(std::trunc(amount * cashFactor), 0.0, 2147483647.0));
    // The wallet and the reward get the same amount, so the answer shows what was credited. The
    // reward's total is added to, not set, so several payments may share one reward.
    wallet.Credit(currency, amount, label, contentId);
    (currency == Currency::CASH ? reward.Cash : reward.Coins) += static_cast<std::int32_t>(amount);
}

RequestStatusCode GivePackReward(calls::CallContext& context, const RewardDocuments& documents,
                                 const std::string& packId, ::Message::Services::RewardTrack::RewardResponse& reward) {
    // The pack is given before its fit is tested, so InsufficientSpace is returned after GivePack
    // has already run.
    auto pack = GivePack(context, packId);
    if (!pack) throw std::runtime_error("a reward gives the pack " + packId + ", which the world does not define");
    if (!documents.card || !PackFits(context, *pack, *documents.card, documents.club))
        return RequestStatusCode::InsufficientSpace;
    // The first pack keeps the name: a later pack given into the same reward leaves GivenPackId as
    // it is. The id is that of the pack GivePack returned, not the packId passed in.
    if (!reward.GivenPackId || reward.GivenPackId->empty()) reward.GivenPackId = pack->Identifier;
    return RequestStatusCode::HttpOK;
}

namespace {

namespace tracks = ::Message::Services::RewardTrack;
using tracks::RewardSpinnerResponse;

// The account's spinner of the definition, or a new one that never spun.
std::shared_ptr<RewardSpinnerResponse> SpinnerOf(const calls::CallContext& context, const std::string& definitionId) {
    for (auto& record : context.world->OwnedBy(RewardSpinnerResponse::Desc(), *context.account)) {
        auto spinner = std::static_pointer_cast<RewardSpinnerResponse>(record);
        if (spinner->DefinitionId == definitionId) return spinner;
    }
    // A new spinner is only built here. GiveSpin puts it into the world once the prize has been
    // given.
    auto spinner = std::make_shared<RewardSpinnerResponse>();
    // The seed names its spinners "<account>-<definition>".
    std::string id = *context.account + "-" + definitionId;
    // The usual id can be held by a record the loop above did not accept, and reusing it would
    // overwrite that record.
    if (context.world->Find(RewardSpinnerResponse::Desc(), id)) id = world::FreeId(*context.world, RewardSpinnerResponse::Desc(), "spinner");
    spinner->Identifier = std::move(id);
    spinner->Owner = context.account;
    spinner->DefinitionId = definitionId;
    // The earliest possible time stands for never having spun, and is what GetStreak is given for
    // a new spinner.
    spinner->LastSpinTime = platform::time::DateTime::MinValue();
    return spinner;
}

// The boost is a fraction added to one: 0.25 gives a factor of 1.25. Without boardroom data on
// either the configuration's or the club's side the factor is a neutral 1.0, and a boost below -1
// stops at 0, so a jackpot never takes cash away.
double JackpotFactor(const calls::CallContext& context, const RewardDocuments& documents) {
    using ::Message::Services::Club::ClubResponse;
    const auto club = std::dynamic_pointer_cast<ClubResponse>(context.world->Find(ClubResponse::Desc(), *context.account));
    if (!documents.club || !documents.club->BoardroomFacility || !club || !club->BoardroomFacility) return 1.0;
    const double boost = ::Message::Services::Club::BoardroomFacilityDataExtensions::GetSpinnerJackpotCashBoostAmount(
        club->BoardroomFacility, ::Message::Services::Club::ClubRecord(documents.club));
    return std::max(0.0, boost + 1.0);
}

}  // namespace

RequestStatusCode GiveSpin(calls::CallContext& context, const RewardDocuments& documents, const Activities& activities,
                           const std::string& spinnerId, const std::string& claimed, tracks::RewardSpinResponse& spin,
                           std::vector<std::shared_ptr<::Config::RewardTrack::RewardTrackTrigger>>& triggers) {
    std::shared_ptr<::Config::RewardSpinnerDefinition> definition;
    const auto& document = activities.Document();
    // The first definition with the id wins should the document hold it twice.
    if (document && document->Definitions && document->Definitions->Spinners)
        for (const auto& candidate : *document->Definitions->Spinners)
            if (candidate && candidate->Identifier == spinnerId && !definition) definition = candidate;
    if (!definition || !definition->Segments || definition->Segments->empty())
        throw std::runtime_error("a reward spins the spinner " + spinnerId + ", which the reward-track document does not define");

    auto spinner = SpinnerOf(context, spinnerId);
    // The streak is settled before anything is drawn, since it goes into both the draw's key and
    // the choice of the prize. It is worked out from the last spin time and the stored streak, and
    // may differ from the latter.
    const std::int32_t streak = tracks::RewardSpinnerResponseExtensions::GetStreak(definition, context.now,
                                                                                  spinner->LastSpinTime, spinner->Streak);
    const auto segments = static_cast<std::int64_t>(definition->Segments->size());
    // The draw is keyed by spinner, claimed reward and streak, so two different rewards claimed at
    // the same streak use different keys.
    common::random::SeededRandomSource source(
        world::DrawSeed(*context.world, *spinner->Identifier + "/" + claimed + "/" + std::to_string(streak)));
    const auto index = static_cast<std::size_t>(source.NextInRange(0, segments));
    // The wheel shows its prizes by the streak it is spun at.
    const auto prize = ::Config::RewardTrackExtensions::GetSegmentDefinition(definition->Segments->at(index), definition, streak);
    // A segment without a prize is still a completed spin: the streak, the time and the triggers
    // below are handled all the same.
    if (prize) {
        Wallet wallet(*context.world, *context.account, context.now);
        // The money is credited before the pack is tried, so a refusal further down leaves this
        // credit staged for the caller to drop.
        CreditPayment(context, wallet, documents, prize->CurrencyReward.get(), TransactionLabel::REWARD_SPINNER_REWARD,
                      *spinner->Identifier, spin, prize->IsJackpot ? JackpotFactor(context, documents) : 1.0);
        if (prize->PackId && !prize->PackId->empty()) {
            // A pack opened at once is reported as OpenedPack with its contents, while one kept
            // for later is reported by GivenPackId through GivePackReward.
            if (prize->PackOpenImmediately) {
                const auto pack = GivePack(context, prize->PackId);
                if (!pack) throw std::runtime_error("a spin gives the pack " + *prize->PackId + ", which the world does not define");
                calls::RuleAnswer opened = OpenOwnedPack(context, *pack->Identifier, *documents.card, documents.club);
                if (!opened.IsSuccess()) return opened.code;
                if (!opened.records.empty())
                    spin.OpenedPack = std::dynamic_pointer_cast<::Message::Services::InventoryItem::PackOpenResponse>(opened.records.front());
            } else if (const auto code = GivePackReward(context, documents, *prize->PackId, spin); code != RequestStatusCode::HttpOK) {
                return code;
            }
        }
    }
    // Reached only when the prize was handed out, so a refused spin does not advance the spinner.
    // The new streak counts on from the one computed above, not from the stored value.
    spinner->LastSpinTime = context.now;
    spinner->Streak = streak + 1;
    context.world->Put(*spinner);
    spin.UpdatedRewardSpinner = spinner;
    spin.SegmentIndex = static_cast<std::int32_t>(index);
    // Triggers are appended and not run here; entries the caller already collected stay.
    if (definition->SpinTriggers)
        for (const auto& trigger : *definition->SpinTriggers)
            if (trigger) triggers.push_back(trigger);
    return RequestStatusCode::HttpOK;
}

}  // namespace tools::local_service::rules
