// The shop offer view, its player containers and the offer background over
// a headless canvas: what each display mode shows, the contained cards'
// previews, the preview texts, the colours from the item's gradient and
// the blend values the background hands each vertex.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/layout/layout_rect.h"
#include "engine/widgets/image.h"
#include "engine/widgets/mesh.h"
#include "game/shell/text/string_utilities.h"
#include "game/toolkit/color/color_utilities.h"
#include "game/toolkit/extensions/vkd_extensions.h"
#include "game/views/shop/shop_offer_ui_background.h"
#include "game/views/shop/shop_templates.h"
#include "testing/game/shop_views_fixture.h"
#include "network/messages/inventory_item/packs.h"
#include "testing/inventory/pack_definitions.h"
#include "testing/inventory/pack_display_records.h"
#include "testing/engine/view_parts.h"

namespace game::views::shop {

namespace test = ::test_kit::shop_views;
namespace {

namespace kit = test_kit::inventory;
namespace shop_kit = test_kit::shop;
using client_data::inventory::CardPackDataContainer;
using engine::Color;
using test::OfferItem;
using test::PlayersPack;
using Booster = ::Enum::Services::InventoryItem::BoosterCardType;
using Kind = cards::InventoryCardType;
using Mode = ShopListOffer::DisplayMode;
using PackPlayer = ::Message::Services::InventoryItem::PackPlayer;
using Position = ::Enum::Services::Player::PlayingPosition;
using Side = ::Enum::Services::Player::SidePreference;

using test_kit::engine::Shown;

// An absent override (nullopt) and an empty one ("") are different inputs, and the rows below use
// both. Either one, for either name, must lead to the nameless container.
std::shared_ptr<PackPlayer> Named(std::optional<std::string> first, std::optional<std::string> last) {
    auto player = kit::Player();
    player->FirstNameOverride = std::move(first);
    player->LastNameOverride = std::move(last);
    return player;
}

// Packs the groups into the shared list that DisplayPack takes. The order is kept, which matters
// to the test that puts a match card between two others.
CardPackDataContainer::PackCardsList Groups(std::vector<std::shared_ptr<kit::PackCards>> groups) {
    return std::make_shared<std::vector<std::shared_ptr<kit::PackCards>>>(std::move(groups));
}

using ShopOfferTest = test::ShopViewsTest;

// One offer serves all the rows, so each row also checks that the container shown by the row
// before is hidden again. The order therefore matters: "no preview" follows a row that showed the
// nameless card and must hide it.
TEST_F(ShopOfferTest, PlayerModeUsesTheContainerOfTheNameOrNoneWithoutAPreview) {
    struct Row {
        const char* name;
        std::vector<std::shared_ptr<PackPlayer>> players;
        bool named;
        bool nameless;
    };
    // Both names are needed for the named container. In the last row the second player has no
    // names, and the named container still shows, because only the first preview is used.
    const std::vector<Row> rows = {
        {"named", {Named("Kai", "Havertz")}, true, false},
        {"no first name", {Named("", "Havertz")}, false, true},
        {"no last name", {Named("Kai", std::nullopt)}, false, true},
        {"no preview", {}, false, false},
        {"the first preview counts", {Named("Kai", "Havertz"), Named(std::nullopt, std::nullopt)}, true, false},
    };
    ShopListOffer& offer = BuildShopListOffer(Canvas(), "Offer");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_THROW(offer.FillInfo(Mode::PLAYER, PlayersPack(row.players), 1));
        EXPECT_EQ(Shown(offer.playerCard), row.named);
        EXPECT_EQ(Shown(offer.namelessPlayerCard), row.nameless);
        EXPECT_FALSE(Shown(offer.packOfferGraphic));
        EXPECT_TRUE(Shown(offer.uniqueBackground));
        // The name and description come from the pack, not from the player, so they are expected
        // in the row without a preview too.
        EXPECT_EQ(offer.offerNameText->Text(), "Player pack");
        EXPECT_EQ(offer.offerDescriptionText->Text(), "One player");
    }
    // The offer still holds the last row here, whose first player has both names. The first name
    // is cut to its initial, and the emblem inside the card shows the same short form.
    EXPECT_EQ(offer.playerCard->nameText->Text(), "K. Havertz");
    EXPECT_EQ(offer.playerCard->playerEmblem->nameText->Text(), "K. Havertz");
}

// Each row refills the same offer, so a container that an earlier row showed must be hidden again
// when its currency is missing. "cash only" after "coins only" hides the coins and shows the cash.
TEST_F(ShopOfferTest, PackModeShowsThePackAndTheCurrenciesItHolds) {
    struct Row {
        const char* name;
        client_data::values::VKDRange cash;
        client_data::values::VKDRange coins;
    };
    const std::vector<Row> rows = {{"coins only", {}, {500, 900}},
                                   {"cash only", {20, 20}, {}},
                                   {"both", {20, 30}, {500, 500}},
                                   {"neither", {}, {}}};
    ShopListOffer& offer = BuildShopListOffer(Canvas(), "Offer");
    // Filling in player mode first shows the player card and the unique background. The checks in
    // the loop that they are hidden then prove a change made by PACK, not merely a starting state.
    offer.FillInfo(Mode::PLAYER, PlayersPack({Named("Kai", "Havertz")}), 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        offer.FillInfo(Mode::PACK, kit::DisplayPack("pack", nullptr, row.cash, row.coins), 0);
        EXPECT_TRUE(Shown(offer.packOfferGraphic));
        EXPECT_FALSE(Shown(offer.playerCard));
        EXPECT_FALSE(Shown(offer.namelessPlayerCard));
        EXPECT_FALSE(Shown(offer.uniqueBackground));
        // A currency counts as held when the lower end of its range is above zero. For {500, 900}
        // coins and no cash, the coin container and the root show and the cash container does not.
        const bool cash = row.cash.Min > 0;
        const bool coins = row.coins.Min > 0;
        EXPECT_EQ(Shown(offer.cashContainer), cash);
        EXPECT_EQ(Shown(offer.coinContainer), coins);
        EXPECT_EQ(Shown(offer.currencyRoot), cash || coins);
        // The amount shown is the lower end of the range: {20, 30} gives the text for 20, and 30
        // does not appear. The text is compared only where the currency shows, so the content of a
        // hidden label is left open.
        if (cash) { EXPECT_EQ(offer.cashAmount->Text(), toolkit::extensions::VKDExtensions::ToCash(row.cash.Min)); }
        if (coins) { EXPECT_EQ(offer.coinAmount->Text(), toolkit::extensions::VKDExtensions::ToCoin(row.coins.Min)); }
    }
    // NONE sets the texts and contents only.
    offer.FillInfo(Mode::NONE, kit::DisplayPack("none", nullptr, {}, {7, 7}), 0);
    // The pack graphic is still visible from the last PACK fill, as NONE leaves the mode's objects
    // alone. The coin container was hidden by the "neither" row, so its return shows that the 7
    // coins were applied.
    EXPECT_TRUE(Shown(offer.packOfferGraphic));
    EXPECT_TRUE(Shown(offer.coinContainer));
}

// Checks that a card without a template is skipped without stopping the fill, and that the
// previews of one fill do not outlive the next.
TEST_F(ShopOfferTest, ContainedCardsArePreviewedByKindWhereATemplateExists) {
    // The templates are added before the fills that need them. Match cards get none, and TRAINING
    // has one although no card in these packs uses it, so a preview comes from a card and not from
    // a template alone.
    AddCardTemplates({Kind::ENERGY, Kind::MORALE, Kind::TRAINING});
    auto energy = kit::Group(1, 1);
    kit::AddBooster(*energy, Booster::ENERGY, 1);
    auto morale = kit::Group(1, 1);
    kit::AddBooster(*morale, Booster::MORALE, 2);
    auto match = kit::Group(1, 1);
    kit::AddMatch(*match, {}, 1);
    ShopListOffer& offer = BuildShopListOffer(Canvas(), "Offer");

    // No cards: the container hides and nothing is made.
    offer.FillInfo(Mode::PACK, kit::DisplayPack("empty"), 0);
    EXPECT_FALSE(Shown(offer.cardContainer));
    EXPECT_TRUE(offer.InstantiatedTemplates().empty());

    // The match card stands between the two cards that have templates. A fill that stopped at the
    // first card without one would make 1 preview instead of 2.
    offer.FillInfo(Mode::PACK, kit::DisplayPack("cards", Groups({energy, match, morale})), 0);
    EXPECT_TRUE(Shown(offer.cardContainer));
    ASSERT_EQ(offer.InstantiatedTemplates().size(), 2U) << "the match card has no preview template";
    // The root's children are counted as well as the list, so the previews must be its only
    // children.
    EXPECT_EQ(offer.cardRoot->ChildCount(), 2U);
    for (const auto& made : offer.InstantiatedTemplates()) {
        const engine::Vector2 scale = engine::LayoutRect::On(*made.Get()).LocalScale();
        // The scale is written out rather than taken from CARD_PREVIEW_SCALE, so a change of that
        // constant shows up here.
        EXPECT_FLOAT_EQ(scale.x, 0.82474226F);
        EXPECT_FLOAT_EQ(scale.y, 0.82474226F);
        EXPECT_EQ(made->Parent(), offer.cardRoot.Get());
    }

    // A new fill replaces the previews.
    offer.FillInfo(Mode::PACK, kit::DisplayPack("one", Groups({morale})), 0);
    // Two previews were there before this fill. If only the list were cleared, the root would hold
    // 3 children. The count is read straight after the call, so the old previews must have left
    // the root by the time FillInfo returns.
    EXPECT_EQ(offer.InstantiatedTemplates().size(), 1U);
    EXPECT_EQ(offer.cardRoot->ChildCount(), 1U);
}

// Runs one preview through both container types, since they format the current skill differently:
// the special one shows the bare number, the simple one puts a star before it.
TEST_F(ShopOfferTest, ThePreviewTextsInBothContainers) {
    auto player = Named("Kai", "Havertz");
    player->Age = std::make_shared<::Message::Shared::RangeUInt>();
    player->Age->Min = 19;
    player->Age->Max = 23;
    const CardPackDataContainer pack = PlayersPack({player});
    const auto& preview = pack.PlayerPreviews().front();
    // The expected skill texts are read from the preview, so the test does not depend on the
    // values the fixture gives its player.
    const std::string skill = std::to_string(preview.CurrentSkillRange().Min);
    // The checks below compare with the lower end alone. That is only valid while both ends are
    // equal, because a range with two different ends can be shown as a span, as the age is.
    ASSERT_EQ(preview.CurrentSkillRange().Min, preview.CurrentSkillRange().Max) << "a preview holds one value";

    ShopListOffer& offer = BuildShopListOffer(Canvas(), "Offer");
    offer.FillInfo(Mode::PLAYER, pack, 0);
    ShopOfferSpecialPlayerContainer& special = *offer.playerCard.Get();
    EXPECT_EQ(special.currentSkillValueText->Text(), skill);
    EXPECT_EQ(special.potentialSkillValueText->Text(), std::to_string(preview.PotentialSkillRange().Min));
    // The ends 19 and 23 differ, so both are shown, joined by a hyphen.
    EXPECT_EQ(special.ageText->Text(), "19-23");
    EXPECT_FALSE(Shown(special.positionsText)) << "no guaranteed positions";

    // Both player containers of the offer are of the special type, so the simple one is built by
    // itself and filled through Setup directly.
    ShopOfferPlayerContainer& simple = BuildShopOfferPlayerContainer(Canvas(), "Simple");
    simple.Setup(preview, pack.TeamJersey(), pack.TeamEmblem());
    // The sprite tag is followed by one blank and then the number. The tag is spelled out here so
    // that a change of STAR_SPRITE is noticed.
    EXPECT_EQ(simple.currentSkillValueText->Text(), "<sprite name=\"Star overall\"> " + skill);
    EXPECT_EQ(simple.potentialSkillValueText->Text(), std::to_string(preview.PotentialSkillRange().Min));
    EXPECT_FALSE(Shown(simple.positionsText));
    // The positions label is hidden at this point but must take the colour all the same, otherwise
    // it would appear in an old colour once a later preview has positions.
    simple.SetTextColor(Color{0.2F, 0.3F, 0.4F, 1.0F});
    EXPECT_EQ(simple.positionsText->GetColor(), (Color{0.2F, 0.3F, 0.4F, 1.0F}));
    EXPECT_EQ(simple.potentialHeaderText->GetColor(), (Color{0.2F, 0.3F, 0.4F, 1.0F}));
}

// Both rows use the same position and differ only in the allowed sides. An empty list means any
// side, which makes the result depend on the foot; the left side alone does not.
TEST_F(ShopOfferTest, PositionsAreJoinedBySlashWhenTheyDependOnTheFoot) {
    struct Row {
        const char* name;
        std::vector<Side> sides;
        bool dependsOnFoot;
    };
    const std::vector<Row> rows = {{"any side", {}, true}, {"left only", {Side::LEFT}, false}};
    ShopListOffer& offer = BuildShopListOffer(Canvas(), "Offer");
    ShopOfferPlayerContainer& simple = BuildShopOfferPlayerContainer(Canvas(), "Simple");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto player = Named("Kai", "Havertz");
        kit::SetPositions(*player, {Position::SIDE_MIDFIELDER}, row.sides);
        const CardPackDataContainer pack = PlayersPack({player});
        const auto& preview = pack.PlayerPreviews().front();
        // These two assertions guard the fixture. With the wrong foot dependence the row would
        // expect the wrong separator, and without guaranteed positions the expected text would be
        // empty while the label is meant to be visible.
        ASSERT_EQ(preview.PlayingPositionsDependOnFoot(), row.dependsOnFoot);
        ASSERT_FALSE(preview.GuaranteedSidedPlayingPositions().empty());
        std::string expected;
        for (const auto position : preview.GuaranteedSidedPlayingPositions()) {
            // The separator goes before each entry but the first, so two positions A and B become
            // "A/B" or "A B" with nothing at the ends.
            if (!expected.empty()) expected += row.dependsOnFoot ? "/" : " ";
            expected += shell::text::StringUtilities::PlayingPositionToShortString(position);
        }
        offer.FillInfo(Mode::PLAYER, pack, 0);
        EXPECT_TRUE(Shown(offer.playerCard->positionsText));
        EXPECT_EQ(offer.playerCard->positionsText->Text(), expected);
        // The simple container gets the same preview and must give the same text, so both
        // containers have to follow one rule for joining.
        simple.Setup(preview, pack.TeamJersey(), pack.TeamEmblem());
        EXPECT_TRUE(Shown(simple.infoContainer));
        EXPECT_EQ(simple.positionsText->Text(), expected);
    }
    if (rows.front().dependsOnFoot) {
        EXPECT_NE(offer.playerCard->positionsText->Text().find('/'), std::string::npos)
            << "a side position on any side gives more than one";
    }
}

// The rows switch the rainbow on, off, and on again over one offer, so a container that only ever
// turned it on or off would fail. A missing id and an empty one both count as no event.
TEST_F(ShopOfferTest, OnlyTheWorldCupEventShowsTheRainbow) {
    struct Row {
        std::optional<std::string> id;
        bool rainbow;
    };
    const std::vector<Row> rows = {{"world_cup_2022_event_player", true},
                                   {"summer_event_player", false},
                                   {std::nullopt, false},
                                   {"world_cup_2022_event_player", true},
                                   {"", false}};
    ShopListOffer& offer = BuildShopListOffer(Canvas(), "Offer");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id.value_or("none"));
        auto player = Named("Kai", "Havertz");
        player->EventPlayerDefinitionId = row.id;
        offer.FillInfo(Mode::PLAYER, PlayersPack({player}), 0);
        // FillInfo reaches the rainbow objects through the player card's setup, and all of them
        // must agree with the row.
        for (const auto& rainbow : offer.playerCard->rainbowGradients) EXPECT_EQ(Shown(rainbow), row.rainbow);
    }
}

// Two separate choices are checked. Dark or light decides the text colour and the timer's scheme;
// the button follows it only for an item with a price, while free and watch-ad items get their own
// scheme.
TEST_F(ShopOfferTest, TheItemsGradientColoursTheTextsAndTheButton) {
    const Color white{1.0F, 1.0F, 1.0F, 1.0F};
    const Color defaultText = toolkit::color::ColorUtilities::GetDefaultTextColor();
    struct Row {
        const char* name;
        client_data::shop::ShopItemDataContainer item;
        Color text;
        const char* scheme;
        const char* timerScheme;
    };
    // A coin price of 0 counts as free. In the last two rows the button's scheme is
    // "Mountain_Meadow" while the timer stays "White", so the price must not affect the timer.
    const std::vector<Row> rows = {
        {"dark, priced", OfferItem(shop_kit::Cash(10), "000000", "102030", 600.0, true), white, "White", "White"},
        {"light, priced", OfferItem(shop_kit::Cash(10), "FFFFFF", "EEEEEE", 600.0), defaultText, "Black", "Black"},
        {"dark, free", OfferItem(shop_kit::Coins(0), "000000", "000000", 600.0), white, "Mountain_Meadow", "White"},
        {"dark, watch ad", OfferItem(shop_kit::Ad(), "000000", "000000", 600.0), white, "Mountain_Meadow", "White"},
    };
    ShopListOffer& offer = BuildShopListOffer(Canvas(), "Offer");
    // The styler sits on the same object as the timer display. It is looked up once, so the
    // schemes have to be applied to this same component on each setup.
    auto& timerStyler = *offer.timerDisplay->GetComponent<toolkit::styling::TimerStyler>();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        offer.SetupShopItem(row.item);
        // The list holds pointers to the handles, hence the double step from pointer to handle to
        // label below.
        for (const auto* text : {&offer.offerNameText, &offer.offerTypeText, &offer.offerDescriptionText}) {
            EXPECT_EQ((*text)->GetColor(), row.text);
        }
        EXPECT_EQ(offer.buyButtonStyler->CurrentScheme()->name, row.scheme);
        EXPECT_EQ(timerStyler.CurrentScheme()->name, row.timerScheme);
        EXPECT_TRUE(Shown(offer.timerDisplay));
        EXPECT_EQ(Shown(offer.bestValue), row.item.IsPromoted());
        EXPECT_EQ(offer.buyButtonText->Text(), shell::text::StringUtilities::GetCurrencyString(row.item));
    }

    // The popup form hides the timer and keeps the rest.
    offer.SetupPopup(OfferItem(shop_kit::Cash(10), "000000", "000000", 600.0, true));
    // The item is built with the same time argument as the rows above, where the timer was
    // visible, so it is the popup form that hides it.
    EXPECT_FALSE(Shown(offer.timerDisplay));
    EXPECT_TRUE(Shown(offer.bestValue));
    EXPECT_EQ(offer.offerNameText->GetColor(), white);
}

// Default-built records must give empty texts and hidden parts in each mode, without throwing.
TEST_F(ShopOfferTest, EmptyRecordsShowAnEmptyOffer) {
    ShopListOffer& offer = BuildShopListOffer(Canvas(), "Offer");
    const CardPackDataContainer none;
    // PLAYER comes last on purpose for the checks after the loop: they see player mode without a
    // preview, where neither player card may show.
    for (const Mode mode : {Mode::NONE, Mode::PACK, Mode::PLAYER}) {
        SCOPED_TRACE(static_cast<int>(mode));
        ASSERT_NO_THROW(offer.FillInfo(mode, none, 0));
        EXPECT_EQ(offer.offerNameText->Text(), "");
        EXPECT_FALSE(Shown(offer.currencyRoot));
        EXPECT_FALSE(Shown(offer.cardContainer));
        EXPECT_TRUE(offer.InstantiatedTemplates().empty());
    }
    EXPECT_FALSE(Shown(offer.playerCard));
    EXPECT_FALSE(Shown(offer.namelessPlayerCard));

    // An empty item: free, no end, no gradient (white, so light), no picture.
    const client_data::shop::ShopItemDataContainer item;
    ASSERT_NO_THROW(offer.SetupShopItem(item));
    EXPECT_FALSE(Shown(offer.timerDisplay));
    EXPECT_FALSE(Shown(offer.bestValue));
    EXPECT_EQ(offer.buyButtonText->Text(), "Free");
    EXPECT_EQ(offer.offerNameText->GetColor(), toolkit::color::ColorUtilities::GetDefaultTextColor());
    // No picture may be reached in two ways, by a hidden object or by a disabled image. The check
    // accepts either and fails only when both the object is shown and the image is enabled.
    EXPECT_FALSE(Shown(offer.uniqueBackground) && offer.uniqueBackground->IsEnabled());
}

// The switch is read on the canvas component's enabled flag, not on the object's visibility. Going
// to false first and then to true checks both directions whatever the starting state.
TEST_F(ShopOfferTest, ShowOfferSwitchesTheOffersCanvas) {
    ShopListOffer& offer = BuildShopListOffer(Canvas(), "Offer");
    offer.ShowOffer(false);
    EXPECT_FALSE(offer.canvas->IsEnabled());
    offer.ShowOffer(true);
    EXPECT_TRUE(offer.canvas->IsEnabled());
}

// ---------------------------------------------------------------------------
// The offer background.

TEST(ShopOfferUIBackgroundTest, VerticesCarryTheBlendsAndKeepTheRest) {
    // The rectangle spans x from 10 to 110 and y from 20 to 70. Its origin is not zero, so a blend
    // that forgot to subtract it would give wrong results.
    const engine::Rect rect{10.0F, 20.0F, 100.0F, 50.0F};
    // The alphas differ from 1 so that one leaking into the results would be seen.
    const Color red{1.0F, 0.0F, 0.0F, 0.5F};
    const Color blue{0.0F, 0.0F, 1.0F, 0.25F};
    const Color green{0.0F, 1.0F, 0.0F, 1.0F};
    // The quad's corners; the vertex colours and first channel must stay.
    const auto quad = [&] {
        // A fresh mesh is built for each pass because ModifyMesh changes the vertices in place.
        engine::Mesh mesh;
        const engine::Vector2 corners[] = {{10.0F, 20.0F}, {10.0F, 70.0F}, {110.0F, 70.0F}, {110.0F, 20.0F}};
        float index = 0.0F;
        for (const auto& corner : corners) {
            engine::MeshVertex vertex;
            vertex.position = corner;
            vertex.color = Color{0.3F, 0.4F, 0.5F, 0.6F};
            // Each vertex gets its own values, and the last two components are not zero. A copy
            // into the second channel must therefore take the right vertex and all four
            // components; vertex 2 has {2, 2.5, 0.25, 0.75}.
            vertex.uv0 = engine::Vector4{index, index + 0.5F, 0.25F, 0.75F};
            mesh.vertices.push_back(vertex);
            index += 1.0F;
        }
        // Two triangles that share the diagonal from corner 0 to corner 2.
        mesh.indices = {0, 1, 2, 0, 2, 3};
        return mesh;
    };
    for (const bool independent : {true, false}) {
        SCOPED_TRACE(independent);
        ShopOfferUIBackground background;
        // The flag is set before ModifyMesh, since it is read there for each vertex.
        background.useIndependentBlendUVs = independent;
        // First blend: red at the top, blue at the bottom; the second green over red.
        background.ApplyFirstBlendGradient(toolkit::color::VKDGradient(red, blue, 45.0F));
        background.ApplySecondBlendGradient(toolkit::color::VKDGradient(green, red));
        engine::Mesh mesh = quad();
        const engine::Mesh before = mesh;
        background.ModifyMesh(mesh, rect);
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            const engine::MeshVertex& vertex = mesh.vertices[i];
            // Height alone decides the expected colour. The first gradient's 45 degrees must have
            // no effect, because applying it copies just the two colours. The exact comparison
            // works as the position holds this very literal.
            const bool top = vertex.position.y == 70.0F;
            SCOPED_TRACE(i);
            // The colour components of the blends; their alphas are not used.
            EXPECT_EQ(vertex.normal, top ? (engine::Vector3{1.0F, 0.0F, 0.0F}) : (engine::Vector3{0.0F, 0.0F, 1.0F}));
            // The last component is fixed at 1. At the bottom the second blend is red with alpha
            // 0.5, and the tangent still ends in 1.
            EXPECT_EQ(vertex.tangent,
                      top ? (engine::Vector4{0.0F, 1.0F, 0.0F, 1.0F}) : (engine::Vector4{1.0F, 0.0F, 0.0F, 1.0F}));
            if (independent) {
                // The corner at x 110, y 20 gives u = (110 - 10) / 100 = 1 and v = (20 - 20) / 50
                // = 0.
                const float u = (vertex.position.x - rect.x) / rect.width;
                const float v = (vertex.position.y - rect.y) / rect.height;
                EXPECT_EQ(vertex.uv1, (engine::Vector4{u, v, 0.0F, 0.0F}));
            } else {
                EXPECT_EQ(vertex.uv1, before.vertices[i].uv0);
            }
            EXPECT_EQ(vertex.position, before.vertices[i].position);
            EXPECT_EQ(vertex.color, before.vertices[i].color);
            EXPECT_EQ(vertex.uv0, before.vertices[i].uv0);
        }
    }
}

// A relative rectangle of origin 0 and size 1 leaves the graphic's rectangle unchanged.
TEST(ShopOfferUIBackgroundTest, ABlendsRectangleIsPlacedWithinTheGraphics) {
    const engine::Rect graphic{10.0F, 20.0F, 100.0F, 50.0F};
    EXPECT_EQ(ShopOfferUIBackground::BlendRect(graphic, {0.0F, 0.0F, 1.0F, 1.0F}), graphic);
    // The graphic's origin is scaled before the offset is added: x = 10 * 0.5 + 5 = 10 and y = 20
    // * 2 - 4 = 36, with size 50 by 100.
    EXPECT_EQ(ShopOfferUIBackground::BlendRect(graphic, {5.0F, -4.0F, 0.5F, 2.0F}),
              (engine::Rect{10.0F * 0.5F + 5.0F, 20.0F * 2.0F - 4.0F, 50.0F, 100.0F}));
}

}  // namespace
}  // namespace game::views::shop
