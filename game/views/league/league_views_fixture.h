#pragma once
// The league views' tests: the popup screens over a headless engine with the
// shipped terms, parts made by name, and league records on sample documents.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_data/league/records/league_data_container.h"
#include "engine/layout/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text_label.h"
#include "game/shell/localization/localization_manager.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "testing/engine/place.h"
#include "testing/config/translation_samples.h"
#include "testing/league/league_makers.h"

namespace game::views::league {

class LeagueViewsTest : public ::testing::Test,
                        protected shell::popups::HeadlessManagers,
                        public shell::popups::PopupScreens {
public:
    using SceneObject = engine::SceneObject;
    using LeagueDataContainer = client_data::league::LeagueDataContainer;

    LeagueViewsTest() : PopupScreens(engine, managers, {SceneType::MATCH_SUMMARY}) {
        managers.AddComponent<shell::localization::LocalizationManager>();
        root.AddComponent<engine::Canvas>();
    }

    engine::Image& Image(SceneObject& parent, const std::string& name) {
        return test_kit::engine::AddImage(parent, name, engine::Color{0.5F, 0.5F, 0.5F, 0.5F}, {0, 0, 10, 10});
    }
    engine::TextLabel& Text(SceneObject& parent, const std::string& name) {
        return *parent.CreateChild(name).AddComponent<engine::TextLabel>();
    }

    // The ladder's leagues in order: group leagues demoting `demotions` each
    // (the last league demotes none), colours 111111 and 222222 unless the
    // id is the last, which takes 334455 and 66778899.
    std::vector<LeagueDataContainer> Ladder(const std::vector<std::pair<std::string, std::uint32_t>>& leagues,
                                            bool qualificationLast = false) {
        test_kit::league::LeagueDocuments documents;
        documents.translations = test_kit::config::TranslationMap({});
        std::vector<test_kit::league::Tracker> entries;
        for (std::size_t i = 0; i < leagues.size(); ++i) {
            const auto& [id, demotions] = leagues[i];
            auto definition = test_kit::league::LeagueDefinition(id, id + " league", 1);
            definition->PrimaryColor = i + 1 == leagues.size() ? "334455" : "111111";
            definition->SecondaryColor = i + 1 == leagues.size() ? "66778899" : "222222";
            documents.AddLeague(definition);
            if (qualificationLast && i + 1 == leagues.size()) {
                documents.SetOnboardingLeague(id);
                entries.push_back(test_kit::league::QualificationEntry(id));
            } else {
                entries.push_back(test_kit::league::GroupEntry(id, demotions));
            }
        }
        const auto ladder = test_kit::league::MakeLadder(entries);
        const client_data::league::LeagueConfigs configs{documents.translations, documents.league, documents.player,
                                                         documents.account};
        std::vector<LeagueDataContainer> records;
        for (std::size_t i = 0; i < leagues.size(); ++i)
            records.emplace_back(configs, ladder, static_cast<std::int32_t>(i));
        return records;
    }

    SceneObject& root = engine.BaseScene().CreateObject("Canvas");
};

}  // namespace game::views::league
