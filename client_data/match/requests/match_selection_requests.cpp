#include "client_data/match/requests/match_selection_requests.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/validator.h"
#include "client_data/runner/tracked_task.h"
#include "client_data/team/data/team_manager.h"
#include "common/logging/logger.h"
#include "network/cache/registry/cache_manager.h"
#include "network/config/league/league_document.h"
#include "network/core/status/request_status_code.h"
#include "network/messages/team/tactics.h"
#include "network/messages/team/team.h"
#include "network/routing/services/team_routing.h"
#include "platform/async/task.h"
#include "platform/errors/errors.h"

namespace client_data::match::requests {

namespace {

using callbacks::CallbackQueue;
using callbacks::Validator;
using network::cache::registry::CacheManager;
using network::core::status::RequestStatusCode;
using platform::async::Task;
using R = MatchSelectionRequests;
namespace Team = ::Message::Services::Team;
using Descriptions = std::vector<std::shared_ptr<Team::MatchCardDescription>>;

constexpr std::string_view SET_SELECTIONS = "RequestSetMatchCardSelections";

Task<> SetSelections(R::StatusCallback callback, std::vector<R::MatchCard> matchCards) {
    std::optional<std::string> team;
    if (!Validator::IsLoggedIn(team, callback, SET_SELECTIONS)) co_return;
    Task<::Config::LeagueConfig::Result> waiting = ::Config::LeagueConfig::Get();
    const auto [leagueStatus, league] = co_await waiting;
    if (!Validator::Validate(leagueStatus, callback, SET_SELECTIONS)) co_return;

    Task<std::pair<RequestStatus, std::size_t>> counting =
        team::data::TeamManager::Teams()->GetOrCreate(*team)->GetResponseFieldAsync(
            [](const std::shared_ptr<Team::TeamResponse>& response) -> std::size_t {
                return response && response->DesiredMatchCards ? response->DesiredMatchCards->size() : 0;
            });
    const auto [countStatus, unlocked] = co_await counting;
    if (!Validator::Validate(countStatus, callback, SET_SELECTIONS)) co_return;
    if (matchCards.size() > unlocked) {
        common::logging::Logger::LogError("Can't set more cards ({0}) than currently unlocked ({1})", matchCards.size(),
                                          unlocked);
        (void)Validator::Validate(false, callback, RequestStatusCode::HttpBadRequest, SET_SELECTIONS);
        co_return;
    }

    auto descriptions = std::make_shared<Descriptions>();
    for (std::size_t i = 0; i < unlocked; ++i) {
        auto description = std::make_shared<Team::MatchCardDescription>();
        if (i < matchCards.size()) {
            description->CardType = matchCards[i].first;
            description->CardRarity = matchCards[i].second;
        }
        descriptions->push_back(std::move(description));
    }
    auto request = std::make_shared<Team::MatchCardSelectionSetRequest>();
    request->Identifier = team;
    request->CardData = std::move(descriptions);

    std::shared_ptr<network::routing::TeamRouting> routing = network::routing::TeamRouting::Default();
    if (!routing) throw platform::errors::InvalidOperationError("No host is set for the team service");
    const std::uint64_t generation = CacheManager::ClearAllGeneration();
    Task<std::pair<RequestStatus, std::shared_ptr<Team::TeamResponse>>> sending =
        routing->SetMatchCardSelection(std::move(request))->SendUnwrapAsync();
    const auto [status, answer] = co_await sending;
    if (!Validator::Validate(status, callback, SET_SELECTIONS)) co_return;
    if (answer) {
        CacheManager::StoreUnlessClearedSince(
            generation, [&answered = answer] { team::data::TeamManager::Teams()->AddOrRefreshData(answered); });
    }
    CallbackQueue::Enqueue(callback, SET_SELECTIONS, status);
}

}  // namespace

void MatchSelectionRequests::RequestSetMatchCardSelections(std::vector<MatchCard> matchCards, StatusCallback callback) {
    auto body = [callback, matchCards = std::move(matchCards)] { return SetSelections(callback, matchCards); };
    (void)runner::TrackedTask::Run(std::move(callback), std::move(body), false, {}, std::string(SET_SELECTIONS));
}

}  // namespace client_data::match::requests
