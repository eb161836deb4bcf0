/*
 * Builds the record of how a team developed in training or in a match, and keeps the latest
 * performed training for the whole process. The factories gather player developments, from the
 * player map or from the caller, and end in one private constructor that computes the figures.
 * That constructor takes the skills as they stand after the development and works back to the
 * earlier ones, so the order of its steps matters. The asynchronous factories return a status
 * beside the record and pair a failure with the empty record. The stored latest record is reached
 * through a lock and handed over by copy.
 */
#include "client_data/facilities/training_records/team_development.h"

#include <cstddef>
#include <mutex>
#include <string_view>

#include "client_data/player/data/player_development.h"
#include "client_data/player/data/player_manager.h"
#include "client_data/translation/translation_manager.h"
#include "client_data/values/value_converter.h"
#include "common/extensions/saturating.h"
#include "network/rules/salary/player_utils.h"
#include "platform/errors/errors.h"
#include "platform/unicode/collation.h"

namespace client_data::facilities {

namespace {

using player::containers::AverageSkillDataContainer;
using SkillList = std::vector<DevelopmentPlayerSkill>;
using Language = ::Enum::Shared::TranslationLanguage;

// The ICU locale of the interface language; the root rules without one.
std::string CollationLocale(Language language) {
    // A language without a case here still compiles and takes the default branch, so its names are
    // not sorted by its own rules until it gets a line.
    switch (language) {
        case Language::SWEDISH: return "sv";
        case Language::ENGLISH: return "en";
        case Language::DANISH: return "da";
        case Language::NORWEGIAN: return "nb";
        case Language::GERMAN: return "de";
        case Language::FRENCH: return "fr";
        case Language::SPANISH: return "es";
        case Language::ITALIAN: return "it";
        case Language::PORTUGUESE: return "pt";
        case Language::TURKISH: return "tr";
        default: return std::string();
    }
}

// Sorts positions instead of records, then copies the developments in that order, leaving the
// input as it was. The language is read now, so a later change of language does not reorder a
// record already built.
Developments ByLastName(const std::vector<PlayerDevelopmentDataContainer>& developments) {
    // These are views, so the strings behind them must stay alive until the collation call below
    // returns.
    std::vector<std::string_view> names;
    names.reserve(developments.size());
    for (const auto& development : developments) names.emplace_back(development.LastName());
    // Each entry is an input position. Ödegaard, Zola, Åberg, Eriksson under the root rules give
    // 2, 3, 0, 1.
    const std::vector<std::size_t> order = platform::unicode::CollationOrder(
        names, CollationLocale(translation::TranslationSettings::CurrentLanguage()));
    auto sorted = std::make_shared<std::vector<PlayerDevelopmentDataContainer>>();
    sorted->reserve(developments.size());
    for (const std::size_t i : order) sorted->push_back(developments[i]);
    return sorted;
}

// The sum of the best players' skills over their count.
AverageSkillDataContainer BestAverage(const SkillList& skills, const ::Config::TeamConfig& teamConfig) {
    // Set by the call below to the number of players chosen, and then used as the divisor of the
    // average.
    std::int32_t count = 0;
    // The choice works on its own copy of the list, so the constructor can go on lowering its
    // pairs between two calls.
    const auto best = network::rules::PlayerUtils::BestTeamAveragePlayers(
        std::make_shared<SkillList>(skills), teamConfig, count,
        [](const DevelopmentPlayerSkill& pair) { return static_cast<double>(pair.second); });
    // Summed in 64 bits so that many large skills cannot overflow; the total is clamped to 32 bits
    // only at the end.
    std::int64_t sum = 0;
    if (best) {
        for (const DevelopmentPlayerSkill& pair : *best) sum += pair.second;
    }
    // The container does the division: a sum of 1190 over 20 players reads as skill 59 with
    // progress 10.
    return AverageSkillDataContainer(common::extensions::SaturateCast<std::int32_t>(sum), count);
}

// Both a null list and an empty one count as no development, so the constructor may dereference
// the list after this test.
bool Developed(const PlayerDevelopmentDataContainer& development) {
    return development.UpdatedSkills() && !development.UpdatedSkills()->empty();
}

// The returned reference is borrowed: the caller's shared pointer must keep the config alive while
// it is used.
const ::Config::TeamConfig& NeedTeamConfig(const std::shared_ptr<const ::Config::TeamConfig>& config) {
    if (!config) throw platform::errors::MakeArgumentNullError("TeamConfig");
    return *config;
}

// Never destroyed: a request body may still run while the process ends.
std::mutex& LatestLock() {
    // A function-local static is initialised once even when several threads arrive together, so
    // the first use needs no setup call.
    static std::mutex* const lock = new std::mutex();
    return *lock;
}
std::optional<TeamDevelopmentDataContainer>& Latest() {
    // Hands out a bare reference, so the caller must hold LatestLock for as long as it uses it.
    static auto* const latest = new std::optional<TeamDevelopmentDataContainer>();
    return *latest;
}

}  // namespace

// Empty lists stand in for null pointers so that readers can dereference the getters even on a
// failed result. The figures keep their in-class defaults.
TeamDevelopmentDataContainer::TeamDevelopmentDataContainer()
    : playerDevelopments_(std::make_shared<const std::vector<PlayerDevelopmentDataContainer>>()),
      dailyChallengeProgress_(std::make_shared<const std::vector<TrainingRewardTrackProgressDataContainer>>()) {}

TeamDevelopmentDataContainer::TeamDevelopmentDataContainer(const DevelopmentTeamConfigs& config,
                                                           const Developments& playerDevelopments,
                                                           const DevelopmentPlayerSkills& playerSkills,
                                                           const DailyChallengeProgressList& dailyChallengeProgress,
                                                           bool averageSkillUnchanged)
    : dailyChallengeProgress_(dailyChallengeProgress
                                  ? dailyChallengeProgress
                                  : std::make_shared<const std::vector<TrainingRewardTrackProgressDataContainer>>()) {
    const ::Config::TeamConfig& teamConfig = NeedTeamConfig(config.Value1());
    // A named local, so that the reference below can bind to either list without copying and stays
    // valid to the end of the constructor.
    const std::vector<PlayerDevelopmentDataContainer> none;
    const std::vector<PlayerDevelopmentDataContainer>& developments = playerDevelopments ? *playerDevelopments : none;
    // Covers a null list as well as an empty one, and must come before the division by the size.
    if (developments.empty()) throw platform::errors::InvalidOperationError("Sequence contains no elements");

    // The mean runs over developments, not players: a player in two sessions counts twice, and one
    // without skill changes still counts.
    float energySum = 0;
    for (const auto& development : developments) energySum += development.EnergyDifference();
    averageFloatEnergyDifference_ = energySum / static_cast<float>(developments.size());

    playerDevelopments_ = ByLastName(developments);

    // A private copy, because the loop below lowers its pairs while the caller's list is shared
    // and const.
    SkillList skills = playerSkills ? *playerSkills : SkillList();
    // Must be taken before the loop, while the pairs still hold the skills after the development.
    newAverageSkill_ = BestAverage(skills, teamConfig);

    // Added up as floats and cut only at the end: two gains of 0.6 make 1.2 and give 1, where
    // cutting each one first would give 0.
    float seniors = 0;
    float juniors = 0;
    for (const auto& development : developments) {
        if (!Developed(development)) continue;
        for (const auto& skill : *development.UpdatedSkills()) {
            (development.IsAcademyPlayer() ? juniors : seniors) += skill.FloatSkillDifference();
        }
        // Placed after the sums, so seniors and juniors are still counted when the average is
        // known to be unchanged.
        if (averageSkillUnchanged) continue;
        // Widened before subtracting so the difference cannot overflow. It is negative after a
        // loss, and then the pair below is raised.
        const std::int64_t change = static_cast<std::int64_t>(development.NewAverageSkill().AchievedSkill()) -
                                    development.PreviousAverageSkill().AchievedSkill();
        if (change == 0) continue;
        // Only the first pair with the id is changed, and a player without a pair changes nothing.
        // A second session lowers the same pair again: 69 becomes 68, then 67.
        for (DevelopmentPlayerSkill& pair : skills) {
            if (pair.first != development.GUID()) continue;
            pair.second = common::extensions::SaturateCast<std::int32_t>(pair.second - change);
            break;
        }
    }
    // The fraction is dropped toward zero, so a total loss of 0.4 shows as 0, not -1.
    sumSeniors_ = common::extensions::TruncateSaturate<std::int32_t>(seniors);
    sumJuniors_ = common::extensions::TruncateSaturate<std::int32_t>(juniors);
    // By now the pairs hold the earlier skills. When p29 falls from 69 to 68 the best 20 sum to
    // 1189, which is 59 with progress 9.
    previousAverageSkill_ = averageSkillUnchanged ? newAverageSkill_ : BestAverage(skills, teamConfig);
}

// A mean of -0.155 gives -15, not -16.
std::int32_t TeamDevelopmentDataContainer::AverageEnergyDifference() const noexcept {
    return values::ValueConverter::ToIntRange100Floor(averageFloatEnergyDifference_);
}

TeamDevelopmentDataContainer TeamDevelopmentDataContainer::Combined(const DevelopmentTeamConfigs& config,
                                                                    const std::vector<Developments>& developments,
                                                                    const DevelopmentPlayerSkills& playerSkills,
                                                                    const DailyChallengeProgressList& dailyChallengeProgress) {
    if (developments.size() == 1) {
        return TeamDevelopmentDataContainer(config, developments.front(), playerSkills, dailyChallengeProgress, false);
    }
    // Null sessions are skipped and repeated players are kept, since each of their developments
    // must lower the pair. With no sessions the list stays empty and the constructor throws.
    auto joined = std::make_shared<std::vector<PlayerDevelopmentDataContainer>>();
    for (const Developments& session : developments) {
        if (session) joined->insert(joined->end(), session->begin(), session->end());
    }
    return TeamDevelopmentDataContainer(config, joined, playerSkills, dailyChallengeProgress, false);
}

platform::async::Task<TeamDevelopmentDataContainer::Result> TeamDevelopmentDataContainer::FromTrainingAsync(
    DevelopmentConfigs config, std::shared_ptr<const TrainingSessionSnapshot> session,
    DevelopmentPlayerSkills playerSkillsAfterDevelopment, DailyChallengeProgressList dailyRewardChanges,
    bool averageSkillUnchanged) {
    if (!session) throw platform::errors::MakeArgumentNullError("session");
    auto building = player::data::FromTrainingAsync(player::data::PlayerData::PlayerConfigs(config.Value1()), session);
    auto [status, developments] = co_await building;
    // Leaves before the constructor is reached, which would throw on an empty list instead of
    // passing the status on.
    if (status.IsFail()) co_return Result(std::move(status), TeamDevelopmentDataContainer());
    // The two configs change places: this function receives the player config first, while
    // FromTraining takes the team config first.
    TeamDevelopmentDataContainer record =
        FromTraining(TeamAndPlayerConfigs(config.Value2(), config.Value1()), *session, developments,
                     playerSkillsAfterDevelopment, dailyRewardChanges, averageSkillUnchanged);
    co_return Result(std::move(status), std::move(record));
}

// The player config goes unread as well; only the team config reaches the constructor.
TeamDevelopmentDataContainer TeamDevelopmentDataContainer::FromTraining(
    const TeamAndPlayerConfigs& config, const TrainingSessionSnapshot& /*session*/,
    const Developments& playerDevelopments, const DevelopmentPlayerSkills& playerSkillsAfterDevelopment,
    const DailyChallengeProgressList& dailyRewardChanges, bool averageSkillUnchanged) {
    return TeamDevelopmentDataContainer(DevelopmentTeamConfigs(config.Value1()), playerDevelopments,
                                        playerSkillsAfterDevelopment, dailyRewardChanges, averageSkillUnchanged);
}

platform::async::Task<TeamDevelopmentDataContainer::Result> TeamDevelopmentDataContainer::FromMatchDevelopmentAsync(
    DevelopmentConfigs config, MatchDevelopmentSnapshots playerDevelopmentSnapshots,
    DevelopmentPlayerSkills playerSkillsAfterDevelopment) {
    using Snapshot = std::shared_ptr<::Message::Services::Match::ProcessedMatchReportPlayer>;
    using player::data::PlayerData;
    // One id per snapshot, repeats included, so a player with two snapshots yields two
    // developments.
    std::vector<std::string> ids;
    if (playerDevelopmentSnapshots) {
        for (const Snapshot& snapshot : *playerDevelopmentSnapshots) {
            // Checked here because the search further down dereferences each snapshot without a
            // test of its own.
            if (!snapshot) throw platform::errors::MakeArgumentError("A player snapshot is absent", "playerDevelopmentSnapshots");
            ids.push_back(snapshot->Identifier.value_or(std::string()));
        }
    }
    const std::vector<std::shared_ptr<PlayerData>> entries = player::data::PlayerManager::Players()->GetOrCreateMany(ids);
    // The conversion lambda holds this and the snapshots by reference; both live in the
    // coroutine's frame, which lasts across the await.
    const PlayerData::PlayerConfigs playerConfig(config.Value1());
    auto converting = PlayerData::GetValuesParallelAsync(
        entries, [&playerConfig, &playerDevelopmentSnapshots](const std::shared_ptr<PlayerData>& entry) {
            Snapshot first;
            // The first match wins, so both developments of a repeated player are built from his
            // earliest snapshot.
            for (const Snapshot& snapshot : *playerDevelopmentSnapshots) {
                if (snapshot->Identifier == entry->Key()) {
                    first = snapshot;
                    break;
                }
            }
            return entry->GetPlayerDevelopmentDataContainerAsync(playerConfig, first);
        });
    auto [status, developments] = co_await converting;
    if (status.IsFail()) co_return Result(std::move(status), TeamDevelopmentDataContainer());
    TeamDevelopmentDataContainer record = FromMatchDevelopment(
        DevelopmentTeamConfigs(config.Value2()),
        std::make_shared<const std::vector<PlayerDevelopmentDataContainer>>(std::move(developments)),
        playerSkillsAfterDevelopment);
    co_return Result(std::move(status), std::move(record));
}

// A match brings no challenge progress; the null passed here becomes an empty list in the
// constructor.
TeamDevelopmentDataContainer TeamDevelopmentDataContainer::FromMatchDevelopment(
    const DevelopmentTeamConfigs& config, const Developments& playerDevelopments,
    const DevelopmentPlayerSkills& playerSkillsAfterDevelopment) {
    return TeamDevelopmentDataContainer(config, playerDevelopments, playerSkillsAfterDevelopment, nullptr, false);
}

void TeamDevelopmentDataContainer::SetLatestPerformedTraining(const std::optional<TeamDevelopmentDataContainer>& record) {
    std::lock_guard lock(LatestLock());
    // The copy shares the two lists, which are const, so little work is done under the lock.
    Latest() = record;
}

bool TeamDevelopmentDataContainer::TryGetLatestPerformedTraining(TeamDevelopmentDataContainer& record) {
    std::lock_guard lock(LatestLock());
    if (!Latest()) {
        // The output is overwritten on failure too, so a reused variable cannot keep an older
        // record.
        record = TeamDevelopmentDataContainer();
        return false;
    }
    record = *Latest();
    return true;
}

}  // namespace client_data::facilities
