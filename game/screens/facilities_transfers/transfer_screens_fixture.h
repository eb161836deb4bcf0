#pragma once
// The transfer market and its search popup over a signed-in account's local
// world and the data layer's real filter record: the shell's scene
// handling, transitions and popups on a headless engine with the shipped
// terms, a recording status policy, and the player popup as a placeholder.
// Each test starts from the default filter and shapes the world first.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/transfer/filter/transfer_filter_requests.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/status_policy/request_status_policy.h"
#include "game/screens/facilities_transfers/transfer_data_controller.h"
#include "game/screens/facilities_transfers/transfer_scenes.h"
#include "game/screens/facilities_transfers/transfer_search_data_controller.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/shell/references/translation_reference_manager.h"
#include "network/cache/registry/cache_manager.h"
#include "network/messages/club/club_response.h"
#include "network/messages/club/transfer.h"
#include "testing/engine/find.h"
#include "testing/engine/headless_engine.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/request_settle.h"
#include "testing/local_service/local_world.h"
#include "testing/local_service/stored_records.h"

namespace game::screens::facilities_transfers::test {

using client_data::transfer::TransferFilterRequests;
using framework::core::scene_type::SceneType;
using shell::localization::LocalizationManager;

inline constexpr const char* kMarket = "TRANSFER_FACILITY:Root/Panel/";
inline constexpr const char* kSearch = "TRANSFER_SEARCH_FOR_PLAYERS:Root/Panel/Pages/FiltersPage/";

inline tools::local_service::Answer Refusal() { return {.status = 500, .headers = {}, .body = {}}; }

class TransferScreensTest : public ::testing::Test {
public:
    using Auction = ::Message::Services::Club::PlayerTransferAuctionResponse;
    using Club = ::Message::Services::Club::ClubResponse;

    test_kit::local_service::LocalWorld world;
    test_kit::engine::HeadlessEngine engine{world.Loop()};
    engine::SceneObject& managers = engine.BaseScene().CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    LocalizationManager& terms = *managers.AddComponent<LocalizationManager>();
    shell::references::TranslationReferenceManager& names =
        *managers.AddComponent<shell::references::TranslationReferenceManager>();
    shell::popups::PopupScreens screens{engine,
                                        managers,
                                        {SceneType::PLAYER},
                                        {},
                                        {SceneType::TRANSFER_FACILITY, SceneType::TRANSFER_SEARCH_FOR_PLAYERS}};
    test_kit::game::FakeStatusPolicy policy;

    TransferScreensTest() {
        TransferFilterRequests::RequestClearFilters();
        for (const auto& [name, builder] :
             {std::pair<const char*, void (*)(engine::Scene&)>{"TRANSFER_FACILITY", &BuildTransferFacilityScene},
              {"TRANSFER_SEARCH_FOR_PLAYERS", &BuildTransferSearchScene}}) {
            engine.Engine().RegisterScene(name, builder);
            const auto load = engine.Engine().LoadSceneAdditive(name);
            EXPECT_TRUE(engine.RunUntil([&] { return load->IsDone(); }));
        }
    }
    ~TransferScreensTest() override {
        Settle();
        network::cache::registry::CacheManager::ClearAllCaches();
    }

    // Until no transition, request or answer is left.
    void Settle() {
        world.Settle([this] { engine.Frame(); });
        EXPECT_TRUE(engine.RunUntil([this] { return !screens.transitions.IsInTransition(); }));
        EXPECT_TRUE(test_kit::game::RunUntilRequestsSettle(engine));
    }
    void Open(SceneType scene) {
        screens.transitions.OpenPopup(scene);
        Settle();
    }
    void OpenMarket() { Open(SceneType::TRANSFER_FACILITY); }
    void Close() {
        screens.transitions.ClosePopup();
        Settle();
    }

    TransferDataController& Market() {
        return *test_kit::engine::FindComponent<TransferDataController>(engine.Engine(), "TRANSFER_FACILITY:Root");
    }
    TransferSearchForPlayersDataController& Search() {
        return *test_kit::engine::FindComponent<TransferSearchForPlayersDataController>(
            engine.Engine(), "TRANSFER_SEARCH_FOR_PLAYERS:Root");
    }

    // The account's club as stored, changed by `change`, read anew.
    void ShapeClub(const std::function<void(Club&)>& change) {
        test_kit::local_service::Change(world, [&](tools::local_service::world::Transaction& store) {
            const auto record = store.Find(Club::Desc(), world.Account());
            ASSERT_TRUE(record);
            auto& club = dynamic_cast<Club&>(*record);
            change(club);
            store.Put(club);
        });
        world.ReadAnew();
    }
    void TransferLevel(std::uint32_t level) {
        ShapeClub([level](Club& club) { club.TransferFacility->FacilityLevel = level; });
    }

    engine::SceneObject* Find(const std::string& path) { return test_kit::engine::Find(engine.Engine(), path); }
    bool Shown(const std::string& path) {
        const engine::SceneObject* object = Find(path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    std::string TextAt(const std::string& path) {
        const auto* text = test_kit::engine::FindComponent<engine::TextLabel>(engine.Engine(), path);
        return text != nullptr ? text->Text() : "<none>";
    }
    // The policy's refusals: neither a success nor a tolerated code.
    std::size_t Refusals() const {
        std::size_t refused = 0;
        for (const auto& call : policy.Calls()) {
            refused += framework::core::status_policy::IsAccepted(call.status, call.exceptions) ? 0 : 1;
        }
        return refused;
    }
    static std::string Term(const char* key) { return LocalizationManager::Term(key); }
};

}  // namespace game::screens::facilities_transfers::test
