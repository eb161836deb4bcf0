// The rules of one skill, as one table, and its sum for INCREMENT.

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "network/messages/player/skill.h"
#include "network/messages/player/ability_slot_data.h"

namespace Message::Services::Player {
namespace {

namespace E = Enum::Services::Player;

// Sets the four fields the rules work with; cases that don't depend on the type leave it at
// STAMINA.
Skill Make(double value, std::int32_t maximum, bool known, E::SkillType type = E::SkillType::STAMINA) {
    Skill skill;
    skill.SkillType = type;
    skill.Value = value;
    skill.Maximum = maximum;
    skill.MaximumKnown = known;
    return skill;
}

TEST(SkillTest, Rules) {
    struct Case {
        const char* name;
        std::function<bool()> holds;
    };
    // Each row is a closure that must return true. For the first group, 0.01f is slightly less
    // than 0.01, about 0.0099999998: 79.99 of 80 leaves a gap just above it and fails, 79.995
    // leaves 0.005 and passes. A gap equal to the margin fails too, because the comparison is
    // strict.
    const std::vector<Case> cases = {
        // AtMaximum at the single-precision threshold
        {"98.995 of 99, unknown, known required", [] { return !Make(98.995, 99, false).AtMaximum(true); }},
        {"98.995 of 99, unknown, not required", [] { return Make(98.995, 99, false).AtMaximum(false); }},
        {"79.99 of 80 is not at maximum", [] { return !Make(79.99, 80, true).AtMaximum(false); }},
        {"79.995 of 80 is at maximum", [] { return Make(79.995, 80, true).AtMaximum(false); }},
        {"just below the float margin", [] { return Make(80 - 0.0099999997, 80, true).AtMaximum(true); }},
        {"at the float margin", [] { return !Make(80 - static_cast<double>(0.01f), 80, true).AtMaximum(true); }},
        {"above the maximum", [] { return Make(81, 80, true).AtMaximum(true); }},
        // ceilings
        {"known maximum or default", [] {
             // The stored maximum is 70 both times, so the flag alone decides between 70 and the
             // default of 5.
             return Make(1, 70, true).GetKnownMaximumOrDefault(5) == 70 && Make(1, 70, false).GetKnownMaximumOrDefault(5) == 5;
         }},
        {"lowest of 61.2 unknown is 62", [] { return Make(61.2, 90, false).GetLowestPossibleMaximum() == 62; }},
        {"lowest of 61.0 unknown is 61", [] { return Make(61.0, 90, false).GetLowestPossibleMaximum() == 61; }},
        {"lowest of a known maximum", [] { return Make(61.2, 90, true).GetLowestPossibleMaximum() == 90; }},
        {"lowest of a huge value saturates",
         [] { return Make(1e300, 90, false).GetLowestPossibleMaximum() == std::numeric_limits<std::int32_t>::max(); }},
        {"highest unknown is the ceiling", [] { return Make(61.2, 90, false).GetHighestPossibleMaximum(99) == 99; }},
        {"highest known is the maximum", [] { return Make(61.2, 90, true).GetHighestPossibleMaximum(99) == 90; }},
        // Add
        {"Add with a skill adds the value only", [] {
             // The two skills differ in every field, so taking over the type, maximum or flag of
             // the second would show; the value becomes 10 + 2.5 = 12.5.
             Skill a = Make(10, 50, true, E::SkillType::SPEED);
             Skill b = Make(2.5, 99, false, E::SkillType::HEADING);
             Skill& result = a.Add(&b);
             // Comparing addresses shows that the in-place form returns the object itself and not
             // a copy.
             return &result == &a && a.Value == 12.5 && a.Maximum == 50 && a.MaximumKnown &&
                    a.SkillType == E::SkillType::SPEED;
         }},
        {"Add with another class changes nothing", [] {
             Skill a = Make(10, 50, true);
             // An addable class that is no skill, so the cast inside Add fails; its own sum is not
             // called.
             struct Other : network::core::message::IAddable {
                 std::shared_ptr<IAddable> Add(const IAddable&) const override { return nullptr; }
             } other;
             a.Add(&other);
             return a.Value == 10;
         }},
        {"Add with none changes nothing", [] {
             Skill a = Make(10, 50, true);
             // A null pointer takes the same path as a foreign class and must not be dereferenced.
             a.Add(nullptr);
             return a.Value == 10;
         }},
        {"the INCREMENT sum is a new skill", [] {
             const Skill a = Make(10, 50, true);
             const Skill b = Make(1, 0, false);
             // The reference argument selects the overload that returns a new object. It comes
             // back as the base type, so it is cast down before its fields are read.
             auto sum = std::dynamic_pointer_cast<Skill>(a.Add(static_cast<const network::core::message::IAddable&>(b)));
             // The sum keeps the maximum of 50 from the left side, and the left side itself still
             // holds 10.
             return sum && sum->Value == 11 && sum->Maximum == 50 && a.Value == 10;
         }},
        // TrySnap
        {"snap below the distance", [] {
             Skill s = Make(79.6, 80, true);
             // Starts at a value the call should not leave behind, so the check proves that the
             // change was written.
             double change = -1;
             // 80 - 79.6 is not exactly 0.4 in binary, hence the tolerance; the value is assigned
             // from the maximum and compares exactly.
             return s.TrySnap(0.5, change) && s.Value == 80 && std::abs(change - 0.4) < 1e-9;
         }},
        {"no snap beyond the distance", [] {
             // The gap of 0.6 is larger than 0.5, so the value stays and the change is reset from
             // -1 to 0.
             Skill s = Make(79.4, 80, true);
             double change = -1;
             return !s.TrySnap(0.5, change) && s.Value == 79.4 && change == 0;
         }},
        {"no snap at the distance", [] {
             // 79.5 and 0.5 are exact in binary, so the gap equals the distance precisely and the
             // strict comparison refuses it.
             Skill s = Make(79.5, 80, true);
             double change = -1;
             return !s.TrySnap(0.5, change) && s.Value == 79.5 && change == 0;
         }},
        {"above the maximum snaps down", [] {
             // The gap is 80 - 81.5 = -1.5, which is below the snap distance, so the value drops
             // and the change is negative.
             Skill s = Make(81.5, 80, true);
             double change = 0;
             return s.TrySnap(0.5, change) && s.Value == 80 && change == -1.5;
         }},
        // ToString
        {"text of a small value", [] { return Make(5, 80, true).ToString() == "STAMINA:05.0/80, "; }},
        {"an exact midpoint rounds away from zero",
         [] { return Make(61.25, 99, false, E::SkillType::WORK_RATE).ToString() == "WORK_RATE:61.3/99, "; }},
        {"a negative midpoint too", [] { return Make(-0.25, 0, false).ToString() == "STAMINA:-00.3/0, "; }},
        {"below a midpoint", [] { return Make(0.24999, 0, false).ToString() == "STAMINA:00.2/0, "; }},
        {"text of 61.26", [] { return Make(61.26, 99, false, E::SkillType::HEADING).ToString() == "HEADING:61.3/99, "; }},
        {"text of 100", [] { return Make(100, 99, true).ToString() == "STAMINA:100.0/99, "; }},
        {"text of a value that is no member",
         [] { return Make(0, 0, false, static_cast<E::SkillType>(42)).ToString() == "42:00.0/0, "; }},
        {"text of a negative value", [] { return Make(-3.04, 1, false).ToString() == "STAMINA:-03.0/1, "; }},
    };
    for (const auto& c : cases) {
        // A failing row is reported by its name and the remaining rows still run.
        EXPECT_TRUE(c.holds()) << c.name;
    }
}

TEST(SkillTest, ObfuscatedHidesUnknownMaxima) {
    EXPECT_EQ(Skill::Obfuscated(nullptr), nullptr) << "an absent array gives none";
    auto empty = Skill::Obfuscated(std::make_shared<std::vector<std::shared_ptr<Skill>>>());
    // An empty array must come back present, not as none, and the next line dereferences it.
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());

    auto hidden = std::make_shared<Skill>(Make(40.5, 85, false, E::SkillType::SPEED));
    auto known = std::make_shared<Skill>(Make(70, 88, true, E::SkillType::PASSING));
    // The null sits between the two skills, so dropping it would shift the known one from position
    // 2 to 1.
    auto input = std::make_shared<std::vector<std::shared_ptr<Skill>>>(
        std::vector<std::shared_ptr<Skill>>{hidden, nullptr, known});
    auto copy = Skill::Obfuscated(input);
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->size(), 3u);
    // Both elements are dereferenced below, so a null one ends the test here.
    ASSERT_TRUE((*copy)[0] && (*copy)[2]);
    EXPECT_FALSE((*copy)[1]) << "an absent element stays absent at its position";
    EXPECT_NE((*copy)[0], hidden) << "new objects";
    // Only the maximum is blanked. The flag stays false, so a reader can tell an unknown maximum
    // from a real 0.
    EXPECT_EQ((*copy)[0]->Maximum, 0);
    EXPECT_EQ((*copy)[0]->Value, 40.5);
    EXPECT_EQ((*copy)[0]->SkillType, E::SkillType::SPEED);
    EXPECT_FALSE((*copy)[0]->MaximumKnown);
    EXPECT_EQ((*copy)[2]->Maximum, 88);
    EXPECT_TRUE((*copy)[2]->MaximumKnown);
    EXPECT_EQ(hidden->Maximum, 85) << "the input is left unchanged";
}

}  // namespace
}  // namespace Message::Services::Player
