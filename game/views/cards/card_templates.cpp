/*
 * Builds card templates in code: a root object with one view component on it, and child objects
 * whose widgets are stored in the view's fields. BuildCardTemplate picks the view by kind, records
 * the card size, then runs BuildBase for the shared parts and the builder that fits the view's
 * type for the rest. The builders place widgets through Part, AddImage, AddText and AddGradient,
 * which work in fractions of the parent, so one layout scales to different sizes.
 * BuildCardTemplateTables repeats this for each table and kind. No state is kept between calls;
 * what is built hangs under the parent passed in.
 */
#include "game/views/cards/card_templates.h"

#include "game/views/cards/template_parts.h"

#include <string>
#include <utility>

#include "engine/layout/layout_rect.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/toolkit/text_spinner/vkd_text_spinner.h"
#include "game/views/cards/inventory_cards.h"
#include "game/views/cards/player_match_cards.h"
#include "game/views/team/jersey/team_jersey.h"

namespace game::views::cards {

namespace {

using engine::Image;
using engine::SceneObject;
using engine::TextLabel;
using engine::Vector2;
using CardSize = InventoryCardBase::CardSize;

// The row heights of the player card are derived from this count, so changing it divides the same
// area anew.
constexpr int SKILL_ROWS = 5;

// Gives the root's width and height. BIG leaves the switch for the final return, which also covers
// a value outside the enumerators. Sizes that build the same card size still differ here: PREVIEW
// is 240 by 330 and XL 360 by 500, both BIG cards.
Vector2 Dimensions(TemplateType size) {
    switch (size) {
        case TemplateType::SMALL:
            return {160.0F, 220.0F};
        case TemplateType::SMALL_DETAILED:
            return {180.0F, 250.0F};
        case TemplateType::TINY:
            return {90.0F, 120.0F};
        case TemplateType::PREVIEW:
            return {240.0F, 330.0F};
        case TemplateType::MEDIUM:
            return {220.0F, 300.0F};
        case TemplateType::XL:
            return {360.0F, 500.0F};
        case TemplateType::LARGE:
            return {330.0F, 460.0F};
        case TemplateType::BIG:
            break;
    }
    return {300.0F, 420.0F};
}

template <class View>
View& AddView(SceneObject& root) {
    return *root.AddComponent<View>();
}

// The parts every kind has; the background catches the card's clicks.
void BuildBase(InventoryCardBase& view, SceneObject& root, float fontSize) {
    // SMALL is neither of these two, so it gets the category text but no description.
    const bool tiny = view.cardSize == CardSize::TINY;
    const bool big = view.cardSize == CardSize::BIG;
    Image& background = AddImage(root, "backgroundGradient", {0.0F, 0.0F}, {1.0F, 1.0F});
    // AddImage turns hit targeting off, so the background has to turn it back on.
    background.SetHitTarget(true);
    view.backgroundGradient = *background.Object().AddComponent<toolkit::gradient::GradientEffect>();
    view.borderImage = AddImage(root, "borderImage", {0.0F, 0.0F}, {1.0F, 1.0F});
    view.iconImage = AddImage(root, "iconImage", {0.2F, 0.35F}, {0.8F, 0.8F});
    view.valueText = AddText(root, "valueText", {0.05F, 0.2F}, {0.95F, 0.35F}, fontSize);
    // Text sizes are ratios of the one base size: at 28 the category is 22.4, the description 16.8
    // and the amount 19.6.
    if (!tiny) view.categoryText = AddText(root, "categoryText", {0.05F, 0.85F}, {0.95F, 0.97F}, fontSize * 0.8F);
    if (big) view.descriptionText = AddText(root, "descriptionText", {0.05F, 0.03F}, {0.95F, 0.2F}, fontSize * 0.6F);
    view.rarityImage = AddImage(root, "rarityImage", {0.75F, 0.85F}, {0.97F, 0.99F});
    // The amount text is a child of the counter, so switching the counter off hides the number
    // with it.
    SceneObject& counter = Part(root, "counterObject", {0.7F, 0.0F}, {1.0F, 0.15F});
    counter.AddComponent<Image>()->SetHitTarget(false);
    view.counterObject = counter;
    view.amountText = AddText(counter, "amountText", {0.0F, 0.0F}, {1.0F, 1.0F}, fontSize * 0.7F);
    view.button = *root.AddComponent<engine::Button>();
}

// Copies all three colour sets whatever the card's kind, so an ENERGY template also carries the
// morale and healing colours.
void BuildBooster(BoosterInventoryCard& view, const CardTemplateColors& colors) {
    view.energyStartColor = colors.energy.start;
    view.energyEndColor = colors.energy.end;
    view.energyBorderColor = colors.energy.border;
    view.moraleStartColor = colors.morale.start;
    view.moraleEndColor = colors.morale.end;
    view.moraleBorderColor = colors.morale.border;
    view.healingStartColor = colors.healing.start;
    view.healingEndColor = colors.healing.end;
    view.healingBorderColor = colors.healing.border;
}

// The parts sit in one "rank" box and their fractions are of that box, not of the card. The shadow
// has the backplate's size moved down by a tenth of the box height, so it reaches below the box;
// the two gradients meet at the middle, 0.5.
void BuildSpecialAbility(SpecialAbilityCardBase& view, SceneObject& root) {
    SceneObject& rank = Part(root, "rank", {0.3F, 0.78F}, {0.7F, 0.88F});
    view.rankDropShadowImage = AddImage(rank, "rankDropShadowImage", {0.0F, -0.1F}, {1.0F, 0.9F});
    view.rankBackplateImage = AddImage(rank, "rankBackplateImage", {0.0F, 0.0F}, {1.0F, 1.0F});
    view.leftRankGradient = AddGradient(rank, "leftRankGradient", {0.05F, 0.1F}, {0.5F, 0.9F});
    view.rightRankGradient = AddGradient(rank, "rightRankGradient", {0.5F, 0.1F}, {0.95F, 0.9F});
}

// Divides the bar into four equal quarters, one marker each. The view refers to the bar component,
// which in turn holds the marker objects.
void BuildTraining(TrainingInventoryCard& view, SceneObject& root) {
    SceneObject& bar = Part(root, "trainingCardRolesBar", {0.1F, 0.05F}, {0.9F, 0.15F});
    auto& roles = *bar.AddComponent<TrainingCardRolesBar>();
    roles.attackerMarker = AddImage(bar, "attackerMarker", {0.0F, 0.0F}, {0.25F, 1.0F}).Object();
    roles.midfielderMarker = AddImage(bar, "midfielderMarker", {0.25F, 0.0F}, {0.5F, 1.0F}).Object();
    roles.defenderMarker = AddImage(bar, "defenderMarker", {0.5F, 0.0F}, {0.75F, 1.0F}).Object();
    roles.goalkeeperMarker = AddImage(bar, "goalkeeperMarker", {0.75F, 0.0F}, {1.0F, 1.0F}).Object();
    view.trainingCardRolesBar = roles;
}

void BuildMatch(MatchInventoryCard& view, SceneObject& root, float fontSize, const CardTemplateColors& colors) {
    view.rootTransform = engine::LayoutRect::On(root);
    view.selectedBorderColor = colors.selectedBorderColor;
    view.unselectedBorderColor = colors.unselectedBorderColor;
    view.selectedScale = colors.selectedScale;
    view.unselectedScale = colors.unselectedScale;
    // The transform, colours and scales above are set for every size; the fields below stay unset
    // on a TINY card, so code using them must allow for that.
    if (view.cardSize == CardSize::TINY) return;
    view.skillsTargetText = AddText(root, "skillsTargetText", {0.05F, 0.7F}, {0.95F, 0.78F}, fontSize * 0.6F);
    view.displayValueText = AddText(root, "displayValueText", {0.4F, 0.6F}, {0.95F, 0.7F}, fontSize);
    view.starIcon = AddImage(root, "starIcon", {0.25F, 0.6F}, {0.4F, 0.7F}).Object();
    // Both icons take the same rectangle, left of the value text, and neither is switched off
    // here.
    view.energyIcon = AddImage(root, "energyIcon", {0.25F, 0.6F}, {0.4F, 0.7F}).Object();
    view.durationText = AddText(root, "durationText", {0.05F, 0.0F}, {0.6F, 0.1F}, fontSize * 0.6F);
    SceneObject& remove = Part(root, "removeButton", {0.85F, 0.88F}, {1.0F, 1.0F});
    // Added directly rather than through AddImage, which would turn hit targeting off; this button
    // needs clicks of its own.
    remove.AddComponent<Image>();
    remove.AddComponent<engine::Button>();
    // The template starts with the button hidden, so a card copied from it shows none until
    // something activates it.
    remove.SetActive(false);
    view.removeButton = remove;
}

void BuildPlayer(PlayerInventoryCard& view, SceneObject& root, float fontSize) {
    SceneObject& shirtObject = Part(root, "teamJersey", {0.2F, 0.4F}, {0.8F, 0.85F});
    auto& shirt = *shirtObject.AddComponent<team::TeamJersey>();
    shirt.kitImage = AddImage(shirtObject, "kitImage", {0.0F, 0.0F}, {1.0F, 1.0F});
    shirt.mannequinImage = AddImage(shirtObject, "mannequinImage", {0.0F, 0.0F}, {1.0F, 1.0F});
    shirt.externalImage = AddImage(shirtObject, "externalImage", {0.0F, 0.0F}, {1.0F, 1.0F});
    view.teamJersey = shirt;
    view.EnableWhenExternalObject.emplace_back(AddImage(root, "externalBadge", {0.03F, 0.85F}, {0.2F, 0.97F}).Object());
    // The two badges share one rectangle but go into separate lists, so each can be switched
    // without the other.
    view.disableWhenExternalObject.emplace_back(AddImage(root, "clubBadge", {0.03F, 0.85F}, {0.2F, 0.97F}).Object());
    // SMALL and TINY cards end here, with the text fields unset and both skill lists empty.
    if (view.cardSize != CardSize::BIG) return;
    view.roleText = AddText(root, "roleText", {0.05F, 0.78F}, {0.5F, 0.85F}, fontSize * 0.6F);
    view.nationalityText = AddText(root, "nationalityText", {0.5F, 0.78F}, {0.7F, 0.85F}, fontSize * 0.6F);
    view.positionText = AddText(root, "positionText", {0.7F, 0.78F}, {0.95F, 0.85F}, fontSize * 0.6F);
    view.ageText = AddText(root, "ageText", {0.05F, 0.35F}, {0.5F, 0.4F}, fontSize * 0.6F);
    // Stores the localisation key, not the text, so the wording is not fixed when the template is
    // built.
    view.ageTerm = AGE_TERM;
    SceneObject& spinnerObject = Part(root, "textSpinner", {0.5F, 0.35F}, {0.95F, 0.4F});
    spinnerObject.AddComponent<TextLabel>()->SetRichText(true);
    view.textSpinner = *spinnerObject.AddComponent<toolkit::text_spinner::VKDTextSpinner>();
    SceneObject& names = Part(root, "skillNameTexts", {0.05F, 0.03F}, {0.7F, 0.33F});
    SceneObject& values = Part(root, "skillValueTexts", {0.7F, 0.03F}, {0.95F, 0.33F});
    // Both lists grow together, so the same index in each belongs to the same row; the row objects
    // are named "0" to "4".
    for (int row = 0; row < SKILL_ROWS; ++row) {
        // The cast keeps the division in floating point; as integers each row would give 0. Rows
        // run from the top down: row 0 spans 1.0 to 0.8 and row 4 about 0.2 to 0.
        const float top = 1.0F - static_cast<float>(row) / SKILL_ROWS;
        const float bottom = top - 1.0F / SKILL_ROWS;
        const std::string name = std::to_string(row);
        view.skillNameTexts.emplace_back(AddText(names, name.c_str(), {0.0F, bottom}, {1.0F, top}, fontSize * 0.5F));
        view.skillValueTexts.emplace_back(AddText(values, name.c_str(), {0.0F, bottom}, {1.0F, top}, fontSize * 0.5F));
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Template parts.

SceneObject& Part(SceneObject& parent, const char* name, Vector2 min, Vector2 max) {
    SceneObject& part = parent.CreateChild(name);
    auto& rect = engine::LayoutRect::On(part);
    // With a zero size delta the part fills exactly the area between its anchors. An icon from
    // (0.2, 0.35) to (0.8, 0.8) is 180 by 189 on a 300 by 420 card and 54 by 54 on a 90 by 120
    // one.
    rect.SetAnchors(min, max);
    rect.SetSizeDelta({0.0F, 0.0F});
    return part;
}

Image& AddImage(SceneObject& parent, const char* name, Vector2 min, Vector2 max, engine::Color color) {
    Image& image = *Part(parent, name, min, max).AddComponent<Image>();
    image.SetColor(color);
    // Off by default, so that decoration does not take clicks meant for the background.
    image.SetHitTarget(false);
    return image;
}

TextLabel& AddText(SceneObject& parent, const char* name, Vector2 min, Vector2 max, float fontSize) {
    TextLabel& text = *Part(parent, name, min, max).AddComponent<TextLabel>();
    text.SetFontSize(fontSize);
    text.SetWrapping(false);
    text.SetRichText(true);
    text.SetHitTarget(false);
    text.SetHorizontalAlignment(engine::HorizontalAlignment::CENTER);
    return text;
}

// The effect goes on the same object as the image it colours, so the image is made first.
toolkit::gradient::GradientEffect& AddGradient(SceneObject& parent, const char* name, Vector2 min, Vector2 max) {
    Image& image = AddImage(parent, name, min, max);
    return *image.Object().AddComponent<toolkit::gradient::GradientEffect>();
}

CardSize CardSizeOf(TemplateType size) noexcept {
    switch (size) {
        case TemplateType::SMALL:
        case TemplateType::SMALL_DETAILED:
            return CardSize::SMALL;
        case TemplateType::TINY:
            return CardSize::TINY;
        // Covers BIG, PREVIEW, MEDIUM, XL and LARGE; a size added to the enum also builds a BIG
        // card unless it gets a case above.
        default:
            return CardSize::BIG;
    }
}

InventoryCardBase* BuildCardTemplate(SceneObject& parent, const std::string& name, InventoryCardType kind,
                                     TemplateType size, const CardTemplateColors& colors) {
    // Checked before the root is created, so a refused kind leaves no empty object under the
    // parent.
    if (kind == InventoryCardType::PACK || kind == InventoryCardType::FACILITY || kind == InventoryCardType::FEATURE) {
        return nullptr;
    }
    SceneObject& root = parent.CreateChild(name);
    engine::LayoutRect::On(root).SetSizeDelta(Dimensions(size));
    const CardSize cardSize = CardSizeOf(size);
    const float fontSize = cardSize == CardSize::BIG ? 28.0F : cardSize == CardSize::SMALL ? 20.0F : 14.0F;

    InventoryCardBase* view = nullptr;
    switch (kind) {
        case InventoryCardType::ENERGY:
        case InventoryCardType::MORALE:
        case InventoryCardType::HEALING: {
            auto& booster = AddView<BoosterInventoryCard>(root);
            BuildBooster(booster, colors);
            view = &booster;
            break;
        }
        case InventoryCardType::CURRENCY:
        case InventoryCardType::CASH:
        case InventoryCardType::COINS: {
            auto& currency = AddView<CurrencyInventoryCard>(root);
            currency.cashTextColor = colors.cashTextColor;
            currency.coinTextColor = colors.coinTextColor;
            view = &currency;
            break;
        }
        case InventoryCardType::TRAINING:
            view = &AddView<TrainingInventoryCard>(root);
            break;
        case InventoryCardType::MATCH:
            view = &AddView<MatchInventoryCard>(root);
            break;
        case InventoryCardType::PLAYER:
            view = &AddView<PlayerInventoryCard>(root);
            break;
        case InventoryCardType::SPECIALABILITYUPGRADE:
            view = &AddView<SpecialAbilityUpgradeCard>(root);
            break;
        // Takes each kind not named above, including one added to the enum later; such a kind
        // needs its own case or a place in the null check.
        default:
            view = &AddView<SpecialAbilityAssignCard>(root);
            break;
    }
    // Must be set before the builders run: BuildBase, BuildMatch and BuildPlayer read it to decide
    // which parts to make.
    view->cardSize = cardSize;
    view->DetailedInventoryCardType = kind;
    BuildBase(*view, root, fontSize);
    // The builders are chosen by the view's type rather than by kind, so views that derive from a
    // common base share its builder.
    if (auto* special = dynamic_cast<SpecialAbilityCardBase*>(view)) BuildSpecialAbility(*special, root);
    if (auto* training = dynamic_cast<TrainingInventoryCard*>(view)) BuildTraining(*training, root);
    if (auto* match = dynamic_cast<MatchInventoryCard*>(view)) BuildMatch(*match, root, fontSize, colors);
    if (auto* player = dynamic_cast<PlayerInventoryCard*>(view)) BuildPlayer(*player, root, fontSize);
    return view;
}

shell::references::TemplateTables BuildCardTemplateTables(SceneObject& parent, const CardTemplateColors& colors) {
    shell::references::TemplateTables tables;
    // Pairs each table with the size it is built in. Two sizes occur twice, TINY and SMALL, and
    // each table still gets templates of its own. The pointers refer to the local tables and are
    // used only before the return.
    const std::pair<shell::references::CardTemplates*, TemplateType> sized[] = {
        {&tables.small, TemplateType::SMALL},     {&tables.tiny, TemplateType::TINY},
        {&tables.xl, TemplateType::XL},           {&tables.large, TemplateType::LARGE},
        {&tables.medium, TemplateType::MEDIUM},   {&tables.oldBig, TemplateType::BIG},
        {&tables.oldSmallDetailed, TemplateType::SMALL_DETAILED},
        {&tables.oldTiny, TemplateType::TINY},    {&tables.oldPreview, TemplateType::PREVIEW},
        {&tables.oldSmall, TemplateType::SMALL},
    };
    int table = 0;
    for (const auto& [templates, size] : sized) {
        SceneObject& holder = parent.CreateChild("Table" + std::to_string(table++));
        // Walks the enum by number, so it relies on FEATURE being the last kind and on no gaps
        // before it.
        for (int value = 0; value <= static_cast<int>(InventoryCardType::FEATURE); ++value) {
            const auto kind = static_cast<InventoryCardType>(value);
            InventoryCardBase* view = BuildCardTemplate(holder, "Template" + std::to_string(value), kind, size, colors);
            // Kinds without a card view get no entry, so a look-up in a table can miss.
            if (view != nullptr) templates->emplace(kind, shell::references::TemplateHandle(view->Object()));
        }
    }
    return tables;
}

}  // namespace game::views::cards
