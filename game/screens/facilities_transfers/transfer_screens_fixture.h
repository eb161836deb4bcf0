/*
 * Puts the transfer facility popup, the search popup and the scout popup over a local world, so
 * that a test can change the stored club, open a popup and look at its controller. The filter
 * outlives a single fixture, which is why the constructor clears it before the scenes load. A test
 * usually shapes the club first, then opens a popup, then takes the controller through Market or
 * Search.
 */
#pragma once
// The transfer facility and its popups over a signed-in account's local
// world and the data layer's real filter record, with the player popup as a
// placeholder. Each test starts from the default filter and shapes the
// world first.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client_data/transfer/filter/transfer_filter_requests.h"
#include "game/screens/facilities_transfers/local_world_screens_fixture.h"
#include "game/screens/facilities_transfers/transfer_data_controller.h"
#include "game/screens/facilities_transfers/transfer_scenes.h"
#include "game/screens/facilities_transfers/transfer_search_data_controller.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/references/translation_reference_manager.h"
#include "network/messages/club/club_response.h"
#include "network/messages/club/transfer.h"
#include "testing/engine/find.h"
#include "testing/local_service/stored_records.h"

namespace game::screens::facilities_transfers::test {

using client_data::transfer::TransferFilterRequests;
using framework::core::scene_type::SceneType;
using shell::localization::LocalizationManager;

inline constexpr const char* kMarket = "TRANSFER_FACILITY:Root/Panel/";
inline constexpr const char* kSearch = "TRANSFER_SEARCH_FOR_PLAYERS:Root/Panel/Pages/FiltersPage/";

// An answer with status 500 and neither headers nor body, for tests where the service turns a
// request down.
inline tools::local_service::Answer Refusal() { return {.status = 500, .headers = {}, .body = {}}; }

class TransferScreensTest : public LocalWorldScreensTest {
public:
    using Auction = ::Message::Services::Club::PlayerTransferAuctionResponse;
    using Club = ::Message::Services::Club::ClubResponse;

    // Initialized after the base class and before the constructor body, so the manager exists by
    // the time LoadScenes runs. The search popup takes its skill names from this manager's
    // instance and shows an empty name when there is none.
    shell::references::TranslationReferenceManager& names =
        *managers.AddComponent<shell::references::TranslationReferenceManager>();

    TransferScreensTest()
        : LocalWorldScreensTest({SceneType::PLAYER}, {{SceneType::TRANSFER_FACILITY, &BuildTransferFacilityScene},
                                                      {SceneType::TRANSFER_SEARCH_FOR_PLAYERS, &BuildTransferSearchScene},
                                                      {SceneType::TRANSFER_SEND_SCOUT, &BuildTransferSendScoutScene}}) {
        TransferFilterRequests::RequestClearFilters();
        LoadScenes();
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
    // The found component is dereferenced at once, so the search popup has to be open before this
    // is called.
    TransferSearchForPlayersDataController& Search() {
        return *test_kit::engine::FindComponent<TransferSearchForPlayersDataController>(
            engine.Engine(), "TRANSFER_SEARCH_FOR_PLAYERS:Root");
    }

    // The account's club as stored, changed by `change`, read anew.
    void ShapeClub(const std::function<void(Club&)>& change) {
        // The change runs on the account's stored record inside a transaction and is written back
        // with Put. If the record is missing, ASSERT_TRUE leaves just this lambda: the test fails,
        // change is not called, and ReadAnew still follows.
        test_kit::local_service::Change(world, [&](tools::local_service::world::Transaction& store) {
            const auto record = store.Find(Club::Desc(), world.Account());
            ASSERT_TRUE(record);
            auto& club = dynamic_cast<Club&>(*record);
            change(club);
            store.Put(club);
        });
        world.ReadAnew();
    }
    // Call this before opening the search popup: its controller asks for the unlocked filter
    // groups in LoadContent, not on later refreshes.
    void TransferLevel(std::uint32_t level) {
        ShapeClub([level](Club& club) { club.TransferFacility->FacilityLevel = level; });
    }

    static std::string Term(const char* key) { return LocalizationManager::Term(key); }
};

}  // namespace game::screens::facilities_transfers::test
