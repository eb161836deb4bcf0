/*
 * Boils the raw parts of one qualification round down to a record ready for display. All the work
 * happens in the constructor: it copies the onboarding league's name out of the configuration,
 * derives the state from three flags and reduces the pack's contents to one reward type and one
 * amount. Fields it does not touch keep the defaults of the class definition, so a round with
 * neither resources nor cards reads as DEFAULT with amount 0.
 */
#include "client_data/onboarding/qualification/qualification_round_data_container.h"

#include <utility>

#include "common/extensions/saturating.h"
#include "common/logging/logger.h"
#include "network/config/league/league_extensions.h"
#include "network/core/enums/game_account.h"
#include "platform/errors/errors.h"

namespace client_data::onboarding {

namespace {

using CurrencyType = ::Enum::Services::GameAccount::PaymentCurrencyType;
using common::extensions::SaturateCast;

std::optional<std::string> OnboardingLeagueNameOf(const QualificationRoundDataContainer::LeagueConfigs& config) {
    const auto& league = config.Value1();
    if (!league || !league->Leagues) return std::nullopt;
    // List order decides when several entries qualify. Null entries are skipped, and a missing
    // document or list gives no name rather than an error.
    for (const auto& values : *league->Leagues) {
        if (values && ::Config::LeagueExtensions::IsOnboarding(values, config)) return values->Name;
    }
    return std::nullopt;
}

}  // namespace

QualificationRoundDataContainer::QualificationRoundDataContainer(
    const LeagueConfigs& config, team::records::TeamSummaryDataContainer opponentSummary,
    team::containers::TeamEmblemDataContainer opponentEmblem, bool rewardClaimable, bool rewardClaimed,
    const inventory::PackResourcesList& resources, const inventory::PackCardsList& cards, bool isCurrent,
    std::int32_t scored, std::int32_t conceded)
    : onboardingLeagueName_(OnboardingLeagueNameOf(config)),
      opponentSummary_(std::move(opponentSummary)),
      opponentEmblem_(std::move(opponentEmblem)),
      victoryResult_{scored, conceded} {
    // Each branch reads just one flag: a current round ignores rewardClaimed, and any other round
    // ignores rewardClaimable. A current round with both flags set is therefore
    // FINISHED_AND_CLAIMABLE.
    if (isCurrent) {
        state_ = rewardClaimable ? QualificationRoundState::FINISHED_AND_CLAIMABLE : QualificationRoundState::CURRENT;
    } else {
        state_ = rewardClaimed ? QualificationRoundState::FINISHED_AND_CLAIMED : QualificationRoundState::FUTURE;
    }

    if (resources && resources->size() > 1) {
        throw platform::errors::InvalidOperationError("A qualification round reward has more than one resource");
    }
    if (resources && resources->size() == 1) {
        const auto& resource = resources->front();
        if (!resource) throw platform::errors::MakeArgumentNullError("resources[0]");
        rewardAmount_ = SaturateCast<std::int32_t>(resource->Amount);
        switch (resource->Type) {
            case CurrencyType::COIN_ABSOLUTE:
                rewardType_ = QualificationRoundRewardType::COINS;
                break;
            case CurrencyType::CASH_ABSOLUE:
                rewardType_ = QualificationRoundRewardType::CASH;
                break;
            case CurrencyType::CASH_DAILY_SALARIES:
                common::logging::Logger::LogError("Salary reward not supported for qualification round reward display!");
                // The amount was stored before the switch, so it has to be reset here; otherwise 3
                // salaries would show as an amount of 3.
                rewardAmount_ = 0;
                break;
            default:
                break;
        }
    } else if (cards && cards->size() == 1) {
        // Reached only with a null or empty resource list, so a single resource always wins over
        // cards, even the unsupported salary one.
        const auto& card = cards->front();
        if (!card) throw platform::errors::MakeArgumentNullError("cards[0]");
        rewardType_ = QualificationRoundRewardType::ENERGY_CARDS;
        rewardAmount_ = card->CardAmount ? SaturateCast<std::int32_t>(card->CardAmount->Min) : 0;
    }
}

}  // namespace client_data::onboarding
