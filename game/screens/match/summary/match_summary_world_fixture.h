#pragma once
// The match summary's scene over a signed-in account's local world, opened
// as a popup through the shell's transitions (the data layer answering from
// the local service, routes replaced per test), for the summary's tests.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "client_data/team/requests/team_info_requests.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/scene_type/core_scenes.h"
#include "game/screens/facilities_transfers/local_world_screens_fixture.h"
#include "game/screens/match/summary/match_summary_scene.h"
#include "network/core/status/request_status.h"

namespace game::screens::match::summary::test {

// The team the tests' matches are played against.
inline const std::string OPPONENT = "bot-team-07";

// A refused call, for a route a test replaces.
inline tools::local_service::Answer Refusal() { return {.status = 500, .headers = {}, .body = {}}; }

// What the summary is opened with.
struct Opening {
    bool watchedLive = false;
    bool missedLeague = false;
    // Empty: the signed-in user's own.
    std::string viewpoint{};
};

class MatchSummaryWorldTest : public facilities_transfers::test::LocalWorldScreensTest {
public:
    using SceneType = framework::core::scene_type::SceneType;

    // `placeholders`: the scenes beside the summary, as recording placeholders.
    explicit MatchSummaryWorldTest(
        std::vector<SceneType> placeholders = {SceneType::UPCOMING_MATCH, SceneType::LEAGUE, SceneType::MATCH_RESULT})
        : LocalWorldScreensTest(std::move(placeholders), {{SceneType::MATCH_SUMMARY, &BuildMatchSummaryScene}}) {}

    // Opens the summary of match `id` (none when empty) and lets the opening end.
    void Open(const std::string& id, const Opening& opening = {}) {
        using framework::core::identifiers::DataContext;
        using framework::core::identifiers::DataContextIdentifiers;
        auto context = id.empty() ? std::make_shared<DataContext>() : std::make_shared<DataContext>(id);
        if (opening.watchedLive) context->Add(DataContextIdentifiers::MatchSummary::WAS_WATCHED_LIVE(), true);
        if (opening.missedLeague) context->Add(DataContextIdentifiers::MatchSummary::IS_MISSED_LEAGUE_MATCH(), true);
        if (!opening.viewpoint.empty()) {
            context->Add(DataContextIdentifiers::MatchSummary::VIEWPOINT_USER_GUID(), opening.viewpoint);
        }
        screens.transitions.OpenPopup(SceneType::MATCH_SUMMARY, std::move(context));
        Settle();
    }
    void CloseAll() {
        screens.transitions.CloseAllPopups();
        Settle();
    }

    // The preparation the service counts for the user's team.
    std::int32_t Preparation() {
        auto [status, preparation] = world.Answer<network::core::status::RequestStatus, std::int32_t>(
            [](auto callback) { client_data::team::requests::TeamInfoRequests::RequestGetPreparation(callback); });
        EXPECT_TRUE(status.IsSuccess()) << status.ToString();
        return preparation;
    }
    // The preparation made of the injury share alone.
    void ServePreparation(double injuryShare) {
        world.ServeDocument("ClientConfig", "\"preparation\":{}",
                            "\"preparation\":{\"injurypercent\":" + std::to_string(injuryShare) + "}");
    }

    // For the ids of the matches a test stores.
    int stored = 0;
};

}  // namespace game::screens::match::summary::test
