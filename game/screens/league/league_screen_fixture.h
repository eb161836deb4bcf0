/*
 * Gives a league screen test one object to own, ScreenParts, and short names for the paths and
 * texts it checks. Building it starts the engine first, then puts a managers object in the base
 * scene and sets up the popups over both. The helpers then look objects up by path in the running
 * engine on each call and cache nothing, so they report the scene as it is at that moment. The
 * status policy gathers its calls while the test runs, so ExpectNothingFailed belongs after the
 * steps it judges.
 */
#pragma once
// The fixtures of the league screen tests: the screen's own scene over the
// shell's scene handling, transition and popup managers and a recording
// central status policy, and the parts of it the tests read. The cases are
// split over several files so that no one unit takes too much memory to
// compile under the sanitizers.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/callbacks/my_identifier.h"
#include "client_data/league/requests/league_requests_fixture.h"
#include "client_data/tracker/running_requests.h"
#include "client_data/league/records/league_records.h"
#include "client_data/league/records/league_stats_data_container.h"
#include "client_data/league/records/league_top_player_data_container.h"
#include "client_data/match/records/match_schedule_records.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/layout_size.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/identifiers/data_context.h"
#include "game/framework/core/identifiers/data_context_identifiers.h"
#include "game/framework/core/identifiers/preference_identifiers.h"
#include "game/screens/league/league_data_controller.h"
#include "game/screens/league/league_scene.h"
#include "game/screens/league/league_screen_requests.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/shell/formats/date_formats.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/pages/content_page_root.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/basics/string_extensions.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/scroll/scroll_snap.h"
#include "game/toolkit/toggles/press_releasable_animated_toggle.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/tutorial_state_identifiers.h"
#include "game/screens/guided_content/tutorial/highlighter.h"
#include "game/screens/guided_content/tutorial/tutorial_manager.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/views/league/league_leaderboard_element.h"
#include "game/views/league/league_views_fixture.h"
#include "network/config/club/club_document.h"
#include "network/config/reward_track/reward_track_document.h"
#include "network/config/simulator/simulator_document.h"
#include "testing/client_data/headless_loop.h"
#include "testing/engine/headless_engine.h"
#include "testing/logging/log_capture.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/find.h"
#include "testing/engine/pointer.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/scripted_request.h"
#include "testing/league/league_stats_makers.h"
#include "testing/league/season_summary_makers.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"
#include "testing/player_data/squad.h"
#include "testing/records/leaderboard_makers.h"
#include "testing/routing/routing_conformance.h"

namespace game::screens::league::test {

using client_data::league::LeagueLeaderboardDataContainer;
using client_data::league::LeagueSeasonSummaryDataContainer;
using client_data::league::LeagueStatsDataContainer;
using client_data::league::LeagueTopPlayerCategoryDataContainer;
using framework::core::identifiers::PreferenceIdentifiers;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using services::preferences::PreferenceUtilities;
using shell::localization::LocalizationManager;
using test_kit::game::ScriptedRequest;
using Category = LeagueScreenRequests::Category;
using Id = LeagueScreenRequests::Id;
using Leagues = LeagueScreenRequests::Leagues::Leagues;
using RoundMatches = LeagueScreenRequests::Matches::RoundMatches;

// Each prefix is built from the one before and ends in a slash, so a test appends a bare child
// name. Keep this order: a prefix used before its own initialisation would be read unbuilt.
inline const std::string kRoot = "LEAGUE:Root/";
inline const std::string kContent = kRoot + "Content/";
inline const std::string kDialog = kContent + "InfoDialog/";
inline const std::string kPages = kDialog + "DialogContent/Pages/";

inline std::string Term(const char* key) { return LocalizationManager::Term(key); }
// Looks the term up through the overload above, then fills in the parameters, so an expected text
// follows the same localization table as the plain terms.
inline std::string Term(const char* key, std::vector<std::string> parameters) {
    return toolkit::basics::StringExtensions::InsertParameters(Term(key), parameters);
}

// The engine, the shell's scene handling and popups, preferences, the status
// policy and the pointer of one screen test.
struct ScreenParts {
    using SceneType = framework::core::scene_type::SceneType;
    // Only the engine needs the loop. The other members have default initialisers, which run in
    // the order of declaration.
    explicit ScreenParts(test_kit::client_data::HeadlessLoop& loop) : engine(loop) {}

    // Must stay the first member: the initialisers of managers, screens and pointer use it, and as
    // members are destroyed in reverse order it also outlives them.
    test_kit::engine::HeadlessEngine engine;
    engine::SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    // Added before screens is built, so the managers object already carries its event manager when
    // PopupScreens receives it.
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    shell::popups::PopupScreens screens{engine, managers, {}, {}, {SceneType::LEAGUE}};
    test_kit::engine::ScopedPreferenceStore preferences;
    test_kit::game::FakeStatusPolicy policy;
    test_kit::engine::Pointer pointer{engine};

    // For objects the test relies on, so the path must lead to one; a failed lookup prints the
    // path. To ask about an object that may be absent, use Shown or OnPage.
    engine::SceneObject& At(const std::string& path) {
        engine::SceneObject* object = test_kit::engine::Find(engine.Engine(), path);
        EXPECT_NE(object, nullptr) << path;
        return *object;
    }
    // Needs the object and all its ancestors active. A missing object also gives false, so a false
    // result alone does not prove that the object exists but is hidden.
    bool Shown(const std::string& path) {
        const engine::SceneObject* object = test_kit::engine::Find(engine.Engine(), path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    // Shown on its page, whichever page of the dialog is open.
    bool OnPage(const std::string& path) {
        const engine::SceneObject* object = test_kit::engine::Find(engine.Engine(), path);
        // Reads the object's own flag only, so a row on a closed page still counts; a missing
        // object gives false.
        return object != nullptr && object->IsActiveSelf();
    }
    std::string TextAt(const std::string& path) {
        const auto* text = test_kit::engine::FindComponent<engine::TextLabel>(engine.Engine(), path);
        // The marker keeps a missing label apart from a label whose text is empty.
        return text != nullptr ? text->Text() : "<none>";
    }
    // The labels of the bar's buttons shown.
    std::vector<std::string> BarLabels(const std::string& bar) {
        std::vector<std::string> labels;
        // Takes the bar's bare name: "GroupBar" becomes "LEAGUE:Root/Content/GroupBar/Content".
        // Labels come back in child order, and if the bar itself is hidden the result is empty.
        for (engine::SceneObject* child : At(kContent + bar + "/Content").Children()) {
            if (!child->IsActiveInHierarchy()) continue;
            // Every active child must carry a SnapButton with its label set, since neither is
            // checked here.
            labels.push_back(child->GetComponent<toolkit::scroll::SnapButton>()->label.Get()->Text());
        }
        return labels;
    }
    std::size_t ShownChildren(const std::string& path) {
        std::size_t count = 0;
        // Counts direct children by their own flag, so the count holds on a closed page too: three
        // children with one switched off give 2. Separators and spacers under the same parent
        // count like rows.
        for (engine::SceneObject* child : At(path).Children()) count += child->IsActiveSelf() ? 1 : 0;
        return count;
    }
    // Every call of the status policy accepted: a success or a tolerated code.
    void ExpectNothingFailed() {
        for (const auto& call : policy.Calls()) {
            // The exceptions are the status codes that this one call tolerates, so a code accepted
            // in one call can still fail another.
            const bool tolerated = std::find(call.exceptions.begin(), call.exceptions.end(), call.status.Code()) !=
                                   call.exceptions.end();
            // An expectation does not stop the loop, so each rejected call is reported with its
            // numeric code. With no calls recorded the check passes.
            EXPECT_TRUE(call.status.IsSuccess() || tolerated) << static_cast<int>(call.status.Code());
        }
    }
};

}  // namespace game::screens::league::test
