// The card boxes on their own templates over headless screens: the team
// jersey requested through the generic request manager (scripted game
// requests answering on the data layer's loop, a fake status policy), the
// item viewer opened through the transition manager, the pop's colours drawn
// from scripted random draws.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/shell/generic_requests/generic_request_manager.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "game/toolkit/extensions/image_source.h"
#include "game/views/cards/card_views_fixture.h"
#include "game/views/packs/pack_templates.h"
#include "testing/client_data/headless_loop.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/pointer.h"
#include "testing/engine/scoped_binding.h"
#include "testing/game/fake_status_policy.h"
#include "testing/game/scripted_game_requests.h"
#include "testing/game/scripted_image_source.h"
#include "testing/inventory/pack_definitions.h"
#include "testing/inventory/pack_display_records.h"
#include "testing/random/scripted_draws.h"
#include "testing/engine/view_parts.h"

namespace game::views::packs {
namespace {

namespace kit = test_kit::inventory;
using client_data::callbacks::CallbackQueue;
using client_data::values::RotatedGradient;
using engine::Color;
using network::core::status::RequestStatus;
using Booster = ::Enum::Services::InventoryItem::BoosterCardType;
using Decoration = CardPackDataContainer::PackDecoration;
using Jersey = test_kit::game::ScriptedGameRequests::Jersey;
using SceneType = shell::popups::PopupScreens::SceneType;

// Each type gets a group of its own, in the order given, so {ENERGY, MORALE} makes two groups with
// one AddBooster call each.
CardPackDataContainer::PackCardsList Boosters(std::vector<Booster> types) {
    auto list = std::make_shared<std::vector<std::shared_ptr<kit::PackCards>>>();
    for (const Booster type : types) {
        list->push_back(kit::Group(1, 1));
        kit::AddBooster(*list->back(), type, 1);
    }
    return list;
}

using test_kit::engine::Shown;

// The members are built in the order they are declared, and that order is needed: the engine takes
// the loop, the views take the engine, and the event manager, the screens and the images reach
// into both. The constructor's body runs after all of them, so views.managers is ready for the
// request manager, and the destructor's body runs while they are all still alive.
class CardBoxesTest : public ::testing::Test {
protected:
    // The callback queue is reached through static calls and so outlives a single test. Clearing
    // it before and after keeps a callback queued by one test from running in the next.
    CardBoxesTest() {
        CallbackQueue::ClearQueuedCallbacks();
        views.managers.AddComponent<shell::generic_requests::GenericRequestManager>();
    }
    ~CardBoxesTest() override { CallbackQueue::ClearQueuedCallbacks(); }

    // The popups on the stack above HOME.
    std::vector<std::string> Popups() const {
        // Works on a copy, so the real stack keeps HOME. At least one entry must be there, because
        // erasing the first element of an empty vector is undefined.
        std::vector<std::string> stack = screens.Stack();
        stack.erase(stack.begin());
        return stack;
    }

    test_kit::client_data::HeadlessLoop loop;
    test_kit::engine::HeadlessEngine engine{loop};
    cards::test::CardViews views{engine};
    framework::core::app_events::EventManager& events =
        *views.managers.AddComponent<framework::core::app_events::EventManager>();
    shell::popups::PopupScreens screens{engine, views.managers, {SceneType::ITEM_VIEWER}};
    test_kit::engine::ScopedBinding<toolkit::extensions::ImageSource, test_kit::game::ScriptedImageSource> images{
        engine.Engine()};
    test_kit::game::ScriptedGameRequests requests;
    test_kit::game::FakeStatusPolicy policy;
    test_kit::engine::Pointer pointer{engine};
};

// ---------------------------------------------------------------------------
// CardBox.

TEST_F(CardBoxesTest, ABoxShowsTheCoinAndCashImagesOfWhatThePackHolds) {
    CardBox& box = BuildCardBox(views.canvas, "Box");
    struct Row {
        const char* name;
        std::int64_t cash;
        std::int64_t coins;
        int players;
        bool coinsShown;
        bool cashShown;
        bool cashSecondShown;
    };
    // One box set up again and again: each set-up hides what the last showed.
    const std::vector<Row> rows = {
        {"coins and cash", 20, 500, 0, true, false, true},
        {"coins and cash with players", 20, 500, 1, true, false, false},
        {"cash only", 20, 0, 0, false, true, false},
        {"coins only", 0, 500, 0, true, false, false},
        {"neither", 0, 0, 0, false, false, false},
    };
    // Coins take precedence over cash, and cash beside coins uses the second image, but only
    // without players. With 20 cash and 500 coins the box shows coins and cashSecond; one player
    // added to the same amounts leaves the coins image alone. The plain cash image is for packs
    // with cash and no coins.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        kit::PackDesign design;
        // A zero in the row is not written into the design, so the field keeps its default instead
        // of holding an amount of 0.
        if (row.cash > 0) design.cash = {row.cash};
        if (row.coins > 0) design.coins = {row.coins};
        design.players = row.players;
        box.SetupDesign(kit::DesignedPack(design));
        EXPECT_EQ(Shown(box.coins), row.coinsShown);
        EXPECT_EQ(Shown(box.cash), row.cashShown);
        EXPECT_EQ(Shown(box.cashSecond), row.cashSecondShown);
    }
}

TEST_F(CardBoxesTest, ABoxTakesTheBannerSpriteOfItsStripesAndTheDesignOfThePack) {
    CardBox& box = BuildCardBox(views.canvas, "Box");
    struct Row {
        Decoration decoration;
        const char* sprite;  // null: the banner hidden
    };
    // Hidden rows stand between the visible ones, so the banner has to come back after being
    // hidden. The value 9 matches none of the stripes and is expected to hide the banner just as
    // NONE does. The last visible row is STRIPES_3, which the check after the broken design relies
    // on.
    const std::vector<Row> rows = {{Decoration::STRIPES_2, "pack-banner-stripes-2"},
                                   {Decoration::NONE, nullptr},
                                   {Decoration::STRIPES_1, "pack-banner-stripes-1"},
                                   {Decoration::STRIPES_3, "pack-banner-stripes-3"},
                                   {static_cast<Decoration>(9), nullptr}};
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.decoration));
        kit::PackDesign design;
        design.decoration = row.decoration;
        design.decorationColor = "00FF00";
        box.SetupDesign(kit::DesignedPack(design));
        ASSERT_EQ(Shown(box.banner), row.sprite != nullptr);
        // A hidden banner has no sprite to compare, and comparing a string with a null pointer
        // would be undefined.
        if (row.sprite == nullptr) continue;
        EXPECT_EQ(box.banner->SpriteName(), row.sprite);
        // "00FF00" reads as red 00, green FF and blue 00, so green becomes 255 / 255 = 1, with
        // full alpha.
        EXPECT_EQ(box.banner->GetColor(), (Color{0.0F, 1.0F, 0.0F, 1.0F}));
    }
    // G is not a hex digit, so the colour cannot be parsed. The design asks for STRIPES_1, yet the
    // sprite must still be the one from STRIPES_3: the failure has to come before the sprite is
    // replaced.
    kit::PackDesign broken;
    broken.decoration = Decoration::STRIPES_1;
    broken.decorationColor = "0G";
    EXPECT_ANY_THROW(box.SetupDesign(kit::DesignedPack(broken)));
    EXPECT_EQ(box.banner->SpriteName(), "pack-banner-stripes-3") << "the banner as it was";

    kit::PackDesign design;
    design.guid = "pack-9";
    design.name = "Silver pack";
    design.pattern = CardPackDataContainer::PackBackgroundPattern::HEX;
    design.icon3D = "icons/silver-3d";
    design.backgroundGradient = RotatedGradient("000000", "FF0000", 15.0F);
    box.SetupDesign(kit::DesignedPack(design), 2);
    EXPECT_TRUE(box.FirstTimeSetup);
    EXPECT_EQ(box.guObject->GUID, "pack-9");
    EXPECT_EQ(box.packNameText->Text(), "Silver pack");
    EXPECT_TRUE(Shown(box.pattern));
    EXPECT_EQ(box.backgroundGradient->Color2(), (Color{1.0F, 0.0F, 0.0F, 1.0F}));
    // The earlier set-ups named no icon, so this one request belongs to the last design. The
    // assertion stops the test before requests[0] is read from an empty list. The 2 handed to
    // SetupDesign must arrive as the request's priority.
    ASSERT_EQ(images->requests.size(), 1U);
    EXPECT_EQ(images->requests[0].path, "icons/silver-3d");
    EXPECT_EQ(images->requests[0].priority, 2);
    EXPECT_FALSE(box.customFront->IsEnabled()) << "no front picture";
    box.SetTextColor(Color{0.5F, 0.5F, 0.5F, 1.0F});
    EXPECT_EQ(box.packDescriptionText->GetColor(), (Color{0.5F, 0.5F, 0.5F, 1.0F}));
}

TEST_F(CardBoxesTest, TheJerseyShowsAndIsRequestedOnlyForPacksWithPlayersUnlessIgnored) {
    struct Row {
        const char* name;
        int players;
        bool ignorePlayer;
        bool shown;
    };
    const std::vector<Row> rows = {{"players", 2, false, true},
                                   {"players ignored", 2, true, false},
                                   {"no players", 0, false, false}};
    int box = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row has a new box with its own name, so no row starts from a jersey that an earlier
        // one left shown.
        CardBox& view = BuildCardBox(views.canvas, "Box" + std::to_string(++box));
        // Set ahead of SetupDesign, because the set-up decides whether to show and request the
        // jersey.
        view.ignorePlayer = row.ignorePlayer;
        // The scripted requests are shared by all rows, so the count is compared as a difference.
        // The same number is also the index of the next call: with 0 calls so far, the first row's
        // request is call 0 and is answered as such.
        const std::size_t before = requests.teamJersey.CallCount();
        kit::PackDesign design;
        design.players = row.players;
        view.SetupDesign(kit::DesignedPack(design));
        EXPECT_EQ(Shown(view.jersey), row.shown);
        // Two players still make a single jersey request. This must be an assertion, since the
        // answer below addresses the call by its index.
        ASSERT_EQ(requests.teamJersey.CallCount() - before, row.shown ? 1U : 0U);
        if (!row.shown) continue;
        requests.teamJersey.Answer(before, RequestStatus::SUCCESS,
                                   Jersey(Jersey::JerseyPatternType{}, "ff0000", "ffffff", "ffffff"));
        // The emblem is answered through its latest call. There must be one by now, as CallCount()
        // - 1 would wrap around at zero.
        requests.teamEmblem.Answer(requests.teamEmblem.CallCount() - 1, RequestStatus::SUCCESS);
        // The answers are delivered on the loop, so it has to run a frame before the jersey's data
        // can be read.
        loop.Frame();
        EXPECT_EQ(view.jersey->Data()->primaryColor, "ff0000");
    }
}

TEST_F(CardBoxesTest, ABoxStartsFlippedWhenAskedAndFlipsWithItsJersey) {
    CardBox& box = BuildCardBox(views.canvas, "Box");
    // Set after the box is built but before its first frame, which is when the flip is expected to
    // take effect.
    box.startFlipped = true;
    engine.Frame();
    EXPECT_EQ(engine::LayoutRect::On(box.Object()).LocalScale(), (engine::Vector2{-1.0F, 1.0F}));
    // A scale of -1 on x mirrors the object. Scales multiply down the tree, so for a jersey placed
    // beneath the box -1 * -1 = 1, and it reads the right way round.
    EXPECT_EQ(engine::LayoutRect::On(box.jersey->Object()).LocalScale(), (engine::Vector2{-1.0F, 1.0F}));
    // Unlike startFlipped, this acts at once: no frame runs before the scales are checked.
    box.SetFlipped(false);
    EXPECT_EQ(engine::LayoutRect::On(box.Object()).LocalScale(), (engine::Vector2{1.0F, 1.0F}));
    EXPECT_EQ(engine::LayoutRect::On(box.jersey->Object()).LocalScale(), (engine::Vector2{1.0F, 1.0F}));
}

// ---------------------------------------------------------------------------
// CardBoxVariant.

TEST_F(CardBoxesTest, AVariantColoursItsBordersAndBannerFromTheGradientsMean) {
    CardBoxVariant& box = BuildCardBoxVariant(views.canvas, "Variant");
    struct Row {
        const char* start;
        const char* end;
        float border;
        float bannerBackground;
        float bannerBorder;
    };
    const std::vector<Row> rows = {{"000000", "FFFFFF", 0.875F, 0.625F, 0.85F},
                                   {"FFFFFF", "FFFFFF", 1.75F, 1.25F, 1.7F}};  // not clamped
    // The mean of black and white is 0.5 per channel, giving borders of 0.5 * 1.75 = 0.875, a
    // banner background of 0.5 * 1.25 = 0.625 and a banner border of 0.5 * 1.7 = 0.85. Two whites
    // have a mean of 1, so the factors themselves appear and exceed 1.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.start);
        kit::PackDesign design;
        design.backgroundGradient = RotatedGradient(row.start, row.end, 10.0F);
        design.icon2D = "icons/variant";
        box.SetupDesign(kit::DesignedPack(design));
        // The pack's gradient has a rotation of 10, but the variant keeps its own 45 whatever the
        // pack says.
        EXPECT_FLOAT_EQ(box.Gradient.Rotation, 45.0F);
        ASSERT_EQ(box.cardBackgrounds.size(), 3U);
        for (const auto& background : box.cardBackgrounds) {
            EXPECT_EQ(background.gradient->Gradient(), box.Gradient);
            EXPECT_EQ(background.border->GetColor(), (Color{row.border, row.border, row.border, 1.0F}));
        }
        EXPECT_EQ(box.bannerBackground->GetColor(),
                  (Color{row.bannerBackground, row.bannerBackground, row.bannerBackground, 1.0F}));
        EXPECT_EQ(box.bannerBorder->GetColor(), (Color{row.bannerBorder, row.bannerBorder, row.bannerBorder, 1.0F}));
    }
    EXPECT_EQ(images->requests.back().path, "icons/variant");

    // A colour text that does not parse stops the set-up; the colours stay.
    kit::PackDesign broken;
    broken.backgroundGradient = RotatedGradient("12", "FFFFFF", 0.0F);
    EXPECT_ANY_THROW(box.SetupDesign(kit::DesignedPack(broken)));
    // 1.7 is the banner border of the white row, the last set-up that succeeded.
    EXPECT_EQ(box.bannerBorder->GetColor(), (Color{1.7F, 1.7F, 1.7F, 1.0F}));
    EXPECT_FLOAT_EQ(box.Gradient.Rotation, 45.0F);
    // The second argument is added to 1 to make the factor: 0.5 * 1.5 = 0.75, 0.4 * 1.5 = 0.6 and
    // 0.2 * 1.5 = 0.3. Alpha is not scaled but becomes 1, whatever came in.
    EXPECT_EQ(CardBoxVariant::GetColor(Color{0.5F, 0.4F, 0.2F, 0.3F}, 0.5F), (Color{0.75F, 0.6F, 0.3F, 1.0F}));
}

// ---------------------------------------------------------------------------
// Clicks.

TEST_F(CardBoxesTest, ATapOnABoxOpensTheItemViewerForItsPackUnlessNeverSetUpOrOverridden) {
    BuildCardBox(views.canvas, "Blank", false);
    engine.Frame();  // laid out
    pointer.Tap("Canvas/Blank");
    screens.Settle();
    EXPECT_TRUE(Popups().empty()) << "a box never set up";

    CardBox& box = BuildCardBox(views.canvas, "Box", false);
    kit::PackDesign design;
    design.guid = "pack-42";
    box.SetupDesign(kit::DesignedPack(design));
    engine.Frame();
    pointer.Tap("Canvas/Box");
    screens.Settle();
    // An assertion, because the next line reads the top entry of the stack.
    ASSERT_EQ(Popups(), (std::vector<std::string>{"ITEM_VIEWER"}));
    EXPECT_EQ(screens.transitions.Stack().back().dataContext->ID(), "pack-42");
    // Closed before the variant's turn, so the viewer found at the end comes from the variant and
    // not from this box.
    screens.transitions.ClosePopup();
    screens.Settle();

    CardBoxVariant& variant = BuildCardBoxVariant(views.canvas, "Variant");
    variant.SetupDesign(kit::DesignedPack(design));
    int overridden = 0;
    variant.onBoxClickedOverride = [&] { ++overridden; };
    engine.Frame();
    pointer.Tap("Canvas/Variant");
    // The tap has gone to the override by now; with it cleared, the same click handler falls back
    // to opening the viewer. Clearing it also drops the lambda, which refers to a local of this
    // test.
    variant.onBoxClickedOverride = nullptr;
    variant.BoxClicked();
    screens.Settle();
    EXPECT_EQ(overridden, 1);
    EXPECT_EQ(Popups(), (std::vector<std::string>{"ITEM_VIEWER"})) << "the second click, without the override";
}

// ---------------------------------------------------------------------------
// CardPopAnimated.

TEST_F(CardBoxesTest, APopColoursEveryKindOnceBeforeRepeatingAndKeepsTheFlagsOfEarlierPacks) {
    CardBox& box = BuildCardBox(views.canvas, "Box");
    CardPopAnimated& pop = *box.cardPopAnimated.Get();
    ASSERT_EQ(pop.cards.size(), 5U);
    const Color blank{0.1F, 0.1F, 0.1F, 1.0F};
    // A known colour on every card makes it visible whether a pop touched it.
    for (const auto& card : pop.cards) card->SetColor(blank);
    auto colors = [&] {
        std::vector<Color> seen;
        for (const auto& card : pop.cards) seen.push_back(card->GetColor());
        return seen;
    };

    {
        // The script is not handed to Pop; it applies while it is in scope, hence a block for each
        // pop. Here it is empty, as a pop before the set-up should colour nothing.
        test_kit::random::ScriptedDraws none;
        pop.Pop();
        EXPECT_EQ(colors(), std::vector<Color>(5, blank)) << "nothing before the set-up";
    }
    kit::PackDesign design;
    design.cards = Boosters({Booster::ENERGY, Booster::MORALE});
    box.SetupDesign(kit::DesignedPack(design));
    {
        // Each range is a lower bound and an exclusive upper one. From energy and morale, draw 1
        // takes morale and leaves one kind, so the next range is {0, 1} and draw 0 takes energy.
        // With both used, the remaining cards draw from the full pair: 1, 0, 1 give morale,
        // energy, morale.
        test_kit::random::ScriptedDraws draws({}, {1, 0, 1, 0, 1});
        pop.Pop();
        const std::vector<std::pair<std::int64_t, std::int64_t>> ranges = {{0, 2}, {0, 1}, {0, 2}, {0, 2}, {0, 2}};
        EXPECT_EQ(draws.Ranges(), ranges);
        EXPECT_EQ(colors(), (std::vector<Color>{POP_MORALE_COLOR, POP_ENERGY_COLOR, POP_MORALE_COLOR,
                                                POP_ENERGY_COLOR, POP_MORALE_COLOR}));
    }

    // Another pack of a healing booster and a training card: the flags of
    // the first pack stay.
    auto group = kit::Group(1, 1);
    kit::AddBooster(*group, Booster::HEALING, 1);
    auto training = kit::Group(1, 1);
    kit::AddTraining(*training, ::Enum::Services::InventoryItem::TrainingCardType::SHOOTING, 1);
    // The card list is replaced, not extended, so the second pack itself holds no energy or
    // morale.
    design.cards = std::make_shared<std::vector<std::shared_ptr<kit::PackCards>>>(
        std::vector<std::shared_ptr<kit::PackCards>>{group, training});
    box.SetupDesign(kit::DesignedPack(design));
    {
        // Four kinds now count, in the order energy, morale, healing, other, with the training
        // card as other. Draw 3 takes other, three draws of 0 take the rest in order while the
        // range shrinks from 4 to 1, and the fifth card draws from all four again. Without the
        // kept flags the first range would be {0, 2}.
        test_kit::random::ScriptedDraws draws({}, {3, 0, 0, 0, 3});
        pop.Pop();
        const std::vector<std::pair<std::int64_t, std::int64_t>> ranges = {{0, 4}, {0, 3}, {0, 2}, {0, 1}, {0, 4}};
        EXPECT_EQ(draws.Ranges(), ranges);
        EXPECT_EQ(colors(), (std::vector<Color>{POP_OTHER_COLOR, POP_ENERGY_COLOR, POP_MORALE_COLOR,
                                                POP_HEALING_COLOR, POP_OTHER_COLOR}));
    }
}

}  // namespace
}  // namespace game::views::packs
