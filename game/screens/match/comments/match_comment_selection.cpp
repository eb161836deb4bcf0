/*
 * Chooses the remarks of a match summary from counts and player data, and writes them through a
 * callback. Records are first reduced to one SideFacts per side; the goal and skill differences
 * then give, through a small table, the number of positive remarks to aim for. SelectComments runs
 * a short-lived Selection that shuffles the subjects and goes over them in passes, where a subject
 * whose rule holds asks the callback for a row. One counter of accepted rows is shared by the
 * passes, so their order decides which remarks get the room. The term lists are indexed by the
 * subject's enum value, which ties the key table, the enum and the rules together.
 */
#include "game/screens/match/comments/match_comment_selection.h"

#include <algorithm>
#include <utility>

#include "common/random/random_generator.h"
#include "game/toolkit/basics/string_extensions.h"
#include "network/messages/player/record_counting.h"

namespace game::screens::match::comments {

namespace {

using client_data::match::live::LivePlayerDataContainer;
using Counting = ::Message::Services::Player::IPlayerRecordCollectionExtensions;
using RecordType = ::Enum::Services::Player::PlayerRecordType;
using Position = ::Enum::Services::Player::SidedPlayingPosition;
using Subject = MatchCommentSubject;
using Players = std::vector<LivePlayerDataContainer>;

// The sign of the goal difference alone. The margin matters just for MatchOutcomeType, which feeds
// the number of positive remarks and not the rules.
enum class Outcome { WIN, LOSS, TIE };

// Whether a limit itself qualifies depends on the comparison in Try. The rating limits are strict:
// a best player at exactly 8.0 or a lowest one at exactly 4.5 earns no remark.
constexpr float PLAYER_RATING_LIMIT_POSITIVE = 8.0F;
constexpr float PLAYER_RATING_LIMIT_NEGATIVE = 4.5F;
// Goalkeeper limits are inclusive: no goal conceded is positive and three or more are negative,
// while one or two say nothing.
constexpr std::int32_t GOALKEEPER_CONCEDE_LIMIT_POSITIVE = 0;
constexpr std::int32_t GOALKEEPER_CONCEDE_LIMIT_NEGATIVE = 3;
constexpr std::int32_t GOALKEEPER_2_SAVE_LIMIT_POSITIVE = 3;
constexpr std::int32_t GOALKEEPER_2_CONCEDE_LIMIT_NEGATIVE = 5;
// Inclusive, so a match time of exactly 0.5 qualifies.
constexpr float GOALKEEPER_MATCH_TIME = 0.5F;
// Compared with a strict greater-than, so a zero limit means that one is enough. The substitution
// and cards-played limits work the same way.
constexpr std::int32_t RED_CARD_LIMIT = 0;
constexpr std::int32_t SCORE_LIMIT_HIGH = 3;
constexpr std::int32_t SCORE_LIMIT_LOW = 0;
// Strict: the third activation is the first to count.
constexpr std::int32_t SPECIAL_SKILLS_ACTIVATED_LIMIT = 2;
// Strict and in percentage points: a lead of 20 is not enough, 21 is.
constexpr std::int32_t PREPARATION_LIMIT = 20;
constexpr float TACKLE_RATE_LIMIT_HIGH = 0.7F;
constexpr float TACKLE_RATE_LIMIT_LOW = 0.3F;
constexpr std::int32_t SHOTS_ON_GOAL_LIMIT = 10;
constexpr float TEAM_CAPTAIN_RATING_LIMIT_HIGH = 7.0F;
constexpr float TEAM_CAPTAIN_RATING_LIMIT_LOW = 5.0F;
constexpr std::int32_t SUBSTITUTION_LIMIT = 0;
constexpr std::int32_t MATCH_CARDS_PLAYED_LIMIT = 0;
constexpr float BALL_POSSESSION_LIMIT_HIGH = 0.6F;
constexpr float BALL_POSSESSION_LIMIT_LOW = 0.4F;
constexpr float GROUP_RATING_LIMIT_HIGH = 6.5F;
constexpr float GROUP_RATING_LIMIT_LOW = 5.5F;
// Splits the goals without a gap: 0 and 1 are below the limit, 2 and more reach it.
constexpr std::int32_t GROUP_GOALS_LIMIT = 2;
// Both free kick limits are strict, so 3 to 6 free kicks give neither remark.
constexpr std::int32_t FREEKICKS_CONCEDED_LIMIT_HIGH = 6;
constexpr std::int32_t FREEKICKS_CONCEDED_LIMIT_LOW = 3;

// Final formation slots of the three groups, by slot value.
struct Group {
    // Both ends belong to the group.
    std::int32_t first;
    std::int32_t last;
};
// The ranges do not overlap, so a player counts in at most one group. Slot 105 and slots outside
// 102 to 123 count in none.
constexpr Group DEFENDERS{117, 123};
constexpr Group MIDFIELDERS{106, 116};
constexpr Group FORWARDS{102, 104};

// Returns a pointer into `players`, valid while that vector is unchanged, or null when nobody
// matches. An empty GUID, such as an unknown captain, stops here so that it cannot match a player
// whose own GUID is empty.
const LivePlayerDataContainer* Find(const Players& players, const std::string& guid) {
    if (guid.empty()) return nullptr;
    const auto found = std::find_if(players.begin(), players.end(),
                                    [&](const LivePlayerDataContainer& player) { return player.GUID() == guid; });
    return found != players.end() ? &*found : nullptr;
}

// Like Find, but by a condition: the earliest match in list order wins, and null means none.
// AddFor accepts that null, so rules can pass the result straight on.
template <class Predicate>
const LivePlayerDataContainer* First(const Players& players, Predicate predicate) {
    const auto found = std::find_if(players.begin(), players.end(), predicate);
    return found != players.end() ? &*found : nullptr;
}

// Looks at the positions a player can take, not at the IsGoalkeeper flag that the first goalkeeper
// rule uses.
bool PlaysGoalkeeper(const LivePlayerDataContainer& player) {
    const auto& positions = player.PlayingPositions();
    // The list is tested before it is read; a player without one does not count as a goalkeeper.
    return positions && std::find(positions->begin(), positions->end(), Position::GOALKEEPER) != positions->end();
}

// Every player of the group is rated on that side of `limit`; an empty group holds.
bool GroupRated(const Players& players, Group group, bool above, float limit) {
    return std::all_of(players.begin(), players.end(), [&](const LivePlayerDataContainer& player) {
        const auto slot = static_cast<std::int32_t>(player.TeamFormationSlot());
        // Players outside the group must not decide the result, so they pass. This is also why an
        // empty group holds for both directions.
        if (slot < group.first || slot > group.last) return true;
        // Strict both ways: one defender at exactly 6.5 blocks the positive remark for the whole
        // group.
        return above ? player.Rating() > limit : player.Rating() < limit;
    });
}

// One selection's state: the rows written so far and the rules.
class Selection {
public:
    // Keeps references to the facts, terms and writer, so all three must outlive the object.
    Selection(const MatchFacts& facts, const TermLists& terms, std::size_t rows, const CommentWriter& add)
        : facts_(facts), terms_(terms), rows_(rows), add_(add) {
        const std::int32_t difference = facts.user.goals - facts.opponent.goals;
        outcome_ = difference > 0 ? Outcome::WIN : difference < 0 ? Outcome::LOSS : Outcome::TIE;
    }

    // Runs the passes in a fixed order: positives up to the target, negatives up to the row limit,
    // then after a win or loss the winning or losing sign again with Default at the end. A tie
    // gets no third pass. With 4 rows, a target of 2 and one negative that holds, a win has one
    // row left for a further positive or Default.
    void Run(std::int32_t positiveRemarks) {
        std::vector<Subject> subjects;
        // Stops before Default, which must stay out of the shuffle so that it can be appended as
        // the last resort. This relies on Default having the highest enum value.
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(Subject::Default); ++i) subjects.push_back(static_cast<Subject>(i));
        // Fisher-Yates from the end.
        for (auto n = static_cast<std::int32_t>(subjects.size()); n > 1; --n) {
            // The upper end is exclusive, so k may equal n - 1 and leave the subject in place. The
            // 19 subjects take 18 draws.
            const std::int32_t k = common::random::RandomGenerator::NextExclusive(0, n);
            std::swap(subjects[static_cast<std::size_t>(k)], subjects[static_cast<std::size_t>(n - 1)]);
        }
        // Two separate copies in the same order: a subject that spoke positively can still speak
        // negatively, for example when both teams have a red card.
        std::vector<Subject> positive = subjects;
        std::vector<Subject> negative = subjects;
        // Clamped before the cast, since a negative number would turn into a huge unsigned bound.
        const auto bound = static_cast<std::size_t>(std::max(positiveRemarks, 0));
        // This bound is the target and not the row limit. If the target exceeds the rows, it is
        // the writer's refusal that ends the pass.
        Pass(positive, true, bound);
        Pass(negative, false, rows_);
        if (outcome_ == Outcome::LOSS) {
            // Subjects left over from the earlier pass are tried again before Default, because it
            // goes in at the back.
            negative.push_back(Subject::Default);
            Pass(negative, false, rows_);
        } else if (outcome_ == Outcome::WIN) {
            // This pass also picks up positives that held but were beyond the target, so Default
            // is written just when rows remain after them.
            positive.push_back(Subject::Default);
            Pass(positive, true, rows_);
        }
    }

private:
    // `bound` is compared with the total over all passes, not with this pass's own rows: after two
    // positives, a bound of 4 leaves room for two more. Subjects that spoke are removed from the
    // caller's list, so a later pass cannot repeat them.
    void Pass(std::vector<Subject>& subjects, bool positive, std::size_t bound) {
        while (comments_ < bound && !subjects.empty()) {
            // Each round searches from the front again. Try writes as it tests, so the search ends
            // at the first subject that got its row.
            const auto spoke = std::find_if(subjects.begin(), subjects.end(),
                                            [&](Subject subject) { return Try(subject, positive); });
            // Nobody spoke in a full round; without this return the loop would go on forever.
            if (spoke == subjects.end()) return;
            subjects.erase(spoke);
        }
    }

    // The writer has the last word: a refused row is not counted, and the false result sends Pass
    // on to the next subject.
    bool AddComment(bool positive, Subject subject, const std::string& parameter = {}) {
        const auto& list = (positive ? terms_.positive : terms_.negative)[static_cast<std::size_t>(subject)];
        if (!add_(positive, list, parameter)) return false;
        ++comments_;
        return true;
    }
    // A rule whose player is found writes with that player's last name.
    bool AddFor(bool positive, Subject subject, const LivePlayerDataContainer* player) {
        return player != nullptr && AddComment(positive, subject, player->LastName());
    }

    // Checks one subject's rule and writes its remark if it holds. AddComment or AddFor has to
    // stay last in every condition, because it writes a row; moved forward, it would write for
    // rules that then fail.
    bool Try(Subject subject, bool positive) {
        const SideFacts& user = facts_.user;
        const SideFacts& opponent = facts_.opponent;
        const Players& players = facts_.players;
        const bool win = outcome_ == Outcome::WIN;
        const bool loss = outcome_ == Outcome::LOSS;
        switch (subject) {
            case Subject::PlayerRating: {
                if (positive) {
                    // The most valuable player may not be in the user's list, and then there is no
                    // remark.
                    const LivePlayerDataContainer* best = Find(players, facts_.mostValuablePlayer);
                    return best != nullptr && best->Rating() > PLAYER_RATING_LIMIT_POSITIVE && AddFor(true, subject, best);
                }
                // The first of equals in list order.
                const auto lowest = std::min_element(players.begin(), players.end(), [](const auto& a, const auto& b) {
                    return a.Rating() < b.Rating();
                });
                // With no players, min_element returns the end iterator, which must not be read.
                return lowest != players.end() && lowest->Rating() < PLAYER_RATING_LIMIT_NEGATIVE &&
                       AddFor(false, subject, &*lowest);
            }
            case Subject::GoalKeeperPerformance:
                // Time and goals are tested together for each player, so a second goalkeeper can
                // qualify when the first does not.
                return AddFor(positive, subject, First(players, [positive](const LivePlayerDataContainer& p) {
                                  return p.IsGoalkeeper() && p.TotalMatchTime() >= GOALKEEPER_MATCH_TIME &&
                                         (positive ? p.Concedes() <= GOALKEEPER_CONCEDE_LIMIT_POSITIVE
                                                   : p.Concedes() >= GOALKEEPER_CONCEDE_LIMIT_NEGATIVE);
                              }));
            case Subject::GoalKeeperPerformance2:
                // The positive form is for ties and the negative one for losses, so a win never
                // gets this remark.
                if (positive ? outcome_ != Outcome::TIE : !loss) return false;
                return AddFor(positive, subject, First(players, [positive](const LivePlayerDataContainer& p) {
                                  return PlaysGoalkeeper(p) && p.TotalMatchTime() >= GOALKEEPER_MATCH_TIME &&
                                         (positive ? p.Saves() >= GOALKEEPER_2_SAVE_LIMIT_POSITIVE
                                                   : p.Concedes() >= GOALKEEPER_2_CONCEDE_LIMIT_NEGATIVE);
                              }));
            case Subject::RedCards:
                if (positive) return opponent.redCards > RED_CARD_LIMIT && AddComment(true, subject);
                // Needs both the team's count and a flagged player; a counted card that no listed
                // player carries gives no remark, as there is no name to insert.
                return user.redCards > RED_CARD_LIMIT &&
                       AddFor(false, subject, First(players, [](const LivePlayerDataContainer& p) { return p.RedCard(); }));
            case Subject::OffensivePlay:
                return (positive ? user.goals >= SCORE_LIMIT_HIGH : user.goals == SCORE_LIMIT_LOW) &&
                       AddComment(positive, subject);
            case Subject::DefensivePlay:
                return (positive ? opponent.goals == SCORE_LIMIT_LOW : opponent.goals >= SCORE_LIMIT_HIGH) &&
                       AddComment(positive, subject);
            case Subject::SpecialSkills:
                // The positive form reads the user's count and the negative one the opponent's, so
                // both can hold in the same match.
                return (positive ? user : opponent).specialSkills > SPECIAL_SKILLS_ACTIVATED_LIMIT &&
                       AddComment(positive, subject);
            case Subject::Preparation: {
                const std::int32_t difference = facts_.userPreparation - facts_.opponentPreparation;
                // The signed gap must agree with the result: 80 against 50 gives 30, which is
                // remarked on after a win and ignored after a loss.
                return (positive ? win && difference > PREPARATION_LIMIT : loss && difference < -PREPARATION_LIMIT) &&
                       AddComment(positive, subject);
            }
            case Subject::Tackles: {
                const std::int32_t tackles = user.tacklesWon + user.tacklesLost;
                // No tackles means no rate; going on would divide zero by zero.
                if (tackles <= 0) return false;
                const float rate = static_cast<float>(user.tacklesWon) / static_cast<float>(tackles);
                // One won and nine lost give 0.1, a negative remark. Five of each give 0.5, which
                // lies between the limits and says nothing.
                return (positive ? rate > TACKLE_RATE_LIMIT_HIGH : rate < TACKLE_RATE_LIMIT_LOW) &&
                       AddComment(positive, subject);
            }
            case Subject::ShotsOnGoal:
                return (positive ? user : opponent).shotsOnGoal > SHOTS_ON_GOAL_LIMIT && AddComment(positive, subject);
            case Subject::TeamCaptainRating: {
                const LivePlayerDataContainer* captain = Find(players, facts_.captain);
                // The captain is looked up just for the rating; the remark carries no name.
                return captain != nullptr &&
                       (positive ? captain->Rating() > TEAM_CAPTAIN_RATING_LIMIT_HIGH
                                 : captain->Rating() < TEAM_CAPTAIN_RATING_LIMIT_LOW) &&
                       AddComment(positive, subject);
            }
            case Subject::Substitutions: {
                if (positive) {
                    return std::any_of(players.begin(), players.end(),
                                       [](const auto& p) { return p.SwappedIn() && p.Goals() > SUBSTITUTION_LIMIT; }) &&
                           AddComment(true, subject);
                }
                // The negative form needs three players swapped in and no goal by the user's team.
                // It does not ask for a loss, so a goalless draw qualifies.
                const auto swapped = std::count_if(players.begin(), players.end(), [](const auto& p) { return p.SwappedIn(); });
                return swapped >= 3 && user.goals == 0 && AddComment(false, subject);
            }
            case Subject::Tactics: {
                const bool anySwapped =
                    std::any_of(players.begin(), players.end(), [](const auto& p) { return p.SwappedIn(); });
                const bool cards = facts_.cardsPlayed > MATCH_CARDS_PLAYED_LIMIT;
                // The two forms are exact opposites in all four conditions. A mixed case, such as
                // a win with cards played but nobody swapped in, gives neither.
                return (positive ? cards && win && anySwapped && facts_.changedTactics
                                 : !cards && loss && !anySwapped && !facts_.changedTactics) &&
                       AddComment(positive, subject);
            }
            // 0.6F widens to about 0.6000000238, so a share of 0.6000000001 is not above it.
            // Double literals would shift these borders.
            case Subject::BallPossession:
                // The single-precision limits against the double share, as the limits are defined.
                return (positive ? win && user.ballPossession > static_cast<double>(BALL_POSSESSION_LIMIT_HIGH)
                                 : loss && user.ballPossession < static_cast<double>(BALL_POSSESSION_LIMIT_LOW)) &&
                       AddComment(positive, subject);
            // Without any defender the rating half holds for both signs, and the goals against
            // decide alone.
            case Subject::DefendersRating:
                return (positive ? GroupRated(players, DEFENDERS, true, GROUP_RATING_LIMIT_HIGH) &&
                                       opponent.goals < GROUP_GOALS_LIMIT
                                 : GroupRated(players, DEFENDERS, false, GROUP_RATING_LIMIT_LOW) &&
                                       opponent.goals >= GROUP_GOALS_LIMIT) &&
                       AddComment(positive, subject);
            // The only group judged on both scores: 2-1 can be positive and 1-2 negative, while
            // 2-2 and 1-1 are neither.
            case Subject::MidfieldersRating:
                return (positive ? GroupRated(players, MIDFIELDERS, true, GROUP_RATING_LIMIT_HIGH) &&
                                       user.goals >= GROUP_GOALS_LIMIT && opponent.goals < GROUP_GOALS_LIMIT
                                 : GroupRated(players, MIDFIELDERS, false, GROUP_RATING_LIMIT_LOW) &&
                                       user.goals < GROUP_GOALS_LIMIT && opponent.goals >= GROUP_GOALS_LIMIT) &&
                       AddComment(positive, subject);
            case Subject::ForwardsRating:
                return (positive ? GroupRated(players, FORWARDS, true, GROUP_RATING_LIMIT_HIGH) &&
                                       user.goals >= GROUP_GOALS_LIMIT
                                 : GroupRated(players, FORWARDS, false, GROUP_RATING_LIMIT_LOW) &&
                                       user.goals < GROUP_GOALS_LIMIT) &&
                       AddComment(positive, subject);
            // Reads the opponent's free kick count for both signs.
            case Subject::ConcededFreekicks:
                return (positive ? win && opponent.freeKicks < FREEKICKS_CONCEDED_LIMIT_LOW
                                 : loss && opponent.freeKicks > FREEKICKS_CONCEDED_LIMIT_HIGH) &&
                       AddComment(positive, subject);
            case Subject::PenaltyKicks:
                // Without this check, zero scored out of zero taken would pass as a perfect
                // record.
                return user.penaltiesTaken > 0 &&
                       (positive ? user.penaltiesScored == user.penaltiesTaken
                                 : user.penaltiesScored < user.penaltiesTaken) &&
                       AddComment(positive, subject);
            // Has no condition of its own; just the writer can turn it down. Run decides when it
            // takes part.
            case Subject::Default:
                return AddComment(positive, subject);
        }
        // Reached just for a value that is no enumerator.
        return false;
    }

    const MatchFacts& facts_;
    const TermLists& terms_;
    // Held by value, unlike the references around it.
    const std::size_t rows_;
    const CommentWriter& add_;
    Outcome outcome_ = Outcome::TIE;
    // Rows accepted so far, over all passes and both signs.
    std::size_t comments_ = 0;
};

// Builds the lists of term keys by subject. A subject with no entry here would keep an empty list,
// for which PickComment returns nothing.
TermLists MakeKeys() {
    const auto pair = [](const std::string& stem, const char* sign) {
        // The stem "shots" with the sign "positive" gives
        // "match/summary/comments/shots_positive_1" and the same key ending in "_2".
        return std::vector<std::string>{"match/summary/comments/" + stem + "_" + sign + "_1",
                                        "match/summary/comments/" + stem + "_" + sign + "_2"};
    };
    // Tactics is left out because it has two stems and is filled separately below.
    const std::pair<Subject, const char*> stems[] = {
        {Subject::PlayerRating, "player_rating"},
        {Subject::GoalKeeperPerformance, "goalkeeper"},
        {Subject::GoalKeeperPerformance2, "goalkeeper_2"},
        {Subject::RedCards, "red_card"},
        {Subject::OffensivePlay, "offensive_play"},
        {Subject::DefensivePlay, "defensive_play"},
        {Subject::SpecialSkills, "special_skill_decider"},
        {Subject::Preparation, "pregame_prep"},
        {Subject::Tackles, "ball_winner"},
        {Subject::ShotsOnGoal, "shots"},
        {Subject::TeamCaptainRating, "captain"},
        {Subject::Substitutions, "sub"},
        {Subject::BallPossession, "ball_possession"},
        {Subject::DefendersRating, "defence_performance"},
        {Subject::MidfieldersRating, "midfield_performance"},
        {Subject::ForwardsRating, "forward_performance"},
        {Subject::ConcededFreekicks, "free_kicks_conceded"},
        {Subject::PenaltyKicks, "set_pieces"},
        {Subject::Default, "default"},
    };
    TermLists keys;
    for (const auto& [subject, stem] : stems) {
        const auto index = static_cast<std::size_t>(subject);
        keys.positive[index] = pair(stem, "positive");
        keys.negative[index] = pair(stem, "negative");
    }
    // Tactics speak of activity and of card play.
    const auto tactics = static_cast<std::size_t>(Subject::Tactics);
    // Each sign ends up with four keys, the two for activity before the two for card play.
    for (const char* sign : {"positive", "negative"}) {
        auto& list = std::string(sign) == "positive" ? keys.positive[tactics] : keys.negative[tactics];
        list = pair("activity", sign);
        const auto cards = pair("card_play", sign);
        list.insert(list.end(), cards.begin(), cards.end());
    }
    // One positive penalty text only.
    keys.positive[static_cast<std::size_t>(Subject::PenaltyKicks)].resize(1);
    return keys;
}

}  // namespace

SideFacts SideFactsOf(const ::Message::Services::Player::IPlayerRecordCollection& side,
                      const ::Message::Services::Player::IPlayerRecordCollection& other, double ballPossession) {
    SideFacts facts;
    facts.goals = Counting::CountGamePointsVs(side, other);
    facts.redCards = Counting::CountRecord(side, RecordType::RED_CARD);
    facts.specialSkills = Counting::CountRecord(side, RecordType::SPECIAL_ABILITY_TRIGGERED);
    facts.tacklesWon = Counting::CountRecord(side, RecordType::TACKLE_SUCCESS);
    facts.tacklesLost = Counting::CountRecord(side, RecordType::TACKLE_FAIL);
    // Blocked shots count as well as successful ones.
    facts.shotsOnGoal = Counting::CountRecords(side, {RecordType::SHOT_BLOCKED, RecordType::SHOT_SUCCESS});
    facts.freeKicks = Counting::CountRecord(side, RecordType::FREE_KICK);
    // Taken covers all three results and scored is one of them, so a blocked or missed kick leaves
    // scored below taken.
    facts.penaltiesTaken = Counting::CountRecords(
        side, {RecordType::PENALTY_KICK_BLOCKED, RecordType::PENALTY_KICK_MISSED, RecordType::PENALTY_KICK_SUCCESS});
    facts.penaltiesScored = Counting::CountRecord(side, RecordType::PENALTY_KICK_SUCCESS);
    facts.ballPossession = ballPossession;
    return facts;
}

// The limit belongs to Equal on both sides: 50 against 55 is Equal, 50 against 56 is Better. The
// type describes the opponent, so a stronger user gives Worse.
OpponentType OpponentTypeOf(std::int32_t userSkill, std::int32_t opponentSkill) {
    if (userSkill > opponentSkill + OPPONENT_IS_EQUAL_LIMIT) return OpponentType::Worse;
    if (userSkill < opponentSkill - OPPONENT_IS_EQUAL_LIMIT) return OpponentType::Better;
    return OpponentType::Equal;
}

// A difference of 3 is a SquashWin and 2 a CloseWin; likewise -2 is a CloseLoss and -3 a
// SquashLoss. The tests run from high to low, and each relies on the ones before it.
MatchOutcomeType OutcomeTypeOf(std::int32_t goalDifference) {
    if (goalDifference >= SQUASH_GAME_GOAL_DIFFERENCE) return MatchOutcomeType::SquashWin;
    if (goalDifference > 0) return MatchOutcomeType::CloseWin;
    if (goalDifference == 0) return MatchOutcomeType::Tie;
    if (goalDifference > -SQUASH_GAME_GOAL_DIFFERENCE) return MatchOutcomeType::CloseLoss;
    return MatchOutcomeType::SquashLoss;
}

std::int32_t PositiveRemarks(MatchOutcomeType outcome, OpponentType opponent) {
    // Rows: outcome types; columns: Worse, Equal, Better.
    static constexpr std::int32_t TABLE[5][3] = {{2, 2, 3}, {2, 2, 3}, {1, 2, 2}, {0, 1, 1}, {0, 0, 0}};
    // The enum values are the indices, so reordering either enum would silently change the counts.
    // CloseWin against Better reads row 1, column 2, which is 3.
    return TABLE[static_cast<std::size_t>(outcome)][static_cast<std::size_t>(opponent)];
}

const TermLists& TermLists::Keys() {
    // Built on the first call and shared from then on; initialising a local static is thread-safe
    // in C++.
    static const TermLists keys = MakeKeys();
    return keys;
}

std::optional<std::string> PickComment(const std::vector<std::string>& terms, const std::string& parameter) {
    // Must come before the draw, which needs at least one text to pick from.
    if (terms.empty()) return std::nullopt;
    std::string text = common::random::RandomGenerator::PickRandom(terms);
    // Without a parameter the text keeps its placeholder unchanged.
    if (!parameter.empty()) text = toolkit::basics::StringExtensions::InsertParameters(text, parameter);
    return text;
}

void SelectComments(const MatchFacts& facts, const TermLists& terms, std::int32_t positiveRemarks, std::size_t rows,
                    const CommentWriter& add) {
    // The temporary lives until the end of this statement, so the references it holds stay valid
    // for the whole run.
    Selection(facts, terms, rows, add).Run(positiveRemarks);
}

}  // namespace game::screens::match::comments
