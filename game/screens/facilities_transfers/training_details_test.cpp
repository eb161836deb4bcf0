// The training details popup built by its scene builder over a local world,
// opened over the training facility as its slot's select button opens it:
// the player window's groups, sorting and unavailable rows, the training
// window's card carousel, confirming, and the facility's rebuild when the
// popup closes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client_data/facilities/training/training_operations.h"
#include "client_data/facilities/training_records/training_records.h"
#include "client_data/inventory/records/card_data_containers.h"
#include "client_data/inventory/requests/inventory_requests.h"
#include "client_data/player/containers/development_data_container.h"
#include "client_data/player/containers/player_data_container.h"
#include "client_data/player/requests/player_requests.h"
#include "client_data/player/requests/skill_requests.h"
#include "game/screens/facilities_transfers/training_screens_fixture.h"
#include "game/toolkit/buttons/press_releasable_animated_button.h"
#include "game/views/training/training_facility_views.h"
#include "testing/logging/log_capture.h"

namespace game::screens::facilities_transfers::test {
namespace {

using client_data::facilities::AssignedTrainingDataContainer;
using client_data::facilities::TrainingRequests;
using client_data::player::containers::PlayerDataContainer;
using client_data::player::requests::PlayerRequests;
using network::core::status::RequestStatus;
using Row = views::training::TrainablePlayerListItem;
using SortState = TrainingDetailsDataController::SortState;
using Target = ::Enum::Services::InventoryItem::TrainingCardTargetType;

const std::string kPlayers = std::string(kDetails) + "SelectPlayerWindow";
const std::string kTraining = std::string(kDetails) + "SelectTrainingWindow";

std::vector<std::pair<std::string, std::string>> Assigned() {
    return AssignedTrainingDataContainer::LockedFunc([](const auto& list) {
        std::vector<std::pair<std::string, std::string>> entries;
        for (const auto& entry : list) entries.emplace_back(entry.Card().GUID(), entry.TargetGUID());
        return entries;
    });
}

class TrainingDetailsTest : public TrainingScreensTest {
public:
    void SetUp() override { test_kit::logging::LogCapture::Instance().Clear(); }

    // The facility on its individual page, and the popup opened from it.
    void OpenDetails(const std::vector<OwnedTrainingCard>& cards) {
        test_kit::local_service::ShapeTraining(world, {.level = 2}, cards);
        OpenFacility(Context(DataContextIdentifiers::Training::GOTO_TRAINING_PAGE(), 3));
        Screen().SelectPlayer();
        Settle();
        ASSERT_EQ(screens.Stack().back(), "TRAINING_DETAILS");
    }
    std::vector<PlayerDataContainer> Squad() {
        const auto [status, players] = world.Answer<RequestStatus, std::vector<PlayerDataContainer>>(
            [](auto callback) { PlayerRequests::RequestGetAllPlayersInMyTeam(callback); });
        EXPECT_TRUE(status.IsSuccess());
        return players;
    }
    // The training window for `player`, as a row press opens it.
    void ChoosePlayer(const std::string& player) {
        Details().SelectPlayer(player);
        Settle();
    }
    std::vector<Row*> Rows(bool recommended) {
        auto& pool = recommended ? Details().recommendedPlayerObjectPool : Details().playerObjectPool;
        return pool.UsedPooledObjectsAsComponents<Row>();
    }
    static std::vector<std::string> Column(const std::vector<Row*>& rows, engine::Handle<engine::TextLabel> Row::*field) {
        std::vector<std::string> texts;
        for (const Row* row : rows) texts.push_back((row->*field)->Text());
        return texts;
    }
    std::string HeaderText(const char* name) { return TextAt(kPlayers + "/Headers/" + name + "/Label"); }
    // Puts an owned card's training of `player` on the list, as another screen would.
    void Assign(const std::string& card, const std::string& player) {
        const auto [status, cards] = world.Answer<RequestStatus, std::vector<client_data::inventory::TrainingCardDataContainer>>(
            [](auto callback) { client_data::inventory::InventoryRequests::RequestGetTrainingCards(callback); });
        const auto found = std::find_if(cards.begin(), cards.end(), [&](const auto& owned) { return owned.GUID() == card; });
        ASSERT_NE(found, cards.end()) << card;
        AssignedTrainingDataContainer::LockedAction([&](auto& list) { list.emplace_back(*found, player, Target::PLAYER); });
    }
};

TEST_F(TrainingDetailsTest, TheSortKeepsAssignedPlayersLastAndOrdersByTheKey) {
    test_kit::local_service::ShapeTraining(world, {.level = 2});
    const std::vector<PlayerDataContainer> squad = Squad();
    ASSERT_GT(squad.size(), 3u);
    const std::string assigned = squad[1].GUID();
    const TrainingDetailsDataController::Assigned list = {
        AssignedTrainingDataContainer(client_data::inventory::TrainingCardDataContainer(), assigned, Target::PLAYER)};
    const struct {
        const char* name;
        SortState state;
        bool flip;
        // Whether a may stand before b (b not after a in the key's order).
        bool (*ordered)(const PlayerDataContainer& a, const PlayerDataContainer& b);
    } cases[] = {
        {"DEFAULT: the data layer's order", SortState::DEFAULT, false, nullptr},
        {"AGE: oldest first", SortState::AGE, false,
         [](const PlayerDataContainer& a, const PlayerDataContainer& b) { return a.Age() >= b.Age(); }},
        {"AGE again: youngest first", SortState::AGE, true,
         [](const PlayerDataContainer& a, const PlayerDataContainer& b) { return a.Age() <= b.Age(); }},
        {"NAME: A to Z", SortState::NAME, false,
         [](const PlayerDataContainer& a, const PlayerDataContainer& b) { return a.LastName() <= b.LastName(); }},
        {"SKILL_VALUE: highest first", SortState::SKILL_VALUE, false,
         [](const PlayerDataContainer& a, const PlayerDataContainer& b) {
             return a.AverageSkill().AchievedSkill() >= b.AverageSkill().AchievedSkill();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sorted = TrainingDetailsDataController::GetSortedPlayers(squad, list, c.state, c.flip);
        ASSERT_EQ(sorted.size(), squad.size());
        EXPECT_EQ(sorted.back().GUID(), assigned) << "the assigned player last";
        std::vector<PlayerDataContainer> others;
        for (const auto& player : squad) {
            if (player.GUID() != assigned) others.push_back(player);
        }
        for (std::size_t i = 0; i + 2 < sorted.size(); ++i) {
            if (c.ordered == nullptr) {
                EXPECT_EQ(sorted[i].GUID(), others[i].GUID()) << i;
            } else {
                EXPECT_TRUE(c.ordered(sorted[i], sorted[i + 1])) << i;
            }
        }
    }
}

TEST_F(TrainingDetailsTest, ThePlayerWindowOpensUnsortedAndAFailedReadLeavesItEmpty) {
    // The local world's squad lacks what the training ranking reads: the
    // window's group fails, and the shell does not show a popup whose load failed.
    OpenDetails({{.id = "card-1"}});
    EXPECT_TRUE(Details().selectPlayerwindowRoot->IsActiveSelf());
    EXPECT_FALSE(Details().selectTrainingwindowRoot->IsActiveSelf());
    EXPECT_EQ(Details().CurrentPlayerSortState(), SortState::DEFAULT);
    for (const char* header : {"Name", "Position", "Age", "Skill", "Potential"}) {
        EXPECT_EQ(HeaderText(header).find("<sprite"), std::string::npos) << header;
    }
    EXPECT_GE(Refusals(), 1u);
    EXPECT_TRUE(Rows(true).empty());
    EXPECT_TRUE(Rows(false).empty());
    EXPECT_EQ(screens.Stack().back(), "TRAINING_DETAILS");

    // A header press sorts and marks its header, the second press flips; the
    // rows come again from the data layer.
    const std::string down = TrainingDetailsDataController::SORT_DOWN_SUFFIX;
    const std::string up = TrainingDetailsDataController::SORT_UP_SUFFIX;
    const struct {
        const char* press;
        SortState state;
        bool flipped;
        std::string suffix;
    } presses[] = {{"Age", SortState::AGE, false, down}, {"Age", SortState::AGE, true, up}, {"Name", SortState::NAME, false, down}};
    for (const auto& p : presses) {
        SCOPED_TRACE(std::string(p.press) + (p.flipped ? " again" : ""));
        auto& button = *test_kit::engine::FindComponent<toolkit::buttons::PressReleasableAnimatedButton>(
            engine.Engine(), kPlayers + "/Headers/" + p.press);
        button.buttonCallback.Raise();
        Settle();
        EXPECT_EQ(Details().CurrentPlayerSortState(), p.state);
        EXPECT_EQ(Details().FlipSortOrder(), p.flipped);
        for (const char* header : {"Name", "Position", "Age", "Skill", "Potential"}) {
            const std::string text = HeaderText(header);
            const bool marked = text.size() >= p.suffix.size() &&
                                text.compare(text.size() - p.suffix.size(), p.suffix.size(), p.suffix) == 0;
            EXPECT_EQ(marked, std::string(header) == p.press) << header << ": " << text;
        }
    }
}

TEST_F(TrainingDetailsTest, EqualCardsShowAsOneViewAndConfirmingAssignsTheFirst) {
    OpenDetails({{.id = "card-1"}, {.id = "card-2"}, {.id = "card-3"}});
    const std::size_t refused = Refusals();
    ChoosePlayer(Squad().front().GUID());
    ASSERT_TRUE(Shown(kTraining));
    EXPECT_FALSE(Shown(kPlayers));
    EXPECT_EQ(ShownChildren(kTraining + "/Carousel/Content"), 1u) << "three equal cards, one view";
    EXPECT_EQ(ShownChildren(kTraining + "/Paginator"), 1u);
    EXPECT_LE(ShownChildren(kTraining + "/Skills"), TrainingDetailsDataController::MAX_SKILL_ROWS);
    const std::string player = screens.transitions.Stack().back().dataContext->ID();
    ASSERT_FALSE(player.empty());

    pointer.Tap(kTraining + "/ConfirmButton");
    Settle();
    EXPECT_EQ((Assigned()), (std::vector<std::pair<std::string, std::string>>{{"card-1", player}}));
    EXPECT_EQ(screens.Stack().back(), "TRAINING_FACILITY");
    // The facility beneath loaded again: the new assignment shows.
    EXPECT_EQ(TextAt(std::string(kFacility) + "MainPage/IndividualInfo/Usage"), "1/3");
    EXPECT_EQ(Screen().CurrentTrainingState(), TrainingFacilityDataController::TrainingState::INDIVIDUAL);
    EXPECT_TRUE(test_kit::engine::FindComponent<engine::Button>(engine.Engine(),
                                                                std::string(kFacility) + "FieldPage/StartButton")
                    ->IsInteractable());
    EXPECT_EQ(Refusals(), refused);
}

TEST_F(TrainingDetailsTest, WithoutCardsConfirmLogsAndClosesAFailedAssignmentKeepsThePopup) {
    const struct {
        const char* name;
        std::vector<OwnedTrainingCard> cards;
        bool takenMeanwhile;
        bool closes;
        std::size_t refusals;
    } cases[] = {
        {"no card: an empty carousel, the error logged, closed", {}, false, true, 0},
        {"the card assigned meanwhile: the policy's popup, still open", {{.id = "card-1"}}, true, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_kit::logging::LogCapture::Instance().Clear();
        OpenDetails(c.cards);
        ChoosePlayer(Squad().front().GUID());
        ASSERT_TRUE(Shown(kTraining));
        EXPECT_EQ(ShownChildren(kTraining + "/Carousel/Content"), c.cards.size());
        if (c.takenMeanwhile) Assign("card-1", "someone-else");
        const std::size_t refused = Refusals();
        pointer.Tap(kTraining + "/ConfirmButton");
        Settle();
        EXPECT_EQ(test_kit::logging::LogCapture::Instance().AnyContains(TrainingDetailsDataController::NO_CARD_ERROR),
                  c.cards.empty());
        EXPECT_EQ(screens.Stack().back(), c.closes ? "TRAINING_FACILITY" : "TRAINING_DETAILS");
        EXPECT_EQ(Refusals() - refused, c.refusals);
        screens.transitions.CloseAllPopups();
        Settle();
    }
}

TEST_F(TrainingDetailsTest, AFailedReadLeavesTheWindowEmpty) {
    OpenDetails({{.id = "card-1"}});
    world.Service().Replace("GET", "/api/inventoryitem/getcardbyowner/" + world.Account(),
                            [](const tools::local_service::Request&) {
                                return tools::local_service::Answer{.status = 500, .headers = {}, .body = {}};
                            });
    world.ReadAnew();
    const std::size_t refused = Refusals();
    ChoosePlayer(Squad().front().GUID());
    EXPECT_GE(Refusals() - refused, 1u);
    EXPECT_EQ(ShownChildren(kTraining + "/Carousel/Content"), 0u);
    EXPECT_EQ(screens.Stack().back(), "TRAINING_DETAILS");
}

}  // namespace
}  // namespace game::screens::facilities_transfers::test
