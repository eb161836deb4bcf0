#pragma once
// Which remarks the match summary makes about the user's own team, decided
// on the device from the match's facts: how many positive remarks come
// first (from the result and the opponent's strength), the shuffled
// subjects, the positive and negative passes, the Default remark and the
// rule of each subject. The summary's controller gathers the facts and
// writes the rows; this part has no scene and no requests.
//
// The shuffle and the text picks draw through common::random::RandomGenerator.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client_data/match/live/live_player_data_container.h"

namespace Message::Services::Player {
class IPlayerRecordCollection;
}

namespace game::screens::match::comments {

enum class MatchCommentSubject : std::int32_t {
    PlayerRating = 0,
    GoalKeeperPerformance = 1,
    GoalKeeperPerformance2 = 2,
    RedCards = 3,
    OffensivePlay = 4,
    DefensivePlay = 5,
    SpecialSkills = 6,
    Preparation = 7,
    Tackles = 8,
    ShotsOnGoal = 9,
    TeamCaptainRating = 10,
    Substitutions = 11,
    Tactics = 12,
    BallPossession = 13,
    DefendersRating = 14,
    MidfieldersRating = 15,
    ForwardsRating = 16,
    ConcededFreekicks = 17,
    PenaltyKicks = 18,
    Default = 19,
};
inline constexpr std::size_t SUBJECT_COUNT = 20;

// How the opponent compares with the user's team.
enum class OpponentType : std::int32_t { Worse = 0, Equal = 1, Better = 2 };
enum class MatchOutcomeType : std::int32_t { SquashWin = 0, CloseWin = 1, Tie = 2, CloseLoss = 3, SquashLoss = 4 };

inline constexpr std::int32_t OPPONENT_IS_EQUAL_LIMIT = 5;
inline constexpr std::int32_t SQUASH_GAME_GOAL_DIFFERENCE = 3;

// One side's counts of the match report.
struct SideFacts {
    std::int32_t goals = 0;
    std::int32_t redCards = 0;
    std::int32_t specialSkills = 0;
    std::int32_t tacklesWon = 0;
    std::int32_t tacklesLost = 0;
    std::int32_t shotsOnGoal = 0;
    std::int32_t freeKicks = 0;
    std::int32_t penaltiesTaken = 0;
    std::int32_t penaltiesScored = 0;
    // A share between 0 and 1.
    double ballPossession = 0.0;
};

// The counts of `side` against `other` (goals include the other side's own goals).
SideFacts SideFactsOf(const ::Message::Services::Player::IPlayerRecordCollection& side,
                      const ::Message::Services::Player::IPlayerRecordCollection& other, double ballPossession);

struct MatchFacts {
    SideFacts user;
    SideFacts opponent;
    // The user's players in the match.
    std::vector<client_data::match::live::LivePlayerDataContainer> players;
    std::string mostValuablePlayer;
    // Whole percentages 0..100.
    std::int32_t userPreparation = 0;
    std::int32_t opponentPreparation = 0;
    // The captain's GUID; empty when unknown.
    std::string captain;
    std::int32_t cardsPlayed = 0;
    bool changedTactics = false;
};

OpponentType OpponentTypeOf(std::int32_t userSkill, std::int32_t opponentSkill);
MatchOutcomeType OutcomeTypeOf(std::int32_t goalDifference);
// How many positive remarks come first.
std::int32_t PositiveRemarks(MatchOutcomeType outcome, OpponentType opponent);

// The texts of each subject, by subject, in the order of their term keys.
struct TermLists {
    std::array<std::vector<std::string>, SUBJECT_COUNT> positive;
    std::array<std::vector<std::string>, SUBJECT_COUNT> negative;

    // The term keys themselves.
    static const TermLists& Keys();
};

// One text of `terms` picked at random with `parameter` (when not empty) in
// its first placeholder; nothing for an empty list.
std::optional<std::string> PickComment(const std::vector<std::string>& terms, const std::string& parameter);

// Writes one remark from `terms` (the controller's AddComment); false when
// nothing was written.
using CommentWriter =
    std::function<bool(bool positive, const std::vector<std::string>& terms, const std::string& parameter)>;

// One selection over `facts`: shuffles the subjects, runs the passes with
// `positiveRemarks` positive remarks first, bounded by `rows`, and writes
// through `add`.
void SelectComments(const MatchFacts& facts, const TermLists& terms, std::int32_t positiveRemarks, std::size_t rows,
                    const CommentWriter& add);

}  // namespace game::screens::match::comments
