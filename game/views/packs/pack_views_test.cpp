// The pack front, the pack-opening cards and the login reward item, headless
// on their own templates, filled from packs made here; the front's previews
// come from the card templates in the template manager's XL table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/group_visibility.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/shell/references/template_reference_manager.h"
#include "game/toolkit/color/color_definitions.h"
#include "game/toolkit/extensions/image_source.h"
#include "game/views/cards/card_views_fixture.h"
#include "game/views/cards/inventory_cards.h"
#include "game/views/cards/player_match_cards.h"
#include "game/views/packs/pack_templates.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/pointer.h"
#include "testing/engine/scoped_binding.h"
#include "testing/game/scripted_image_source.h"
#include "testing/inventory/pack_definitions.h"
#include "testing/inventory/pack_display_records.h"
#include "testing/engine/view_parts.h"

namespace game::views::packs {
namespace {

namespace kit = test_kit::inventory;
using cards::InventoryCardType;
using client_data::values::RotatedGradient;
using platform::time::TimeSpan;
using Booster = ::Enum::Services::InventoryItem::BoosterCardType;
using Match = ::Enum::Services::InventoryItem::MatchCardType;
using Training = ::Enum::Services::InventoryItem::TrainingCardType;
using State = DailyLoginRewardState;

// Tests the pack views from the outside: a view is built by its template builder, given a pack or
// tapped, and then read back through its labels, sprites, active states and animator flags. The
// fixture gives each test a world of its own, with an event manager whose flip event is counted
// and an image source that records what is asked of it. Small helpers turn packs into card groups
// and views into short strings, so that an expectation can compare a whole list at once. Taps go
// through the pointer by object path, after a frame has laid the card out.
CardPackDataContainer::PackCardsList Cards(std::vector<std::shared_ptr<kit::PackCards>> groups) {
    return std::make_shared<std::vector<std::shared_ptr<kit::PackCards>>>(std::move(groups));
}
// Groups giving `count` cards of one kind.
std::shared_ptr<kit::PackCards> BoosterGroup(Booster type, std::uint32_t count) {
    // The same count goes to the group and to its single entry, so no amount is left to chance.
    // The front's preview text depends on that.
    auto group = kit::Group(count, count);
    kit::AddBooster(*group, type, count);
    return group;
}
std::shared_ptr<kit::PackCards> MatchGroup(Match type, std::uint32_t count) {
    auto group = kit::Group(count, count);
    kit::AddMatch(*group, type, count);
    return group;
}
std::shared_ptr<kit::PackCards> TrainingGroup(Training type, std::uint32_t count) {
    auto group = kit::Group(count, count);
    kit::AddTraining(*group, type, count);
    return group;
}

// The kind of a card view, with the currency for currency views.
std::string KindOf(const cards::InventoryCardBase* view) {
    // A handle whose view is gone yields null. Naming that case lets a stale preview show up in
    // the compared list instead of being dereferenced.
    if (view == nullptr) return "<gone>";
    // One view class serves both currencies, so the sprite name is what tells "currency-cash" from
    // "currency-coin".
    if (dynamic_cast<const cards::CurrencyInventoryCard*>(view) != nullptr) return view->IconImage()->SpriteName();
    if (dynamic_cast<const cards::BoosterInventoryCard*>(view) != nullptr) return "booster";
    if (dynamic_cast<const cards::MatchInventoryCard*>(view) != nullptr) return "match";
    if (dynamic_cast<const cards::TrainingInventoryCard*>(view) != nullptr) return "training";
    if (dynamic_cast<const cards::PlayerInventoryCard*>(view) != nullptr) return "player";
    return "other";
}

using test_kit::engine::Shown;
template <class T>
std::string Text(const engine::Handle<T>& text) {
    return text.Get() != nullptr ? text.Get()->Text() : "<none>";
}

// The order of the members matters. The engine comes first because the views, the image binding
// and the pointer are made from it, and the event manager is added to the views' managers object.
// Destruction runs the other way round, so the flip token goes before the objects it was obtained
// from.
class PackViewsTest : public ::testing::Test {
protected:
    PackViewsTest() {
        shell::references::TemplateTables tables;
        for (const InventoryCardType kind :
             {InventoryCardType::CURRENCY, InventoryCardType::ENERGY, InventoryCardType::MORALE,
              InventoryCardType::MATCH, InventoryCardType::TRAINING, InventoryCardType::PLAYER}) {
            // The views built here act as the templates the front's previews are made from. A kind
            // missing from the list above would have no entry in the XL table.
            tables.xl[kind] = views.Build<cards::InventoryCardBase>(kind, cards::TemplateType::XL).Object();
        }
        // The tables are moved into the manager, so they must be complete before this line.
        views.managers.AddComponent<shell::references::TemplateReferenceManager>(std::move(tables));
        // The constructor body runs after all members are initialised, so events is bound and
        // flips is zero by now.
        flipToken = events.OnPackOpeningCardFlipped.Subscribe([this] { ++flips; });
    }

    // Keeps the order of InventoryCards, so the tests check the sequence of the previews as well
    // as their kinds.
    std::vector<std::string> Previews(const CardPackFront& front) const {
        std::vector<std::string> kinds;
        for (const auto& card : front.InventoryCards()) kinds.push_back(KindOf(card.Get()));
        return kinds;
    }

    test_kit::engine::HeadlessEngine engine;
    cards::test::CardViews views{engine};
    framework::core::app_events::EventManager& events =
        *views.managers.AddComponent<framework::core::app_events::EventManager>();
    // Takes the place of the engine's image source while the fixture lives; the requests can be
    // inspected and no picture is needed.
    test_kit::engine::ScopedBinding<toolkit::extensions::ImageSource, test_kit::game::ScriptedImageSource> images{
        engine.Engine()};
    test_kit::engine::Pointer pointer{engine};
    framework::core::events::SubscriptionToken flipToken;
    int flips = 0;
};

// ---------------------------------------------------------------------------
// The pack front.

TEST_F(PackViewsTest, AFrontShowsTheCardAmountAndPreviewsCurrencyFirstEntriesReversedPlayerLast) {
    CardPackFront& front = BuildCardPackFront(views.canvas, "Front");
    kit::PackDesign design;
    design.coins = {100};
    design.cards = Cards({BoosterGroup(Booster::ENERGY, 1), MatchGroup(Match::GOLAZO, 1)});
    design.players = 1;
    design.icon2D = "icons/gold";
    design.backgroundGradient = RotatedGradient("FF0000", "0000FF", 30.7F);
    design.iconGradient = RotatedGradient("00FF00", "FFFFFF", -12.9F);
    const CardPackDataContainer pack = kit::DesignedPack(design);
    // The minimum counts only the two cards from the groups. The 4 expected below matches the
    // number of previews instead: one currency, two cards and one player.
    ASSERT_EQ(pack.MinCardAmount(), 2);
    // The 3 is the image priority, which comes back in the recorded requests.
    front.SetupDesign(pack, 3);

    EXPECT_EQ(Text(front.cardAmountText), "4");
    EXPECT_EQ(Text(front.cardAmountLocalizedText), "4 cards");
    EXPECT_EQ(Text(front.nameText), "Gold pack");
    EXPECT_EQ(Text(front.descriptionText), "Gold cards");
    // The entries come sorted by kind; the fan shows them the other way round.
    const std::string first = pack.Cards().front().Type() == client_data::inventory::CardType::BOOSTER ? "booster"
                                                                                                       : "match";
    // Reading the order from the pack keeps the test independent of how the kinds sort. If the
    // booster sorts first, the expected list is coin, match, booster, player.
    const std::string second = first == "booster" ? "match" : "booster";
    EXPECT_EQ(Previews(front), (std::vector<std::string>{"currency-coin", second, first, "player"}));
    EXPECT_TRUE(Shown(front.previewContentText)) << "every entry is fixed";
    EXPECT_FALSE(Shown(front.bannerImage));
    EXPECT_FALSE(Shown(front.gridOverlayImage));
    EXPECT_FALSE(front.talvikIcon->IsActiveSelf());
    // The angle loses its fraction towards zero: 30.7 becomes 30, and -12.9 below becomes -12.
    // Rounding would give 31 and -13, and rounding down would give -13 for the second, so the pair
    // of values pins the rule.
    EXPECT_FLOAT_EQ(front.frontGradient->Rotation(), 30.0F);
    EXPECT_EQ(front.frontGradient->Color1(), (engine::Color{1.0F, 0.0F, 0.0F, 1.0F}));
    EXPECT_FLOAT_EQ(front.iconGradient->Rotation(), -12.0F);
    EXPECT_EQ(front.iconGradient->Color1(), (engine::Color{0.0F, 1.0F, 0.0F, 1.0F}));
    // Icon and shadow load the 2D icon at the priority.
    ASSERT_EQ(images->requests.size(), 2U);
    EXPECT_EQ(images->requests[0].path, "icons/gold");
    EXPECT_EQ(images->requests[1].priority, 3);
    for (const auto& card : front.InventoryCards()) {
        EXPECT_FLOAT_EQ(card->amountText->GetColor().a, 1.0F) << "counters at full alpha";
    }
}

TEST_F(PackViewsTest, AnOutsidePackShowsTheBrandAndItsOwnTextsWithoutIcon) {
    CardPackFront& front = BuildCardPackFront(views.canvas, "Front");
    kit::PackDesign design;
    // Set on purpose although the pack comes from outside: the test expects that no image is
    // requested for it.
    design.icon2D = "icons/gold";
    design.external.Id = "collection-7";
    design.external.Name = "Outside pack";
    design.external.Description = "From outside";
    front.SetupDesign(kit::DesignedPack(design));

    EXPECT_EQ(Text(front.nameText), "Outside pack");
    EXPECT_EQ(Text(front.descriptionText), "From outside");
    EXPECT_FALSE(front.iconImage->IsEnabled());
    EXPECT_FALSE(front.iconShadowImage->IsEnabled());
    EXPECT_TRUE(Shown(front.gridOverlayImage));
    EXPECT_TRUE(front.talvikIcon->IsActiveSelf());
    // Both ends of the gradient are the same colour, so the front appears in one flat tone.
    EXPECT_EQ(front.frontGradient->Color1(), toolkit::color::ColorDefinitions::Talvik);
    EXPECT_EQ(front.frontGradient->Color2(), toolkit::color::ColorDefinitions::Talvik);
    EXPECT_TRUE(images->requests.empty());
    EXPECT_TRUE(front.InventoryCards().empty()) << "nothing in the pack, no previews";
}

TEST_F(PackViewsTest, ThePreviewTextFollowsFullyDefinedAndASecondSetupReplacesThePreviews) {
    CardPackFront& front = BuildCardPackFront(views.canvas, "Front");
    kit::PackDesign open;
    // Three cards of two kinds: a morale booster and up to two more of either.
    auto group = kit::Group(3, 3);
    kit::AddBooster(*group, Booster::MORALE, 1);
    // An entry with a guaranteed amount of zero still counts as an entry. One of the three cards
    // is fixed and two are open, so the pack is not fully defined.
    kit::AddBooster(*group, Booster::ENERGY, 0);
    open.cards = Cards({group});
    open.cash = {40};
    front.SetupDesign(kit::DesignedPack(open));
    EXPECT_FALSE(Shown(front.previewContentText)) << "entries of a random amount";
    // Previews follow the entries, not the amounts: three cards in two entries give two booster
    // previews, after the one for cash.
    EXPECT_EQ(Previews(front), (std::vector<std::string>{"currency-cash", "booster", "booster"}));
    engine.Frame();
    EXPECT_EQ(front.previewRoot->Children().size(), 3U);

    // An empty pack has no entry of a random amount, so the preview text shows again.
    front.SetupDesign(kit::DesignedPack(kit::PackDesign{}));
    EXPECT_TRUE(Shown(front.previewContentText));
    EXPECT_TRUE(front.InventoryCards().empty());
    // The list of previews is empty right after the setup; the scene children are checked only
    // after a frame, which gives removed objects time to go.
    engine.Frame();
    EXPECT_TRUE(front.previewRoot->Children().empty());
}

TEST_F(PackViewsTest, TheFanTogglesItsFlagAndFadesTheCountersAndOpensOnEnable) {
    CardPackFront& front = BuildCardPackFront(views.canvas, "Front");
    EXPECT_TRUE(front.FanOpened()) << "enabled on building";
    kit::PackDesign design;
    design.cards = Cards({BoosterGroup(Booster::ENERGY, 2)});
    front.SetupDesign(kit::DesignedPack(design));
    // The reference stays usable because this test does not set up a second design, which would
    // replace the previews.
    const cards::InventoryCardBase& preview = *front.InventoryCards().at(0).Get();

    front.ToggleFan();
    EXPECT_FALSE(front.FanOpened());
    EXPECT_FALSE(front.fanAnimator->GetBool(CardPackFront::FAN_TOGGLED));
    // Four frames of 100 ms make 400 ms, within which the counters' fade has to finish for the
    // exact 0.0 to hold.
    engine.RunFrames(4, TimeSpan::FromMilliseconds(100));
    EXPECT_FLOAT_EQ(preview.amountText->GetColor().a, 0.0F);

    front.ToggleFan();
    EXPECT_TRUE(front.fanAnimator->GetBool(CardPackFront::FAN_TOGGLED));
    engine.RunFrames(4, TimeSpan::FromMilliseconds(100));
    EXPECT_FLOAT_EQ(preview.amountText->GetColor().a, 1.0F);

    // Closes the fan first; otherwise finding it open after the enable would prove nothing.
    front.ToggleFan();
    front.Object().SetActive(false);
    front.Object().SetActive(true);
    EXPECT_TRUE(front.FanOpened());
    EXPECT_TRUE(front.fanAnimator->GetBool(CardPackFront::FAN_TOGGLED));
}

// ---------------------------------------------------------------------------
// Pack-opening cards.

TEST_F(PackViewsTest, APackOpeningCardFlipsOncePerEnable) {
    PackOpeningCard& card = BuildPackOpeningCard(views.canvas, "Flip");
    auto& animator = *card.Object().GetComponent<engine::Animator>();
    engine.Frame();  // laid out

    pointer.Tap("Canvas/Flip");
    EXPECT_EQ(flips, 1);
    EXPECT_TRUE(card.Triggered());
    EXPECT_TRUE(animator.IsTriggerSet(PackOpeningCard::DEFAULT_ANIMATION_TRIGGER));

    // The second attempt comes through the pointer and the third calls the view directly, so the
    // refusal is shown to lie in the card and not in the button.
    pointer.Tap("Canvas/Flip");
    EXPECT_FALSE(card.OnClick());
    EXPECT_EQ(flips, 1);
    EXPECT_EQ(animator.TriggerCount("ExitLeft"), 1);

    // Switching the object off and on runs OnEnabled, which is where the card is reset.
    card.Object().SetActive(false);
    card.Object().SetActive(true);
    EXPECT_FALSE(card.Triggered());
    EXPECT_FALSE(animator.IsTriggerSet("ExitLeft")) << "the animator is back to its default state";
    pointer.Tap("Canvas/Flip");
    EXPECT_EQ(flips, 2);
    // The count adds up over the whole test: the reset cleared the set trigger but not the tally,
    // so the second flip makes it 2.
    EXPECT_EQ(animator.TriggerCount("ExitLeft"), 2);
}

TEST_F(PackViewsTest, APlayerCardsTapsBeforeItsFrontHasFadedInOnlyStartTheFade) {
    PackOpeningPlayerCard& card = BuildPackOpeningPlayerCard(views.canvas, "Player");
    toolkit::animation::VKDFade& fade = *card.cardFront.Get();
    // Long enough that the fade cannot end by itself during the taps, so only ForceStop below
    // finishes it.
    fade.duration = 1000.0F;
    engine.Frame();

    pointer.Tap("Canvas/Player");
    // A second tap while the fade is running must not pass for the tap after it.
    pointer.Tap("Canvas/Player");
    EXPECT_TRUE(fade.IsRunning());
    EXPECT_EQ(flips, 0);
    EXPECT_FALSE(card.Triggered());

    // Stopping the fade raises its finished event at once, which is why the flag can be checked
    // without another frame.
    fade.ForceStop();
    EXPECT_TRUE(card.FinishedFade());
    pointer.Tap("Canvas/Player");
    EXPECT_EQ(flips, 1);
    EXPECT_TRUE(card.Triggered());

    card.Object().SetActive(false);
    card.Object().SetActive(true);
    EXPECT_FALSE(card.FinishedFade());
    EXPECT_FALSE(card.Triggered());
    // The front has to fade in again after an enable, so this tap is spent on the fade and the
    // flip count stays at 1.
    EXPECT_FALSE(card.OnClick());
    EXPECT_EQ(flips, 1);
}

// ---------------------------------------------------------------------------
// The login reward item.

TEST_F(PackViewsTest, ALoginRewardItemShowsThePacksCardAndTheLookOfItsState) {
    LoginRewardItem& item = BuildLoginRewardItem(views.canvas, "Day");
    auto pack = [](CardPackDataContainer::PackCardsList list, std::int64_t cash = 0, std::int64_t coins = 0) {
        kit::PackDesign design;
        design.cards = std::move(list);
        // A zero leaves the currency out of the design, so the pack gets no entry for it.
        if (cash > 0) design.cash = {cash};
        if (coins > 0) design.coins = {coins};
        return kit::DesignedPack(design);
    };
    kit::PackDesign design;
    design.icon2D = "icons/2d";
    design.icon3D = "icons/3d";
    design.cards = Cards({BoosterGroup(Booster::ENERGY, 1)});
    const CardPackDataContainer designed = kit::DesignedPack(design);
    struct Row {
        const char* name;
        CardPackDataContainer pack;
        State state;
        State prevState;
        std::int32_t day;
        std::string shown;  // the card view shown
        std::string dayText;
        bool interactable;
        float alpha;
    };
    // One item set up again and again, as a pooled row is: what a claimable
    // day leaves alone stays from the day before.
    const std::vector<Row> rows = {
        {"claimed booster", pack(Cards({BoosterGroup(Booster::HEALING, 1)})), State::CLAIMED, State::CLAIMED, 1,
         "boosterCard", "Day 1", false, LoginRewardItem::FADED_ALPHA},
        {"claimable cash", pack(nullptr, 50), State::CLAIMABLE, State::CLAIMED, 2, "currency-cash", "Day 1", true,
         LoginRewardItem::FADED_ALPHA},
        {"upcoming after claimable", pack(Cards({TrainingGroup(Training::SHOOTING, 1)})), State::UPCOMING,
         State::CLAIMABLE, 3, "trainingCard", "Tomorrow", false, 1.0F},
        {"upcoming after upcoming", pack(Cards({MatchGroup(Match::GOLAZO, 1)})), State::UPCOMING, State::UPCOMING, 4,
         "matchCard", "Day 4", false, 1.0F},
        {"upcoming coins after claimed", pack(nullptr, 0, 300), State::UPCOMING, State::CLAIMED, 5, "currency-coin",
         "Tomorrow", false, 1.0F},
        {"claimed after upcoming", pack(nullptr, 0, 300), State::CLAIMED, State::UPCOMING, 6, "currency-coin",
         "Day 6", false, LoginRewardItem::FADED_ALPHA},
        // A pack with a design of its own has no card view: the views stay.
        {"designed pack", designed, State::UPCOMING, State::UPCOMING, 7, "currency-coin", "Day 7", false, 1.0F},
    };
    // The rows depend on their order. The claimable day keeps "Day 1" and the faded alpha from the
    // row before, and the designed pack keeps the coin view. An upcoming day reads "Tomorrow" when
    // the previous state is not UPCOMING: day 3 follows a claimable day and reads "Tomorrow", day
    // 4 follows an upcoming one and reads "Day 4".
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        item.Setup(row.pack, row.state, row.prevState, row.day);
        std::vector<std::string> shown;
        for (const auto* card : {&item.boosterCard, &item.matchCard, &item.trainingCard}) {
            if (Shown(*card)) shown.push_back(card->Get()->Object().Name());
        }
        // Cash and coins share this one view, so the sprite name is recorded where the other views
        // give their object name.
        if (Shown(item.currencyCard)) shown.push_back(item.currencyCard->IconImage()->SpriteName());
        // Comparing with a list of one also proves that the other card views are hidden.
        EXPECT_EQ(shown, std::vector<std::string>{row.shown});
        EXPECT_EQ(Text(item.dayText), row.dayText);
        EXPECT_EQ(item.cardButton->IsInteractable(), row.interactable);
        EXPECT_FLOAT_EQ(item.groupAlpha->Opacity(), row.alpha);
        EXPECT_EQ(item.stateFilter->CurrentType(), row.state);
        EXPECT_EQ(item.Object().Find("claimedCheck")->IsActiveSelf(), row.state == State::CLAIMED);
    }
}

}  // namespace
}  // namespace game::views::packs
