#pragma once
// The league views' tests: the views over the popup screens, and league
// records on sample documents.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client_data/league/records/league_data_container.h"
#include "game/shell/popups/popup_screens_fixture.h"
#include "testing/config/translation_samples.h"
#include "testing/league/league_makers.h"

namespace game::views::league {

class LeagueViewsTest : public shell::popups::PopupViewTest {
public:
    using LeagueDataContainer = client_data::league::LeagueDataContainer;

    LeagueViewsTest() : PopupViewTest({SceneType::MATCH_SUMMARY}) {}

    // The ladder's leagues in order: group leagues demoting `demotions` each
    // (the last league demotes none), colours 111111 and 222222 unless the
    // id is the last, which takes 334455 and 66778899. `groups` gives the
    // leagues' group counts in order (1 past its end); `voids` lists the
    // leagues the document marks void.
    static std::vector<LeagueDataContainer> Ladder(const std::vector<std::pair<std::string, std::uint32_t>>& leagues,
                                                   bool qualificationLast = false,
                                                   const std::vector<std::uint32_t>& groups = {},
                                                   const std::vector<std::string>& voids = {}) {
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
                entries.push_back(test_kit::league::GroupEntry(id, demotions, i < groups.size() ? groups[i] : 1));
            }
        }
        for (const auto& id : voids) documents.AddVoidLeague(id, 0, 0);
        const auto ladder = test_kit::league::MakeLadder(entries);
        const client_data::league::LeagueConfigs configs{documents.translations, documents.league, documents.player,
                                                         documents.account};
        std::vector<LeagueDataContainer> records;
        for (std::size_t i = 0; i < leagues.size(); ++i)
            records.emplace_back(configs, ladder, static_cast<std::int32_t>(i));
        return records;
    }

};

}  // namespace game::views::league
