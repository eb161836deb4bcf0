/*
 * Builds a trophy's display data in two layers. The first constructor looks the identifier up in
 * the team configuration and takes the colours, translated name, icon and effects from there. The
 * second delegates to it and then lays the values of an awarded trophy over the result, so that
 * order must stay.
 */
#include "client_data/team/containers/team_trophy_data_container.h"

#include <string_view>

#include "client_data/translation/translation_manager.h"
#include "network/config/team/team.h"
#include "network/config/values/shared_values.h"
#include "network/messages/team/trophy_data.h"
#include "platform/errors/errors.h"

namespace client_data::team::containers {

namespace {

// A template so that configured effects and overrides can share it whatever their element types.
// It appends without clearing and skips a null list or null entries.
template <class Effect>
void AppendEffects(const std::shared_ptr<std::vector<std::shared_ptr<Effect>>>& effects,
                   std::vector<TeamTrophyDataContainer::EffectData>& into) {
    if (!effects) return;
    for (const std::shared_ptr<Effect>& effect : *effects) {
        if (!effect) continue;
        into.push_back({effect->UsePosition, effect->Position, effect->UseNationality, effect->Nationality,
                        effect->SkillType, effect->Value});
    }
}

// A linear search in which the first match wins, so a later trophy with the same identifier is
// never reached.
std::shared_ptr<const ::Config::Trophy> FindTrophy(const ::Config::TeamConfig& teamConfig, const std::string& id) {
    if (!teamConfig.Trophy || !teamConfig.Trophy->Trophies) return nullptr;
    for (const auto& trophy : *teamConfig.Trophy->Trophies) {
        if (trophy && trophy->Identifier == id) return trophy;
    }
    return nullptr;
}

}  // namespace

TeamTrophyDataContainer::TeamTrophyDataContainer(const Configs& config, const std::string& trophyId)
    : identifier_(trophyId) {
    const auto& translation = config.Value1();
    const auto& teamConfig = config.Value2();
    if (!translation) throw platform::errors::MakeArgumentNullError("translation");
    if (!teamConfig) throw platform::errors::MakeArgumentNullError("teamConfig");
    const std::shared_ptr<const ::Config::Trophy> trophy = FindTrophy(*teamConfig, trophyId);
    // An unknown trophy is no error: the identifier is already set and the other members keep
    // their defaults.
    if (!trophy) return;
    trophyColorHex_ = trophy->ColorPrimary.value_or(std::string());
    backgroundColorHex_ = trophy->ColorSecondary.value_or(std::string());
    ::Config::TranslationMapDataResult::Key key;
    // The view points into the label's text, which the local trophy pointer keeps alive through
    // the lookup. Without a label the key stays in its default state.
    if (trophy->Label && trophy->Label->Key) key = std::string_view(*trophy->Label->Key);
    trophyName_ = translation->GetTextSafe(key, translation::TranslationSettings::CurrentLanguage());
    trophyIconImage_ = asset_links::AssetLinkDataContainer(trophy->Icon);
    AppendEffects(trophy->Effects, effects_);
}

// The null check sits in the initialiser because the identifier is read there, before the body
// runs. A null trophy is therefore reported ahead of a missing translation or team configuration.
TeamTrophyDataContainer::TeamTrophyDataContainer(const Configs& config,
                                                 const std::shared_ptr<const ::Message::Services::Team::TrophyData>& trophy)
    : TeamTrophyDataContainer(config, trophy ? trophy->Identifier.value_or(std::string())
                                             : throw platform::errors::MakeArgumentNullError("trophy")) {
    externalId_ = trophy->ExternalId.value_or(std::string());
    externalImage_ = trophy->ExternalImage.value_or(std::string());
    // No league gives an empty optional, while a league without an identifier gives an empty text.
    leagueId_ = trophy->League ? std::optional<std::string>(trophy->League->Identifier.value_or(std::string()))
                               : std::nullopt;
    // An external name replaces the translated one only when it has text.
    if (trophy->ExternalName && !trophy->ExternalName->empty()) trophyName_ = *trophy->ExternalName;
    if (trophy->EffectOverrides && !trophy->EffectOverrides->empty()) {
        // Overrides replace the configured effects as a whole: three configured effects and one
        // override leave one effect. An absent or empty list keeps the configured ones.
        effects_.clear();
        AppendEffects(trophy->EffectOverrides, effects_);
    }
}

}  // namespace client_data::team::containers
