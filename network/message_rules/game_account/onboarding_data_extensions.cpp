#include "network/message_rules/game_account/onboarding_data_extensions.h"

#include <utility>
#include <vector>

#include "common/logging/logger.h"
#include "network/core/requests/request_group.h"
#include "platform/errors/errors.h"
#include "platform/errors/need.h"

namespace Message::Services::GameAccount::OnboardingDataExtensions {

namespace {

using ConfigMatch = ::Config::OnboardingLeagueMatchValues;

using platform::errors::Need;

}  // namespace

platform::async::Task<RequestStatus> SetupLeagueMatchesAndAliases(std::shared_ptr<OnboardingData> data,
                                                                  AccountConfigRecord config, std::string userId,
                                                                  GetLocationInfo getLocationInfo) {
    OnboardingData& record = Need(data, "data");
    const auto account = ::Config::AccountConfigExtensions::AccountConfig(config);
    const auto& onboarding = Need(Need(account, "config").Onboarding, "Onboarding");
    static const std::vector<std::shared_ptr<ConfigMatch>> kNoMatches;
    const auto& matches = onboarding.LeagueMatches ? *onboarding.LeagueMatches : kNoMatches;

    auto slots = std::make_shared<std::vector<std::shared_ptr<OnboardingLeagueMatchData>>>(matches.size());
    record.LeagueMatches = slots;

    LocationInfo location{RequestStatus::FAIL, std::nullopt, Nationality{}};
    bool wantsAlias = false;
    for (const auto& match : matches) {
        if (Need(match, "LeagueMatches[i]").LocalTeamAlias || match->LocalNationalityAlias) wantsAlias = true;
    }
    if (wantsAlias) {
        if (!getLocationInfo) throw platform::errors::MakeArgumentNullError("getLocationInfo");
        auto lookup = getLocationInfo();
        location = co_await lookup;
    }
    const RequestStatus& locationStatus = std::get<0>(location);
    const auto& placeName = std::get<1>(location);
    const Nationality nationality = std::get<2>(location);

    auto group = std::make_shared<::network::core::requests::RequestGroup>();
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const ConfigMatch& match = *matches[i];
        auto entry = std::make_shared<OnboardingLeagueMatchData>();
        entry->Opponent = match.Opponent;
        (*slots)[i] = std::move(entry);
        if (locationStatus.IsSuccess()) group->Add(SetAliasRequest(match, userId, placeName, nationality));
    }
    if (group->Count() > 0) {
        auto send = group->SendUnwrapAsync();
        const RequestStatus status = co_await send;
        if (!status.IsSuccess()) {
            common::logging::Logger::LogWarning("Failed to save team alias for team with id '" + userId + "'");
        }
    }
    co_return RequestStatus::SUCCESS;
}

AliasRequest SetAliasRequest(const ::Config::OnboardingLeagueMatchValues& configMatch,
                             const std::optional<std::string>& userId, const std::optional<std::string>& aliasName,
                             Nationality aliasNationality) {
    auto alias = std::make_shared<::Message::Services::Team::TeamAlias>();
    alias->TeamId = configMatch.Opponent;
    alias->TeamNameAlias = configMatch.LocalTeamAlias;
    alias->TeamName = aliasName.value_or("") + configMatch.LocalTeamAliasSuffix.value_or("");
    alias->NationalityAlias = configMatch.LocalNationalityAlias;
    alias->Nationality = aliasNationality;
    auto request = std::make_shared<::Message::Services::Team::TeamAliasSetRequest>();
    request->UserId = userId;
    request->Alias = std::move(alias);
    return ::network::routing::TeamRouting::Default()->SetTeamAlias(std::move(request));
}

}  // namespace Message::Services::GameAccount::OnboardingDataExtensions
