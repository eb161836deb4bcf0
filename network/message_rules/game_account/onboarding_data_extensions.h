#pragma once
// OnboardingDataExtensions: the onboarding league matches of a new account,
// with the opponents stored as local teams of the user's place and
// nationality. The caller keeps the record to itself until the set-up
// completes; nothing here locks it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "common/swizzle/swizzle.h"
#include "network/config/platform/account.h"
#include "network/config/platform/account_document.h"
#include "network/core/enums/player.h"
#include "network/core/status/request_status.h"
#include "network/messages/game_account/onboarding_data.h"
#include "network/messages/team/team_requests.h"
#include "network/routing/services/team_routing.h"
#include "platform/async/task.h"

namespace Message::Services::GameAccount::OnboardingDataExtensions {

using RequestStatus = ::network::core::status::RequestStatus;
using Nationality = ::Enum::Services::Player::Nationality;
using AccountConfigRecord = ::common::swizzle::Swizzle<std::shared_ptr<const ::Config::AccountConfig>>;
// The status of the lookup, the place name and the nationality.
using LocationInfo = std::tuple<RequestStatus, std::optional<std::string>, Nationality>;
using GetLocationInfo = std::function<platform::async::Task<LocationInfo>()>;
using AliasRequest = std::shared_ptr<
    ::network::routing::engine::One<::Message::Services::Team::TeamAliasCollectionResponse>::Request>;

// Replaces LeagueMatches with one new entry per configured onboarding match
// (in configuration order). When a configured match asks for a local alias,
// the location is looked up; once it succeeded every configured match gets
// an alias request, all sent as one group. Completes with SUCCESS also when
// the lookup or the group failed (the group's failure is logged); an error
// raised by the lookup or a request faults the task, the entries filled so
// far staying.
platform::async::Task<RequestStatus> SetupLeagueMatchesAndAliases(std::shared_ptr<OnboardingData> data,
                                                                  AccountConfigRecord config, std::string userId,
                                                                  GetLocationInfo getLocationInfo);

// The unsent request storing, for the user, the configured opponent as a
// team named `aliasName` followed by the configured suffix (unset parts
// count as empty) of `aliasNationality`, with the configured alias flags.
AliasRequest SetAliasRequest(const ::Config::OnboardingLeagueMatchValues& configMatch,
                             const std::optional<std::string>& userId, const std::optional<std::string>& aliasName,
                             Nationality aliasNationality);

}  // namespace Message::Services::GameAccount::OnboardingDataExtensions
