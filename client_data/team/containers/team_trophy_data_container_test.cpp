// A trophy from its id or as earned: the configured look, name and effects,
// an unknown id, and an earned trophy's external name, effect overrides and
// league.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client_data/team/containers/team_trophy_data_container.h"
#include "client_data/translation/translation_manager.h"
#include "network/config/team/team.h"
#include "network/config/values/shared_values.h"
#include "network/messages/team/trophy_data.h"
#include "testing/player_data/player_config.h"

namespace client_data::team::containers::test {
namespace {

using Effect = TeamTrophyDataContainer::EffectData;
using Sided = ::Enum::Services::Player::SidedPlayingPosition;
using Nationality = ::Enum::Services::Player::Nationality;
using SkillType = ::Enum::Services::Player::SkillType;

// Fills either effect type, the configured one or the earned trophy's, since both use these member
// names. UseNationality is the negation of `usePosition`, so exactly one of the two flags is set:
// (false, DEFAULT, 1.5) gives an effect by nationality.
template <class E>
std::shared_ptr<E> EffectOf(bool usePosition, Sided position, double value) {
    auto effect = std::make_shared<E>();
    effect->UsePosition = usePosition;
    effect->Position = position;
    effect->UseNationality = !usePosition;
    effect->Nationality = Nationality::GERMANY;
    // EffectData has no member for this flag, so the comparisons of effects below do not see it.
    effect->AllSkills = true;
    effect->SkillType = static_cast<SkillType>(3);
    effect->Value = value;
    return effect;
}

class TeamTrophyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The language is set through a static call and not held by the fixture, so it is set
        // before each test instead of relying on what ran earlier.
        translation::TranslationSettings::SetCurrentLanguage(::Enum::Shared::TranslationLanguage::NONE);
        auto team = std::make_shared<::Config::TeamConfig>();
        team->Trophy = std::make_shared<::Config::TrophyValues>();
        team->Trophy->Trophies = std::make_shared<std::vector<std::shared_ptr<::Config::Trophy>>>();
        auto cup = std::make_shared<::Config::Trophy>();
        cup->Identifier = "cup";
        // The label carries a translation key; the map given to `config` turns it into "The Cup",
        // the name the rows expect.
        cup->Label = test_kit::player_data::Link("trophy.cup");
        cup->Icon = std::make_shared<::Config::AssetStorage::AssetLink>();
        cup->Icon->Path = "icons/cup";
        cup->ColorPrimary = "#FFD700";
        cup->ColorSecondary = "#101010";
        // The order counts: `configured` lists the same two effects in this order, and vectors
        // compare element by element.
        cup->Effects = std::make_shared<std::vector<std::shared_ptr<::Config::Team::TrophyEffect>>>(
            std::vector{EffectOf<::Config::Team::TrophyEffect>(true, Sided::GOALKEEPER, 0.5),
                        EffectOf<::Config::Team::TrophyEffect>(false, Sided::DEFAULT, 1.5)});
        // A shallow copy: both trophies share the Label, Icon and Effects objects, and only
        // Identifier differs, by case. It goes into the list first, so a search from the front
        // meets "Cup" before "cup".
        auto other = std::make_shared<::Config::Trophy>(*cup);
        other->Identifier = "Cup";
        team->Trophy->Trophies->push_back(other);
        team->Trophy->Trophies->push_back(cup);
        config = TeamTrophyDataContainer::Configs(test_kit::player_data::TranslationMap({{"trophy.cup", "The Cup"}}),
                                                  team);
    }

    TeamTrophyDataContainer::Configs config;
};

TEST_F(TeamTrophyTest, FromAnIdOrAsEarned) {
    // Positional initialisers, so they follow the member order of EffectData. GERMANY stands in
    // the position effect too: the nationality is expected to be carried over even when its flag
    // is off.
    const std::vector<Effect> configured{{true, Sided::GOALKEEPER, false, Nationality::GERMANY, static_cast<SkillType>(3), 0.5},
                                         {false, Sided::DEFAULT, true, Nationality::GERMANY, static_cast<SkillType>(3), 1.5}};
    const std::vector<Effect> overridden{{true, Sided::CENTER_BACK, false, Nationality::GERMANY, static_cast<SkillType>(3), 7}};
    namespace T = ::Message::Services::Team;
    // A row sets either `id` or `earned`, and that picks the constructor under test. The
    // background colour and external image have no column, as they are derived from `color` and
    // `externalId`.
    struct Row {
        const char* name;
        std::optional<std::string> id;  // from the id alone
        std::shared_ptr<T::TrophyData> earned;
        std::string color, trophyName;
        std::optional<std::string> icon, leagueId;
        std::string externalId;
        std::vector<Effect> effects;
    };
    // Without overrides the list is present but empty, which must leave the configured effects in
    // place. A league of "" still creates league data, unlike std::nullopt, so the two cases stay
    // distinct.
    auto earned = [](std::string id, std::optional<std::string> externalName, bool overrides,
                     std::optional<std::string> league) {
        auto trophy = std::make_shared<T::TrophyData>();
        trophy->Identifier = std::move(id);
        trophy->ExternalId = "ext-1";
        trophy->ExternalImage = "img-1";
        trophy->ExternalName = std::move(externalName);
        trophy->EffectOverrides = std::make_shared<std::vector<std::shared_ptr<T::TrophyEffect>>>();
        if (overrides) trophy->EffectOverrides->push_back(EffectOf<T::TrophyEffect>(true, Sided::CENTER_BACK, 7));
        if (league) {
            trophy->League = std::make_shared<T::TrophyLeagueData>();
            trophy->League->Identifier = std::move(league);
        }
        return trophy;
    };
    // LeagueId separates two kinds of nothing: a trophy made from an id keeps the member's initial
    // empty string, while an earned one without league data has no value at all.
    const std::vector<Row> rows{
        {"known id", "cup", nullptr, "#FFD700", "The Cup", "icons/cup", "", "", configured},
        {"unknown id", "bowl", nullptr, "", "", std::nullopt, "", "", {}},
        {"earned, no external name, no overrides, no league", std::nullopt, earned("cup", std::nullopt, false, std::nullopt),
         "#FFD700", "The Cup", "icons/cup", std::nullopt, "ext-1", configured},
        {"earned, empty external name", std::nullopt, earned("cup", "", false, ""), "#FFD700", "The Cup", "icons/cup", "",
         "ext-1", configured},
        {"earned, external name and overrides", std::nullopt, earned("cup", "Shield", true, "league-7"), "#FFD700",
         "Shield", "icons/cup", "league-7", "ext-1", overridden},
        {"earned, unknown id with overrides", std::nullopt, earned("bowl", std::nullopt, true, std::nullopt), "", "",
         std::nullopt, std::nullopt, "ext-1", overridden},
    };
    for (const Row& row : rows) {
        // All rows share the expectations below, so the row's name is what tells a failure's
        // origin.
        SCOPED_TRACE(row.name);
        const TeamTrophyDataContainer trophy =
            row.id ? TeamTrophyDataContainer(config, *row.id) : TeamTrophyDataContainer(config, row.earned);
        // The identifier is kept even when the document does not know it, as "bowl" shows. Each
        // earned row sets one, so the dereference holds.
        EXPECT_EQ(trophy.Identifier(), row.id ? *row.id : *row.earned->Identifier);
        EXPECT_EQ(trophy.TrophyColorHex(), row.color);
        EXPECT_EQ(trophy.BackgroundColorHex(), row.color.empty() ? "" : "#101010");
        EXPECT_EQ(trophy.TrophyName(), row.trophyName);
        EXPECT_EQ(trophy.TrophyIconImage().Path, row.icon);
        EXPECT_EQ(trophy.LeagueId(), row.leagueId);
        EXPECT_EQ(trophy.ExternalId(), row.externalId);
        EXPECT_EQ(trophy.ExternalImage(), row.externalId.empty() ? "" : "img-1");
        // Compared exactly, without a tolerance: 0.5, 1.5 and 7 have exact binary forms and are
        // only copied.
        EXPECT_EQ(trophy.Effects(), row.effects);
    }
}

}  // namespace
}  // namespace client_data::team::containers::test
