/*
 * Builds the record that describes one challenge on its info screen, for blitz challenges with a
 * tracker and for cups. CreateBlitzContainerAsync reads the top rows, the leader's emblem, the
 * user's own entry and the rewards one after another, then hands them to the blitz constructor.
 * That constructor and the cup one first compute the placeholder values with GetDynamicValues and
 * then delegate to a common constructor, which fills the shared fields and translates the display
 * texts. HottestEntry and HotTeamLink decide which team is featured and with which line of text.
 */
#include "client_data/challenge/records/challenge_info_data_container.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "client_data/asset_links/sprite_strings.h"
#include "client_data/callbacks/my_identifier.h"
#include "client_data/team/data/team_manager.h"
#include "network/config/challenge/challenge_definitions.h"
#include "network/messages/team/team_response.h"
#include "platform/errors/errors.h"
#include "platform/text/format.h"
#include "platform/text/number_text.h"

namespace client_data::challenge::records {

namespace {

using TrackerState = ::Enum::Services::ChallengeMatchMaker::ChallengeTrackerState;
using Outcome = ::Enum::Services::Match::MatchOutcome;
using rewards::ChallengeRewardData;
using rewards::ChallengeRewardType;
using StringKeyValue = ::Message::Shared::StringKeyValue;

// The result refers into the object that the pointer owns and is valid only as long as that object
// lives. `name` is what the error reports as missing.
template <class T>
const T& PresentValue(const std::shared_ptr<T>& value, std::string_view name) {
    if (!value)
        throw platform::errors::MakeArgumentNullError(name);
    return *value;
}

// Halves go to the even neighbour.
std::int64_t RoundHalfEven(double value) {
    const double below = std::floor(value);
    const double rest = value - below;
    double rounded = below;
    // At exactly one half, only an odd lower neighbour is raised: 1.5 has 1 below and becomes 2,
    // while 2.5 has 2 below and stays 2.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0.0))
        rounded = below + 1.0;
    return static_cast<std::int64_t>(rounded);
}

// The count of the row's first WIN group; 0 without a changelog or group.
std::uint32_t FirstWinCount(const ChallengeInfoDataContainer::Entry& entry) {
    if (!entry || !entry->ChangelogResponse || !entry->ChangelogResponse->Outcomes)
        return 0;
    // Groups may be null and are skipped. The first WIN group ends the search, even when its count
    // is 0.
    for (const auto& group : *entry->ChangelogResponse->Outcomes) {
        if (group && group->Outcome == Outcome::WIN)
            return group->Count;
    }
    return 0;
}

// Looks through all WIN groups and needs a count other than 0, whereas FirstWinCount takes the
// first group as it is. With WIN groups of 0 and 4 this answers true while FirstWinCount gives 0.
bool HasWins(const ChallengeInfoDataContainer::Entry& entry) {
    if (!entry || !entry->ChangelogResponse || !entry->ChangelogResponse->Outcomes)
        return false;
    return std::any_of(entry->ChangelogResponse->Outcomes->begin(),
                       entry->ChangelogResponse->Outcomes->end(), [](const auto& group) {
                           return group && group->Outcome == Outcome::WIN && group->Count != 0;
                       });
}

// Only coins and cards have a text, made of their sprite and the amount in bold. Other types give
// no value, which is also what a missing reward leaves behind in GetDynamicValues.
std::optional<std::string> RewardText(const ChallengeRewardData& reward) {
    switch (reward.Type) {
        case ChallengeRewardType::COINS:
            return platform::text::Format("<b>{0} {1}</b>", asset_links::SpriteStrings::COIN,
                                          reward.Value);
        case ChallengeRewardType::CARDS:
            return platform::text::Format("<b>{0} {1}</b>", asset_links::SpriteStrings::CARDS,
                                          reward.Value);
        default:
            return std::nullopt;
    }
}

// The value may be absent; the pair is made all the same, so its key still appears in the list.
std::shared_ptr<StringKeyValue> Value(std::string key, std::optional<std::string> value) {
    auto pair = std::make_shared<StringKeyValue>();
    pair->Key = std::move(key);
    pair->Value = std::move(value);
    return pair;
}

// A missing row or name gives an empty text and not an absent value, unlike the reward texts.
std::optional<std::string> TeamNameOf(const ChallengeInfoDataContainer::Entry& entry) {
    return entry && entry->TeamName ? entry->TeamName : std::optional<std::string>("");
}

// The hot-team link the tracker's state chooses; none for the states
// without a line.
std::shared_ptr<::Config::Shared::TranslationLink> HotTeamLink(
    const ChallengeInfoDataContainer::ChallengeDocument& document, TrackerState state,
    const std::optional<std::string>& challengeId, bool hasMyEntry, bool hasHottest) {
    // Both the document and its text section are optional; without them there is no line to show.
    if (!document || !document->HotTeamText)
        return nullptr;
    const ::Config::HotTeamTextValues& texts = *document->HotTeamText;
    switch (state) {
        case TrackerState::FINISHED:
            return texts.FinishedChallenge;
        case TrackerState::JOINABLE:
            // Checked before the leader texts, so a user who has an entry in the onboarding
            // challenge gets its line whether or not there is a hottest team. Without an own
            // entry, the choice depends on the hottest team alone.
            if (hasMyEntry && document->OnboardingChallenge &&
                challengeId == document->OnboardingChallenge->Identifier)
                return texts.OnboardingChallenge;
            return hasHottest ? texts.ActiveChallenge : texts.NoLeaderChallenge;
        default:
            return nullptr;
    }
}

// Caps instead of wrapping: 3000000000 becomes 2147483647, where a plain cast would give a
// negative number.
std::int32_t Saturated(std::uint32_t value) {
    return static_cast<std::int32_t>(
        std::min<std::uint32_t>(value, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// The other constructors all end here. Their bodies run only after this one has finished, so they
// add the fields of their kind to a record that is already filled. The first reward counts as the
// one for the top placement, and an empty list gives a default reward. Without a reward section,
// the daily progress flag is false.
ChallengeInfoDataContainer::ChallengeInfoDataContainer(
    const ConfigPair& config, std::optional<std::string> trackerId, const Challenge& challenge,
    const Rewards& rewards, Emblem leaderEmblem, std::optional<std::string> leaderTeamName,
    platform::time::DateTime endTime, bool hasEnded, bool userActive, std::int32_t playerAmount,
    const DynamicValues& values)
    : challengeId_(PresentValue(challenge, "challenge").Identifier),
      trackerId_(std::move(trackerId)),
      display_(ChallengeDisplayDataContainer(config.Value1(), challenge, values)),
      leaderEmblem_(std::move(leaderEmblem)),
      leaderTeamName_(std::move(leaderTeamName)),
      topPlacementReward_(rewards.empty() ? ChallengeRewardData{} : rewards.front()),
      dailyChallengeProgress_(challenge->Rewards && challenge->Rewards->DailyChallengeProgress),
      playerAmount_(playerAmount),
      endTime_(endTime),
      hasEnded_(hasEnded),
      userActive_(userActive),
      isExternal_(challenge->RequireConnectedExternalId) {
    // The flag needs the document and its social league challenge; if either is missing it is
    // false, and no error is raised.
    const ChallengeDocument& document = config.Value2();
    isSocialChallenge_ = document && document->SocialLeagueChallenge &&
                         challengeId_ == document->SocialLeagueChallenge->Identifier;
}

// Blitz record with ready-made placeholder values. The tracker gives the id, the end time and
// whether the challenge has ended, and it is read without a check, so callers have to pass one.
// The user counts as active exactly when there is an own entry.
ChallengeInfoDataContainer::ChallengeInfoDataContainer(
    const ConfigTriple& config, const Tracker& tracker, const Challenge& challenge,
    const Rewards& rewards, Emblem leaderEmblem, std::optional<std::string> leaderTeamName,
    std::int32_t leaderPoints, std::int32_t playerAmount, const Entry& hottestEntry,
    const Entry& myEntry, const DynamicValues& values)
    : ChallengeInfoDataContainer(ConfigPair(config), tracker->Identifier, challenge, rewards,
                                 std::move(leaderEmblem), std::move(leaderTeamName),
                                 tracker->CleanupTime, tracker->State == TrackerState::FINISHED,
                                 myEntry != nullptr, playerAmount, values) {
    challengeType_ = ::Enum::Services::Match::ChallengeType::BLITZ;
    leaderPoints_ = leaderPoints;
    // Only the presence of the two entries matters for the choice of the link; their names and
    // numbers reach the text through `values`.
    const auto link = HotTeamLink(config.Value2(), tracker->State, challengeId_, myEntry != nullptr,
                                  hottestEntry != nullptr);
    // Without a link the text keeps its initial state, which differs from a link whose key yields
    // an empty text.
    if (link)
        hotTeamText_ = GetTranslatedText(config.Value1(), link->Key, values);
}

// Computes the placeholder values from the same arguments and passes everything on. They are
// evaluated before the delegated constructor starts, so a missing challenge, display section or
// title raises its error before any field is built.
ChallengeInfoDataContainer::ChallengeInfoDataContainer(
    const ConfigTriple& config, const Tracker& tracker, const Challenge& challenge,
    const Rewards& rewards, Emblem leaderEmblem, std::optional<std::string> leaderTeamName,
    std::int32_t leaderPoints, std::int32_t playerAmount, const Entry& hottestEntry,
    const Entry& myEntry)
    : ChallengeInfoDataContainer(config, tracker, challenge, rewards, std::move(leaderEmblem),
                                 std::move(leaderTeamName), leaderPoints, playerAmount,
                                 hottestEntry, myEntry,
                                 GetDynamicValues(config.Value1(), config.Value3(), challenge,
                                                  rewards, myEntry, hottestEntry)) {}

// Cup record. No leaderboard entries are passed on, so the placeholders for the hot team and the
// user's team get empty names and zeros, and no hot-team text is chosen.
ChallengeInfoDataContainer::ChallengeInfoDataContainer(
    const ConfigTriple& config, std::optional<std::string> trackerId,
    const std::shared_ptr<const ::Config::CupChallenge>& cup, SkillRange matchmakingSkillRange,
    const Rewards& rewards, Emblem leaderEmblem, std::optional<std::string> leaderTeamName,
    std::int32_t playerAmount, bool hasEnded, platform::time::DateTime endTime, bool userActive)
    : ChallengeInfoDataContainer(
          ConfigPair(config), std::move(trackerId), cup, rewards, std::move(leaderEmblem),
          std::move(leaderTeamName), endTime, hasEnded, userActive, playerAmount,
          GetDynamicValues(config.Value1(), config.Value3(), cup, rewards, nullptr, nullptr)) {
    challengeType_ = ::Enum::Services::Match::ChallengeType::CUP;
    maxPlayerAmount_ = ::Config::ChallengeExtensions::Participants(cup);
    matchmakingSkillRange_ = std::move(matchmakingSkillRange);
    // The cup cannot be null here, because GetDynamicValues has already thrown for a null one
    // during the delegation.
    entryFee_ = Saturated(cup->ParticipationCostCoins);
}

ChallengeInfoDataContainer::MatchmakingRangeLimitsType
ChallengeInfoDataContainer::MatchmakingRangeLimits() const {
    if (!matchmakingSkillRange_)
        return MatchmakingRangeLimitsType::HAS_NO_LIMITS;
    // A negative bound means that this side is open, while 0 is a real limit. Min -1 with Max 500
    // gives an upper limit only; Min 0 with Max -1 gives a lower limit only.
    const bool lower = matchmakingSkillRange_->Min >= 0;
    const bool upper = matchmakingSkillRange_->Max >= 0;
    if (lower && upper)
        return MatchmakingRangeLimitsType::HAS_BOTH_LIMITS;
    if (lower)
        return MatchmakingRangeLimitsType::HAS_LOWER_LIMIT_ONLY;
    if (upper)
        return MatchmakingRangeLimitsType::HAS_UPPER_LIMIT_ONLY;
    return MatchmakingRangeLimitsType::HAS_NO_LIMITS;
}

// Collects the placeholder values that the texts of a challenge may use. Every key is put in the
// list, also when its source is missing; the value is then 0, empty or absent, depending on the
// key.
DynamicValues ChallengeInfoDataContainer::GetDynamicValues(
    const TranslationMap& translations, const LeaderboardDocument& leaderboardConfig,
    const Challenge& challenge, const Rewards& rewards, const Entry& myEntry,
    const Entry& hotEntry) {
    // Checked from the outside in, so the error names the outermost part that is missing.
    const ::Config::BaseChallenge& base = PresentValue(challenge, "challenge");
    const ::Config::ChallengeDisplayValues& display = PresentValue(base.Display, "Display");
    const std::optional<std::string> title = PresentValue(display.Title, "Title").Key;

    // Only an activation challenge has a duration. For other kinds the cast gives null and the
    // minutes stay 0, as they do when the activation section is missing.
    std::int32_t minutes = 0;
    if (const auto* activation = dynamic_cast<const ::Config::ActivationChallenge*>(&base);
        activation && activation->Activation)
        minutes = activation->Activation->ActiveDurationMinutes;
    std::uint32_t windowMinutes = 0;
    if (leaderboardConfig && leaderboardConfig->Changelog)
        windowMinutes = leaderboardConfig->Changelog->MaxLogEntryAgeMinutes;
    // Only the first two rewards have placeholders. With fewer rewards, the remaining slots stay
    // without a value.
    std::optional<std::string> rewardTexts[2];
    for (std::size_t i = 0; i < 2 && i < rewards.size(); ++i)
        rewardTexts[i] = RewardText(rewards[i]);

    using platform::text::FormatInteger;
    auto values = std::make_shared<std::vector<std::shared_ptr<StringKeyValue>>>();
    values->reserve(10);
    values->push_back(Value("duration_minutes", FormatInteger(minutes)));
    // Dividing by 60.0 keeps the fraction for the rounding: 90 minutes are 1.5 and give 2 hours,
    // 150 minutes are 2.5 and also give 2.
    values->push_back(Value("duration_hours", FormatInteger(RoundHalfEven(minutes / 60.0))));
    // Translated without values, since the list is still being built; placeholders inside the
    // title are not filled in this copy.
    values->push_back(Value("challenge_title", GetTranslatedText(translations, title)));
    values->push_back(Value("top_reward", rewardTexts[0]));
    values->push_back(Value("second_reward", rewardTexts[1]));
    values->push_back(Value("hot_team_name", TeamNameOf(hotEntry)));
    values->push_back(Value("hot_team_wins", FormatInteger(FirstWinCount(hotEntry))));
    // Whole-number division drops the rest, unlike the rounded duration above: 90 minutes give 1
    // hour.
    values->push_back(Value("hot_team_duration_hours", FormatInteger(windowMinutes / 60u)));
    values->push_back(Value("your_team_name", TeamNameOf(myEntry)));
    // Placement 0 stands for a user without an entry.
    values->push_back(
        Value("your_team_placement", FormatInteger(myEntry ? myEntry->Placement() : 0)));
    return values;
}

// Picks the row to feature as the hot team. A finished challenge features its leader regardless of
// recent wins; a running one features the row with the most wins, or none when no row has any. An
// empty first place gives none, even if rows follow.
ChallengeInfoDataContainer::Entry ChallengeInfoDataContainer::HottestEntry(
    const std::vector<Entry>& topEntries, bool finished) {
    if (topEntries.empty() || !topEntries.front())
        return nullptr;
    if (finished)
        return topEntries.front();
    Entry hottest;
    std::uint32_t most = 0;
    // The rows are walked from the top down, so for win counts of 2, 5 and 5 the second row is
    // chosen and the third cannot replace it.
    for (const Entry& entry : topEntries) {
        if (!HasWins(entry))
            continue;
        const std::uint32_t wins = FirstWinCount(entry);
        // Strictly more: a tie stays with the higher placed row.
        if (!hottest || wins > most) {
            // The first row with wins is taken even if its first WIN group counts 0, which a
            // comparison with `most` alone would reject.
            hottest = entry;
            most = wins;
        }
    }
    return hottest;
}

// Gathers what a blitz record needs and builds it at the end. A failed read of the top list or of
// the user's entry ends early with that status and an empty record; a failed emblem read does not.
// The parameters are taken by value, so they live in the coroutine across its suspensions.
platform::async::Task<std::pair<network::core::status::RequestStatus, ChallengeInfoDataContainer>>
ChallengeInfoDataContainer::CreateBlitzContainerAsync(
    ConfigTriple config, Tracker tracker, Challenge challenge,
    std::shared_ptr<leaderboards::ChallengeLeaderboardData> leaderboard) {
    using Result = std::pair<RequestStatus, ChallengeInfoDataContainer>;
    using TopRows = std::pair<leaderboards::RowList, std::uint32_t>;
    if (!leaderboard)
        throw platform::errors::MakeArgumentNullError("leaderboard");

    // Takes rows and total count in a single read, so both come from the same top list. An absent
    // list counts as no rows and a total of 0.
    auto reading = leaderboard->GetResponseFieldAsync([](const leaderboards::TopListPtr& top) {
        return top ? TopRows(top->TopEntries, top->TotalEntryCount) : TopRows(nullptr, 0);
    });
    const std::pair<RequestStatus, TopRows> top = co_await reading;
    if (top.first.IsFail())
        co_return Result(top.first, ChallengeInfoDataContainer());
    std::vector<Entry> rows;
    // The row list itself may be null, which leaves `rows` empty.
    if (top.second.first)
        rows.assign(top.second.first->begin(), top.second.first->end());
    const Entry leader = rows.empty() ? nullptr : rows.front();

    Emblem leaderEmblem;
    std::optional<std::string> leaderName;
    std::int32_t leaderPoints = 0;
    // Without a leader or its id there is no team to ask for, and the leader fields keep their
    // empty values.
    if (leader && leader->Identifier) {
        const auto team = team::data::TeamManager::Teams()->GetOrCreate(*leader->Identifier);
        auto emblemReading = team->GetResponseFieldAsync(
            [](const auto& record) { return Emblem(record ? record->Emblem : nullptr); });
        const std::pair<RequestStatus, Emblem> emblem = co_await emblemReading;
        // A failed read is not a failure of the record: the fields stay empty.
        if (!emblem.first.IsFail()) {
            // Name and points are set together with the emblem, so the record shows either the
            // whole leader or none of it.
            leaderEmblem = emblem.second;
            leaderName = leader->TeamName;
            leaderPoints = leader->Points;
        }
    }
    // A missing tracker counts as not finished here, so the row is then chosen by wins.
    const Entry hottest =
        leader ? HottestEntry(rows, tracker && tracker->State == TrackerState::FINISHED) : nullptr;

    const std::optional<std::string> me = callbacks::MyIdentifier::Value();
    // The user's entry is taken from the leaderboard's own collection, which is given the
    // leaderboard as the source for the entry.
    const std::shared_ptr<leaderboards::ChallengeLeaderboardEntryData> entry =
        leaderboard->SpecificEntries()->GetOrCreate(
            me,
            std::shared_ptr<
                leaderboards::EntryLeaderboardData<leaderboards::ChallengeLeaderboardEntryData>>(
                leaderboard));
    auto entryReading = entry->GetResponseAsync();
    const auto mine = co_await entryReading;
    // A user without an entry (704) is an answer, not a failure.
    if (leaderboards::detail::FailedUserRead(mine.first))
        co_return Result(mine.first, ChallengeInfoDataContainer());

    // A null challenge passes this point with no reward section; the constructor at the end raises
    // the error for it.
    const std::shared_ptr<const ::Config::ChallengeRewards> rewardSection =
        challenge ? challenge->Rewards : nullptr;
    auto rewardReading = rewards::ChallengeEnumsExtensions::ReadRewards(rewardSection);
    const Rewards rewards = co_await rewardReading;

    // The total is capped before the cast, so a count above 2147483647 cannot turn negative.
    const auto playerAmount = static_cast<std::int32_t>(
        std::min<std::uint32_t>(top.second.second, std::numeric_limits<std::int32_t>::max()));
    // This constructor computes the placeholder values itself. A null own entry makes the user
    // inactive and gives placement 0.
    co_return Result(
        RequestStatus::SUCCESS,
        ChallengeInfoDataContainer(config, tracker, challenge, rewards, leaderEmblem, leaderName,
                                   leaderPoints, playerAmount, hottest, mine.second));
}

}  // namespace client_data::challenge::records
