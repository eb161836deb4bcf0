/*
 * Checks the parser from both sides: scripts it must read, with the kind, scene, duration and line
 * of their steps, and scripts it must refuse, with the exact message. The last test reads script
 * files from disk, so it also depends on the scene names they use.
 */
#include "game/app/session/session_script.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace game::app::session {
namespace {

using platform::time::TimeSpan;

TEST(SessionScriptTest, ReadsEveryStepWithItsLine) {
    const auto steps = ParseSessionScript(
        "# a comment line\n"
        "open HOME\n"
        "\n"
        "  popup INBOX   # a comment after a step\n"
        "back\r\n"
        "wait 1.5m\n"
        "match\n"
        "sign-out\n"
        "sign-in");
    ASSERT_EQ(steps.size(), 7U);
    EXPECT_EQ(steps[0].kind, StepKind::OPEN);
    EXPECT_EQ(steps[0].scene, SceneType::HOME);
    EXPECT_EQ(steps[0].line, 2);
    EXPECT_EQ(steps[1].kind, StepKind::POPUP);
    EXPECT_EQ(steps[1].scene, SceneType::INBOX);
    EXPECT_EQ(steps[1].line, 4);
    EXPECT_EQ(steps[1].text, "popup INBOX");
    EXPECT_EQ(steps[2].kind, StepKind::BACK);
    EXPECT_EQ(steps[3].kind, StepKind::WAIT);
    EXPECT_EQ(steps[3].duration, TimeSpan::FromSeconds(90));
    EXPECT_EQ(steps[4].kind, StepKind::MATCH);
    EXPECT_EQ(steps[5].kind, StepKind::SIGN_OUT);
    EXPECT_EQ(steps[6].kind, StepKind::SIGN_IN);
    EXPECT_EQ(steps[6].line, 9);
}

TEST(SessionScriptTest, BadLinesAreReportedWithTheirLineNumber) {
    struct Case {
        const char* script;
        int line;
        const char* message;
    };
    // In "wait 10" the last digit is taken for the unit, leaving "1" as the number, and the switch
    // refuses '0'. "wait m" fails earlier, being shorter than two characters.
    const Case cases[] = {
        {"open HOME\njump HOME\n", 2, "line 2: unknown step \"jump\""},
        {"\n\nopen\n", 3, "line 3: open needs a value"},
        {"back now\n", 1, "line 1: too much after back: \"now\""},
        {"open HOME SHOP\n", 1, "line 1: too much after open: \"SHOP\""},
        {"open NOWHERE\n", 1, "line 1: unknown scene \"NOWHERE\""},
        {"open home\n", 1, "line 1: unknown scene \"home\""},
        {"open INBOX\n", 1, "line 1: INBOX is no core scene; use popup"},
        {"popup HOME\n", 1, "line 1: HOME is a core scene; use open"},
        {"wait 10\n", 1, "line 1: not a duration (a number with s, m or h): \"10\""},
        {"wait 0s\n", 1, "line 1: not a duration (a number with s, m or h): \"0s\""},
        {"wait -5m\n", 1, "line 1: not a duration (a number with s, m or h): \"-5m\""},
        {"wait 5d\n", 1, "line 1: not a duration (a number with s, m or h): \"5d\""},
        {"wait m\n", 1, "line 1: not a duration (a number with s, m or h): \"m\""},
        {"# only a comment\n\n", 0, "line 0: the script has no steps"},
        {"", 0, "line 0: the script has no steps"},
    };
    for (const Case& c : cases) {
        try {
            ParseSessionScript(c.script);
            // Without this, a script that is wrongly accepted would pass, as the checks run only
            // in the handler.
            ADD_FAILURE() << "accepted: " << c.script;
        } catch (const SessionScriptError& e) {
            EXPECT_EQ(e.Line(), c.line) << c.script;
            EXPECT_EQ(std::string(e.what()), c.message) << c.script;
        }
    }
}

TEST(SessionScriptTest, DurationsInEachUnit) {
    EXPECT_EQ(ParseDuration("45s"), TimeSpan::FromSeconds(45));
    EXPECT_EQ(ParseDuration("10m"), TimeSpan::FromMinutes(10));
    EXPECT_EQ(ParseDuration("8h"), TimeSpan::FromHours(8));
    EXPECT_EQ(ParseDuration("0.5h"), TimeSpan::FromMinutes(30));
    // 1e400 is beyond the range of a double, so from_chars reports an error.
    EXPECT_THROW(ParseDuration("1e400h"), std::invalid_argument);
    // ParseDuration does not trim: the space is taken as the unit, and the number "1h" is not read
    // to its end.
    EXPECT_THROW(ParseDuration("1h "), std::invalid_argument);
}

// The committed scripts stay readable as the scene table changes.
TEST(SessionScriptTest, TheCommittedScriptsParse) {
    for (const char* name : {"every_screen.txt", "leak_check.txt"}) {
        std::ifstream file(std::string(KLD_SESSION_SCRIPTS) + "/" + name);
        // Stops here for a file that cannot be opened; its empty text would otherwise fail as a
        // script without steps.
        ASSERT_TRUE(file) << name;
        const std::string text(std::istreambuf_iterator<char>(file), {});
        EXPECT_NO_THROW(ParseSessionScript(text)) << name;
    }
}

}  // namespace
}  // namespace game::app::session
