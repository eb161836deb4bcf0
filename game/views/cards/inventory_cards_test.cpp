// The card base and its simpler kinds, built by the template builders and
// filled from records made here: the record set-up's steps, the pack-entry
// forms, boosters, currency, special-ability and training cards, and copies.

#include "game/views/cards/inventory_cards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/player/containers/container_configs.h"
#include "engine/scene/group_visibility.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/views/cards/card_templates.h"
#include "game/views/cards/card_views_fixture.h"
#include "testing/engine/draw_list_readers.h"
#include "testing/engine/headless_engine.h"
#include "testing/logging/log_capture.h"
#include "testing/player_data/player_config.h"

namespace game::views::cards {
namespace {

namespace inventory = client_data::inventory;
using engine::Color;
using inventory::BoosterCardTargetType;
using inventory::CardType;
using inventory::MatchCardType;
using toolkit::color::ColorUtilities;
using PackCard = CardPackDataContainer::Card;
using Kind = InventoryCardType;
using LevelDisplay = SpecialAbilityCardBase::LevelDisplay;

// The boost is a fraction: 0.25 is shown as "25%". RARE has a badge sprite and COMMON has none, so
// the rarity decides whether a test sees the badge.
Card Energy(CardRarity rarity = CardRarity::RARE, float boost = 0.25F) {
    return std::make_shared<inventory::EnergyBoosterDataContainer>("e1", rarity, BoosterCardTargetType::PLAYER, boost);
}
// The number here is whole days and not a fraction, so 2 gives "2 days" on a big card. The
// identifier comes back through GUID in the click test.
Card Healing(float days) {
    return std::make_shared<inventory::HealingBoosterDataContainer>("h1", CardRarity::RARE, BoosterCardTargetType::PLAYER,
                                                                    days);
}
// The reference description of morale is empty, which the booster table relies on to see a
// template's text kept.
Card Morale(float boost) {
    return std::make_shared<inventory::MoraleBoosterDataContainer>("m1", CardRarity::COMMON,
                                                                   BoosterCardTargetType::TEAM, boost);
}
// An entry whose count equals its maximum is fixed; a count below the maximum leaves it open. The
// empty braces stand in the fields that a booster entry does not use.
PackCard BoosterEntry(std::int32_t count, std::int32_t maxCount, BoosterCardType type) {
    return PackCard(count, maxCount, CardType::BOOSTER, type, MatchCardType::DEFAULT, TrainingCardType::DEFAULT, {},
                    {}, {}, inventory::EMPTY_ROLE_LIST);
}
RoleList Roles(std::vector<inventory::Role> roles) {
    return std::make_shared<const std::vector<inventory::Role>>(std::move(roles));
}

// The kit's player document with hex colours on the ability levels.
client_data::player::containers::PlayerConfigs AbilityConfigs() {
    auto document = test_kit::player_data::ContainerPlayerConfig();
    // One row per ability level, with the columns left start, left end, right start, right end and
    // border. The rows differ in channel (red, green, blue) and the columns in strength, so a
    // wrong level or a wrong column shows up as a different colour.
    const char* colors[][5] = {{"100000", "200000", "300000", "400000", "500000"},
                               {"001000", "002000", "003000", "004000", "005000"},
                               {"000010", "000020", "000030", "000040", "000050"}};
    std::size_t at = 0;
    // Rows are taken by position, so the table needs at least as many rows as the document has
    // levels.
    for (const auto& level : *document->SpecialAbility->Levels) {
        level->GradientLeft = test_kit::player_data::Gradient(colors[at][0], colors[at][1]);
        level->GradientRight = test_kit::player_data::Gradient(colors[at][2], colors[at][3]);
        level->ColorBorder = colors[at][4];
        ++at;
    }
    return client_data::player::containers::PlayerConfigs(
        test_kit::player_data::TranslationMap({{"ability/level/1", "Silver"}, {"ability/strike/name", "Strike"}}),
        std::shared_ptr<const ::Config::PlayerConfig>(std::move(document)));
}

class InventoryCardsTest : public ::testing::Test {
public:
    // Declared before the views, which are built from it. Members are destroyed in reverse order,
    // so the engine also outlives them.
    test_kit::engine::HeadlessEngine engine;
    test::CardViews views{engine};

    template <class View>
    View& Build(Kind kind, TemplateType size = TemplateType::BIG, const CardTemplateColors& colors = {}) {
        return views.Build<View>(kind, size, colors);
    }
    static std::string Text(const engine::TextLabel* text) { return text != nullptr ? text->Text() : "<none>"; }
    // Looks at the object's own flag, so a hidden parent does not make the answer false.
    static bool Shown(const engine::SceneObject* object) { return object != nullptr && object->IsActiveSelf(); }
    static std::string Sprite(const engine::Handle<engine::Image>& image) {
        return image.Get() != nullptr ? image.Get()->SpriteName() : "<none>";
    }
};

// ---------------------------------------------------------------------------
// The base's record set-up and the pack-entry forms.

TEST_F(InventoryCardsTest, TheRecordSetUpSetsAmountCounterRarityAndKind) {
    struct Row {
        const char* name;
        std::int32_t amount;
        bool regardless;  // SetAmount(amount, true) after the set-up
        bool counter;
    };
    // Zero and one both hide the counter after a plain set-up. The third row shows that SetAmount
    // with true overrides this for one.
    const Row rows[] = {{"one hides the counter", 1, false, false},
                        {"two shows it", 2, false, true},
                        {"one shown regardless", 1, true, true},
                        {"zero hides it", 0, false, false}};
    auto& card = Build<BoosterInventoryCard>(Kind::ENERGY);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // One card runs through the rows in turn, so a counter switched on by one row must be
        // switched off by the next: the last row follows a shown counter.
        card.Setup(Energy(), row.amount);
        if (row.regardless) card.SetAmount(row.amount, true);
        EXPECT_EQ(card.Amount, row.amount);
        EXPECT_EQ(Shown(card.counterObject.Get()), row.counter);
        // The label takes the number even while the counter is hidden, so its text says nothing
        // about visibility.
        EXPECT_EQ(Text(card.amountText.Get()), std::to_string(row.amount));
    }
    // From here the checks read what a frame draws and not the scene objects. At an amount of 1
    // nothing is drawn for the label, because the counter above it is off.
    card.Setup(Energy(), 3);
    engine.Frame();
    EXPECT_EQ(test_kit::engine::TextOf(engine.LastDrawList(), card.amountText->Object()), "3");
    card.Setup(Energy(), 1);
    engine.Frame();
    EXPECT_EQ(test_kit::engine::TextOf(engine.LastDrawList(), card.amountText->Object()), "");

    // The badge follows rarity and size; a rarity without one hides it.
    EXPECT_TRUE(card.rarityImage->IsEnabled());
    EXPECT_EQ(Sprite(card.rarityImage), "rare-big");
    // Reuses the card that has just shown the rare badge, so this proves that the badge is
    // switched off and not merely absent from the start.
    card.Setup(Energy(CardRarity::COMMON), 1);
    EXPECT_FALSE(card.rarityImage->IsEnabled());
    // The same record on a tiny template must give another sprite, so the size has to reach the
    // choice of badge.
    auto& tiny = Build<BoosterInventoryCard>(Kind::ENERGY, TemplateType::TINY);
    tiny.Setup(Energy(), 1);
    EXPECT_EQ(Sprite(tiny.rarityImage), "rare-tiny");
    EXPECT_EQ(tiny.categoryText.Get(), nullptr) << "tiny cards have no category";
}

TEST_F(InventoryCardsTest, TheClickCallbackIsBoundUntilASetUpWithoutOneAndTheSetupCallbackRunsLast) {
    auto& card = Build<BoosterInventoryCard>(Kind::HEALING);
    std::vector<std::string> calls;
    InventoryCardBase::Settings settings;
    // Comparing addresses shows that the callback receives the clicked view itself. The lambda
    // holds references to locals, so it must not run after this test's scope.
    settings.OnClickedCallback = [&](InventoryCardBase& view, const Card& clicked) {
        calls.push_back("click " + clicked->GUID() + (&view == &card ? " on card" : ""));
    };
    // Notes the value text and the amount at the moment of the call, so "setup 2 days 3" means
    // that both were in place before it ran.
    settings.OnSetupCallback = [&](InventoryCardBase& view, const Card&) {
        // Everything else is done by now.
        calls.push_back("setup " + Text(view.ValueText()) + " " + std::to_string(view.Amount));
    };
    const Card healing = Healing(2);
    // Set up twice with the same settings: the setup callback is expected twice, the click
    // listener once.
    card.Setup(healing, 3, settings);
    card.Setup(healing, 3, settings);
    ASSERT_TRUE(card.Button()->Click());
    EXPECT_EQ(card.Button()->OnClick().Count(), 1U) << "one listener however often it is set up";

    // No settings this time, so the click that follows must add nothing. The log ends at two
    // setups and one click; a listener still bound would make a fourth entry.
    card.Setup(healing, 3);
    card.Button()->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"setup 2 days 3", "setup 2 days 3", "click h1 on card"}));
    EXPECT_EQ(card.Button()->OnClick().Count(), 0U);
}

TEST_F(InventoryCardsTest, TheDetailedKindFollowsTheRecordClassAndKeepsItsValueForAnUnknownOne) {
    auto& card = Build<BoosterInventoryCard>(Kind::ENERGY);
    struct Row {
        const char* name;
        Card record;
        Kind kind;
    };
    // The order matters. The draft row follows healing and expects HEALING, the value the row
    // before left behind.
    const Row rows[] = {
        {"healing", Healing(1), Kind::HEALING},
        {"a draft card has no kind", std::make_shared<inventory::DraftCardDataContainer>("d", inventory::DraftCardType{},
                                                                                         CardRarity::RARE),
         Kind::HEALING},
        {"morale", Morale(0.1F), Kind::MORALE},
        {"currency", std::make_shared<inventory::CurrencyCardDataContainer>(GameCurrencyType::CASH, 5), Kind::CURRENCY},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The view is a booster card throughout, so the kind must come from the record and not
        // from the view's class. For the currency record the base sets CURRENCY while the
        // booster's own set-up declines it; a currency card would go on to COINS or CASH.
        card.Setup(row.record, 1);
        EXPECT_EQ(card.DetailedInventoryCardType, row.kind);
    }
}

TEST_F(InventoryCardsTest, PackEntriesShowTheCounterOnlyWhenFixed) {
    auto& card = Build<BoosterInventoryCard>(Kind::ENERGY);
    // Seven occurs in none of the rows, so finding it afterwards proves that no entry wrote
    // Amount.
    card.Setup(Energy(), 7);
    struct Row {
        const char* name;
        PackCard entry;
        std::int32_t custom;  // 0: the entry's own form
        bool counter;
        const char* amount;
    };
    // The counter needs a fixed entry and a shown number above one. A fixed 3 has it; 3 of at most
    // 5 and a fixed 1 do not. A custom number replaces the count but not the openness: 4 shows the
    // counter for 1 of 1 and not for 1 of 2.
    const Row rows[] = {{"3 of at most 5", BoosterEntry(3, 5, BoosterCardType::ENERGY), 0, false, "3"},
                        {"fixed 3", BoosterEntry(3, 3, BoosterCardType::ENERGY), 0, true, "3"},
                        {"fixed 1", BoosterEntry(1, 1, BoosterCardType::ENERGY), 0, false, "1"},
                        {"custom 4 of a fixed entry", BoosterEntry(1, 1, BoosterCardType::ENERGY), 4, true, "4"},
                        {"custom 4 of an open entry", BoosterEntry(1, 2, BoosterCardType::ENERGY), 4, false, "4"},
                        {"custom 1", BoosterEntry(2, 2, BoosterCardType::ENERGY), 1, false, "1"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Two overloads are under test here: the one with a number puts it in place of the entry's
        // count, the other takes the count as it stands.
        if (row.custom > 0) {
            card.Setup(row.entry, row.custom);
        } else {
            card.Setup(row.entry);
        }
        EXPECT_EQ(Shown(card.counterObject.Get()), row.counter);
        EXPECT_EQ(Text(card.amountText.Get()), row.amount);
        EXPECT_EQ(card.Amount, 7) << "pack entries leave Amount";
    }
    // The whole pack shows its first entry; an empty pack the empty one.
    card.Setup(CardPackDataContainer());
    // The last row left "1" in the label, so "0" shows that the empty pack was really applied.
    EXPECT_EQ(Text(card.amountText.Get()), "0");
}

TEST_F(InventoryCardsTest, TheCounterFadesEveryGraphicUnderItInstantOrOverAQuarterSecond) {
    auto& card = Build<BoosterInventoryCard>(Kind::ENERGY);
    card.Setup(Energy(), 1);  // hidden: its graphics fade too
    // The first argument fades towards transparent and the second makes it happen at once, so no
    // frame is needed before the alphas are read.
    card.FadeCounterObject(true, true);
    EXPECT_FLOAT_EQ(card.amountText->GetColor().a, 0.0F);
    EXPECT_FLOAT_EQ(card.counterObject->GetComponent<engine::Image>()->GetColor().a, 0.0F);

    card.FadeCounterObject(false, false);
    // Half of the 250 ms fade. The test asks for a value strictly between the ends and so does not
    // depend on the shape of the curve.
    engine.Frame(platform::time::TimeSpan::FromMilliseconds(125));
    const float half = card.amountText->GetColor().a;
    EXPECT_GT(half, 0.0F);
    EXPECT_LT(half, 1.0F);
    // Three more frames of 100 ms bring the total to 425 ms, past the end of the fade, where the
    // alpha must rest at one.
    engine.RunFrames(3, platform::time::TimeSpan::FromMilliseconds(100));
    EXPECT_FLOAT_EQ(card.amountText->GetColor().a, 1.0F);
    EXPECT_FLOAT_EQ(card.counterObject->GetComponent<engine::Image>()->GetColor().a, 1.0F);
}

TEST_F(InventoryCardsTest, AnInstanceOfATemplateIsAViewOfItsOwn) {
    auto& original = Build<TrainingInventoryCard>(Kind::TRAINING);
    // The template's handles point at its own children. In the copy they have to lead to the
    // copied children, which the parent checks below verify; otherwise filling the instance would
    // write into the template.
    engine::SceneObject* copied = engine::Instantiate(original.Object(), views.canvas);
    ASSERT_NE(copied, nullptr);
    auto& instance = *copied->GetComponent<TrainingInventoryCard>();
    instance.Setup(PackCard(2, 2, CardType::TRAINING, BoosterCardType::DEFAULT, MatchCardType::DEFAULT,
                            TrainingCardType::BASIC, {}, {}, {}, Roles({inventory::Role::DEFENDER})));
    EXPECT_EQ(instance.ValueText()->Object().Parent(), copied);
    EXPECT_EQ(Text(instance.ValueText()), "Basic");
    EXPECT_TRUE(Shown(instance.counterObject.Get()));
    EXPECT_TRUE(Shown(instance.trainingCardRolesBar->defenderMarker.Get()));
    EXPECT_EQ(instance.trainingCardRolesBar->Object().Parent(), copied);
    EXPECT_EQ(Text(original.ValueText()), "") << "the template is left alone";
    // One set-up has run on the instance, and making the copy must not count as another.
    EXPECT_EQ(instance.SetupNumber(), 1U);

    // Every kind's template in every size can be copied; the views of
    // PACK, FACILITY and FEATURE are none.
    for (int kind = 0; kind <= static_cast<int>(Kind::FEATURE); ++kind) {
        // Walking the enums by number relies on FEATURE and LARGE being their last values. A value
        // added behind them would not be covered by these loops.
        for (int size = 0; size <= static_cast<int>(TemplateType::LARGE); ++size) {
            SCOPED_TRACE(std::to_string(kind) + " in " + std::to_string(size));
            InventoryCardBase* built = BuildCardTemplate(views.canvas, "Template", static_cast<Kind>(kind),
                                                         static_cast<TemplateType>(size));
            // The comparison relies on PACK opening the block of kinds without a view. A kind with
            // a view placed after it would be expected to build nothing.
            if (kind >= static_cast<int>(Kind::PACK)) {
                EXPECT_EQ(built, nullptr);
                continue;
            }
            ASSERT_NE(built, nullptr);
            EXPECT_EQ(built->cardSize, CardSizeOf(static_cast<TemplateType>(size)));
            engine::SceneObject* instanceObject = engine::Instantiate(built->Object(), views.canvas);
            ASSERT_NE(instanceObject, nullptr);
            // Looking the view up by its base class shows that the concrete card was cloned with
            // the object, whatever its kind.
            EXPECT_NE(instanceObject->GetComponent<InventoryCardBase>(), nullptr);
        }
    }
}

TEST_F(InventoryCardsTest, TheBuiltTablesGiveEveryShownKindInTheSizeAskedFor) {
    engine::SceneObject& holder = views.canvas.CreateChild("Templates");
    // Switched off so that the templates stay in the scene without being shown.
    holder.SetActive(false);
    auto& templates =
        *views.managers.AddComponent<shell::references::TemplateReferenceManager>(BuildCardTemplateTables(holder));
    // The size each look-up's table was built in.
    const struct {
        // The size a caller asks for, then the size behind the current table and the one behind
        // the older table. Asking for BIG finds a MEDIUM template in the current table and a BIG
        // one in the older.
        TemplateType asked;
        TemplateType current;
        TemplateType older;
    } cases[] = {
        {TemplateType::BIG, TemplateType::MEDIUM, TemplateType::BIG},
        {TemplateType::SMALL, TemplateType::SMALL, TemplateType::SMALL},
        {TemplateType::SMALL_DETAILED, TemplateType::MEDIUM, TemplateType::SMALL_DETAILED},
        {TemplateType::TINY, TemplateType::TINY, TemplateType::TINY},
        {TemplateType::PREVIEW, TemplateType::MEDIUM, TemplateType::PREVIEW},
        {TemplateType::MEDIUM, TemplateType::MEDIUM, TemplateType::SMALL},
        {TemplateType::XL, TemplateType::XL, TemplateType::SMALL},
        {TemplateType::LARGE, TemplateType::LARGE, TemplateType::SMALL},
    };
    const auto sizeOf = [](const shell::references::TemplateHandle& found) {
        return engine::LayoutRect::On(*found.Get()).SizeDelta();
    };
    for (const auto& c : cases) {
        for (int value = 0; value <= static_cast<int>(Kind::FEATURE); ++value) {
            const auto kind = static_cast<Kind>(value);
            SCOPED_TRACE(std::to_string(value) + " as " + std::to_string(static_cast<int>(c.asked)));
            shell::references::TemplateHandle current;
            shell::references::TemplateHandle older;
            const bool shown = kind != Kind::PACK && kind != Kind::FACILITY && kind != Kind::FEATURE;
            // Both look-ups must fail for the three kinds without a view and succeed for the rest.
            // They are assertions because the handles are dereferenced below and would be of no
            // use after a wrong answer.
            ASSERT_EQ(templates.TryGetTemplate(kind, c.asked, current), shown);
            ASSERT_EQ(templates.TryGetOldTemplate(kind, c.asked, older), shown);
            if (!shown) continue;
            const auto* view = current.Get()->GetComponent<InventoryCardBase>();
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->cardSize, CardSizeOf(c.current));
            EXPECT_EQ(older.Get()->GetComponent<InventoryCardBase>()->cardSize, CardSizeOf(c.older));
            // The dimensions tell the sizes of one card size apart.
            auto& reference = *BuildCardTemplate(views.canvas, "Reference", kind, c.current);
            // The expected rectangle comes from a card built directly in the table's size, so the
            // test holds no measurements that would change with the layout.
            EXPECT_EQ(sizeOf(current), engine::LayoutRect::On(reference.Object()).SizeDelta());
            auto& olderReference = *BuildCardTemplate(views.canvas, "OlderReference", kind, c.older);
            EXPECT_EQ(sizeOf(older), engine::LayoutRect::On(olderReference.Object()).SizeDelta());
            // Removed in the same pass, so the canvas does not collect two more cards for each
            // kind and size.
            engine::Destroy(reference.Object());
            engine::Destroy(olderReference.Object());
        }
    }
}

// ---------------------------------------------------------------------------
// Boosters.

TEST_F(InventoryCardsTest, BoostersTakeTheirTypesColoursTextsAndIcon) {
    // One default set serves as input to the build and as expectation, so the rows compare with
    // the colours the card was really given.
    const CardTemplateColors colors;
    struct Row {
        const char* name;
        TemplateType size;
        Card record;
        const char* value;
        const char* category;
        const char* description;  // kept from the template when the type's is empty
        BoosterColors expected;
        const char* icon;
    };
    const Row rows[] = {
        {"big healing", TemplateType::BIG, Healing(2), "2 days", "Healing", "Heals", colors.healing, "booster-healing"},
        {"tiny healing", TemplateType::TINY, Healing(2), "2 D", "<none>", "<none>", colors.healing, "booster-healing"},
        {"small energy", TemplateType::SMALL, Energy(CardRarity::RARE, 0.25F), "25%", "Energy", "<none>",
         colors.energy, "booster-energy"},
        {"big morale", TemplateType::BIG, Morale(0.5F), "50%", "Morale", "template", colors.morale, "booster-morale"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Built from the energy template whatever the row's type, so the healing and morale
        // colours must come from the set-up.
        auto& card = Build<BoosterInventoryCard>(Kind::ENERGY, row.size, colors);
        // A text put in before the set-up. Morale must leave it standing, while healing must
        // replace it with "Heals".
        if (auto* description = card.descriptionText.Get()) description->SetText("template");
        card.Setup(row.record, 1);
        EXPECT_EQ(Text(card.ValueText()), row.value);
        EXPECT_EQ(Text(card.CategoryText()), row.category);
        EXPECT_EQ(Text(card.DescriptionText()), row.description);
        EXPECT_EQ(card.BackgroundGradient()->Color1(), row.expected.start);
        EXPECT_EQ(card.BackgroundGradient()->Color2(), row.expected.end);
        EXPECT_EQ(card.BorderImage()->GetColor(), row.expected.border);
        EXPECT_EQ(Sprite(card.iconImage), row.icon);
    }
}

TEST_F(InventoryCardsTest, AnUnknownBoosterTypeTurnsTheGradientWhiteAndKeepsTheBorder) {
    auto& card = Build<BoosterInventoryCard>(Kind::ENERGY);
    // Gives the gradient and the border their energy colours first, so the next set-up has
    // something to change and something to keep.
    card.Setup(Energy(), 1);
    // DEFAULT has no colours: the gradient becomes the default colour, white, while the border
    // still holds the energy colour of the line before.
    card.Setup(BoosterEntry(1, 1, BoosterCardType::DEFAULT));
    EXPECT_EQ(card.BackgroundGradient()->Color1(), Color{});
    EXPECT_EQ(card.BackgroundGradient()->Color2(), Color{});
    EXPECT_EQ(card.BorderImage()->GetColor(), ENERGY_BOOSTER_COLORS.border);
    EXPECT_FALSE(Shown(&card.ValueText()->Object())) << "a preview hides the value";

    // The preview names the type in the description; a record shows the value again.
    card.Setup(BoosterEntry(1, 1, BoosterCardType::MORALE));
    EXPECT_EQ(Text(card.DescriptionText()), "Morale");
    // The same view recovers from the unknown type, its white gradient giving way to the morale
    // colour.
    EXPECT_EQ(card.BackgroundGradient()->Color1(), MORALE_BOOSTER_COLORS.start);
    card.Setup(Energy(), 1);
    EXPECT_TRUE(Shown(&card.ValueText()->Object()));
}

// ---------------------------------------------------------------------------
// Currency.

TEST_F(InventoryCardsTest, CurrencyShowsTheShortAmountOrTheCounterAndColoursByCurrency) {
    auto& card = Build<CurrencyInventoryCard>(Kind::CURRENCY);
    // The last argument is the number of cards and not the money; the value text comes from the
    // record's own 1500.
    card.Setup(std::make_shared<inventory::CurrencyCardDataContainer>(GameCurrencyType::COIN, 1500), 1);
    // The base step alone would leave CURRENCY here, so COINS shows that the card's own filling
    // came after it.
    EXPECT_EQ(card.DetailedInventoryCardType, Kind::COINS);
    EXPECT_EQ(Text(card.ValueText()), "1.5K");
    EXPECT_EQ(Text(card.CategoryText()), "Coins");
    EXPECT_EQ(Sprite(card.iconImage), "currency-coin");
    EXPECT_EQ(card.ValueText()->GetColor(), COIN_TEXT_COLOR);

    // The same view changes currency, so kind, text and colour must be replaced and nothing of the
    // coins may stay.
    card.Setup(GameCurrencyType::CASH, 2'000'000, false);
    EXPECT_EQ(card.DetailedInventoryCardType, Kind::CASH);
    EXPECT_EQ(Text(card.ValueText()), "2M");
    EXPECT_EQ(card.ValueText()->GetColor(), CASH_TEXT_COLOR);

    // The counter form: no value, the counter from 1 on.
    card.Setup(GameCurrencyType::CASH, 1, true);
    // The label held "2M" before, so the counter form has to clear it and not merely skip it.
    EXPECT_EQ(Text(card.ValueText()), "");
    EXPECT_TRUE(Shown(card.counterObject.Get()));
    EXPECT_EQ(Text(card.amountText.Get()), "1");
    // Zero is the edge of the counter form: the counter that 1 has just shown goes off again.
    card.Setup(GameCurrencyType::CASH, 0, true);
    EXPECT_FALSE(Shown(card.counterObject.Get()));
    card.Setup(GameCurrencyType::CASH, 5, true);
    // Currency and amount are the same as in the line before, so the flag alone must take the
    // counter away.
    card.Setup(GameCurrencyType::CASH, 5, false);
    EXPECT_FALSE(Shown(card.counterObject.Get())) << "an earlier counter does not stay";
}

TEST_F(InventoryCardsTest, WithOneCurrencyColourUnsetTheValueKeepsItsColour) {
    // Runs both ways round, since clearing either colour must switch the colouring off for both
    // currencies.
    for (const bool cashUnset : {true, false}) {
        SCOPED_TRACE(cashUnset ? "cash unset" : "coin unset");
        CardTemplateColors colors;
        (cashUnset ? colors.cashTextColor : colors.coinTextColor) = Color{0.0F, 0.0F, 0.0F, 0.0F};
        auto& card = Build<CurrencyInventoryCard>(Kind::CURRENCY, TemplateType::BIG, colors);
        const Color own{0.2F, 0.3F, 0.4F, 1.0F};
        // Set after the build and before the two set-ups, so colouring by either currency would
        // overwrite it and be noticed.
        card.ValueText()->SetColor(own);
        card.Setup(GameCurrencyType::COIN, 10, false);
        card.Setup(GameCurrencyType::CASH, 10, false);
        EXPECT_EQ(card.ValueText()->GetColor(), own);
    }
    // The square decides: 1e-6 gives 1e-12, below the limit of 1e-10, and 1e-4 gives 1e-8, above
    // it.
    EXPECT_TRUE(CurrencyInventoryCard::IsUnset(Color{1e-6F, 0.0F, 0.0F, 0.0F}));
    EXPECT_FALSE(CurrencyInventoryCard::IsUnset(Color{1e-4F, 0.0F, 0.0F, 0.0F}));
}

// ---------------------------------------------------------------------------
// Special abilities and training.

TEST_F(InventoryCardsTest, SpecialAbilityCardsTakeTheLevelsGradientsBackplateAndShadow) {
    const auto configs = AbilityConfigs();
    auto& upgrade = Build<SpecialAbilityUpgradeCard>(Kind::SPECIALABILITYUPGRADE);
    // COMMON leads to the second, green row of the table, so left runs from 001000 to 002000,
    // right from 003000 to 004000, and the border is 005000.
    upgrade.Setup(std::make_shared<inventory::SpecialAbilityUpgradeCardDataContainer>(configs, "u", CardRarity::COMMON),
                  1);
    EXPECT_EQ(upgrade.leftRankGradient->Color1(), ColorUtilities::HexToColor("001000"));
    EXPECT_EQ(upgrade.leftRankGradient->Color2(), ColorUtilities::HexToColor("002000"));
    EXPECT_EQ(upgrade.rightRankGradient->Color1(), ColorUtilities::HexToColor("003000"));
    EXPECT_EQ(upgrade.rightRankGradient->Color2(), ColorUtilities::HexToColor("004000"));
    EXPECT_EQ(upgrade.rankBackplateImage->GetColor(), ColorUtilities::HexToColor("005000"));
    // The shadow takes the right gradient's end, 004000, and not the border colour that the
    // backplate has.
    EXPECT_EQ(upgrade.rankDropShadowImage->GetColor(), ColorUtilities::HexToColor("004000"));
    EXPECT_EQ(Text(upgrade.ValueText()), "Level Silver");

    auto& assign = Build<SpecialAbilityAssignCard>(Kind::SPECIALABILITYASSIGN);
    auto ability = std::make_shared<::Message::Services::Player::SpecialAbility>();
    ability->Type = ::Enum::Services::Player::SpecialAbilityType::MATCH_ABILITY;
    ability->Identifier = "strike";
    const auto record = std::make_shared<inventory::SpecialAbilityAssignCardDataContainer>(configs, "a", ability);
    assign.Setup(record, 1);
    // The ability made above sets no level, and the card shows the first, red row.
    EXPECT_EQ(assign.leftRankGradient->Color1(), ColorUtilities::HexToColor("100000"));
    EXPECT_EQ(assign.rankBackplateImage->GetColor(), ColorUtilities::HexToColor("500000"));
    // Compared with the record's own display and not with fixed texts, so the test follows the
    // wording of the document.
    EXPECT_EQ(Text(assign.ValueText()), record->Display().Name());
    EXPECT_EQ(Text(assign.DescriptionText()), record->Display().Description());
    // Without a path there is no icon to draw and the image must be off. The check is conditional
    // because the kit's document decides whether a path is present.
    if (!record->Display().Icon2DResource().Path) {
        EXPECT_FALSE(assign.IconImage()->IsEnabled());
    }

    // A pack entry's level display fills the upgrade card too.
    const PackCard entry(1, 1, CardType::SPECIAL_ABILITY_UPGRADE, BoosterCardType::DEFAULT, MatchCardType::DEFAULT,
                         TrainingCardType::DEFAULT, {}, {},
                         inventory::LevelDisplayOfRarity(configs, CardRarity::RARE), inventory::EMPTY_ROLE_LIST);
    upgrade.Setup(entry);
    // RARE leads to the third, blue row. The card was green before, so the entry's display has
    // replaced the record's.
    EXPECT_EQ(upgrade.leftRankGradient->Color1(), ColorUtilities::HexToColor("000010"));
}

TEST_F(InventoryCardsTest, ALevelColourMissingKeepsTheTemplatesAndAMalformedOneDrawsWhite) {
    struct Row {
        const char* name;
        // Optional, because an absent colour and an empty one are different inputs that must both
        // count as no colour.
        std::optional<std::string> border;
        std::optional<std::string> rightEnd;
        bool kept;  // else drawn as read: white for the malformed texts
        bool warned;
    };
    // "border1" and "r" are the kit's own level colours.
    const std::vector<Row> rows = {{"absent", std::nullopt, std::nullopt, true, false},
                                   {"empty", "", "", true, false},
                                   {"malformed", "border1", "r", false, true}};
    // Differs from white, so a widget left alone and one drawn white cannot be confused.
    const Color own{0.2F, 0.3F, 0.4F, 1.0F};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto document = test_kit::player_data::ContainerPlayerConfig();
        for (const auto& level : *document->SpecialAbility->Levels) {
            // Valid colours here leave the two fields under test as the source of the warnings in
            // the malformed row.
            level->GradientLeft = test_kit::player_data::Gradient("001000", "002000");
            level->GradientRight = test_kit::player_data::Gradient("003000", "");
            // Assigned after the helper has made the gradient, because the row may hold no value
            // at all.
            level->GradientRight->ColorEnd = row.rightEnd;
            level->ColorBorder = row.border;
        }
        const client_data::player::containers::PlayerConfigs configs(
            test_kit::player_data::TranslationMap({}), std::shared_ptr<const ::Config::PlayerConfig>(std::move(document)));
        const PackCard entry(1, 1, CardType::SPECIAL_ABILITY_UPGRADE, BoosterCardType::DEFAULT, MatchCardType::DEFAULT,
                             TrainingCardType::DEFAULT, {}, {},
                             inventory::LevelDisplayOfRarity(configs, CardRarity::COMMON), inventory::EMPTY_ROLE_LIST);
        auto& upgrade = Build<SpecialAbilityUpgradeCard>(Kind::SPECIALABILITYUPGRADE);
        // Painted between build and set-up, so what is read later is either this colour, left
        // alone, or one the set-up wrote.
        upgrade.rankBackplateImage->SetColor(own);
        upgrade.rankDropShadowImage->SetColor(own);
        // Drops what building the configuration and the card may have logged, so the warnings
        // below belong to the set-up.
        test_kit::logging::LogCapture::Instance().Clear();
        // Malformed data must end in a drawn card and not in an exception.
        ASSERT_NO_THROW(upgrade.Setup(entry));
        const Color expected = row.kept ? own : Color{};
        EXPECT_EQ(upgrade.rankBackplateImage->GetColor(), expected);
        EXPECT_EQ(upgrade.rankDropShadowImage->GetColor(), expected);
        EXPECT_EQ(upgrade.rightRankGradient->Color1(), ColorUtilities::HexToColor("003000"));
        // The gradient has no kept state: its end is white in all three rows, even where the
        // shadow, read from the same text, keeps its colour.
        EXPECT_EQ(upgrade.rightRankGradient->Color2(), Color{});
        const auto warnings = test_kit::logging::LogCapture::Instance().At(test_kit::logging::LogLevel::WARNING);
        // Searches for the bad text in quotes, so the warning has to name the value that could not
        // be read.
        const bool namesBorder = std::any_of(warnings.begin(), warnings.end(), [](const std::string& line) {
            return line.find("\"border1\"") != std::string::npos;
        });
        EXPECT_EQ(namesBorder, row.warned);
        if (!row.warned) {
            // Missing colours are ordinary data and must pass without a warning.
            EXPECT_TRUE(warnings.empty());
        }
    }
}

TEST_F(InventoryCardsTest, CopiesTakeTheSourcesStateAndTheKindsPartsOnlyFromTheirKind) {
    const auto configs = AbilityConfigs();
    auto& source = Build<SpecialAbilityUpgradeCard>(Kind::SPECIALABILITYUPGRADE);
    // An amount of 4 brings up the counter, which gives the copy a visible state to take over.
    source.Setup(std::make_shared<inventory::SpecialAbilityUpgradeCardDataContainer>(configs, "u", CardRarity::RARE), 4);
    auto& copy = Build<SpecialAbilityUpgradeCard>(Kind::SPECIALABILITYUPGRADE);
    // The target was built fresh and not set up, so what it shows below came through Copy.
    copy.Copy(source);
    EXPECT_EQ(copy.DetailedInventoryCardType, Kind::SPECIALABILITYUPGRADE);
    EXPECT_EQ(copy.Amount, 4);
    EXPECT_TRUE(Shown(copy.counterObject.Get()));
    EXPECT_EQ(Text(copy.ValueText()), Text(source.ValueText()));
    EXPECT_FALSE(copy.rarityImage->IsEnabled());
    EXPECT_EQ(copy.rightRankGradient->Gradient(), source.rightRankGradient->Gradient());
    EXPECT_EQ(copy.rankBackplateImage->GetColor(), ColorUtilities::HexToColor("000050"));
    EXPECT_EQ(copy.rankDropShadowImage->GetColor(), source.rankDropShadowImage->GetColor());

    // Training: the roles bar's markers, exactly the record's roles.
    auto& training = Build<TrainingInventoryCard>(Kind::TRAINING);
    // Attacker and goalkeeper are the outer two of the four markers, so filling from one end or
    // mixing up neighbours would fail.
    const PackCard trainingEntry(1, 1, CardType::TRAINING, BoosterCardType::DEFAULT, MatchCardType::DEFAULT,
                                 TrainingCardType::SHOOTING, {}, {}, {},
                                 Roles({inventory::Role::ATTACKER, inventory::Role::GOALKEEPER}));
    training.Setup(trainingEntry);
    const TrainingCardRolesBar& bars = *training.trainingCardRolesBar.Get();
    const auto markers = [](const TrainingCardRolesBar& shown) {
        return std::vector<bool>{Shown(shown.attackerMarker.Get()), Shown(shown.midfielderMarker.Get()),
                                 Shown(shown.defenderMarker.Get()), Shown(shown.goalkeeperMarker.Get())};
    };
    EXPECT_EQ(markers(bars), (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(Text(training.ValueText()), "Shooting");
    EXPECT_EQ(Sprite(training.iconImage), "training-shooting");
    // The copy has another size than its source, so the state must carry over between different
    // templates.
    auto& trainingCopy = Build<TrainingInventoryCard>(Kind::TRAINING, TemplateType::SMALL);
    // Switches the four markers off and sets another type first, so the markers and the icon
    // checked after the copy cannot be leftovers.
    trainingCopy.SetupTrainingCardType(TrainingCardType::BASIC);
    EXPECT_EQ(markers(*trainingCopy.trainingCardRolesBar.Get()), (std::vector<bool>(4, false)));
    trainingCopy.Copy(training);
    EXPECT_EQ(markers(*trainingCopy.trainingCardRolesBar.Get()), markers(bars));
    EXPECT_EQ(Sprite(trainingCopy.iconImage), "training-shooting");

    // From another kind: the base state only; the rank stays, the bars too.
    const auto rank = copy.rightRankGradient->Gradient();
    // An upgrade card takes over a training card's state: kind and texts change, while the rank,
    // which a training card does not have, must stay.
    copy.Copy(training);
    EXPECT_EQ(copy.DetailedInventoryCardType, training.DetailedInventoryCardType);
    EXPECT_EQ(Text(copy.ValueText()), "Shooting");
    EXPECT_EQ(Text(copy.CategoryText()), Text(training.CategoryText()));
    EXPECT_EQ(copy.rightRankGradient->Gradient(), rank);
    // The reverse case: the source is an upgrade card without a roles bar, and the markers copied
    // earlier must survive.
    trainingCopy.Copy(copy);
    EXPECT_EQ(markers(*trainingCopy.trainingCardRolesBar.Get()), markers(bars));

    // A source without a border gives a transparent black border.
    auto& tiny = Build<BoosterInventoryCard>(Kind::ENERGY, TemplateType::TINY);
    // The border has to be gone before the next line copies the card, so the object is destroyed
    // at once.
    DestroyNow(tiny.borderImage.Get()->Object());
    copy.Copy(tiny);
    EXPECT_EQ(copy.BorderImage()->GetColor(), (Color{0.0F, 0.0F, 0.0F, 0.0F}));
}

}  // namespace
}  // namespace game::views::cards
