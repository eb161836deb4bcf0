/*
 * Simulates a football match between two teams from a seeded random sequence, so the same setup
 * and the same calls at the same ticks give the same result. Tick moves the match clock on by a
 * fixed slice; Advance plays whatever falls due in it through Act, Foul and Shoot, and Move then
 * places the ball and players. Those steps share the ball state: which side has it, the holder's
 * index, the last passer, and progress towards the goal being attacked. Raise, Record and Rate
 * collect events and statistics as play goes on, and Report turns them into a request once the
 * match has ended. Tactics, formations, substitutions and cards may change between ticks and act
 * on the next ones.
 */
#include "tools/local_service/match/match_engine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "network/messages/player/record_parts.h"
#include "network/rules/positions/player_utils.h"

namespace tools::local_service::match {

namespace {

using ::Enum::Services::Player::PlayerRecordType;
using ::Enum::Services::Player::Role;
namespace PlayerUtils = network::rules::PlayerUtils;

// The pitch is centred on the origin: x runs from -52.5 to 52.5 and y from -34 to 34. Home attacks
// towards +x for the whole match, as sides are not swapped at half time.
constexpr double kHalfLength = 52.5;
constexpr double kHalfWidth = 34;
// Real time that one tick stands for. Tick multiplies it by TimeScale to get match seconds.
constexpr double kRealTickSeconds = 0.1;
// Expiry of a card without a duration. It compares greater than any match time, so Skill never
// treats such a card as expired.
constexpr double kForever = std::numeric_limits<double>::infinity();

// NONE marks a player who is out of the match, such as one sent off or substituted; BENCH marks
// one who may still come on.
bool IsFieldSlot(FormationSlot slot) {
    return slot != FormationSlot::NONE && slot != FormationSlot::BENCH;
}

Role RoleOf(FormationSlot slot) {
    return PlayerUtils::ToRole(PlayerUtils::ToPlayingPosition(slot));
}

// Where a slot stands for a team attacking towards +x; left is +y.
Point2 Anchor(FormationSlot slot) {
    switch (slot) {
        case FormationSlot::GOALKEEPER:
            return {-50, 0};
        case FormationSlot::CENTER_BACK_LEFT:
            return {-36, 10};
        case FormationSlot::CENTER_BACK_CENTER:
            return {-38, 0};
        case FormationSlot::CENTER_BACK_RIGHT:
            return {-36, -10};
        case FormationSlot::LEFT_FULL_BACK:
            return {-32, 26};
        case FormationSlot::RIGHT_FULL_BACK:
            return {-32, -26};
        case FormationSlot::LEFT_WING_BACK:
            return {-24, 28};
        case FormationSlot::RIGHT_WING_BACK:
            return {-24, -28};
        case FormationSlot::DEFENDING_MIDFIELDER_LEFT:
            return {-22, 10};
        case FormationSlot::DEFENDING_MIDFIELDER_CENTER:
            return {-24, 0};
        case FormationSlot::DEFENDING_MIDFIELDER_RIGHT:
            return {-22, -10};
        case FormationSlot::LEFT_MIDFIELDER:
            return {-6, 26};
        case FormationSlot::CENTER_MIDFIELDER_LEFT:
            return {-8, 10};
        case FormationSlot::CENTER_MIDFIELDER_CENTER:
            return {-10, 0};
        case FormationSlot::CENTER_MIDFIELDER_RIGHT:
            return {-8, -10};
        case FormationSlot::RIGHT_MIDFIELDER:
            return {-6, -26};
        case FormationSlot::LEFT_ATTACKING_MIDFIELDER:
            return {10, 20};
        case FormationSlot::CENTER_ATTACKING_MIDFIELDER:
            return {8, 0};
        case FormationSlot::RIGHT_ATTACKING_MIDFIELDER:
            return {10, -20};
        case FormationSlot::CENTER_FORWARD_LEFT:
            return {24, 10};
        case FormationSlot::CENTER_FORWARD_CENTER:
            return {26, 0};
        case FormationSlot::CENTER_FORWARD_RIGHT:
            return {24, -10};
        default:
            return {0, 0};
    }
}

// The away team stands as the home layout turned by half a circle, so left stays left from its own
// point of view: a left full back at {-32, 26} for home is at {32, -26} for away.
Point2 AnchorFor(bool home, FormationSlot slot) {
    const Point2 anchor = Anchor(slot);
    return home ? anchor : Point2{-anchor.x, -anchor.y};
}

// FNV-1a over the match id, mixed with the world's seed.
std::uint64_t SeedOf(std::uint32_t worldSeed, const std::string& matchId) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (unsigned char c : matchId) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    // The seed fills both halves of the 64-bit value, so it alters the high bits as well as the
    // low ones.
    return hash ^ (static_cast<std::uint64_t>(worldSeed) << 32 | worldSeed);
}

double Clamp(double value, double low, double high) {
    return std::min(high, std::max(low, value));
}

// Highest value ChangeTactics accepts for a tactic: 0 to 4 for mentality and pass direction, 0 to
// 2 for the others. The formulas in Act and Foul are scaled for these ranges.
std::uint32_t TacticMaximum(TacticsType type) {
    return type == TacticsType::MENTALITY || type == TacticsType::PASS ? 4 : 2;
}

}  // namespace

// Builds both teams and draws the added time. The seed is read from setup_ because the parameter
// has been moved from, so setup_ has to be declared ahead of state_.
MatchEngine::MatchEngine(MatchSetup setup, const platform::time::Clock& clock)
    : setup_(std::move(setup)), clock_(clock), state_(SeedOf(setup_.worldSeed, setup_.matchId)) {
    // Written as a negation so that NaN is rejected too. TimeScale divides by this value.
    if (!(setup_.realMinutes > 0))
        throw std::invalid_argument("a match needs a real length above 0");
    const auto makeTeam = [](const EngineTeam& input, bool home) {
        Team team;
        team.id = input.id;
        team.formation = input.formation;
        team.tactics = input.tactics;
        team.cards = input.cards;
        team.boost = input.boost;
        team.injuredFactor = input.injuredFactor;
        team.energyEffect = input.energyEffect;
        std::size_t onField = 0;
        for (const auto& player : input.players) {
            Player engine;
            engine.input = player;
            engine.slot = player.slot;
            // Skill uses energy to index a table, so it has to start within 0 to 1, and later
            // changes clamp it again.
            engine.energy = Clamp(player.energy, 0, 1);
            engine.morale = Clamp(player.morale, 0, 1);
            engine.injured = player.injured;
            engine.position = AnchorFor(home, player.slot);
            if (IsFieldSlot(player.slot))
                ++onField;
            team.players.push_back(std::move(engine));
        }
        // Later code relies on a fielded team never being empty: PickPlayer takes a remainder by
        // the number of candidates and Goalkeeper reads the front element.
        if (onField < 11)
            throw std::invalid_argument("team " + input.id +
                                        " has fewer than eleven players on the field");
        return team;
    };
    home_ = makeTeam(setup_.home, true);
    away_ = makeTeam(setup_.away, false);
    // These are the first two draws of the sequence: 1 to 4 minutes for the first half, then 2 to
    // 6 for the second. Adding or moving a draw here, or anywhere later, changes the course of
    // every match played from the same seed.
    added_[0] = static_cast<std::int32_t>(Next() % 4) + 1;
    added_[1] = static_cast<std::int32_t>(Next() % 5) + 2;
    totalSeconds_ = (2.0 * kHalfMinutes + added_[0] + added_[1]) * 60;
}

std::uint64_t MatchEngine::Next() {
    // SplitMix64: the same sequence on every platform and library.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double's mantissa holds, and scales them by 2 to the power
// -53. The result is at least 0 and always below 1, so a test against 0 can never succeed.
double MatchEngine::Uniform() {
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

// Match seconds per real second. A match of 5760 seconds played in 4 real minutes gives 5760 / 240
// = 24, so a tick of 0.1 seconds covers 2.4 match seconds.
double MatchEngine::TimeScale() const {
    return totalSeconds_ / (setup_.realMinutes * 60);
}

double MatchEngine::RealSecondsElapsed() const {
    return static_cast<double>(ticks_) * kRealTickSeconds;
}

// The clock as shown to players. played_ runs straight through both halves, so the first half's
// added time is taken off in the second, which then starts at exactly kHalfMinutes.
double MatchEngine::MatchSecondsElapsed() const {
    return half_ == 1 ? played_ : played_ - added_[0] * 60.0;
}

float MatchEngine::HomePossessionPercent() const {
    const double total = home_.possessionSeconds + away_.possessionSeconds;
    // Nobody has held the ball before the first advance; an even split avoids dividing by zero.
    return total > 0 ? static_cast<float>(100 * home_.possessionSeconds / total) : 50.0F;
}

std::uint32_t MatchEngine::Tactic(const Team& team, TacticsType type) const {
    for (const auto& [kind, value] : team.tactics) {
        if (kind == type)
            return value;
    }
    // A tactic the team never set counts as 1.
    return 1;
}

// Current strength of a player in the slot he now fills, after energy, morale, injury, active
// cards and the team's boost. The player must be an element of team.players itself, not a copy,
// because his index is worked out from his address.
double MatchEngine::Skill(const Team& team, const Player& player) const {
    const auto position =
        static_cast<std::size_t>(PlayerUtils::ToSidedPlayingPosition(player.slot));
    // A slot whose position lies outside the skill table gives 0 rather than a read past its end.
    double skill = position < kSidedPositions ? player.input.skillByPosition[position] : 0;
    // Energy is a place on a table of kEnergySteps factors, read with linear interpolation. With 5
    // entries, energy 0.6 gives step 2.4: entry 2 plus 40% of the way to entry 3.
    const double step = player.energy * (kEnergySteps - 1);
    // Capped at the second to last entry so that low + 1 stays inside the table. At energy 1 the
    // fraction becomes 1 and the last entry is used in full.
    const auto low = static_cast<std::size_t>(std::min<double>(std::floor(step), kEnergySteps - 2));
    skill *= team.energyEffect[low] +
             (team.energyEffect[low + 1] - team.energyEffect[low]) * (step - low);
    // Morale 0 gives a factor of 0.9, 0.5 leaves the skill unchanged and 1 gives 1.1.
    skill *= 0.9 + 0.2 * player.morale;
    if (player.injured)
        skill *= team.injuredFactor;
    const std::size_t index = static_cast<std::size_t>(&player - team.players.data());
    for (const auto& active : team.played) {
        // Expired cards stay in the list for PlayedCards and are only skipped here.
        if (played_ >= active.untilSeconds)
            continue;
        if (std::find(active.players.begin(), active.players.end(), index) !=
            active.players.end()) {
            // Added after the energy, morale and injury factors, so a tired player gets the whole
            // boost; only the team's boost scales it.
            skill += team.cards[active.card].skillBoost;
        }
    }
    return skill * team.boost;
}

// Average skill of the fielded players with a role. The goalkeeper is counted among the defenders,
// so a defence keeps a value as long as he is on the field.
double MatchEngine::Line(const Team& team, Role role) const {
    double sum = 0;
    int count = 0;
    for (const auto& player : team.players) {
        if (!IsFieldSlot(player.slot))
            continue;
        const Role own = RoleOf(player.slot);
        if (own == role || (role == Role::DEFENDER && own == Role::GOALKEEPER)) {
            sum += Skill(team, player);
            ++count;
        }
    }
    // A line emptied by red cards plays as a weak one.
    return count > 0 ? sum / count : 10;
}

// Returns indices into team.players, not positions in a packed list. They stay valid through
// substitutions and red cards, which change slots but never move or remove elements.
std::vector<std::size_t> MatchEngine::OnField(const Team& team) const {
    std::vector<std::size_t> field;
    for (std::size_t i = 0; i < team.players.size(); ++i) {
        if (IsFieldSlot(team.players[i].slot))
            field.push_back(i);
    }
    return field;
}

// Picks a random fielded player of the preferred role, passing over the current ball holder so
// that he doesn't pass to himself. If that leaves nobody, any outfield player will do, the holder
// included, and after that anyone on the field. Each call uses exactly one draw.
std::size_t MatchEngine::PickPlayer(const Team& team, Role preferred) {
    std::vector<std::size_t> line;
    const auto field = OnField(team);
    for (std::size_t i : field) {
        if (RoleOf(team.players[i].slot) == preferred &&
            !(&team == &Side(homeBall_) && i == holder_))
            line.push_back(i);
    }
    if (line.empty()) {
        for (std::size_t i : field) {
            if (RoleOf(team.players[i].slot) != Role::GOALKEEPER)
                line.push_back(i);
        }
    }
    if (line.empty())
        line = field;
    return line[Next() % line.size()];
}

std::size_t MatchEngine::Goalkeeper(const Team& team) const {
    const auto field = OnField(team);
    for (std::size_t i : field) {
        if (team.players[i].slot == FormationSlot::GOALKEEPER)
            return i;
    }
    // Without a player in the goalkeeper slot, as after his red card, the first fielded player
    // stands in.
    return field.front();
}

// Stamps an event with the current match time and stores it, so played_ and half_ must already be
// up to date when it is called. During a tick the event also goes into that tick's output; one
// raised between ticks, such as a substitution, goes only into events_ and from there into the
// report.
void MatchEngine::Raise(MatchEvent event, bool home, const std::string& first,
                        const std::string& second) {
    EngineEvent raised;
    raised.event = event;
    raised.isHomeTeam = home;
    raised.firstPlayer = first;
    raised.secondPlayer = second;
    const double clock = MatchSecondsElapsed();
    const std::int32_t end = half_ == 1 ? kHalfMinutes : 2 * kHalfMinutes;
    // Minutes count from 1: 30 seconds on the clock is minute 1, and 60 seconds is already minute
    // 2.
    const auto minute = static_cast<std::int32_t>(std::floor(clock / 60)) + 1;
    // Added time keeps the half's last minute and counts the rest separately. Two and a half
    // minutes past the end of the half gives minute = end and extraTime = 3.
    raised.minute = std::min(minute, end);
    raised.extraTime = minute > end ? minute - end : 0;
    events_.push_back(raised);
    if (tickEvents_)
        tickEvents_->push_back(std::move(raised));
}

void MatchEngine::Record(Team& team, std::size_t player, PlayerRecordType type) {
    auto& records = team.players[player].records;
    for (auto& [kind, count] : records) {
        if (kind == type) {
            ++count;
            return;
        }
    }
    records.emplace_back(type, 1);
}

void MatchEngine::Rate(Team& team, std::size_t player, double change) {
    auto& rating = team.players[player].rating;
    rating = Clamp(rating + change, 0, 10);
}

// Gives the ball to one side at the centre and puts every player back on his anchor at once,
// without the gradual movement of Move. Clearing the last passer keeps a pass from before the
// restart from counting as an assist.
void MatchEngine::KickOff(bool home) {
    homeBall_ = home;
    lastPasser_.reset();
    holder_ = PickPlayer(Side(home), Role::ATTACKER);
    // Progress is measured for the side with the ball: 0 is its own goal line, 1 the opponent's,
    // 0.5 the halfway line.
    progress_ = 0.5;
    lane_ = 0;
    for (bool side : {true, false}) {
        for (auto& player : Side(side).players) player.position = AnchorFor(side, player.slot);
    }
    Raise(MatchEvent::KICKOFF, home, Side(home).players[holder_].input.id);
}

// Plays one action of the ball holder: a shot if he is near enough and the draw says so, otherwise
// a pass, which reaches a team mate or ends in a tackle or foul. The number of draws depends on
// the branch taken.
void MatchEngine::Act() {
    Team& att = Side(homeBall_);
    Team& def = Side(!homeBall_);
    // Centred on 2, so the setting ranges from -2 for the most defensive to 2 for the most
    // attacking.
    const double mentality = static_cast<double>(Tactic(att, TacticsType::MENTALITY)) - 2;
    const double tempo = Tactic(att, TacticsType::PASSING_TEMPO);
    const double longPass = Tactic(att, TacticsType::LONG_PASS);
    const double pressure = Tactic(def, TacticsType::PRESSURE);
    // Each step of this tactic lets players shoot from further out: from progress 0.72, 0.67 or
    // 0.62. At 0.72 with setting 0 the chance of trying is 3%, and it grows by 0.15 per unit of
    // progress beyond the limit.
    const double shootFrom = 0.72 - 0.05 * Tactic(att, TacticsType::LONG_SHOOT);
    if (progress_ >= shootFrom && Uniform() < 0.03 + 0.15 * (progress_ - shootFrom)) {
        Shoot(false, 0);
        return;
    }
    const Role zone = progress_ < 0.35  ? Role::DEFENDER
                      : progress_ < 0.7 ? Role::MIDFIELDER
                                        : Role::ATTACKER;
    // The lines that meet: a side building up from its defence faces the other side's attackers,
    // and its attackers face the defenders.
    const Role against = zone == Role::DEFENDER   ? Role::ATTACKER
                         : zone == Role::ATTACKER ? Role::DEFENDER
                                                  : zone;
    const double own = Line(att, zone) + 2 * mentality;
    // The defending side's mentality works the other way round: the more it attacks, the weaker
    // its line is against this pass.
    const double opponent =
        Line(def, against) - 2 * (static_cast<double>(Tactic(def, TacticsType::MENTALITY)) - 2);
    const double holderSkill = Skill(att, att.players[holder_]);
    // Passing gets harder towards the goal.
    const double base = zone == Role::DEFENDER ? 0.9 : zone == Role::MIDFIELDER ? 0.82 : 0.62;
    // In midfield with equal skills on both sides and these tactics at 1, all corrections are zero
    // and the pass succeeds with 0.82. Ten points more for both the holder and his line add 0.03.
    // The bounds leave some risk in every pass and some hope in the worst one.
    const double success =
        Clamp(base + 0.003 * (0.5 * (holderSkill + own) - opponent) - 0.04 * (tempo - 1) -
                  0.04 * (longPass - 1) - 0.04 * (pressure - 1),
              0.35, 0.95);
    if (Uniform() < success) {
        // Tempo and long passes, which lowered the success chance above, pay off here with more
        // ground gained. The cap keeps the ball short of the goal line, which only a goal reaches.
        progress_ = std::min(0.97, progress_ + Between(0.03, 0.12) + 0.03 * tempo +
                                       0.03 * longPass + 0.01 * mentality);
        const Role next = progress_ < 0.35  ? Role::DEFENDER
                          : progress_ < 0.7 ? Role::MIDFIELDER
                                            : Role::ATTACKER;
        // The receiver comes from the line that fits the new progress, so the ball moves from
        // defenders through midfielders to attackers.
        const std::size_t receiver = PickPlayer(att, next);
        // Turns left and right around for the away team, which attacks towards -x.
        const double side = homeBall_ ? 1 : -1;
        double target = 0;
        // Side of the pitch to play on, seen by the attacking team: 1 is either wing at random, 2
        // the right, 3 the left, 4 the middle, and 0 anywhere between the wings.
        switch (Tactic(att, TacticsType::PASS)) {
            case 1:
                target = (Uniform() < 0.5 ? 24 : -24) * side;
                break;
            case 2:
                target = -24 * side;
                break;
            case 3:
                target = 24 * side;
                break;
            case 4:
                target = 0;
                break;
            default:
                target = Between(-24, 24);
                break;
        }
        // Moves only halfway to the target on each pass, so play drifts across rather than jumps:
        // from lane 0 with target 24 the ball lands around 12, give or take 6. It stays 2 inside
        // the touchlines.
        lane_ = Clamp(0.5 * lane_ + 0.5 * target + Between(-6, 6), -kHalfWidth + 2, kHalfWidth - 2);
        Raise(MatchEvent::PASS, homeBall_, att.players[holder_].input.id,
              att.players[receiver].input.id);
        Record(att, holder_, PlayerRecordType::PASS_SUCCESS);
        Rate(att, holder_, 0.02);
        // Remembered for the assist if the receiver scores. It must be set before holder_ is
        // overwritten.
        lastPasser_ = holder_;
        holder_ = receiver;
        return;
    }
    Record(att, holder_, PlayerRecordType::PASS_FAIL);
    Rate(att, holder_, -0.05);
    const std::size_t tackler = PickPlayer(def, against);
    // 6% of failed passes end in a foul with the tackle tactic at 0, 10% at 1 and 14% at 2. Foul
    // leaves the ball with the attacking side, hence the return before the turnover below.
    if (Uniform() < 0.06 + 0.04 * Tactic(def, TacticsType::TACKLE)) {
        Foul(tackler);
        return;
    }
    Raise(MatchEvent::TACKLE, !homeBall_, def.players[tackler].input.id,
          att.players[holder_].input.id);
    Record(def, tackler, PlayerRecordType::TACKLE_SUCCESS);
    Rate(def, tackler, 0.1);
    if (Uniform() < 0.005) {
        // The player stays on the field, weakened by the team's injuredFactor in Skill until he is
        // replaced.
        att.players[holder_].injured = true;
        Record(att, holder_, PlayerRecordType::INJURY);
        Raise(MatchEvent::INJURY, homeBall_, att.players[holder_].input.id);
    }
    // The turnover comes last because the events and records above still need the old side and
    // holder. Progress flips to the new side's view: a ball lost at 0.8 is won at 0.2 from the
    // winner's own goal.
    homeBall_ = !homeBall_;
    holder_ = tackler;
    lastPasser_.reset();
    progress_ = 1 - progress_;
}

// Settles a foul by the defending player at this index: the free kick, a possible card and, close
// to goal, a possible direct shot. If no shot follows, the same holder plays on from the same
// spot.
void MatchEngine::Foul(std::size_t tackler) {
    Team& att = Side(homeBall_);
    Team& def = Side(!homeBall_);
    Player& fouler = def.players[tackler];
    Record(def, tackler, PlayerRecordType::TACKLE_FAIL);
    Raise(MatchEvent::FREE_KICK, homeBall_, att.players[holder_].input.id, fouler.input.id);
    Record(att, holder_, PlayerRecordType::FREE_KICK);
    const double booking = Uniform();
    const double committed = Tactic(def, TacticsType::TACKLE);
    // No team is cut below seven on the field.
    const bool mayBeSentOff = OnField(def).size() > 7;
    // One draw decides between red, yellow and nothing. With the tackle tactic at 2, a value below
    // 0.008 is a straight red and one below 0.18 a booking, which becomes a red for a player
    // already on a yellow. When nobody may be sent off, a straight red turns into a yellow for a
    // player without one.
    if (mayBeSentOff && (booking < 0.002 + 0.003 * committed ||
                         (booking < 0.08 + 0.05 * committed && fouler.yellow))) {
        Raise(MatchEvent::RED_CARD, !homeBall_, fouler.input.id);
        Record(def, tackler, PlayerRecordType::RED_CARD);
        Rate(def, tackler, -1.5);
        // Leaving the slot takes him out of OnField, and so out of the lines, the picks and the
        // positions. NONE rather than BENCH also keeps ChangePlayers from bringing him back.
        fouler.slot = FormationSlot::NONE;
    } else if (booking < 0.08 + 0.05 * committed && !fouler.yellow) {
        fouler.yellow = true;
        Raise(MatchEvent::YELLOW_CARD, !homeBall_, fouler.input.id);
        Record(def, tackler, PlayerRecordType::YELLOW_CARD);
        Rate(def, tackler, -0.5);
    }
    if (progress_ > 0.7 && Uniform() < 0.35)
        Shoot(false, 0);
}

// Resolves a shot by the current holder as a goal, a save or a miss, and leaves the ball with
// whoever has it next. depth counts the headers from corners that led to this shot and bounds the
// recursion.
void MatchEngine::Shoot(bool header, int depth) {
    Team& att = Side(homeBall_);
    Team& def = Side(!homeBall_);
    const std::size_t shooter = holder_;
    const std::size_t keeper = Goalkeeper(def);
    const double shot = Skill(att, att.players[shooter]) * (header ? 0.9 : 1);
    // The keeper weighs half by himself and once more as part of the defenders' average.
    const double guard = 0.5 * (Skill(def, def.players[keeper]) + Line(def, Role::DEFENDER));
    // With equal skills a shot from progress 0.9 scores with 0.16 - 0.06 = 0.10. From 0.72 the
    // formula falls below zero and the lower bound of 0.02 applies.
    const double chance = Clamp(0.16 + 0.003 * (shot - guard) - 0.6 * (1 - progress_), 0.02, 0.4);
    const double side = homeBall_ ? 1 : -1;
    // Tells Move to leave the ball's coordinates alone for this tick, so that a scored ball is
    // seen at the goal and not back at the centre. Tick clears the flag at the start of the next
    // one.
    ball_.isShot = true;
    ball_.linearVelocity = 25;
    const double roll = Uniform();
    const std::string& shooterId = att.players[shooter].input.id;
    const std::string& keeperId = def.players[keeper].input.id;
    if (roll < chance) {
        ball_.x = static_cast<float>(side * kHalfLength);
        ball_.y = static_cast<float>(Between(-3, 3));
        ++att.goals;
        Raise(MatchEvent::GOAL, homeBall_, shooterId,
              lastPasser_ ? att.players[*lastPasser_].input.id : std::string());
        Record(att, shooter, PlayerRecordType::SHOT_SUCCESS);
        Rate(att, shooter, 1);
        if (lastPasser_) {
            Record(att, *lastPasser_, PlayerRecordType::ASSIST_MADE);
            Rate(att, *lastPasser_, 0.5);
        }
        Record(def, keeper, PlayerRecordType::GOALKEEPER_SHOT_CONCEDED);
        Rate(def, keeper, -0.3);
        for (auto& player : att.players) player.morale = Clamp(player.morale + 0.03, 0, 1);
        for (auto& player : def.players) player.morale = Clamp(player.morale - 0.03, 0, 1);
        // Must follow the event, assist and records: it switches the side in possession, picks a
        // new holder and clears the last passer. The side that conceded kicks off.
        KickOff(!homeBall_);
        return;
    }
    // Uses the same draw as the goal test. With a chance of 0.10, values from 0.10 up to 0.505 are
    // saves, 45% of the shots that didn't go in, and the rest are misses.
    if (roll < chance + (1 - chance) * 0.45) {
        Raise(MatchEvent::SAVE, !homeBall_, keeperId, shooterId);
        Record(def, keeper, PlayerRecordType::GOALKEEPER_SHOT_BLOCKED);
        Record(att, shooter, PlayerRecordType::SHOT_BLOCKED);
        Rate(def, keeper, 0.3);
        // A saved shot becomes a corner in 40% of cases. Depth stops at 3, so one action holds at
        // most four shots.
        if (depth < 3 && Uniform() < 0.4) {
            const std::size_t taker = PickPlayer(att, Role::MIDFIELDER);
            holder_ = taker;
            lastPasser_.reset();
            progress_ = 0.95;
            lane_ = Uniform() < 0.5 ? kHalfWidth - 1 : -kHalfWidth + 1;
            Raise(MatchEvent::CORNER_KICK, homeBall_, att.players[taker].input.id);
            Record(att, taker, PlayerRecordType::CORNER_KICK);
            // Crossed in for a header in 45% of corners. The taker is made last passer and so gets
            // the assist; being the holder still, he is passed over when an attacker is picked.
            // Otherwise the attack goes on with the taker at progress 0.95.
            if (Uniform() < 0.45) {
                lastPasser_ = taker;
                holder_ = PickPlayer(att, Role::ATTACKER);
                Shoot(true, depth + 1);
            }
            return;
        }
    } else {
        Raise(MatchEvent::MISS, homeBall_, shooterId);
        Record(att, shooter, PlayerRecordType::SHOT_MISSED);
        Rate(att, shooter, -0.1);
        Raise(MatchEvent::GOAL_KICK, !homeBall_, keeperId);
    }
    // After a miss, or a save without a corner, the keeper starts a new attack close to his own
    // goal.
    homeBall_ = !homeBall_;
    holder_ = keeper;
    lastPasser_.reset();
    progress_ = 0.08;
    lane_ = 0;
}

void MatchEngine::EndHalf() {
    if (half_ == 1) {
        half_ = 2;
        // Lets the second half announce its own added time.
        announced_ = false;
        // Home kicks off the match in Tick, so away starts the second half. half_ is raised first
        // so that this event is stamped with the second half's first minute.
        KickOff(false);
        return;
    }
    ended_ = true;
}

// Moves the match on by a number of match seconds, handling everything due in that span in order
// of time. A slice may hold no action or several; nextAction_ carries over, so actions don't
// depend on where ticks begin and end.
void MatchEngine::Advance(double matchSeconds) {
    const double target = std::min(totalSeconds_, played_ + matchSeconds);
    const double firstHalfEnd = (kHalfMinutes + added_[0]) * 60.0;
    while (!ended_) {
        // In played_ seconds, which include the first half's added time, unlike the clock that
        // Raise shows.
        const double announceAt =
            half_ == 1 ? kHalfMinutes * 60.0 : firstHalfEnd + kHalfMinutes * 60.0;
        const double halfEnd = half_ == 1 ? firstHalfEnd : totalSeconds_;
        // When times are equal, the announcement comes first, then the end of the half, then the
        // action. played_ is set before each of them because Raise, Skill and PlayCard read the
        // current time from it.
        if (!announced_ && announceAt <= target && announceAt <= nextAction_) {
            played_ = announceAt;
            announced_ = true;
            tickAdded_ = added_[half_ - 1];
            // Concerns neither team in particular; the home flag is just a filler, and no player
            // is named.
            Raise(MatchEvent::EXTRA_TIME, true, {});
        } else if (halfEnd <= target && halfEnd <= nextAction_) {
            played_ = halfEnd;
            EndHalf();
            // The action that was pending lay at or beyond the end of the half and is dropped; the
            // next is timed from the restart.
            nextAction_ = played_ + Between(2.5, 6.5);
        } else if (nextAction_ <= target) {
            played_ = nextAction_;
            Act();
            nextAction_ += Between(2.5, 6.5);
        } else {
            break;
        }
    }
    // When the match has ended, played_ already stands at the final whistle.
    if (!ended_)
        played_ = target;
    const double minutes = matchSeconds / 60;
    for (bool home : {true, false}) {
        Team& team = Side(home);
        // Energy lost per match minute. With pressure at 1 this is 0.003, or 0.27 over 90 minutes.
        const double drain = 0.0022 + 0.0008 * Tactic(team, TacticsType::PRESSURE);
        for (auto& player : team.players) {
            // Players who are out gain no more minutes. Those on the bench do, under the BENCH
            // slot, but lose no energy.
            if (player.slot == FormationSlot::NONE)
                continue;
            if (IsFieldSlot(player.slot))
                player.energy = Clamp(player.energy - drain * minutes, 0, 1);
            auto found =
                std::find_if(player.slotMinutes.begin(), player.slotMinutes.end(),
                             [&](const auto& entry) { return entry.first == player.slot; });
            if (found == player.slotMinutes.end()) {
                player.slotMinutes.emplace_back(player.slot, minutes);
            } else {
                found->second += minutes;
            }
        }
    }
    // The whole slice goes to the side that has the ball at its end, even if possession changed
    // within it.
    Side(homeBall_).possessionSeconds += matchSeconds;
}

// Turns the abstract ball state into coordinates and lets the players follow. It only shapes the
// output: no chance or skill is computed from positions.
void MatchEngine::Move() {
    if (!ball_.isShot) {
        // Progress 0.7 is x = 21 for home and x = -21 for away.
        const double x = homeBall_ ? -kHalfLength + 2 * kHalfLength * progress_
                                   : kHalfLength - 2 * kHalfLength * progress_;
        ball_.x = static_cast<float>(x);
        ball_.y = static_cast<float>(lane_);
        ball_.linearVelocity = 0;
    }
    ball_.z = 0;
    for (bool home : {true, false}) {
        Team& team = Side(home);
        // The side with the ball moves 8 up the pitch and the other drops back 4 towards its own
        // goal; the last factor turns both around for away.
        const double push = (home == homeBall_ ? 8.0 : -4.0) * (home ? 1 : -1);
        for (std::size_t i = 0; i < team.players.size(); ++i) {
            Player& player = team.players[i];
            if (!IsFieldSlot(player.slot))
                continue;
            if (home == homeBall_ && i == holder_) {
                player.position = {ball_.x, ball_.y};
                continue;
            }
            const Point2 anchor = AnchorFor(home, player.slot);
            const double pull = player.slot == FormationSlot::GOALKEEPER ? 0.05 : 0.3;
            // Players shift part of the way towards the ball, the keeper hardly at all. A home
            // forward anchored at 26 with his side on the ball at x = 21 aims for 26 + 8 - 1.5 =
            // 32.5.
            const double targetX = anchor.x + push + (ball_.x - anchor.x) * pull;
            const double targetY = anchor.y + (ball_.y - anchor.y) * pull;
            // Covers 40% of the remaining distance per tick, so players glide to a new place after
            // a turnover or formation change instead of jumping.
            player.position.x =
                static_cast<float>(Clamp(player.position.x + (targetX - player.position.x) * 0.4,
                                         -kHalfLength, kHalfLength));
            player.position.y = static_cast<float>(Clamp(
                player.position.y + (targetY - player.position.y) * 0.4, -kHalfWidth, kHalfWidth));
        }
    }
}

// Plays one tick and returns a full snapshot. After the end it changes nothing and returns the
// final state, with neither events nor an outcome.
TickOutput MatchEngine::Tick() {
    TickOutput out;
    if (!ended_) {
        // The opening kick-off belongs to the first tick, before any time has passed, so that its
        // event is part of that tick's output.
        if (ticks_ == 0) {
            tickEvents_ = &out.events;
            KickOff(true);
        }
        // Ticks count while paused too: real time goes on but the match clock stands still, so a
        // pause delays the end of the match.
        ++ticks_;
        tickEvents_ = &out.events;
        tickAdded_.reset();
        ball_.isShot = false;
        if (!paused_) {
            Advance(TimeScale() * kRealTickSeconds);
            Move();
        }
        // The pointer refers to a local object, so it must be cleared before the return; otherwise
        // an event raised between ticks would be written to a dead vector.
        tickEvents_ = nullptr;
        out.additionalMinutes = tickAdded_;
        // Set only in the tick in which the match ends, from the home team's point of view.
        if (ended_)
            out.ended = home_.goals > away_.goals   ? MatchOutcome::WIN
                        : home_.goals < away_.goals ? MatchOutcome::LOSS
                                                    : MatchOutcome::TIE;
    }
    out.realSeconds = RealSecondsElapsed();
    out.matchSeconds = MatchSecondsElapsed();
    out.positions = Positions();
    out.ball = ball_;
    out.homeGoals = home_.goals;
    out.awayGoals = away_.goals;
    out.homePossessionPercent = HomePossessionPercent();
    return out;
}

// Plays the ticks that have come due by the clock since the start time. After a long gap between
// calls it catches up with one output for each tick, and before the start it returns nothing.
std::vector<TickOutput> MatchEngine::Update() {
    std::vector<TickOutput> outputs;
    const auto since = clock_.UtcNow() - setup_.startTime;
    if (since.Ticks() < 0)
        return outputs;
    const std::int64_t due = since.Ticks() / kTick.Ticks();
    while (ticks_ < due && !ended_) outputs.push_back(Tick());
    return outputs;
}

void MatchEngine::RunToEnd() {
    // Paused ticks don't advance the match, so the loop below would never finish. The outputs are
    // dropped, but the events remain in events_ for Report.
    paused_ = false;
    while (!ended_) Tick();
}

std::vector<PlayerPosition> MatchEngine::Positions() const {
    std::vector<PlayerPosition> positions;
    positions.reserve(22);
    for (bool home : {true, false}) {
        for (const auto& player : Side(home).players) {
            if (IsFieldSlot(player.slot))
                positions.push_back({player.input.id, player.position});
        }
    }
    return positions;
}

std::vector<PlayerLevels> MatchEngine::Levels(bool home) const {
    std::vector<PlayerLevels> levels;
    for (const auto& player : Side(home).players) {
        levels.push_back({player.input.id, static_cast<float>(player.energy),
                          static_cast<float>(player.morale), static_cast<float>(player.rating)});
    }
    return levels;
}

std::vector<std::pair<std::string, FormationSlot>> MatchEngine::Slots(bool home) const {
    std::vector<std::pair<std::string, FormationSlot>> slots;
    for (const auto& player : Side(home).players) slots.emplace_back(player.input.id, player.slot);
    return slots;
}

// Cards played so far with the match minutes they have left. One without a duration lasts until
// the end, added time included; an expired one stays listed with 0.
std::vector<std::pair<std::string, double>> MatchEngine::PlayedCards(bool home) const {
    std::vector<std::pair<std::string, double>> cards;
    const Team& team = Side(home);
    for (const auto& active : team.played) {
        const double left = active.untilSeconds == kForever
                                ? (totalSeconds_ - played_) / 60
                                : std::max(0.0, (active.untilSeconds - played_) / 60);
        cards.emplace_back(team.cards[active.card].id, left);
    }
    return cards;
}

// Applies a set of tactics as a whole or not at all: each entry is checked before the first is
// stored. Act and Advance look the values up each time, so a change counts from the next action.
bool MatchEngine::ChangeTactics(bool home,
                                const std::vector<std::pair<TacticsType, std::uint32_t>>& tactics) {
    if (ended_ || tactics.empty())
        return false;
    std::optional<TeamFormation> formation;
    for (const auto& [type, value] : tactics) {
        if (type == TacticsType::TEAM_FORMATION) {
            if (PlayerUtils::GetFormationSlots(static_cast<TeamFormation>(value)).size() != 11)
                return false;
            formation = static_cast<TeamFormation>(value);
        } else if (type > TacticsType::PRESSURE || value > TacticMaximum(type)) {
            return false;
        }
    }
    // Goes first among the changes because it can still refuse; nothing has been stored by then.
    if (formation && !ChangeFormation(home, *formation).allowed)
        return false;
    Team& team = Side(home);
    for (const auto& [type, value] : tactics) {
        if (type == TacticsType::TEAM_FORMATION)
            continue;
        // If a type occurs twice in the request, the later value wins. The init capture is there
        // because a structured binding can't be captured directly before C++20.
        auto found = std::find_if(team.tactics.begin(), team.tactics.end(),
                                  [type = type](const auto& entry) { return entry.first == type; });
        if (found == team.tactics.end()) {
            team.tactics.emplace_back(type, value);
            std::sort(team.tactics.begin(), team.tactics.end());
        } else {
            found->second = value;
        }
    }
    team.changedTactics = true;
    return true;
}

// Works out who would play where in a new formation, without changing anything. Players whose slot
// also exists there keep it; the rest are placed one slot at a time. The answer covers the fielded
// players only, and slots receives the formation's own list.
std::vector<std::pair<std::string, FormationSlot>> MatchEngine::Assign(
    const Team& team, TeamFormation formation, std::vector<FormationSlot>& slots) const {
    slots = PlayerUtils::GetFormationSlots(formation);
    std::vector<std::pair<std::string, FormationSlot>> result;
    const auto field = OnField(team);
    std::vector<std::size_t> unplaced;
    std::vector<FormationSlot> free = slots;
    std::vector<FormationSlot> given(team.players.size(), FormationSlot::NONE);
    for (std::size_t i : field) {
        auto found = std::find(free.begin(), free.end(), team.players[i].slot);
        if (found != free.end()) {
            given[i] = *found;
            free.erase(found);
        } else {
            unplaced.push_back(i);
        }
    }
    // The rest by their rating in each free slot, slots in the formation's order.
    for (FormationSlot slot : slots) {
        if (unplaced.empty())
            break;
        // Already kept by the player who was in it.
        if (std::find(free.begin(), free.end(), slot) == free.end())
            continue;
        const auto position = static_cast<std::size_t>(PlayerUtils::ToSidedPlayingPosition(slot));
        // Greedy: each slot takes the best player still left for it, even if he would be worth
        // more in a later one. With fewer than eleven on the field, the slots at the end of the
        // formation's order stay empty.
        auto best =
            std::max_element(unplaced.begin(), unplaced.end(), [&](std::size_t a, std::size_t b) {
                return team.players[a].input.skillByPosition[position] <
                       team.players[b].input.skillByPosition[position];
            });
        given[*best] = slot;
        unplaced.erase(best);
    }
    for (std::size_t i : field) result.emplace_back(team.players[i].input.id, given[i]);
    return result;
}

FormationAnswer MatchEngine::PreviewFormation(bool home, TeamFormation formation) const {
    FormationAnswer answer;
    answer.formation = formation;
    std::vector<FormationSlot> slots;
    if (ended_ || PlayerUtils::GetFormationSlots(formation).size() != 11)
        return answer;
    answer.positions = Assign(Side(home), formation, slots);
    answer.allowed = true;
    return answer;
}

// Puts the result of PreviewFormation into effect, so what was previewed is what happens as long
// as nobody moves in between. Players keep their coordinates, and Move leads them to the new
// anchors.
FormationAnswer MatchEngine::ChangeFormation(bool home, TeamFormation formation) {
    FormationAnswer answer = PreviewFormation(home, formation);
    if (!answer.allowed)
        return answer;
    Team& team = Side(home);
    team.formation = formation;
    for (const auto& [id, slot] : answer.positions) {
        for (auto& player : team.players) {
            if (player.input.id == id)
                player.slot = slot;
        }
    }
    team.changedTactics = true;
    return answer;
}

// Takes pairs of a player going out and one coming in. Someone from the bench makes it a
// substitution; someone already on the field makes it a swap of positions, which doesn't count
// towards the limit. All pairs are checked before any is applied, so a refused request changes
// nothing.
bool MatchEngine::ChangePlayers(bool home,
                                const std::vector<std::pair<std::string, std::string>>& swaps) {
    if (ended_ || swaps.empty())
        return false;
    Team& team = Side(home);
    const auto find = [&](const std::string& id) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < team.players.size(); ++i) {
            if (team.players[i].input.id == id)
                return i;
        }
        return std::nullopt;
    };
    std::vector<std::size_t> used;
    std::size_t substitutions = 0;
    std::vector<std::pair<std::size_t, std::size_t>> checked;
    for (const auto& [outId, inId] : swaps) {
        const auto out = find(outId);
        const auto in = find(inId);
        if (!out || !in || *out == *in)
            return false;
        // Each player may appear once in the request. That keeps the slots checked in this pass
        // valid while the second pass changes them.
        if (std::find(used.begin(), used.end(), *out) != used.end())
            return false;
        if (std::find(used.begin(), used.end(), *in) != used.end())
            return false;
        used.push_back(*out);
        used.push_back(*in);
        if (!IsFieldSlot(team.players[*out].slot))
            return false;
        const FormationSlot inSlot = team.players[*in].slot;
        if (inSlot == FormationSlot::BENCH) {
            ++substitutions;
        } else if (!IsFieldSlot(inSlot)) {
            return false;  // substituted out, sent off or not in the squad
        }
        checked.emplace_back(*out, *in);
    }
    // The limit is held against the whole request, so with one substitution left a request for two
    // is refused outright.
    if (team.substitutions + substitutions > setup_.maxSubstitutions)
        return false;
    for (const auto& [out, in] : checked) {
        Player& leaving = team.players[out];
        Player& coming = team.players[in];
        if (coming.slot == FormationSlot::BENCH) {
            coming.slot = leaving.slot;
            coming.position = leaving.position;
            // NONE instead of BENCH means that a player who went off can't return.
            leaving.slot = FormationSlot::NONE;
            ++team.substitutions;
            // The ball state holds indices, so if the leaving player has the ball it passes to his
            // replacement. As last passer he is simply forgotten, and a goal from that pass has no
            // assist. A swap of positions needs neither, as both players stay on.
            if (home == homeBall_ && holder_ == out)
                holder_ = in;
            if (home == homeBall_ && lastPasser_ == out)
                lastPasser_.reset();
            Raise(MatchEvent::SUBSTITUTION, home, leaving.input.id, coming.input.id);
        } else {
            std::swap(leaving.slot, coming.slot);
            Raise(MatchEvent::POSITION_SWAP, home, leaving.input.id, coming.input.id);
        }
    }
    return true;
}

// Plays a card, once per id for each team. Energy and morale change at once and for good; only the
// skill boost runs out with the card's duration.
CardAnswer MatchEngine::PlayCard(bool home, const std::string& cardId) {
    CardAnswer answer;
    Team& team = Side(home);
    if (ended_)
        return answer;
    if (std::find(team.usedCards.begin(), team.usedCards.end(), cardId) != team.usedCards.end())
        return answer;
    std::optional<std::size_t> index;
    for (std::size_t i = 0; i < team.cards.size(); ++i) {
        if (team.cards[i].id == cardId)
            index = i;
    }
    if (!index)
        return answer;
    const EngineCard& card = team.cards[*index];
    ActiveCard active;
    active.card = *index;
    // Measured in played_ seconds, so added time uses up a card's duration as well.
    active.untilSeconds = card.durationMinutes > 0 ? played_ + card.durationMinutes * 60 : kForever;
    for (std::size_t i : OnField(team)) {
        Player& player = team.players[i];
        // An empty list of slots means that the card affects everyone on the field.
        if (!card.affectedSlots.empty() &&
            std::find(card.affectedSlots.begin(), card.affectedSlots.end(), player.slot) ==
                card.affectedSlots.end()) {
            continue;
        }
        player.energy = Clamp(player.energy + card.energyBoost, 0, 1);
        player.morale = Clamp(player.morale + card.moraleBoost, 0, 1);
        // The boost is tied to the players on the field now: a later substitute doesn't inherit
        // it, and a player who changes slot keeps it.
        active.players.push_back(i);
        answer.affectedPlayers.push_back(player.input.id);
    }
    team.played.push_back(std::move(active));
    team.usedCards.push_back(cardId);
    answer.remainingMinutes =
        card.durationMinutes > 0 ? card.durationMinutes : (totalSeconds_ - played_) / 60;
    answer.allowed = true;
    // The card's id travels in the field for the first player and ends up as EventPlayer in the
    // report.
    Raise(MatchEvent::MATCH_CARD, home, cardId);
    return answer;
}

// Stops the match clock, where the setup permits it. Tactics, substitutions and cards are still
// accepted during a pause.
bool MatchEngine::Pause() {
    if (!setup_.allowPause || ended_ || paused_)
        return false;
    paused_ = true;
    return true;
}

bool MatchEngine::Unpause() {
    if (!paused_)
        return false;
    paused_ = false;
    return true;
}

// Builds the final report from the collected state; null until the match has ended.
std::shared_ptr<::Message::Services::Match::CompleteMatchRequest> MatchEngine::Report() const {
    using namespace ::Message::Services::Match;
    using ::Message::Services::Player::FormationSlotTime;
    using ::Message::Services::Player::PlayerRecord;
    if (!ended_)
        return nullptr;
    const double possession = HomePossessionPercent() / 100.0;
    const auto makeTeam = [&](const Team& team, bool home) {
        auto raw = std::make_shared<RawMatchReportTeam>();
        raw->Identifier = team.id;
        const std::int32_t own = team.goals;
        const std::int32_t other = Side(!home).goals;
        raw->Outcome = own > other   ? MatchOutcome::WIN
                       : own < other ? MatchOutcome::LOSS
                                     : MatchOutcome::TIE;
        raw->Records = std::make_shared<TeamMatchRecords>();
        raw->Records->FakeRecords = std::make_shared<std::vector<std::shared_ptr<PlayerRecord>>>();
        // A fraction from 0 to 1, with the two teams adding up to 1.
        raw->Records->BallPossession = home ? possession : 1 - possession;
        raw->UsedCards = std::make_shared<std::vector<std::optional<std::string>>>();
        for (const auto& card : team.usedCards) raw->UsedCards->push_back(card);
        raw->ChangedTactics = team.changedTactics;
        raw->Players = std::make_shared<std::vector<std::shared_ptr<MatchReportPlayer>>>();
        for (const auto& player : team.players) {
            auto report = std::make_shared<MatchReportPlayer>();
            report->Identifier = player.input.id;
            // Compared with the starting energy clamped as in the constructor, so an input outside
            // 0 to 1 doesn't show up as a change. Negative for a player who tired.
            report->EnergyDifference = player.energy - Clamp(player.input.energy, 0, 1);
            auto records = std::make_shared<PlayerMatchRecords>();
            records->Records = std::make_shared<std::vector<std::shared_ptr<PlayerRecord>>>();
            records->FormationSlotTimes =
                std::make_shared<std::vector<std::shared_ptr<FormationSlotTime>>>();
            bool playedOnField = false;
            for (const auto& [slot, minutes] : player.slotMinutes) {
                FormationSlotTime time;
                time.Slot = slot;
                time.Time = minutes;
                records->AddFormationSlotTime(time);
                // Bench time is among the slot minutes, so having entries isn't enough; only time
                // in a field slot earns the player his rating below.
                playedOnField = playedOnField || IsFieldSlot(slot);
            }
            for (const auto& [type, count] : player.records) records->AddRecord(type, count);
            records->RatingSum = playedOnField ? player.rating : 0;
            records->FinalFormationSlot = player.slot;
            report->Records = std::move(records);
            raw->Players->push_back(std::move(report));
        }
        return raw;
    };
    auto request = std::make_shared<CompleteMatchRequest>();
    request->Identifier = setup_.matchId;
    request->TeamHome = makeTeam(home_, true);
    request->TeamAway = makeTeam(away_, false);
    request->Events = std::make_shared<std::vector<std::shared_ptr<MatchEventData>>>();
    for (const auto& event : events_) {
        auto data = std::make_shared<MatchEventData>();
        data->MatchEvent = event.event;
        // Regular and added minutes become one number: the half's last minute with extraTime 3 is
        // reported as that minute plus 3.
        data->TimeStamp = event.minute + event.extraTime;
        // Events without a player, such as the announcement of added time, leave the field unset
        // instead of sending an empty id.
        if (!event.firstPlayer.empty())
            data->EventPlayer = event.firstPlayer;
        data->IsHomeTeam = event.isHomeTeam;
        request->Events->push_back(std::move(data));
    }
    return request;
}

}  // namespace tools::local_service::match
