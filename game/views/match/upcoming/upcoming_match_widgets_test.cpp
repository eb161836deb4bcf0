// The pre-match widgets over the local world (a signed-in user with a team
// and the documents), built by hand: the rank band, the values texts, the
// card slots and the panel with and without the slot unlock list, and the
// chat menu's buttons, bubbles, muting and message-index keys.

#include "game/views/match/upcoming/upcoming_match_widgets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/inventory/records/match_card_records.h"
#include "client_data/match/records/match_schedule_records.h"
#include "client_data/match/requests/match_selection_requests.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/identifiers/custom_identifier.h"
#include "game/services/preferences/preference_utilities.h"
#include "game/views/cards/inventory_card_base.h"
#include "game/views/cards/player_match_cards.h"
#include "game/views/match/team_value/match_team_value_indicator.h"
#include "game/views/match/upcoming/pre_match_overlay.h"
#include "game/views/team/jersey/team_emblem.h"
#include "game/toolkit/color/color_utilities.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/headless_engine.h"
#include "testing/local_service/local_world.h"
#include "testing/logging/log_capture.h"

namespace game::views::match::upcoming {
namespace {

using engine::SceneObject;
using framework::core::identifiers::CustomIdentifier;
using services::preferences::PreferenceUtilities;
using Selection = client_data::inventory::MatchCardSelectionDataContainer;
using MatchCardType = ::Enum::Services::InventoryItem::MatchCardType;
using CardRarity = ::Enum::Services::InventoryItem::CardRarity;

constexpr engine::Color UP{0, 1, 0, 1};
constexpr engine::Color STAY{1, 1, 1, 1};
constexpr engine::Color DOWN{1, 0, 0, 1};

TEST(RankBandTest, PromotionUpToItsAmountDemotionBelowTheRelegationLine) {
    const RankBand band{UP, STAY, DOWN};
    struct Case {
        std::int32_t rank;
        engine::Color color;
    };
    // Ten teams, three go up, two go down.
    for (const Case& c : {Case{1, UP}, Case{3, UP}, Case{4, STAY}, Case{8, STAY}, Case{9, DOWN}, Case{10, DOWN}}) {
        EXPECT_EQ(band.ColorOf(3, 2, 10, c.rank), c.color) << c.rank;
    }
}

TEST(TeamValuesTextTest, ValuesShowTwoDigitsAndOneDecimal) {
    EXPECT_EQ(UpcomingMatchTeamValuesWidget::ValueText(5.0F), "05.0");
    EXPECT_EQ(UpcomingMatchTeamValuesWidget::ValueText(48.125F), "48.1");
    EXPECT_EQ(UpcomingMatchTeamValuesWidget::ValueText(100.0F), "100.0");
}

TEST(PreMatchOverlayTextTest, DarkTextOnlyAboveTheBrightnessLimit) {
    PreMatchOverlay overlay;
    overlay.brightTextColor = {1, 1, 1, 1};
    overlay.darkTextColor = {0, 0, 0, 1};
    struct Case {
        const char* jersey;
        bool dark;
    };
    // E5E5E5 is just below 0.9, E6E6E6 just above.
    for (const Case& c : {Case{"FFFFFF", true}, Case{"E6E6E6", true}, Case{"E5E5E5", false}, Case{"CC2222", false}}) {
        const engine::Color text = overlay.TextColorOn(toolkit::color::ColorUtilities::HexToColor(c.jersey));
        EXPECT_EQ(text, c.dark ? overlay.darkTextColor : overlay.brightTextColor) << c.jersey;
    }
}

class UpcomingWidgetsTest : public ::testing::Test {
public:
    test_kit::local_service::LocalWorld world;
    test_kit::engine::HeadlessEngine engine{world.Loop()};
    engine::Scene& scene = engine.BaseScene();
    SceneObject& managers = scene.CreateObject("Managers");
    framework::core::app_events::EventManager& events =
        *managers.AddComponent<framework::core::app_events::EventManager>();
    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();

    UpcomingWidgetsTest() { log.Clear(); }

    static SceneObject& Part(SceneObject& parent, const std::string& name) {
        SceneObject& part = parent.CreateChild(name);
        part.SetActive(false);
        return part;
    }
    SelectedMatchCardSlot& Slot(SceneObject& parent, const std::string& name) {
        SceneObject& object = parent.CreateChild(name);
        auto& slot = *object.AddComponent<SelectedMatchCardSlot>();
        slot.lockedSlot = Part(object, "Locked");
        slot.emptySlot = Part(object, "Empty");
        slot.hiddenSlot = Part(object, "Hidden");
        slot.currentlyAnalyzingHiddenSlot = Part(object, "Analysing");
        slot.finishedAnalyzingHiddenSlot = Part(object, "Analysed");
        slot.unlockLevelText = object.CreateChild("Level").AddComponent<engine::TextLabel>();
        return slot;
    }
    void Settle() {
        for (int i = 0; i < 5; ++i) {
            world.Settle();
            engine.Frame();
            world.Loop().Pump().Tick();
        }
        EXPECT_TRUE(world.Loop().WaitUntil(&test_kit::local_service::LocalWorld::Idle));
        client_data::callbacks::CallbackQueue::RunQueuedCallbacks();
    }
};

TEST_F(UpcomingWidgetsTest, ASlotShowsOneHiddenMarkForItsAnalysisState) {
    SceneObject& root = scene.CreateObject("Slots");
    SelectedMatchCardSlot& slot = Slot(root, "Slot");
    using State = AnalysisState;
    struct Case {
        bool enable;
        State state;
        bool hidden, analysing, analysed;
    };
    for (const Case& c : {Case{true, State::NOT_STARTED, true, false, false},
                          Case{true, State::IN_PROGRESS, false, true, false},
                          Case{true, State::CLAIMABLE, false, false, true}, Case{true, State::CLAIMED, false, false, false},
                          Case{false, State::IN_PROGRESS, false, false, false}}) {
        slot.SetModeHidden(c.enable, c.state);
        EXPECT_EQ(slot.hiddenSlot->IsActiveSelf(), c.hidden);
        EXPECT_EQ(slot.currentlyAnalyzingHiddenSlot->IsActiveSelf(), c.analysing);
        EXPECT_EQ(slot.finishedAnalyzingHiddenSlot->IsActiveSelf(), c.analysed);
    }
    slot.SetModeLocked(7);
    EXPECT_TRUE(slot.lockedSlot->IsActiveSelf());
    EXPECT_FALSE(slot.emptySlot->IsActiveSelf());
    EXPECT_EQ(slot.unlockLevelText->Text(), "ML 7");
    slot.SetModeEmpty();
    EXPECT_FALSE(slot.lockedSlot->IsActiveSelf());
    EXPECT_TRUE(slot.emptySlot->IsActiveSelf());
}

class CardsPanelTest : public UpcomingWidgetsTest {
public:
    CardsPanelTest() {
        SceneObject& root = scene.CreateObject("Panel");
        panel = root.AddComponent<SelectedMatchCardsPanel>();
        for (int i = 0; i < 3; ++i) {
            panel->slots.emplace_back(Slot(root, "Slot" + std::to_string(i)));
            SceneObject& card = root.CreateChild("Card" + std::to_string(i));
            panel->cards.emplace_back(*card.AddComponent<cards::MatchInventoryCard>());
        }
    }
    bool CardShown(int i) const { return panel->cards[std::size_t(i)]->Object().IsActiveSelf(); }
    SelectedMatchCardSlot& SlotAt(int i) const { return *panel->slots[std::size_t(i)]; }

    SelectedMatchCardsPanel* panel = nullptr;
};

TEST_F(CardsPanelTest, ASelectionShorterThanTheUnlockListLocksTheRestWithTheirLevels) {
    struct Case {
        const char* name;
        std::vector<Selection> selection;
        std::vector<bool> cards;
        std::vector<bool> empty;
        std::vector<bool> locked;
    };
    using Requests = client_data::match::requests::MatchSelectionRequests;
    auto [status, unlocks] = world.Answer<network::core::status::RequestStatus, Requests::Slots>(
        [](auto callback) { Requests::RequestGetUnlockedMatchCardSlots(callback); });
    ASSERT_TRUE(status.IsSuccess());
    ASSERT_TRUE(unlocks);
    const bool listed1 = unlocks->size() > 1;
    const bool listed2 = unlocks->size() > 2;
    const Selection card(MatchCardType::BRICK_WALL, CardRarity::COMMON);
    const Selection none(MatchCardType::DEFAULT, CardRarity::COMMON);
    const Case cases[] = {
        {"three slots, one card", {card, none, none}, {true, false, false}, {false, true, true}, {false, false, false}},
        {"one slot, one card", {card}, {true, false, false}, {false, false, false}, {false, listed1, listed2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 3; ++i) {
            SlotAt(i).lockedSlot->SetActive(false);
            SlotAt(i).emptySlot->SetActive(false);
        }
        panel->Refresh(c.selection);
        Settle();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(CardShown(i), c.cards[std::size_t(i)]);
            EXPECT_EQ(SlotAt(i).emptySlot->IsActiveSelf(), c.empty[std::size_t(i)]);
            EXPECT_EQ(SlotAt(i).lockedSlot->IsActiveSelf(), c.locked[std::size_t(i)]);
            if (c.locked[std::size_t(i)]) {
                EXPECT_EQ(SlotAt(i).unlockLevelText->Text().rfind("ML ", 0), 0U);
            }
        }
    }
}

TEST_F(CardsPanelTest, WithoutTheUnlockListTheSlotsKeepTheCardsAndTheRestShowEmpty) {
    // Signed out, the slot list cannot be read.
    client_data::callbacks::MyIdentifier::Clear();
    panel->Refresh({Selection(MatchCardType::BRICK_WALL, CardRarity::COMMON)});
    Settle();
    EXPECT_TRUE(CardShown(0));
    for (int i = 1; i < 3; ++i) {
        EXPECT_TRUE(SlotAt(i).emptySlot->IsActiveSelf());
        EXPECT_FALSE(SlotAt(i).lockedSlot->IsActiveSelf());
    }
    std::size_t warned = 0;
    for (const auto& line : log.At(common::logging::LogLevel::WARNING)) {
        warned += line.find("Card Selection - No slot unlock list") != std::string::npos;
    }
    EXPECT_EQ(warned, 1U);
}

class ChatMenuTest : public UpcomingWidgetsTest {
public:
    ChatMenuTest() {
        SceneObject& root = scene.CreateObject("Chat");
        menu = root.AddComponent<UpcomingMatchChatMenu>();
        menu->menuParent = Part(root, "Menu");
        menu->userMessage = Part(root, "User");
        menu->userMessageText = menu->userMessage->AddComponent<engine::TextLabel>();
        menu->opponentMessage = Part(root, "Opponent");
        menu->opponentMessageText = menu->opponentMessage->AddComponent<engine::TextLabel>();
    }
    static client_data::match::records::UpcomingMatchDataContainer Match(const std::string& opponent) {
        return client_data::match::records::UpcomingMatchDataContainer(
            "match-" + opponent, {}, true, {}, false, false, 3, 10, opponent, {}, {}, 64, {}, 2, {}, 0, 5, "Lions", "Ann",
            {}, {}, {}, {});
    }

    test_kit::engine::ScopedPreferenceStore preferences;
    UpcomingMatchChatMenu* menu = nullptr;
};

TEST_F(ChatMenuTest, ButtonsOutsideTheMessagesAreLoggedAndSendNothing) {
    menu->Refresh(Match("rival"));
    Settle();
    for (const int index : {-1, 6}) {
        log.Clear();
        menu->ButtonPressed(index);
        Settle();
        EXPECT_TRUE(log.AnyContains("Pre Match Chat - Button " + std::to_string(index) + " pressed"));
        EXPECT_FALSE(log.AnyContains("Pre Match Chat - Sending"));
        EXPECT_FALSE(menu->MenuOpen());
    }
}

TEST_F(ChatMenuTest, MutingHidesTheOpponentsBubbleAndUnmutingDoesNotBringItBack) {
    menu->Refresh(Match("rival"));
    Settle();
    menu->OpponentMessage(1);
    EXPECT_TRUE(menu->opponentMessage->IsActiveSelf());
    EXPECT_EQ(menu->opponentMessageText->Text(), menu->Messages()[1]);
    menu->ToggleMuteOpponent();
    EXPECT_FALSE(menu->opponentMessage->IsActiveSelf());
    menu->ToggleMuteOpponent();
    EXPECT_FALSE(menu->opponentMessage->IsActiveSelf());
}

TEST_F(ChatMenuTest, TheEarlierOpponentsKeyGoesAndALogoutResetsTheKeyInUse) {
    PreferenceUtilities::SetPreference(CustomIdentifier<std::int32_t>("GHOST_MESSAGES_RECEIVED_first"), 4);
    menu->Refresh(Match("first"));
    Settle();
    EXPECT_EQ(menu->PreferenceKey(), "GHOST_MESSAGES_RECEIVED_first");
    menu->Refresh(Match("second"));
    Settle();
    EXPECT_FALSE(PreferenceUtilities::IsPreferenceInitiated(CustomIdentifier<>("GHOST_MESSAGES_RECEIVED_first")));
    PreferenceUtilities::SetPreference(CustomIdentifier<std::int32_t>("GHOST_MESSAGES_RECEIVED_second"), 3);
    events.OnLogOut.Trigger();
    EXPECT_EQ(menu->SavedGhostMessageGroupIndex(), 0);
    EXPECT_FALSE(PreferenceUtilities::IsPreferenceInitiated(CustomIdentifier<>("GHOST_MESSAGES_RECEIVED_second")));
}

}  // namespace
}  // namespace game::views::match::upcoming
