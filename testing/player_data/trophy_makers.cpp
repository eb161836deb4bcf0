/*
 * Makes the container of an earned trophy from plain values, going through a trophy message as its
 * source. The configuration it is given holds no translations and a default team document, so what
 * a test sets is found in the message alone.
 */
#include "testing/player_data/trophy_makers.h"

#include <memory>

#include "network/config/team/team_document.h"
#include "network/messages/team/trophy_data.h"
#include "testing/player_data/player_config.h"

namespace test_kit::player_data {

::client_data::team::containers::TeamTrophyDataContainer EarnedTrophy(const std::string& id,
                                                                    const std::string& externalId,
                                                                    const std::string& externalImage,
                                                                    const std::vector<TrophyEffect>& effects) {
    namespace T = ::Message::Services::Team;
    const ::client_data::team::containers::TeamTrophyDataContainer::Configs config(
        TranslationMap({}), std::make_shared<::Config::TeamConfig>());
    auto earned = std::make_shared<T::TrophyData>();
    earned->Identifier = id;
    earned->ExternalId = externalId;
    earned->ExternalImage = externalImage;
    // The list exists even when `effects` is empty, leaving an empty set of overrides and not a
    // null one.
    earned->EffectOverrides = std::make_shared<std::vector<std::shared_ptr<T::TrophyEffect>>>();
    for (const TrophyEffect& made : effects) {
        auto effect = std::make_shared<T::TrophyEffect>();
        // The flag tells "any position" from a position whose value equals the field's default:
        // with no position given, the flag is false and the field is left untouched. Nationality
        // works the same way.
        effect->UsePosition = made.position.has_value();
        if (made.position) effect->Position = *made.position;
        effect->UseNationality = made.nationality.has_value();
        if (made.nationality) effect->Nationality = *made.nationality;
        effect->SkillType = made.skill;
        effect->Value = made.value;
        earned->EffectOverrides->push_back(effect);
    }
    return ::client_data::team::containers::TeamTrophyDataContainer(config, earned);
}

}  // namespace test_kit::player_data
