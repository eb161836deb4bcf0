#pragma once
// Headless card views for the tests of the card views and of what fills
// them: the three reference managers and the localisation manager with small
// tables on a managers object, one-pixel sprites for every picture the
// tables name, and a canvas to build card templates on.
//
// Texts: each term reads "<key>!" ("boostercardtype/healing!"), but
// "general/days" reads "days", "general/age" "Age" and the upgrade term
// "Level {[level]}", the pack and login-reward terms their English texts; in
// German "general/age" reads "Alter". Pictures: "<enum>-<member>"
// ("booster-healing"), the rarity badges "<rarity>-big", "-small" and
// "-tiny", the training facility "training-<level>" (levels 1 and 2),
// Scotland's flag "flag-scotland", the home screen's arena "arena-<level>"
// (levels 0 and 2).
//
// AddTemplates gives the template reference manager card templates of the
// kinds asked for, for views that copy templates (the card pools).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/layout/canvas.h"
#include "engine/scene/scene_object.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/references/image_reference_manager.h"
#include "game/shell/references/template_reference_manager.h"
#include "game/shell/references/translation_reference_manager.h"
#include "game/views/cards/card_templates.h"
#include "testing/engine/headless_engine.h"
#include "testing/engine/sprites.h"

namespace game::views::cards::test {

using shell::references::ImageReferenceManager;
using shell::references::ImageTables;

inline std::vector<shell::localization::TermSource> CardTerms() {
    return {{engine::SystemLanguage::ENGLISH, R"({
        "general/days": "days", "general/age": "Age",
        "inventory/cards/special_ability_upgrade": "Level {[level]}",
        "boostercardtype/energy": "Energy", "boostercardtype/morale": "Morale", "boostercardtype/healing": "Healing",
        "boostercardtype/energy/description": "Energy boost", "boostercardtype/morale/description": "",
        "boostercardtype/healing/description": "Heals",
        "gamecurrencytype/coin": "Coins", "gamecurrencytype/cash": "Cash",
        "trainingcardtype/basic": "Basic", "trainingcardtype/shooting": "Shooting",
        "matchcardtype/golazo": "Golazo", "matchcardtype/golazo/description": "Scores more",
        "matchcardtype/golazo/target": "Attackers", "matchcardtype/energy_boost": "Energy boost",
        "matchcardtype/energy_boost/target": "Everyone", "matchcardtype/brick_wall": "Brick wall",
        "role/midfielder": "Midfielder",
        "inventory/pack/card_amount": "{[amount]} cards", "onboarding/day": "Day {[day]}",
        "onboarding/tomorrow": "Tomorrow",
        "skilltype/stamina": "Stamina", "skilltype/speed": "Speed", "skilltype/shooting": "Shooting"
    })"},
            {engine::SystemLanguage::GERMAN, R"({"general/age": "Alter"})"}};
}

inline ImageTables CardImages() {
    using T = ImageTables;
    ImageTables tables;
    tables.boosters = {{T::BoosterCardType::ENERGY, "booster-energy"},
                       {T::BoosterCardType::MORALE, "booster-morale"},
                       {T::BoosterCardType::HEALING, "booster-healing"}};
    tables.currencies = {{T::GameCurrencyType::COIN, "currency-coin"}, {T::GameCurrencyType::CASH, "currency-cash"}};
    tables.trainingCards = {{T::TrainingCardType::BASIC, "training-basic"},
                            {T::TrainingCardType::SHOOTING, "training-shooting"}};
    tables.matchCards = {{T::MatchCardType::GOLAZO, "match-golazo"},
                         {T::MatchCardType::ENERGY_BOOST, "match-energy_boost"},
                         {T::MatchCardType::BRICK_WALL, "match-brick_wall"}};
    tables.bigRarities = {{T::CardRarity::RARE, "rare-big"}, {T::CardRarity::EPIC, "epic-big"}};
    tables.smallRarities = {{T::CardRarity::RARE, "rare-small"}};
    tables.tinyRarities = {{T::CardRarity::RARE, "rare-tiny"}};
    tables.facilities = {{T::FacilityType::TRAINING, {{1, "training-1"}, {2, "training-2"}}}};
    tables.flags = {{T::Nationality::SCOTLAND, "flag-scotland"}};
    tables.arenaLevels = {{0, "arena-0"}, {2, "arena-2"}};
    return tables;
}

// The managers and a canvas on `engine`'s base scene; `moreTerms` add to
// (or replace) the card terms, for views that show cards among texts of
// their own.
class CardViews {
public:
    explicit CardViews(test_kit::engine::HeadlessEngine& engine,
                       const std::vector<shell::localization::TermSource>& moreTerms = {})
        : engine_(engine) {
        std::vector<shell::localization::TermSource> terms = CardTerms();
        terms.insert(terms.end(), moreTerms.begin(), moreTerms.end());
        managers.AddComponent<shell::localization::LocalizationManager>(std::move(terms));
        managers.AddComponent<shell::references::TranslationReferenceManager>();
        managers.AddComponent<ImageReferenceManager>(CardImages());
        canvas.AddComponent<engine::Canvas>();
        test_kit::engine::AddPixelSprites(
            engine.Engine(), {"booster-energy", "booster-morale", "booster-healing", "currency-coin", "currency-cash",
                              "training-basic", "training-shooting", "match-golazo", "match-energy_boost",
                              "match-brick_wall", "rare-big", "epic-big", "rare-small", "rare-tiny", "flag-scotland"});
    }

    // A template of `kind` in `size` on the canvas.
    template <class View>
    View& Build(InventoryCardType kind, TemplateType size = TemplateType::BIG, const CardTemplateColors& colors = {}) {
        InventoryCardBase* built = BuildCardTemplate(canvas, "Card" + std::to_string(++built_), kind, size, colors);
        return dynamic_cast<View&>(*built);
    }

    // Adds the template reference manager: every table of it, current and
    // older, holds a `size` template of each kind, built under the inactive
    // "Canvas/Templates". Once per test.
    shell::references::TemplateReferenceManager& AddTemplates(const std::vector<InventoryCardType>& kinds,
                                                              TemplateType size = TemplateType::SMALL) {
        engine::SceneObject& holder = canvas.CreateChild("Templates");
        holder.SetActive(false);
        shell::references::CardTemplates built;
        for (const InventoryCardType kind : kinds) {
            InventoryCardBase* view =
                BuildCardTemplate(holder, "Template" + std::to_string(static_cast<int>(kind)), kind, size);
            if (view != nullptr) built.emplace(kind, shell::references::TemplateHandle(view->Object()));
        }
        shell::references::TemplateTables tables;
        for (auto* table : {&tables.small, &tables.tiny, &tables.xl, &tables.large, &tables.medium, &tables.oldBig,
                            &tables.oldSmallDetailed, &tables.oldTiny, &tables.oldPreview, &tables.oldSmall}) {
            *table = built;
        }
        return *managers.AddComponent<shell::references::TemplateReferenceManager>(std::move(tables));
    }

    test_kit::engine::HeadlessEngine& engine_;
    engine::SceneObject& managers = engine_.BaseScene().CreateObject("Managers");
    engine::SceneObject& canvas = engine_.BaseScene().CreateObject("Canvas");

private:
    int built_ = 0;
};

}  // namespace game::views::cards::test
