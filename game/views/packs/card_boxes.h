#pragma once
// Card boxes: a card pack drawn as a box in the shop. CardBox is the full
// box (colours, icon, banner, the currency it holds and, for packs with
// players, the user's team jersey) with an optional pop of coloured cards;
// CardBoxVariant is the flatter box coloured from one gradient. A click on
// either opens the item viewer for the pack.
//
// A set-up writes only what it covers: a box reused for another pack keeps,
// for example, the pop flags of the earlier one.
//
// Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "client_data/inventory/records/card_pack_data_container.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/color.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/shell/components/gu_object.h"
#include "game/toolkit/color/vkd_gradient.h"
#include "game/toolkit/gradient/gradient_effect.h"
#include "game/views/team/jersey/team_jersey.h"

namespace game::views::packs {

using CardPackDataContainer = client_data::inventory::CardPackDataContainer;
using toolkit::gradient::GradientEffect;

inline constexpr engine::Color POP_ENERGY_COLOR{1.0F, 0.827F, 0.271F, 1.0F};
inline constexpr engine::Color POP_MORALE_COLOR{0.420F, 0.741F, 1.0F, 1.0F};
inline constexpr engine::Color POP_HEALING_COLOR{0.506F, 0.906F, 0.592F, 1.0F};
inline constexpr engine::Color POP_OTHER_COLOR{0.780F, 0.600F, 1.0F, 1.0F};

// Colours the card images of a box by the kinds of card its pack holds.
class CardPopAnimated final : public engine::CopyableComponent<CardPopAnimated> {
public:
    // Scene data.
    std::vector<engine::Handle<engine::Image>> cards;
    engine::Color energyColor = POP_ENERGY_COLOR;
    engine::Color moraleColor = POP_MORALE_COLOR;
    engine::Color healingColor = POP_HEALING_COLOR;
    engine::Color otherColor = POP_OTHER_COLOR;

    // Notes the kinds the pack holds; the flags are only ever set.
    void Setup(const CardPackDataContainer& pack);
    // Each image takes one colour of the kinds present, every colour once
    // before any repeats, drawn from the shared random generator. Nothing
    // before Setup or without kinds.
    void Pop();

    bool SetupFinished() const noexcept { return setupFinished_; }

private:
    bool setupFinished_ = false;
    bool containsEnergy_ = false;
    bool containsMorale_ = false;
    bool containsHealing_ = false;
    bool containsOther_ = false;
};

class CardBox final : public engine::CopyableComponent<CardBox> {
public:
    // Scene data.
    bool startFlipped = false;
    bool ignorePlayer = false;
    engine::Handle<shell::components::GUObject> guObject;
    engine::Handle<GradientEffect> backgroundGradient;
    engine::Handle<GradientEffect> iconGradient;
    engine::Handle<engine::Image> pattern;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Image> banner;
    engine::Handle<engine::Image> coins;
    engine::Handle<engine::Image> cash;
    engine::Handle<engine::Image> cashSecond;
    engine::Handle<engine::Image> customFront;
    engine::Handle<team::TeamJersey> jersey;
    // One sprite per stripe decoration.
    std::vector<std::string> bannerImages;
    engine::Handle<engine::TextLabel> packNameText;
    engine::Handle<engine::TextLabel> packDescriptionText;
    engine::Handle<CardPopAnimated> cardPopAnimated;

    // Set by every design set-up.
    bool FirstTimeSetup = false;

    // Mirrors the box and its jersey.
    void SetFlipped(bool flipped);
    void SetTextColor(const engine::Color& color);
    // `priority`: the pictures' download priority.
    void SetupDesign(const CardPackDataContainer& pack, int priority = 0);
    // Opens the item viewer for the pack; nothing before a set-up.
    void BoxClicked();

protected:
    void OnStart() override;
};

class CardBoxVariant final : public engine::CopyableComponent<CardBoxVariant> {
public:
    // A card drawn in the box's gradient with a border.
    struct CardBackground {
        engine::Handle<GradientEffect> gradient;
        engine::Handle<engine::Image> border;
    };

    static constexpr float GRADIENT_ROTATION = 45.0F;
    static constexpr float BORDER_SCALE = 1.75F;
    static constexpr float BANNER_BACKGROUND_SCALE = 1.25F;
    static constexpr float BANNER_BORDER_SCALE = 1.7F;

    // Scene data.
    engine::Handle<shell::components::GUObject> guObject;
    engine::Handle<engine::TextLabel> packNameText;
    engine::Handle<engine::TextLabel> packDescriptionText;
    std::vector<CardBackground> cardBackgrounds;
    engine::Handle<engine::Image> bannerBackground;
    engine::Handle<engine::Image> bannerBorder;
    engine::Handle<engine::Image> icon;
    // Runs in place of opening the item viewer when set.
    std::function<void()> onBoxClickedOverride;

    // The gradient of the last set-up.
    toolkit::color::VKDGradient Gradient;

    void SetTextColor(const engine::Color& color);
    void SetupDesign(const CardPackDataContainer& pack, int priority = 0);
    // The colour's channels times (2 - scale), opaque.
    static engine::Color GetColor(const engine::Color& baseColor, float scale);
    void BoxClicked();
};

}  // namespace game::views::packs
