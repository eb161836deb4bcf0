/*
 * Gives tests a ready set of managers and short ways to make records. Constructing
 * ManagerLevelViews on a headless engine sets up the card views with the terms below, finds or
 * adds the event manager and registers the card templates; views built afterwards can then use
 * them. MakeReward and MakeTrack are independent of that class and turn plain values into records
 * with fixed configs, so a test states only what it cares about.
 */
#pragma once
// The manager-level views on a headless engine for their tests: the card
// views' managers with the manager-level terms, the event manager, card
// templates in LARGE and MEDIUM for the template reference manager, and
// reward and track records made from the reward kit's definitions.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client_data/rewards/records/reward_data_container.h"
#include "client_data/rewards/records/reward_track_data_container.h"
#include "game/framework/core/app_events/event_manager.h"
#include "game/shell/references/template_reference_manager.h"
#include "game/views/cards/card_templates.h"
#include "game/views/cards/card_views_fixture.h"
#include "game/views/manager_level/manager_track_reward_container.h"
#include "testing/engine/headless_engine.h"
#include "testing/player_data/player_config.h"
#include "testing/reward_data/reward_documents.h"
#include "testing/rules/currency_documents.h"

namespace game::views::manager_level::test {

// English is the sole language here. The parts in braces, such as {[level]}, are placeholders for
// values supplied at lookup. The two training keys carry the same text, so a test can't tell from
// the label which of them was used.
inline std::vector<shell::localization::TermSource> ManagerLevelTerms() {
    return {{engine::SystemLanguage::ENGLISH, R"({
        "general/level_number": "Level {[level]}", "general/currency": "Currency", "general/coins": "Coins",
        "general/cash": "Cash", "manager_level/team_formation": "New formation",
        "manager_level/team_tactic": "New tactic",
        "manager_level/increased_match_card_amount": "Match cards: {[amount]}",
        "manager_level/trophy": "Trophy", "team/player": "Player", "inventory/cards": "Cards",
        "clubfacilitytype/training": "Training", "facilitytype/training": "Training"
    })"}};
}

// A trophy view that counts its set-ups.
class FakeTrophyView final : public engine::CopyableComponent<FakeTrophyView, RewardTrophyView> {
public:
    // Ignores the trophy it is given; a test reads `setups` to see whether, and how often, a view
    // passed one on.
    void SetupTrophy(const TeamTrophyDataContainer&) override { ++setups; }
    int setups = 0;
};

// The kinds the previews copy, in both sizes.
inline shell::references::TemplateTables CardTemplates(engine::SceneObject& parent) {
    using Kind = cards::InventoryCardType;
    using Size = cards::TemplateType;
    // Two sizes times four kinds gives eight templates, named from \"large-energy\" to
    // \"medium-cash\". Other kinds have no entry, so a test that previews one has to add it here.
    shell::references::TemplateTables tables;
    for (const Size size : {Size::LARGE, Size::MEDIUM}) {
        // Must stay a reference: a copy would take the entries and leave the returned tables
        // empty.
        auto& table = size == Size::LARGE ? tables.large : tables.medium;
        const std::string prefix = size == Size::LARGE ? "large-" : "medium-";
        for (const auto& [kind, name] : std::vector<std::pair<Kind, std::string>>{
                 {Kind::ENERGY, "energy"}, {Kind::MORALE, "morale"}, {Kind::COINS, "coins"}, {Kind::CASH, "cash"}}) {
            cards::InventoryCardBase* card = cards::BuildCardTemplate(parent, prefix + name, kind, size);
            table[kind] = card->Object();
        }
    }
    return tables;
}

// Construct it once the engine exists and keep the engine alive for as long as this object, which
// holds only a reference to it. Tests reach the managers through `views` and the event manager
// through `events`.
class ManagerLevelViews {
public:
    explicit ManagerLevelViews(test_kit::engine::HeadlessEngine& engine) : engine_(engine) {
        // By now the members below are initialized, so `templates` exists. It is made inactive
        // before the cards are built under it, which keeps the templates from ever being active in
        // the scene.
        templates.SetActive(false);
        views.managers.AddComponent<shell::references::TemplateReferenceManager>(CardTemplates(templates));
    }

    // The event manager already running (a screen fixture's), else one of
    // its own on the views' managers: a second one would remove itself.
    static framework::core::app_events::EventManager& EventManagerOn(engine::SceneObject& managers) {
        using framework::core::app_events::EventManager;
        if (EventManager::IsInstanceNull()) managers.AddComponent<EventManager>();
        return *EventManager::Instance();
    }

    // Members are initialized in the order of declaration, and the later ones rely on the earlier:
    // `views` needs `engine_`, `events` needs the managers inside `views`, and `templates` needs
    // `engine_`. Reordering them would read members not yet set up.
    test_kit::engine::HeadlessEngine& engine_;
    cards::test::CardViews views{engine_, ManagerLevelTerms()};
    framework::core::app_events::EventManager& events = EventManagerOn(views.managers);
    engine::SceneObject& templates = engine_.BaseScene().CreateObject("Templates");
};

using RewardDataContainer = client_data::rewards::records::RewardDataContainer;
using CardPackDataContainer = client_data::inventory::CardPackDataContainer;

// A reward of these values that gives `pack` and `trophy` when given.
inline RewardDataContainer MakeReward(const test_kit::reward_data::RewardValues& values,
                                      std::optional<CardPackDataContainer> pack = std::nullopt,
                                      std::optional<TeamTrophyDataContainer> trophy = std::nullopt,
                                      bool reached = true, bool claimable = false) {
    const client_data::rewards::records::AccountConfigRecord config{test_kit::rules::AccountRounding(2, 1)};
    // The lookup ignores the id, so whatever pack id the values name leads to this one pack.
    // Without a pack it returns false and leaves `found` untouched. The pack is captured by copy,
    // so the callback stays valid after MakeReward returns.
    RewardDataContainer::TryGetDataContainerWithId<CardPackDataContainer> getPack =
        [pack](const std::optional<std::string>&, CardPackDataContainer& found) {
            if (!pack) return false;
            found = *pack;
            return true;
        };
    RewardDataContainer::TryGetDataContainerWithId<TeamTrophyDataContainer> getTrophy =
        [trophy](const std::optional<std::string>&, TeamTrophyDataContainer& found) {
            if (!trophy) return false;
            found = *trophy;
            return true;
        };
    // The two lookups passed as {} are left empty; only packs and trophies can be resolved through
    // this helper.
    return RewardDataContainer(config, test_kit::reward_data::Reward(values), 1.0, false, reached, claimable, {},
                               getPack, {}, getTrophy);
}

// A track of these levels with the user's record.
inline client_data::rewards::records::RewardTrackDataContainer MakeTrack(
    const std::vector<test_kit::reward_data::LevelValues>& levels,
    const test_kit::reward_data::TrackRecordValues& record,
    const test_kit::reward_data::DisplayValues& display = {}) {
    using client_data::rewards::records::RewardTrackDataContainer;
    // The mission terms are \"m/name\" and \"m/text\"; levels or display values that should
    // resolve to a text need these keys.
    const RewardTrackDataContainer::Configs config{
        test_kit::player_data::TranslationMap({{"m/name", "Win matches"}, {"m/text", "Win {[1]} of {[2]}"}}),
        test_kit::rules::AccountRounding(2, 1)};
    return RewardTrackDataContainer(config, test_kit::reward_data::TrackDefinition("mission", levels, display),
                                    test_kit::reward_data::TrackRecord(record), 1.0, std::nullopt, std::nullopt,
                                    std::nullopt);
}

}  // namespace game::views::manager_level::test
