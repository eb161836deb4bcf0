/*
 * Builds one row of a league's top players, either from a player's service record or from values
 * handed over ready-made. Both constructors finish in SetSkill, which makes the average and the
 * tier from one whole number, so the two cannot disagree. An absent player, config document or
 * skill section raises an argument-null error, whereas absent season records merely give a
 * category value of 0. The record form also reads the signed-in identifier once, so a later
 * sign-in does not change an existing row.
 */
#include "client_data/league/records/league_top_player_data_container.h"

#include <utility>

#include "client_data/callbacks/my_identifier.h"
#include "common/extensions/saturating.h"
#include "network/message_rules/player/player_response_extensions.h"
#include "network/messages/player/player_records.h"
#include "network/rules/skill/player_response_extensions.h"
#include "platform/errors/errors.h"

namespace client_data::league {
namespace {

namespace PRE = ::Message::Services::Player::PlayerResponseExtensions;

// The returned reference points into the document that the config's shared pointer owns, so it may
// be used only while the document is kept alive.
const ::Config::PlayerConfig& PlayerDocument(const PlayerConfigRecord& config) {
    if (!config.Value1()) throw platform::errors::MakeArgumentNullError("PlayerConfig");
    return *config.Value1();
}

// The category's value in the league records of the first season group; 0
// without them or for a category past the values.
float CategoryValue(const ::Message::Services::Player::PlayerResponse& player,
                    ::Enum::Services::Player::SeasonRecordsLeaderboardType category) {
    if (!player.SeasonRecords || player.SeasonRecords->empty()) return 0;
    const auto& first = player.SeasonRecords->front();
    if (!first || !first->RecordsLeague) return 0;
    const std::vector<double> values = first->RecordsLeague->RecordsLeaderboardQueryFields();
    // The category's number is used directly as an index, so the order of the query fields has to
    // match the enumeration. A negative number would turn into a huge index and end in the 0 of
    // the bounds check.
    const auto index = static_cast<std::size_t>(category);
    return index < values.size() ? static_cast<float>(values[index]) : 0.0f;
}

}  // namespace

LeagueTopPlayerEntryDataContainer::LeagueTopPlayerEntryDataContainer(
    const PlayerConfigRecord& config, const std::shared_ptr<const ::Message::Services::Player::PlayerResponse>& player,
    const std::shared_ptr<const ::Message::Services::Team::JerseyData>& jersey, std::optional<std::string> teamName,
    Category category)
    : jersey_(jersey), teamName_(std::move(teamName)) {
    // This check has to come before the first dereference; the initializer list above it touches
    // only the jersey and the team name.
    if (!player) throw platform::errors::MakeArgumentNullError("player");
    // The fraction is dropped before the tier is chosen: an average of 70.6 is stored and ranked
    // as 70.
    const std::int32_t skill = common::extensions::TruncateSaturate<std::int32_t>(
        PRE::CurrentRoleAverageSkill(*player, PlayerDocument(config)));
    guid_ = player->Identifier;
    jerseyNumber_ = player->JerseyNumber;
    firstName_ = player->FirstName;
    lastName_ = player->LastName;
    nationality_ = player->Nationality;
    playingPositions_ = PRE::GetSidedPlayingPositions(player, config, ::Enum::Services::Player::ComfortLevel::GOOD);
    topPlayerValue_ = CategoryValue(*player, category);
    SetSkill(config, skill);
    const std::optional<std::string> me = callbacks::MyIdentifier::Value();
    // Two empty optionals compare equal, so without the has_value test a player with no owner
    // would count as the user's own when nobody is signed in.
    isMyPlayer_ = me.has_value() && player->Owner == me;
}

LeagueTopPlayerEntryDataContainer::LeagueTopPlayerEntryDataContainer(
    const PlayerConfigRecord& config, team::containers::TeamJerseyDataContainer jersey, std::int32_t jerseyNumber,
    std::optional<std::string> firstName, std::optional<std::string> lastName, std::optional<std::string> teamName,
    Nationality nationality, std::vector<SidedPlayingPosition> playingPositions, std::int32_t averageSkill,
    float topPlayerValue, std::optional<std::string> guid)
    : guid_(std::move(guid)),
      jersey_(std::move(jersey)),
      jerseyNumber_(jerseyNumber),
      firstName_(std::move(firstName)),
      lastName_(std::move(lastName)),
      teamName_(std::move(teamName)),
      nationality_(nationality),
      playingPositions_(std::move(playingPositions)),
      topPlayerValue_(topPlayerValue) {
    // The skill arrives as a whole number here and is used as given, with no average computed from
    // a player.
    SetSkill(config, averageSkill);
}

void LeagueTopPlayerEntryDataContainer::SetSkill(const PlayerConfigRecord& config, std::int32_t skill) {
    const auto& document = PlayerDocument(config);
    // Checked before either skill member is assigned, since the tier list is read through this
    // pointer.
    if (!document.Skills) throw platform::errors::MakeArgumentNullError("PlayerConfig.Skills");
    averageSkill_ = player::containers::AverageSkillDataContainer(static_cast<double>(skill));
    skillTier_ = player::containers::SkillTierDataContainer(document.Skills->SkillTiers, skill);
}

}  // namespace client_data::league
