/*
 * Invents the standings of an onboarding challenge from a list of bot teams. Teams are put in a
 * fixed order, shuffled and cut to the configured maximum; each position then takes a points
 * target from a curve, which is broken down into wins, losses, draws and a game points difference
 * that fit together. All randomness comes from one source in sequence, so adding, removing or
 * reordering a draw changes the values that follow it.
 */
#include "client_data/challenge/leaderboards/onboarding_bot_rows.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "common/random/seeded_random_source.h"
#include "network/config/values/shared_extensions.h"
#include "platform/errors/errors.h"

namespace client_data::challenge::leaderboards {

namespace {

using Outcome = ::Enum::Services::Match::MatchOutcome;

template <class T>
const T& Present(const std::shared_ptr<T>& value, std::string_view name) {
    if (!value)
        throw platform::errors::MakeArgumentNullError(name);
    return *value;
}

std::int32_t Saturated(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Truncating toward zero; 0 for a divisor of 0.
std::int64_t Divide(std::int64_t dividend, std::int64_t divisor) {
    return divisor == 0 ? 0 : dividend / divisor;
}

// The first entry for the outcome wins; null entries are skipped, and a missing list or outcome
// counts as 0 points.
std::int64_t PointsOf(const ::Config::MatchPointValues& points, Outcome outcome) {
    if (!points.OutcomePoints)
        return 0;
    for (const auto& entry : *points.OutcomePoints) {
        if (entry && entry->Outcome == outcome)
            return entry->Points;
    }
    return 0;
}

// An integer in [lo, hi]; a range without values yields lo. Either way the
// draw consumes one value.
std::int64_t Draw(common::random::RandomSource& source, std::int64_t lo, std::int64_t hi) {
    // The upper bound passed on is exclusive, hence hi + 1: for 0 to 2 the call is (0, 3). An
    // empty range such as 3 to 1 becomes (3, 3).
    const std::int64_t drawn = source.NextInRange(lo, std::max(lo, hi + 1));
    return lo <= hi ? drawn : lo;
}

// The curve's points at x, halves to even; a value that is not finite counts 0.
std::int64_t CurvePoints(const ::Config::ConfigPolynomial& curve, float x) {
    const float value = ::Config::SharedExtensions::Evaluate(curve, x);
    if (!std::isfinite(value))
        return 0;
    const float rounded = std::nearbyint(value);
    // The largest int32 has no exact float, so the test uses 2^31, which has one.
    if (rounded >= 2147483648.0f)
        return std::numeric_limits<std::int32_t>::max();
    if (rounded < -2147483648.0f)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int64_t>(rounded);
}

OnboardingBotRows::Row BotRow(const ::Message::Services::Team::TeamResponse& team) {
    auto row = std::make_shared<::Message::Services::Leaderboard::LeaderboardEntryResponse>();
    row->Identifier = team.Identifier;
    row->TeamName = team.TeamName;
    row->ChangelogResponse =
        std::make_shared<::Message::Services::Leaderboard::LeaderboardChangelogResponse>();
    row->ChangelogResponse->Outcomes = std::make_shared<std::vector<
        std::shared_ptr<::Message::Services::Leaderboard::LeaderboardChangelogOutcomeGroup>>>();
    return row;
}

}  // namespace

std::vector<OnboardingBotRows::Row> OnboardingBotRows::CreateLeaderboardFromBotTeams(
    const ChallengeRecord& config, const BotTeams& bots, std::int32_t seed) {
    common::random::SeededRandomSource source(seed);
    return CreateLeaderboardFromBotTeams(config, bots, source);
}

std::vector<OnboardingBotRows::Row> OnboardingBotRows::CreateLeaderboardFromBotTeams(
    const ChallengeRecord& config, const BotTeams& bots, common::random::RandomSource& source) {
    // The required config parts are checked before the first draw, so a missing one raises the
    // error without advancing the source.
    const ::Config::ChallengeConfig& document = Present(config.Value1(), "ChallengeConfig");
    const ::Config::OnboardingChallenge& onboarding =
        Present(document.OnboardingChallenge, "OnboardingChallenge");
    const ::Config::ConfigPolynomial& curve =
        Present(onboarding.BotTeamPointsCurve, "BotTeamPointsCurve");
    const ::Config::BonusMatchPointValues& points = Present(document.Points, "Points");

    std::vector<Row> rows;
    for (const auto& team : bots) {
        if (team)
            rows.push_back(BotRow(*team));
    }
    // Sorting by name first makes the shuffle independent of the order in which the teams arrive,
    // except among teams with equal names, which keep their input order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a->TeamName < b->TeamName; });
    ShuffleList(rows, source);
    // A maximum below 1 means no limit. The cut follows the shuffle, so the shuffle decides which
    // teams stay.
    if (onboarding.BotTeamsMax >= 1 &&
        rows.size() > static_cast<std::size_t>(onboarding.BotTeamsMax))
        rows.resize(static_cast<std::size_t>(onboarding.BotTeamsMax));

    const std::int64_t m = ::Config::ChallengeExtensions::MaxPoints(document.Points);
    const std::int64_t pw = PointsOf(points, Outcome::WIN);
    const std::int64_t pl = PointsOf(points, Outcome::LOSS);
    const std::int64_t pt = PointsOf(points, Outcome::TIE);
    const std::size_t n = rows.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto& row = *rows[i];
        // Runs from 1 for the first row to 0 for the last, as 1, 0.5, 0 for three rows. A single
        // row takes 1, which avoids dividing 0 by 0.
        const float x = n == 1 ? 1.0f : static_cast<float>(n - 1 - i) / static_cast<float>(n - 1);
        const std::int64_t p = CurvePoints(curve, x);
        // The fewest wins that reach p if each pays the maximum m: p = 10 and m = 4 give 3.
        const std::int64_t w0 = m <= 0 ? 0
                                       : static_cast<std::int64_t>(std::ceil(
                                             static_cast<float>(p) / static_cast<float>(m)));
        const bool isShort = p < pw;
        const std::int64_t w = isShort ? Draw(source, 0, w0 + 1) : w0;
        // If the wins alone overshoot p, losses are set to take off the excess: w = 1, pw = 3, p =
        // 2 and pl = -1 give 1 loss. This branch uses no random value.
        const std::int64_t l = w * pw > p ? Divide(w * pw - p, pl < 0 ? -pl : pl)
                                          : Draw(source, 0, isShort ? w : w + 1);
        const std::int64_t r = p - w * m - l * pl;
        // Draws fill what wins at full value leave open. The fewest apply if each win pays m, the
        // most if each pays pw: p = 10, w = 3, l = 4, m = 4, pw = 3, pl = -1 and pt = 1 give 2 to
        // 5.
        const std::int64_t d =
            r >= 1 ? Draw(source, std::max<std::int64_t>(0, Divide(r, pt)),
                          std::max<std::int64_t>(0, Divide(p - w * pw - l * pl, pt)))
                   : 0;
        const std::int64_t base = w * pw + l * pl + d * pt;
        const std::int64_t top = w * m + l * pl + d * pt;
        // Holds p within what these results can pay. With p = 2, one win at pw = 3 and nothing
        // else, the row gets 3 points, not 2.
        const std::int64_t rowPoints = std::max(base, std::min(top, p));
        const std::int64_t e = rowPoints - base;
        // The bonus points e affect b, which shifts only the points difference below, not the
        // row's points.
        const std::int64_t b =
            e >= 1 ? Draw(source, std::max<std::int64_t>(0, e - w), std::min(e, w)) : 0;
        row.Points = Saturated(rowPoints);
        row.Wins = Saturated(w);
        row.Losses = Saturated(l);
        row.Draws = Saturated(d);
        row.GamePointsDifference = Saturated(Draw(source, w + 2 * b - 3 * l, 2 * w + 2 * b - l));
        row.PlayedGames = Saturated(w + l + d);
    }
    // Sorted again because the clamp can move a row off its curve value and the curve need not
    // fall steadily. The comparison gives 1 when b has more points, or equal points and a larger
    // difference, and 0 otherwise.
    SortList(rows, [](const Row& a, const Row& b) {
        if (a->Points != b->Points)
            return b->Points > a->Points ? 1 : 0;
        return b->GamePointsDifference > a->GamePointsDifference ? 1 : 0;
    });
    return rows;
}

}  // namespace client_data::challenge::leaderboards
