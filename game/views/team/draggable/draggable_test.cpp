// Line-up tokens, player slots and booster cards, driven by the test kit's
// pointer: what a drop on each kind of slot means, the hover previews, the
// bars, the swap previews and their opacity, the slot glow, and boosters
// used through the screen controller that owns them.
//
// The scene (a 360 x 640 canvas, the drag root over all of it, every
// rectangle placed by its lower-left corner): slots of 60 x 60 in a row per
// kind, each token 40 x 40 at its slot's corner. Pitch: "Striker" (token
// "striker"), "Back" (token "back"), "Listed" (a transfer-listed token),
// "Open" (empty); bench: "Bench" (token "sub"), "Bench 2" (empty); reserve:
// "Reserve" (empty); special roles: "Captain" (token "captain"), "Penalty"
// (empty).

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "client_data/match/live/live_player_data_container.h"
#include "client_data/player/containers/player_data_container.h"
#include "engine/layout/canvas.h"
#include "engine/layout/layout_rect.h"
#include "engine/scene/group_visibility.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_label.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/framework/core/controllers/data_controller.h"
#include "game/services/analytics/analytics_manager.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/drag/drag_root.h"
#include "game/toolkit/styling/styler.h"
#include "game/views/team/draggable/draggable_booster.h"
#include "game/views/team/draggable/draggable_player.h"
#include "game/views/team/draggable/draggable_player_slot.h"
#include "network/messages/player/player_contract.h"
#include "platform/time/time_span.h"
#include "testing/engine/engine_fixture.h"
#include "testing/engine/place.h"
#include "testing/engine/pointer.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/scripted_request.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/player_config.h"
#include "testing/player_data/record_makers.h"

namespace game::views::team::draggable {
namespace {

namespace containers = client_data::player::containers;
using engine::Color;
using engine::LayoutRect;
using engine::SceneObject;
using framework::core::app_events::EventManager;
using services::analytics::AnalyticsEvent;
using services::analytics::AnalyticsRecorder;
using FormationSlot = containers::FormationSlot;
using Position = containers::SidedPlayingPosition;
using SlotGlowColor = DraggablePlayerSlot::SlotGlowColor;
using SwapType = DraggablePlayer::SwapType;
using SchemeIds = toolkit::styling::ProgressBarSmallSchemes::ColorSchemes;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;

// The colours differ from one another, so a colour read back from a glow or text tells which entry
// won. kClear matches the transparent default that a slot uses while it holds a token.
const Color kEmpty{0.1F, 0.1F, 0.1F, 1.0F};
const Color kWrong{1.0F, 0.0F, 0.0F, 1.0F};
const Color kMediocre{1.0F, 1.0F, 0.0F, 1.0F};
const Color kGood{0.0F, 1.0F, 0.0F, 1.0F};
const Color kClear{0.0F, 0.0F, 0.0F, 0.0F};
const Color kHover{0.0F, 0.0F, 1.0F, 1.0F};

// The screen's controller: it owns the boosters and sends their requests
// through its door.
class BoosterScreen final : public framework::core::controllers::DataController, public IBoosterOwner {
public:
    // Stands in for the server. It keeps the arguments of each call for a test to read, and a test
    // scripts the answer before the drop that triggers the request.
    test_kit::game::ScriptedRequest<void, BoosterCardType, std::string> useBooster{"RequestUsePlayerBooster"};

    void RequestUsePlayerBooster(BoosterCardType boosterCardType, std::string targetGUID,
                                 StatusCallback callback) override {
        // Both by-value parameters are moved on, so neither may be read after this call.
        UnhandledDataRequest(useBooster, std::move(callback), boosterCardType, std::move(targetGUID));
    }

protected:
    void LoadContent() override {}
};

// The scene shared by the tests. The engine is declared first because the members after it are
// built from it, and so it is also destroyed last. The event callbacks capture this, so a Lineup
// has to stay at the address where it was built.
struct Lineup {
    test_kit::engine::HeadlessEngine engine;
    test_kit::engine::Pointer pointer{engine};
    SceneObject& canvas = engine.BaseScene().CreateObject("Canvas");
    SceneObject& dragObject = canvas.CreateChild("Drag");
    EventManager* events = engine.BaseScene().CreateObject("Managers").AddComponent<EventManager>();
    BoosterScreen* screen = canvas.AddComponent<BoosterScreen>();
    // One configuration document, shared by the containers that Player() makes.
    std::shared_ptr<const ::Config::PlayerConfig> document = test_kit::player_data::ContainerPlayerConfig();
    // "<token> <source> <target>" for each swap event; "<dragged> <hovered>" for each preview ("- -" for none).
    std::vector<std::string> swaps;
    std::vector<std::string> previews;
    int boosted = 0;

    // Lookup by name into components that belong to scene objects. The pointers don't own anything
    // and are valid only while the scene lives.
    std::map<std::string, DraggablePlayerSlot*> slots;
    std::map<std::string, DraggablePlayer*> tokens;

    Lineup() {
        canvas.AddComponent<engine::Canvas>();
        LayoutRect::On(dragObject).FillParent();
        dragObject.AddComponent<toolkit::drag::DragRoot>();
        events->OnPlayerFormationSwap.Subscribe(
            [this](toolkit::drag::Draggable* token, toolkit::drag::DraggableSlot* from, toolkit::drag::DraggableSlot* to) {
                // The cast is unchecked and relies on the formation events carrying
                // DraggablePlayer tokens. Writing the GUID and both slot names as text lets a test
                // compare whole event lists, as in "striker Striker Back".
                swaps.push_back(static_cast<DraggablePlayer*>(token)->playerGUID + " " + from->Object().Name() + " " +
                                to->Object().Name());
            });
        events->OnPreviewFormationSwap.Subscribe([this](toolkit::drag::Draggable* dragged, toolkit::drag::Draggable* hovered) {
            const auto name = [](toolkit::drag::Draggable* token) {
                return token != nullptr ? static_cast<DraggablePlayer*>(token)->playerGUID : std::string("-");
            };
            previews.push_back(name(dragged) + " " + name(hovered));
        });
        events->OnSuccessfulBooster.Subscribe([this] { ++boosted; });
        int column = 0;
        // Starts a new row: resets the column that Slot() advances and hands back the height, so
        // the next slot begins at x = 0 again.
        const auto row = [&](float y) {
            column = 0;
            return y;
        };
        float y = row(500);
        // The pitch slots start as NONE and get their real formation slots just below. A slot left
        // at NONE would count as a reserve place.
        for (const char* name : {"Striker", "Back", "Listed", "Open"}) Slot(name, FormationSlot::NONE, y, column);
        slots["Striker"]->ApplyTeamFormationSlot(FormationSlot::CENTER_FORWARD_CENTER);
        slots["Back"]->ApplyTeamFormationSlot(FormationSlot::CENTER_BACK_CENTER);
        slots["Listed"]->ApplyTeamFormationSlot(FormationSlot::LEFT_MIDFIELDER);
        slots["Open"]->ApplyTeamFormationSlot(FormationSlot::GOALKEEPER);
        y = row(400);
        for (const char* name : {"Bench", "Bench 2"}) Slot(name, FormationSlot::BENCH, y, column);
        y = row(300);
        Slot("Reserve", FormationSlot::NONE, y, column);
        y = row(200);
        // Special places keep the formation slot NONE, the same as the reserve place. Only the
        // special flag set by ApplySpecialFormationSlot tells the two apart.
        Slot("Captain", FormationSlot::NONE, y, column)
            .ApplySpecialFormationSlot(::Enum::Services::Player::SpecialFormationSlot::TEAM_CAPTAIN);
        Slot("Penalty", FormationSlot::NONE, y, column)
            .ApplySpecialFormationSlot(::Enum::Services::Player::SpecialFormationSlot::PENALTY_TAKER);
        // The drag root draws above the slots.
        dragObject.SetIndexInParent(canvas.ChildCount());

        // Slots have to exist before this point, since Token() looks them up by name and a missing
        // name throws. Each player's GUID equals its token's name, so the recorded swaps and
        // previews can be read against the scene.
        Token("Striker", "striker").ApplyPlayer(Player("striker"), false);
        Token("Back", "back").ApplyPlayer(Player("back"), false);
        Token("Listed", "listed").ApplyPlayer(Player("listed", 0.9, 0.9, true), false);
        Token("Bench", "sub").ApplyPlayer(Player("sub"), false);
        Token("Captain", "captain").ApplyPlayer(Player("captain"), false);
        engine.Frame();
    }

    // Builds one slot in the current row and moves the column on by one. The column is taken by
    // reference, so successive calls place themselves side by side.
    DraggablePlayerSlot& Slot(const std::string& name, FormationSlot value, float y, int& column) {
        SceneObject& object = canvas.CreateChild(name);
        // Slots are 60 wide at steps of 80, which leaves gaps of 20. "Listed", third in its row,
        // has column 2 and so covers x = 160 to 220.
        test_kit::engine::PlaceAt(object, {float(column++) * 80.0F, y, 60, 60});
        object.AddComponent<engine::Image>();
        DraggablePlayerSlot& slot = *object.AddComponent<DraggablePlayerSlot>();
        slot.glowGraphics.emplace_back(test_kit::engine::AddImage(object, "Glow", Color{}, {0, 0, 60, 5}));
        // The glow lies over the slot's own image, so it must not take pointer hits meant for the
        // slot.
        slot.glowGraphics.back()->SetHitTarget(false);
        SceneObject& label = object.CreateChild("Label");
        slot.label = *label.AddComponent<engine::TextLabel>();
        slot.EmptyColor = kEmpty;
        slot.WrongPositionColor = kWrong;
        slot.MediocrePositionColor = kMediocre;
        slot.GoodPositionColor = kGood;
        slot.ApplyTeamFormationSlot(value);
        // The slot has no token yet, so this enters and paints the empty colour. For the slots
        // filled later, the glow test expects the transparent default, so the arrival of a token
        // has to bring another update.
        slot.UpdateVisuals();
        slots[name] = &slot;
        return slot;
    }

    // Adds a small child at the lower-left corner. At 10 x 10 it stays clear of the token's centre
    // at (20, 20), so a pointer aimed there meets the token's own image and not one of its parts.
    static SceneObject& Part(SceneObject& at, const char* name) {
        SceneObject& part = at.CreateChild(name);
        test_kit::engine::PlaceAt(part, {0, 0, 10, 10});
        return part;
    }

    // Builds a token inside the named slot, with the child objects its component refers to. The
    // object is a child of the slot and carries the token's name, which gives the path that Drag()
    // relies on, such as "Canvas/Striker/striker". The caller still has to fill it with a player.
    DraggablePlayer& Token(const std::string& slotName, const std::string& name) {
        SceneObject& object = slots.at(slotName)->Object().CreateChild(name);
        // The token covers 40 x 40 of a 60 x 60 slot from the same corner. The slot's centre at
        // (30, 30) therefore lies on the token, and aiming at the middle of a held slot means
        // aiming at its token.
        test_kit::engine::PlaceAt(object, {0, 0, 40, 40});
        object.AddComponent<engine::Image>();
        DraggablePlayer& token = *object.AddComponent<DraggablePlayer>();
        // The card hangs below the content container and the player view below the card. Each
        // handle has to be set before the next line dereferences it to find the parent.
        token.contentContainer = Part(object, "Content");
        SceneObject& cardObject = Part(*token.contentContainer, "Card");
        player::PlayerEmblem& card = *cardObject.AddComponent<player::PlayerEmblem>();
        SceneObject& viewObject = Part(cardObject, "Player");
        player::SimplePlayer& view = *viewObject.AddComponent<player::SimplePlayer>();
        view.playerPositionText = *Part(viewObject, "Position").AddComponent<engine::TextLabel>();
        view.ratingText = *Part(viewObject, "Rating").AddComponent<engine::TextLabel>();
        view.borderImages.emplace_back(test_kit::engine::AddImage(viewObject, "Border", Color{}, {0, 0, 5, 5}));
        view.borderImages.back()->SetHitTarget(false);
        card.simplePlayer = view;
        card.positionText = *Part(cardObject, "Positions").AddComponent<engine::TextLabel>();
        card.nameText = *Part(cardObject, "Name").AddComponent<engine::TextLabel>();
        token.playerCard = card;
        // The pairs hold addresses of the token's handle fields, so the assignment in the loop
        // fills the token itself. The loop's "name" hides the parameter, which is the token's name
        // again once the loop ends.
        for (auto [slider, name] : {std::pair{&token.energySlider, "Energy"}, std::pair{&token.moraleSlider, "Morale"}}) {
            engine::Slider& bar = *Part(object, name).AddComponent<engine::Slider>();
            // With a maximum of 100 the bar's value can be compared directly with whole-number
            // energy and morale.
            bar.SetMaxValue(100.0F);
            *slider = bar;
        }
        // The styler sits on the energy slider's object, so it can be added only after the loop
        // above has set that handle.
        toolkit::styling::Styler& styler = *token.energySlider->Object().AddComponent<toolkit::styling::ProgressBarStyler>();
        token.energyStyler = styler;
        token.lowEnergyGlow = Part(object, "Low energy");
        token.penaltyCardImage = test_kit::engine::AddImage(object, "Penalty card", Color{}, {0, 0, 5, 5});
        token.penaltyCardImage->SetHitTarget(false);
        // Sprite names are plain marks here; a test reads them back to see which card is shown.
        token.yellowCardSprite = "yellow";
        token.redCardSprite = "red";
        // The four swap icons share this parent, so hiding the parent hides whichever of them is
        // active. Tests check the parent's own flag when no preview should be seen.
        token.swapIconParent = Part(object, "Swap");
        token.swapInIcon = Part(*token.swapIconParent, "In");
        token.swapOutIcon = Part(*token.swapIconParent, "Out");
        token.swapFieldIcon = Part(*token.swapIconParent, "Field");
        token.swapLockedIcon = Part(*token.swapIconParent, "Locked");
        token.injuryBackground = Part(object, "Injury background");
        token.injuryIcon = Part(object, "Injury icon");
        token.heavyInjuryImage = Part(object, "Heavy injury");
        token.injuryText = *Part(object, "Injury days").AddComponent<engine::TextLabel>();
        token.mediocrePositionColor = kMediocre;
        token.wrongPositionColor = kWrong;
        token.hoverOutlineColor = kHover;
        tokens[name] = &token;
        return token;
    }

    // Makes a player container whose bars, listing and injury the caller chooses. Energy and
    // morale are fractions: the defaults of 0.9 give a token 90 of 100.
    containers::PlayerDataContainer Player(const std::string& guid, double energy = 0.9, double morale = 0.9,
                                           bool listed = false, std::optional<double> injuredDays = std::nullopt) {
        auto record = test_kit::player_data::Player(guid, "me", "Ann", guid);
        test_kit::player_data::GiveSkills(*record, 61.6);
        // Morale travels in the record, whereas energy is handed to the container as a separate
        // argument below.
        record->Morale = morale;
        if (listed) {
            record->Contract = std::make_shared<::Message::Services::Player::PlayerContract>();
            // The auction name is built from the GUID, so it is never empty and differs between
            // players with different GUIDs.
            record->Contract->TransferAuction = "auction-" + guid;
        }
        // Without a number of days no effect is added. The end time is counted from the engine's
        // clock: 2.5 days become 24 x 2.5 = 60 hours from now.
        if (injuredDays) {
            auto injury = std::make_shared<::Message::Services::Player::StatusEffectData>();
            injury->Type = ::Enum::Services::Player::PlayerStatusEffect::INJURED;
            injury->EndTime =
                engine::FrameLoop::UtcNow() + platform::time::TimeSpan::FromHours(24.0 * *injuredDays);
            record->StatusEffects->push_back(std::move(injury));
        }
        return containers::PlayerDataContainer(
            containers::PlayerContainerConfigs(test_kit::player_data::TranslationMap({}), document,
                                               test_kit::player_data::FortnightLeague()),
            record, float(energy), false, {});
    }
    // A live player with these positions, filled from a plain record.
    client_data::match::live::LivePlayerDataContainer Live(const std::string& guid, std::vector<Position> available,
                                                           std::vector<Position> suboptimal = {}) {
        // Positions are set outright and replace whatever the plain record gives, so a test knows
        // exactly which slots fit. Leaving out the suboptimal list passes an empty list, not a
        // null one.
        client_data::match::live::LivePlayerDataContainer live(Player(guid));
        live.SetPlayingPositions(std::make_shared<const std::vector<Position>>(std::move(available)));
        live.SetSuboptimalPlayingPositions(std::make_shared<const std::vector<Position>>(std::move(suboptimal)));
        return live;
    }

    // The token's slot's name.
    std::string SlotOf(const std::string& token) const {
        // Gives an empty string when the token has no slot. An unknown token name throws from
        // at().
        toolkit::drag::DraggableSlot* slot = tokens.at(token)->CurrentSlot();
        return slot != nullptr ? slot->Object().Name() : "";
    }
    void FinishMoves() {
        // A released object can still be held by the drag root on its way to a slot. Frames run
        // until the root is empty, so that slots and parents are read only once the move has
        // ended.
        engine.RunUntil([this] { return !toolkit::drag::DragRoot::Of(canvas)->HoldsObject(); });
    }
    void Drag(const std::string& token, const std::string& slot) {
        // The path starts from the slot the token is in now, not the one it was created in, so the
        // same token can be dragged again after a swap.
        pointer.Drag("Canvas/" + SlotOf(token) + "/" + token, "Canvas/" + slot, 5);
        FinishMoves();
    }
    // Slot() gives each slot exactly one glow graphic, so the first one speaks for the slot.
    static Color Glow(const DraggablePlayerSlot& slot) { return slot.glowGraphics.front()->GetColor(); }
    static float CardOpacity(const DraggablePlayer& token) {
        // A card that was never faded may have no visibility component, and that counts as fully
        // opaque.
        const auto* group = token.playerCard->Object().GetComponent<engine::GroupVisibility>();
        return group != nullptr ? group->Opacity() : 1.0F;
    }
    static float LockedOpacity(const DraggablePlayer& token) {
        const auto* group = token.swapLockedIcon->GetComponent<engine::GroupVisibility>();
        return group != nullptr ? group->Opacity() : 1.0F;
    }
};

// ---------------------------------------------------------------------------
// Drops.

TEST(DraggablePlayerTest, ADropMeansWhatTheSlotAndItsTokenAllow) {
    // One drop per row: the token dragged, the slot aimed at, the swap events expected and the
    // slot where the token must end.
    struct Row {
        const char* name;
        const char* token;
        const char* target;
        std::vector<std::string> swaps;
        const char* endsIn;
    };
    // An event and a move are separate results. Dropping "sub" on the held captain slot raises
    // "sub Bench Captain", yet the token goes back to the bench. Dropping it on its own slot also
    // raises an event, with the same slot as source and target. The refused drops raise none and
    // leave the token where it started.
    const Row rows[] = {
        {"field token onto an empty bench slot", "striker", "Bench 2", {}, "Striker"},
        {"field token onto an empty reserve slot", "striker", "Reserve", {}, "Striker"},
        {"field token onto a field token", "striker", "Back", {"striker Striker Back"}, "Back"},
        {"bench token onto an empty pitch slot", "sub", "Open", {"sub Bench Open"}, "Open"},
        {"bench token onto a transfer-listed token", "sub", "Listed", {}, "Bench"},
        {"bench token onto a held special-role slot", "sub", "Captain", {"sub Bench Captain"}, "Bench"},
        {"pitch token onto an empty special-role slot", "striker", "Penalty", {}, "Striker"},
        {"bench token back onto its own empty slot", "sub", "Bench", {"sub Bench Bench"}, "Bench"},
    };
    for (const Row& row : rows) {
        // A new scene per row, because a successful drop moves tokens and would change what the
        // next row starts from.
        Lineup lineup;
        lineup.Drag(row.token, row.target);
        EXPECT_EQ(lineup.swaps, row.swaps) << row.name;
        EXPECT_EQ(lineup.SlotOf(row.token), row.endsIn) << row.name;
        // The slot a token reports and its parent in the scene are kept separately, so both are
        // checked to agree after the move.
        EXPECT_EQ(lineup.tokens.at(row.token)->Object().Parent(), &lineup.slots.at(row.endsIn)->Object()) << row.name;
    }
}

TEST(DraggablePlayerTest, ASwapMovesTheTargetTokenToTheOldSlotAndRefreshesBothPositionTexts) {
    Lineup lineup;
    DraggablePlayer& striker = *lineup.tokens["striker"];
    DraggablePlayer& back = *lineup.tokens["back"];
    // The lists are picked so that the swap changes both fits. The striker has no centre-back
    // position at all, while the back has centre forward as a suboptimal one.
    striker.ApplyPlayerLive(lineup.Live("striker", {Position::CENTER_FORWARD}));
    back.ApplyPlayerLive(lineup.Live("back", {Position::CENTER_BACK}, {Position::CENTER_FORWARD}));
    lineup.engine.Frame();
    // A good fit leaves no position entry in the text's colour map, so the entry found after the
    // swap must come from the swap.
    EXPECT_FALSE(back.SimplePlayer()->PositionTextPriorityColors().Contains(DraggablePlayer::POSITION_ID));
    lineup.Drag("striker", "Back");
    EXPECT_EQ(lineup.SlotOf("back"), "Striker");
    EXPECT_EQ(back.Object().Parent(), &lineup.slots["Striker"]->Object());
    // The back now plays a suboptimal position, the striker a wrong one.
    EXPECT_EQ(back.SimplePlayer()->PositionTextPriorityColors().Winner(), kMediocre);
    EXPECT_EQ(striker.SimplePlayer()->PositionTextPriorityColors().Winner(), kWrong);
}

// ---------------------------------------------------------------------------
// Hovering.

TEST(DraggablePlayerTest, HoveringATokenPreviewsTheSwapAndLeavingItEndsThePreview) {
    Lineup lineup;
    // Puts "back" in a swap preview before the drag starts, which is the state that must keep it
    // from raising a preview when entered.
    lineup.tokens["back"]->SetPreviewSwap(SwapType::IN);
    lineup.pointer.Press("Canvas/Bench/sub");
    lineup.pointer.MoveTo(lineup.pointer.CenterOf("Canvas/Striker/striker"));
    // A spot outside the slots: the lowest row starts at y = 200. Moving here leaves the token
    // without entering another.
    lineup.pointer.MoveTo({300, 100});
    // A swap-locked token previews nothing when entered.
    lineup.pointer.MoveTo(lineup.pointer.CenterOf("Canvas/Back/back"));
    lineup.pointer.MoveTo({300, 100});
    lineup.pointer.Release();
    // Entering the striker gives "sub striker" and leaving it gives "- -". Entering the back adds
    // nothing, but leaving it still gives the second "- -". The release over empty space adds no
    // fourth entry.
    EXPECT_EQ(lineup.previews, (std::vector<std::string>{"sub striker", "- -", "- -"}));
}

TEST(DraggableBoosterTest, ABoosterOverATokenOutlinesItOnlyWhenItCanBeUsedThere) {
    struct Row {
        const char* name;
        BoosterCardType type;
        bool outlined;
    };
    // The striker has energy 90, which is below full, so an energy booster has something to
    // restore. It has no injury for healing to act on, and a booster without a type fits no token.
    const Row rows[] = {
        {"healing over an uninjured token", BoosterCardType::HEALING, false},
        {"energy over a tired token", BoosterCardType::ENERGY, true},
        {"no type", BoosterCardType::DEFAULT, false},
    };
    for (const Row& row : rows) {
        Lineup lineup;
        // This slot is built by hand at the lower-left corner and, unlike the one in
        // BoosterLineup, is not told which booster it holds.
        auto& slot = *lineup.canvas.CreateChild("Boosters").AddComponent<DraggableBoosterSlot>();
        test_kit::engine::PlaceAt(slot.Object(), {0, 0, 60, 60});
        DraggableBooster& booster = *test_kit::engine::AddImage(slot.Object(), "Booster", Color{}, {0, 0, 40, 40})
                                         .Object()
                                         .AddComponent<DraggableBooster>();
        booster.boosterCardType = row.type;
        // The booster slot was added after the drag root and would be drawn above it, so the root
        // is moved to the end again.
        lineup.dragObject.SetIndexInParent(lineup.canvas.ChildCount());
        lineup.engine.Frame();
        lineup.pointer.Press("Canvas/Boosters/Booster");
        lineup.pointer.MoveTo(lineup.pointer.CenterOf("Canvas/Striker/striker"));
        EXPECT_EQ(lineup.tokens["striker"]->SimplePlayer()->BorderPriorityColors().Contains(DraggablePlayer::HOVER_ID),
                  row.outlined)
            << row.name;
        // The winning colour matters only with an outline. Without one, another entry of the
        // border's map, or none, decides it.
        if (row.outlined) {
            EXPECT_EQ(lineup.tokens["striker"]->SimplePlayer()->BorderPriorityColors().Winner(), kHover) << row.name;
        }
        lineup.pointer.MoveTo({300, 100});
        EXPECT_FALSE(lineup.tokens["striker"]->SimplePlayer()->BorderPriorityColors().Contains(DraggablePlayer::HOVER_ID))
            << row.name;
        lineup.pointer.Release();
        // Leaving clears a preview; entering raised none.
        EXPECT_EQ(lineup.previews, (std::vector<std::string>{"- -"})) << row.name;
    }
}

// ---------------------------------------------------------------------------
// Bars.

TEST(DraggablePlayerTest, TheEnergyBarHasAMinimumAGlowAndALowScheme) {
    Lineup lineup;
    // The same token goes through the whole table, so each row's energy has to differ from the one
    // before. Setting an equal value does nothing, as the end of the test shows.
    DraggablePlayer& token = *lineup.tokens["striker"];
    struct Row {
        int energy;
        float bar;
        bool glow;
        toolkit::styling::SchemeId scheme;
    };
    // The bar never shows less than 15, though the stored energy stays exact: 5 is stored as 5 and
    // drawn as 15. The low look ends between 34 and 35, where the glow and the scheme switch
    // together.
    const Row rows[] = {
        {5, 15.0F, true, SchemeIds::Energy_4_Low},
        {34, 34.0F, true, SchemeIds::Energy_4_Low},
        {35, 35.0F, false, SchemeIds::Energy_4},
        {100, 100.0F, false, SchemeIds::Energy_4},
    };
    for (const Row& row : rows) {
        token.SetEnergy(row.energy, false);
        EXPECT_EQ(token.Energy(), row.energy);
        EXPECT_FLOAT_EQ(token.energySlider->Value(), row.bar) << row.energy;
        EXPECT_EQ(token.lowEnergyGlow->IsActiveSelf(), row.glow) << row.energy;
        EXPECT_EQ(token.energyStyler->CurrentScheme()->Id(), row.scheme) << row.energy;
    }
    // The value already stored changes nothing, whatever the bar shows.
    token.energySlider->SetValue(50.0F);
    // The last row stored 100, so this call finds no change and returns before it touches the bar,
    // which stays at the 50 set by hand.
    token.SetEnergy(100, false);
    EXPECT_FLOAT_EQ(token.energySlider->Value(), 50.0F);
    // Morale has no minimum, glow or scheme.
    token.SetMorale(5, false);
    // Morale 5 is drawn as 5, where the same energy would be drawn as 15.
    EXPECT_FLOAT_EQ(token.moraleSlider->Value(), 5.0F);
    EXPECT_EQ(token.Morale(), 5);
}

TEST(DraggablePlayerTest, AnAnimatedBarMovesSixtyUnitsASecondToItsTarget) {
    Lineup lineup;
    DraggablePlayer& token = *lineup.tokens["striker"];
    // Morale starts at 90, so it is first put at 0 without animation to give the animated move a
    // known start.
    token.SetMorale(0, false);
    token.SetMorale(10, true);
    // The animated call leaves the bar alone; the first step comes with the next frame.
    EXPECT_FLOAT_EQ(token.moraleSlider->Value(), 0.0F);
    const float frame = float(test_kit::engine::HeadlessEngine::DEFAULT_FRAME.TotalSeconds());
    lineup.engine.Frame();
    EXPECT_NEAR(token.moraleSlider->Value(), 60.0F * frame, 1e-4F);
    // Moving 10 units at 60 a second takes a sixth of a second. The 21 frames run in total cover
    // that as long as a default frame lasts about 8 ms or more. The exact value afterwards shows
    // that the bar stops at its target and does not run past it.
    lineup.engine.RunFrames(20);
    EXPECT_FLOAT_EQ(token.moraleSlider->Value(), 10.0F);
}

TEST(DraggablePlayerTest, FillingBeforeAMatchShowsTheRecordsBarsListingAndInjury) {
    Lineup lineup;
    DraggablePlayer& token = *lineup.tokens["sub"];
    // Refills a token that already showed a healthy, unlisted player, so the fill must replace the
    // old state. The fractions 0.2 and 0.6 become 20 and 60.
    token.ApplyPlayer(lineup.Player("sub", 0.2, 0.6, true, 2.5), false);
    EXPECT_EQ(token.Energy(), 20);
    EXPECT_EQ(token.Morale(), 60);
    EXPECT_TRUE(token.IsCurrentlyListed());
    EXPECT_TRUE(token.IsCurrentlyInjured());
    // An injury of 2.5 days is shown as 3.
    EXPECT_EQ(token.injuryText->Text(), "3");
    // The background and the icon are separate marks; for this bench token only the background is
    // on.
    EXPECT_TRUE(token.injuryBackground->IsActiveSelf());
    EXPECT_FALSE(token.injuryIcon->IsActiveSelf());
    EXPECT_EQ(token.playerGUID, "sub");
    EXPECT_EQ(token.PlayerData()->GUID(), "sub");
}

// ---------------------------------------------------------------------------
// Swap previews, cards and opacity.

TEST(DraggablePlayerTest, ALockedPreviewKeepsASentOffPlayerDraggableAndFadesAnyOther) {
    Lineup lineup;
    DraggablePlayer& sentOff = *lineup.tokens["striker"];
    auto live = lineup.Live("striker", {Position::CENTER_FORWARD});
    // The card is set on the live data before the token is filled, so the token learns of it from
    // the fill and not from a later card event.
    live.SetRedCard(true);
    sentOff.ApplyPlayerLive(live);
    EXPECT_TRUE(sentOff.FieldLocked());
    EXPECT_EQ(sentOff.CurrentSwapType(), SwapType::LOCKED);
    // The token is already LOCKED because of the red card. Asking for the same preview must not
    // take away its dragging or fade its card, as it does for "back" below.
    sentOff.SetPreviewSwap(SwapType::LOCKED);
    EXPECT_TRUE(sentOff.IsDraggable);
    EXPECT_FALSE(sentOff.SwapLocked());
    EXPECT_FLOAT_EQ(Lineup::CardOpacity(sentOff), 1.0F);
    EXPECT_EQ(sentOff.penaltyCardImage->SpriteName(), "red");
    EXPECT_TRUE(sentOff.swapLockedIcon->IsActiveSelf());

    DraggablePlayer& other = *lineup.tokens["back"];
    // This player has no red card, so the same preview locks it fully: it can be neither dragged
    // nor held, and both its card and its lock icon fade.
    other.SetPreviewSwap(SwapType::LOCKED);
    EXPECT_FALSE(other.IsDraggable);
    EXPECT_FALSE(other.IsHoldable);
    EXPECT_TRUE(other.SwapLocked());
    EXPECT_FLOAT_EQ(Lineup::CardOpacity(other), DraggablePlayer::OPACITY_LOCKED);
    EXPECT_FLOAT_EQ(Lineup::LockedOpacity(other), 0.5F);
    // The drag fade takes over from the locked fade while both apply: the card gets the drag
    // opacity and the lock icon returns to full.
    other.SetDragTransparent(true);
    EXPECT_FLOAT_EQ(Lineup::CardOpacity(other), DraggablePlayer::OPACITY_DRAG);
    EXPECT_FLOAT_EQ(Lineup::LockedOpacity(other), 1.0F);
    // The two fades are lifted one after the other. Full opacity is expected only when neither the
    // drag nor the preview is left.
    other.SetDragTransparent(false);
    other.SetPreviewSwap(SwapType::NONE);
    EXPECT_TRUE(other.IsDraggable);
    EXPECT_FLOAT_EQ(Lineup::CardOpacity(other), 1.0F);
    EXPECT_FALSE(other.swapIconParent->IsActiveSelf());
}

TEST(DraggablePlayerTest, ARedCardOnAnIncomingPlayerKeepsThePreviewAndOnlyLocksTheField) {
    Lineup lineup;
    DraggablePlayer& token = *lineup.tokens["striker"];
    token.ApplyPlayerLive(lineup.Live("striker", {Position::CENTER_FORWARD}));
    // The preview has to be in place before the card arrives, because the test is about a card
    // that must not overwrite it.
    token.SetPreviewSwap(SwapType::IN);
    token.SetPenaltyRedCard();
    EXPECT_EQ(token.CurrentSwapType(), SwapType::IN);
    EXPECT_TRUE(token.FieldLocked());
    EXPECT_TRUE(token.swapInIcon->IsActiveSelf());
    EXPECT_FALSE(token.swapLockedIcon->IsActiveSelf());
    // On the bench a red card locks the token instead.
    DraggablePlayer& sub = *lineup.tokens["sub"];
    // Where the token stands decides the kind of lock: on the pitch the card sets the field lock,
    // on the bench the swap lock.
    sub.SetPenaltyRedCard();
    EXPECT_TRUE(sub.SwapLocked());
    EXPECT_FALSE(sub.FieldLocked());
}

// ---------------------------------------------------------------------------
// Slot glow and position fit.

TEST(DraggablePlayerSlotTest, TheGlowShowsTheFitOverTheEmptyColour) {
    Lineup lineup;
    DraggablePlayerSlot& open = *lineup.slots["Open"];
    DraggablePlayerSlot& held = *lineup.slots["Striker"];
    // Before any highlight only the default entry exists, so the empty slot shows its empty colour
    // and the held one is transparent.
    EXPECT_EQ(Lineup::Glow(open), kEmpty);
    EXPECT_EQ(Lineup::Glow(held), kClear);
    struct Row {
        SlotGlowColor glow;
        Color open;
        Color held;
    };
    // The order of the rows matters, because EMPTY keeps what came before it. After GOOD it still
    // shows good; after NONE, which removes the highlight, it shows the default entry, and that
    // differs between the open and the held slot. The fits hide that difference because priority 2
    // beats priority 0.
    const Row rows[] = {{SlotGlowColor::GOOD, kGood, kGood},
                        {SlotGlowColor::EMPTY, kGood, kGood},
                        {SlotGlowColor::MEDIOCRE, kMediocre, kMediocre},
                        {SlotGlowColor::WRONG, kWrong, kWrong},
                        {SlotGlowColor::NONE, kEmpty, kClear},
                        {SlotGlowColor::EMPTY, kEmpty, kClear}};
    for (const Row& row : rows) {
        open.SetHighlightColor(row.glow);
        held.SetHighlightColor(row.glow);
        // The enum is printed as a number to tell which row failed, since a scoped enum has no
        // stream output of its own.
        EXPECT_EQ(Lineup::Glow(open), row.open) << int(row.glow);
        EXPECT_EQ(Lineup::Glow(held), row.held) << int(row.glow);
    }
    // The glow changes must leave the label alone: it still has the name set when the scene was
    // built.
    EXPECT_EQ(held.label->Text(),
              shell::text::StringUtilities::TeamFormationSlotToString(FormationSlot::CENTER_FORWARD_CENTER));
}

TEST(DraggablePlayerSlotTest, ThePositionFitGlowsAndColoursByThePlayersPositions) {
    Lineup lineup;
    DraggablePlayer& token = *lineup.tokens["striker"];
    // One position that fits and one suboptimal position, so the three slots below give one
    // example of each result: centre forward is good, centre back is mediocre and goalkeeper is
    // wrong.
    token.ApplyPlayerLive(lineup.Live("striker", {Position::CENTER_FORWARD}, {Position::CENTER_BACK}));
    struct Row {
        const char* slot;
        SlotGlowColor fit;
    };
    for (const Row& row : {Row{"Striker", SlotGlowColor::GOOD}, Row{"Back", SlotGlowColor::MEDIOCRE},
                           Row{"Open", SlotGlowColor::WRONG}}) {
        DraggablePlayerSlot& slot = *lineup.slots[row.slot];
        // The fit is worked out from the token's two position lists and the slot's formation slot,
        // then passed on as the highlight, so this covers the calculation and the glow together.
        slot.SetHighlightColor(lineup::PositionFit(token.AvailablePlayingPositions(),
                                                   token.SuboptimalPlayingPositions(), slot.TeamFormationSlot()));
        EXPECT_EQ(Lineup::Glow(slot), row.fit == SlotGlowColor::GOOD       ? kGood
                                      : row.fit == SlotGlowColor::MEDIOCRE ? kMediocre
                                                                           : kWrong)
            << row.slot;
        // The token's position text takes the fit's colour where it stands.
        token.SetCurrentSlot(&slot);
        token.UpdatePositionTextColor();
        const auto& colors = token.SimplePlayer()->PositionTextPriorityColors();
        // A good fit has no entry in the text's map; the other two fits do.
        EXPECT_EQ(colors.Contains(DraggablePlayer::POSITION_ID), row.fit != SlotGlowColor::GOOD) << row.slot;
    }
    // The loop ended on the goalkeeper slot and left a wrong-position entry behind. The bench asks
    // for no position, so the update has to remove that entry and not merely skip adding one.
    token.SetCurrentSlot(lineup.slots["Bench 2"]);
    token.UpdatePositionTextColor();
    EXPECT_FALSE(token.SimplePlayer()->PositionTextPriorityColors().Contains(DraggablePlayer::POSITION_ID));
}

// ---------------------------------------------------------------------------
// Boosters.

struct BoosterLineup : Lineup {
    DraggableBoosterSlot& slot = *canvas.CreateChild("Boosters").AddComponent<DraggableBoosterSlot>();
    DraggableBooster* booster = nullptr;

    BoosterLineup() {
        // The lower-right corner, below the player rows, so the booster starts clear of the
        // tokens.
        test_kit::engine::PlaceAt(slot.Object(), {280, 0, 60, 60});
        booster = test_kit::engine::AddImage(slot.Object(), "Booster", Color{}, {0, 0, 40, 40})
                      .Object()
                      .AddComponent<DraggableBooster>();
        booster->boosterCardType = BoosterCardType::ENERGY;
        // Links the slot to its booster; the test of the slot's states relies on this to see the
        // booster shown or hidden.
        slot.booster = *booster;
        // The base class put the drag root last, but "Boosters" has been added since, so the root
        // has to be moved up again.
        dragObject.SetIndexInParent(canvas.ChildCount());
        engine.Frame();
    }
    // Drags the booster to a slot and waits until it has finished moving, so results can be read
    // at once. When the slot is held, its token lies under the slot's centre and is what the
    // booster is used on.
    void UseOn(const std::string& slotName) {
        pointer.Drag("Canvas/Boosters/Booster", "Canvas/" + slotName, 5);
        FinishMoves();
    }
};

TEST(DraggableBoosterTest, AUsedBoosterRaisesTheEventAndLogsTheUse) {
    BoosterLineup lineup;
    // The recorder has to exist before the booster is used in order to see the event.
    const AnalyticsRecorder analytics;
    // The answer is scripted before the drop, and the request is answered while it is still being
    // made, so the success handling needs no extra waiting.
    lineup.screen->useBooster.AnswerInsideCall(RequestStatus(RequestStatusCode::OK));
    lineup.UseOn("Striker");
    ASSERT_EQ(lineup.screen->useBooster.Calls().size(), 1U);
    // The request names its target by the player's GUID, not by the slot the booster was dropped
    // on.
    EXPECT_EQ(lineup.screen->useBooster.Calls()[0].arguments,
              std::make_tuple(BoosterCardType::ENERGY, std::string("striker")));
    EXPECT_EQ(lineup.boosted, 1);
    EXPECT_EQ(analytics.Events(), (std::vector<AnalyticsEvent>{
                                      {"booster_useBooster", {{"boosterType", "ENERGY"}, {"teamBooster", "False"}}}}));
    // A used booster is not left on the player: it returns to its own slot, by its own record as
    // well as in the scene.
    EXPECT_EQ(lineup.booster->CurrentSlot(), &lineup.slot);
    EXPECT_EQ(lineup.booster->Object().Parent(), &lineup.slot.Object());
}

TEST(DraggableBoosterTest, AFailedBoosterIsLoggedAndLeavesTheTokenAsItWas) {
    test_kit::logging::LogCapture& log = test_kit::logging::LogCapture::Instance();
    BoosterLineup lineup;
    test_kit::game::FakeStatusPolicy policy;
    // The policy is consulted about the failed status and answers false. The checks below expect
    // exactly one such question, with the Fail code.
    policy.ScriptAnswer(false);
    const AnalyticsRecorder analytics;
    lineup.screen->useBooster.AnswerInsideCall(RequestStatus(RequestStatusCode::Fail));
    lineup.UseOn("Striker");
    ASSERT_EQ(policy.Calls().size(), 1U);
    EXPECT_EQ(policy.Calls()[0].status.Code(), RequestStatusCode::Fail);
    EXPECT_TRUE(log.AnyContains("Use Booster Failed"));
    // The success event and the analytics entry belong to a successful answer, so neither may
    // appear here.
    EXPECT_EQ(lineup.boosted, 0);
    EXPECT_TRUE(analytics.Events().empty());
    // Energy is still the 90 the token was filled with, so nothing is added ahead of the server's
    // answer.
    EXPECT_EQ(lineup.tokens["striker"]->Energy(), 90);
    EXPECT_EQ(lineup.SlotOf("striker"), "Striker");
}

TEST(DraggableBoosterTest, ABoosterThatCannotBeUsedThereSendsNothing) {
    BoosterLineup lineup;
    // Two reasons for refusal: at 100 the striker has no energy to regain, and "Open" has no token
    // to use the booster on. Both must be caught before a request is sent.
    lineup.tokens["striker"]->SetEnergy(100, false);
    lineup.UseOn("Striker");
    lineup.UseOn("Open");
    EXPECT_TRUE(lineup.screen->useBooster.Calls().empty());
}

TEST(DraggableBoosterSlotTest, TheSlotShowsTheCountTheShopOrNothing) {
    BoosterLineup lineup;
    DraggableBoosterSlot& slot = lineup.slot;
    // These parts exist only in this test; BoosterLineup leaves the handles unset, so they have to
    // be filled before UpdateBooster is checked.
    slot.coinImage = Lineup::Part(slot.Object(), "Coin");
    slot.boosterIcon = Lineup::Part(slot.Object(), "Icon");
    slot.counterBubble = Lineup::Part(slot.Object(), "Counter");
    slot.amountText = *Lineup::Part(*slot.counterBubble, "Amount").AddComponent<engine::TextLabel>();
    slot.animationDriver = *slot.Object().AddComponent<engine::Animator>();
    struct Row {
        int available;
        bool canUse;
        DraggableBoosterSlot::State state;
        bool coin, icon, booster, counter, animated;
        const char* amount;
    };
    // Usability is decided before the count. With 5 available but no use allowed the slot is
    // Inactive, its counter is hidden and its text is "0". With use allowed, 3 gives Active and 0
    // gives Shop, where the coin takes the place of the icon while the booster stays shown.
    const Row rows[] = {
        {3, true, DraggableBoosterSlot::State::Active, false, true, true, true, true, "3"},
        {0, true, DraggableBoosterSlot::State::Shop, true, false, false, true, true, "0"},
        {5, false, DraggableBoosterSlot::State::Inactive, false, true, false, false, false, "0"},
    };
    for (const Row& row : rows) {
        // The same slot goes through the three rows, so each update has to switch off what the
        // previous state switched on, such as the coin when Shop is followed by Inactive.
        slot.UpdateBooster(row.available, row.canUse);
        EXPECT_EQ(slot.CurrentState(), row.state) << row.available;
        EXPECT_EQ(slot.coinImage->IsActiveSelf(), row.coin) << row.available;
        EXPECT_EQ(slot.boosterIcon->IsActiveSelf(), row.icon) << row.available;
        EXPECT_EQ(lineup.booster->Object().IsActiveSelf(), row.booster) << row.available;
        EXPECT_EQ(slot.counterBubble->IsActiveSelf(), row.counter) << row.available;
        EXPECT_EQ(slot.animationDriver->IsEnabled(), row.animated) << row.available;
        EXPECT_EQ(slot.amountText->Text(), row.amount) << row.available;
    }
}

}  // namespace
}  // namespace game::views::team::draggable
