/*
 * Pins the results of the user input checks through tables of rows. The plain tests pass text
 * straight in and compare states, cleaned text and overlays; the fixture tests put text into two
 * input fields of an engine scene with a small English term table and read back what the fields
 * show. A failed EXPECT does not end its test, so the label or text streamed into it tells which
 * row broke. Expected strings are UTF-8 while the limits count UTF-16 code units, which is why
 * some rows end in surrogate pairs.
 */
#include "game/shell/validation/user_validation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/shell/localization/localization_manager.h"
#include "game/toolkit/input_field/input_field_validator.h"
#include "engine/layout/canvas.h"
#include "platform/text/utf.h"
#include "testing/engine/engine_fixture.h"

namespace game::shell::validation {
namespace {

using State = UserValidation::UserInputValidation;
using Settings = UserValidation::ValidationSettings;
using toolkit::input_field::InputFieldValidator;
using FieldState = InputFieldValidator::ValidationState;

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a state is added.
const char* Name(State state) {
    switch (state) {
        case State::CORRECT: return "CORRECT";
        case State::EMPTY: return "EMPTY";
        case State::TOO_LONG: return "TOO_LONG";
        case State::TOO_SHORT: return "TOO_SHORT";
        case State::MISMATCH: return "MISMATCH";
    }
    // Reached just by a value that is none of the named states; it keeps the function from running
    // off its end.
    return "?";
}

}  // namespace

// Has to stand in the named namespace around UserValidation: googletest finds PrintTo by
// argument-dependent lookup, which does not look into an unnamed namespace. Moved into one, it
// would no longer be picked up and failures would stop showing the state's name.
void PrintTo(State state, std::ostream* out) { *out << Name(state); }

namespace {

// In UTF-8 this is the three bytes E2 80 8B. The malformed rows of the cleaning test are built by
// splitting that sequence around a whole one.
const std::string ZWSP = "\u200B";
// U+1F600, two UTF-16 code units.
const std::string EMOJI = "\U0001F600";

// The malformed rows demand more than one plain pass over the text. In E2, ZWSP, 80 8B, removing
// the whole zero-width space in the middle brings E2 80 8B together, a new zero-width space that
// must go as well. The rows with blanks behind a zero-width space fix the order: if the trim ran
// first, the zero-width space would stop it and the blanks would survive.
TEST(UserValidationTest, CleaningTrimsTheStartAlwaysAndTheEndOnlyWhenNotEditing) {
    const struct {
        std::string input;
        bool editing;
        std::string cleaned;
    } cases[] = {
        {"  Club  ", false, "Club"},
        {"  Club  ", true, "Club  "},
        {"\t\u3000Club\n", false, "Club"},
        {"Cl" + ZWSP + "ub" + ZWSP, true, "Club"},
        // A zero-width space shields no white space from the trim.
        {ZWSP + "  Club " + ZWSP + " ", false, "Club"},
        {ZWSP + "  Club", true, "Club"},
        // Malformed bytes that a removed zero-width space joins into another
        // lose that one too.
        {"\xE2\x80" + ZWSP + "\x8B!", false, "!"},
        {"\xE2" + ZWSP + "\x80\x8B" + ZWSP + "Club", true, "Club"},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UserValidation::ModifyUserInput(c.input, c.editing), c.cleaned) << c.input << " " << c.editing;
    }
}

TEST(UserValidationTest, ValidateAndModifyUserInput) {
    // Fields left out keep 0 or an empty text, which switches their check off, so each of these
    // settings turns on just the checks it names.
    const Settings club{.MaxLength = UserValidation::CLUBNAME_MAX_LENGTH};
    const Settings minimum{.MinLength = 8};
    const Settings arena{.MaxLength = 20, .MismatchingString = "Old Arena"};
    const Settings repeat{.MatchingString = "Secret"};
    // An expected overlay is this tag, the allowed part, the second tag and the overflow, with no
    // closing tags.
    const std::string tags = std::string(UserValidation::TRANSPARENT_TAG);
    const std::string red = std::string(UserValidation::INVALID_TAG);
    // The club limit is 16. Fifteen letters and a pair make 17 units and the limit falls between
    // the halves of the pair, so the cut moves back to 15; fourteen letters and a pair make
    // exactly 16 and pass. With a maximum of 20 and a minimum of 30, 21 letters break both limits
    // and TOO_LONG wins. A text that should match but differs and one that should differ but
    // matches both end in MISMATCH. The umlaut row needs real Unicode case folding, since lowering
    // ASCII letters alone would leave the two texts different.
    const struct {
        const char* label;
        std::optional<std::string> input;
        bool editing;
        std::optional<Settings> settings;
        State state;
        std::string modified;
        std::string highlighted;
    } cases[] = {
        {"missing", std::nullopt, false, club, State::EMPTY, "", ""},
        {"empty", "", false, club, State::EMPTY, "", ""},
        {"blanks", "    ", true, club, State::EMPTY, "", ""},
        {"zero-width spaces", ZWSP + ZWSP, false, club, State::EMPTY, "", ""},
        {"no settings", "  Anything at all that is long ", false, std::nullopt, State::CORRECT,
         "Anything at all that is long", ""},
        {"short club name", "  FC Kld  ", false, club, State::CORRECT, "FC Kld", ""},
        {"short club name, editing", "  FC Kld  ", true, club, State::CORRECT, "FC Kld  ", ""},
        {"exactly the limit", "ABCDEFGHIJKLMNOP", false, club, State::CORRECT, "ABCDEFGHIJKLMNOP", ""},
        {"one over", "ABCDEFGHIJKLMNOPQ", false, club, State::TOO_LONG, "ABCDEFGHIJKLMNOPQ",
         tags + "ABCDEFGHIJKLMNOP" + red + "Q"},
        // The limit is on the cleaned input.
        {"blanks beyond the limit", "ABCDEFGHIJKLMNOP   ", false, club, State::CORRECT, "ABCDEFGHIJKLMNOP", ""},
        // The pair at the cut goes to the overflow whole.
        {"pair at the cut", "ABCDEFGHIJKLMNO" + EMOJI, false, club, State::TOO_LONG, "ABCDEFGHIJKLMNO" + EMOJI,
         tags + "ABCDEFGHIJKLMNO" + red + EMOJI},
        {"pair within the limit", "ABCDEFGHIJKLMN" + EMOJI, false, club, State::CORRECT, "ABCDEFGHIJKLMN" + EMOJI,
         ""},
        // The minimum is on the raw input: the trailing blank counts.
        {"seven and a blank", "Letters ", false, minimum, State::CORRECT, "Letters", ""},
        {"seven", "Letters", false, minimum, State::TOO_SHORT, "Letters", ""},
        {"too long before too short", "ABCDEFGHIJKLMNOPQRSTU", false,
         Settings{.MaxLength = 20, .MinLength = 30}, State::TOO_LONG, "ABCDEFGHIJKLMNOPQRSTU",
         tags + "ABCDEFGHIJKLMNOPQRST" + red + "U"},
        {"matching, other case", "sECRET", false, repeat, State::CORRECT, "sECRET", ""},
        {"not matching", "Secrets", false, repeat, State::MISMATCH, "Secrets", ""},
        {"same arena name, other case", "OLD ARENA", false, arena, State::MISMATCH, "OLD ARENA", ""},
        {"new arena name", "New Arena", false, arena, State::CORRECT, "New Arena", ""},
        {"umlauts ignore case too", "ÄRENA", false, Settings{.MismatchingString = "ärena"}, State::MISMATCH,
         "ÄRENA", ""},
    };
    for (const auto& c : cases) {
        const auto result = UserValidation::ValidateAndModifyUserInput(c.input, c.editing, c.settings);
        EXPECT_EQ(result.state, c.state) << c.label;
        // A failed check still returns the cleaned text in full: the 17 letters of the row one
        // over the limit come back uncut, and the overlay alone marks the excess.
        EXPECT_EQ(result.modifiedInput, c.modified) << c.label;
        EXPECT_EQ(result.highlightedInput, c.highlighted) << c.label;
    }
    // The shared default sets a maximum and no minimum, so a single letter passes under it.
    EXPECT_EQ(UserValidation::DefaultMaxLengthSettings().MaxLength, 20);
    EXPECT_EQ(UserValidation::DefaultMaxLengthSettings().MinLength, 0);
}

TEST(UserValidationTest, PasswordFields) {
    // Puts the repeated text in as the text to match. The rows therefore name the repeat twice,
    // once as input and once here, because the check compares with the settings and not with the
    // second input.
    const auto settings = [](std::string repeat) { return UserValidation::PasswordDefaultSettings(std::move(repeat)); };
    const std::string stars20(20, '*');
    // The repeat's state follows its own rules. Without a password, a repeat of even one character
    // is a MISMATCH; with a password, one character still counts as EMPTY and the comparison shows
    // from two on. It reflects the texts and not the lengths, so Pass1 twice gives TOO_SHORT
    // beside CORRECT. An empty repeat leaves nothing to match, hence CORRECT for the password. In
    // the last row p and xy differ, yet both are CORRECT, because empty settings hold no text to
    // compare with. The row of pairs has 10 + 6 * 2 = 22 units, so 20 stars are allowed and two
    // overflow.
    const struct {
        const char* label;
        std::optional<std::string> password;
        std::optional<std::string> repeat;
        std::optional<Settings> settings;
        State passwordState;
        State repeatState;
        std::string modified;
        std::string highlighted;
    } cases[] = {
        {"no password, no repeat", std::nullopt, std::nullopt, settings(""), State::EMPTY, State::EMPTY, "", ""},
        {"no password, a repeat", std::nullopt, "x", settings("x"), State::EMPTY, State::MISMATCH, "", ""},
        {"blank password, empty repeat", "   ", " ", settings(" "), State::EMPTY, State::EMPTY, "", ""},
        {"blank password, a repeat", "   ", "ab", settings("ab"), State::EMPTY, State::MISMATCH, "", ""},
        {"empty repeat", "Password1", "", settings(""), State::CORRECT, State::EMPTY, "Password1", ""},
        {"one-character repeat", "Password1", "P", settings("P"), State::MISMATCH, State::EMPTY, "Password1", ""},
        {"two-character repeat", "Password1", "Pa", settings("Pa"), State::MISMATCH, State::MISMATCH, "Password1",
         ""},
        {"same but for case", "Password1", "pASSWORD1", settings("pASSWORD1"), State::CORRECT, State::CORRECT,
         "Password1", ""},
        {"too short", "Pass1", "Pass1", settings("Pass1"), State::TOO_SHORT, State::CORRECT, "Pass1", ""},
        // The minimum counts the raw password.
        {"seven and a blank", "Passwo1 ", "Passwo1 ", settings("Passwo1 "), State::CORRECT, State::CORRECT,
         "Passwo1", ""},
        {"21 characters", std::string(21, 'a'), std::string(21, 'a'), settings(std::string(21, 'a')),
         State::TOO_LONG, State::CORRECT, std::string(21, 'a'),
         std::string(UserValidation::TRANSPARENT_TAG) + stars20 + std::string(UserValidation::INVALID_TAG) + "*"},
        // One star per code unit: a pair gives two.
        {"pairs as stars", std::string(10, 'a') + EMOJI + EMOJI + EMOJI + EMOJI + EMOJI + EMOJI, "ab", settings("ab"),
         State::TOO_LONG, State::MISMATCH, std::string(10, 'a') + EMOJI + EMOJI + EMOJI + EMOJI + EMOJI + EMOJI,
         std::string(UserValidation::TRANSPARENT_TAG) + stars20 + std::string(UserValidation::INVALID_TAG) + "**"},
        {"must differ", "Password1", "Password1", Settings{.MismatchingString = "password1"}, State::MISMATCH,
         State::MISMATCH, "Password1", ""},
        // No settings are empty settings.
        {"no settings, short repeat", "p", "x", std::nullopt, State::CORRECT, State::EMPTY, "p", ""},
        {"no settings, a repeat", "p", "xy", std::nullopt, State::CORRECT, State::CORRECT, "p", ""},
    };
    for (const auto& c : cases) {
        // Both values of the flag must give the same result, since the password check cleans its
        // inputs as finished text either way. Passing the flag on to the cleaning would keep the
        // trailing blank of the row "seven and a blank" when it is true.
        for (const bool editing : {false, true}) {
            const auto result = UserValidation::UserInputValidatePasswordFields(c.password, c.repeat, editing, c.settings);
            EXPECT_EQ(result.passwordState, c.passwordState) << c.label;
            EXPECT_EQ(result.repeatState, c.repeatState) << c.label;
            EXPECT_EQ(result.modifiedInput, c.modified) << c.label;
            EXPECT_EQ(result.highlightedInput, c.highlighted) << c.label;
        }
    }
    // The repeated password goes into the matching text. In the mismatching text it would turn the
    // rule round and reject equal passwords.
    const Settings defaults = settings("again");
    EXPECT_EQ(defaults.MaxLength, UserValidation::PASSWORD_MAX_LENGTH);
    EXPECT_EQ(defaults.MinLength, UserValidation::PASSWORD_MIN_LENGTH);
    EXPECT_EQ(defaults.MatchingString, "again");
    EXPECT_TRUE(defaults.MismatchingString.empty());
}

// Gives the tests a canvas, the localised texts and two input fields below the same root.
// googletest builds a new fixture for each TEST_F, so no field state passes from one test to the
// next, though it does pass between the rows of one table.
class PasswordFieldsTest : public test_kit::engine::EngineTest {
public:
    PasswordFieldsTest() {
        root.AddComponent<engine::Canvas>();
        // Holds the terms behind the three error texts the table below expects. The count in the
        // second one is filled in with the minimum length, which gives "At least 8 characters".
        root.AddComponent<shell::localization::LocalizationManager>(std::vector<shell::localization::TermSource>{
            {engine::SystemLanguage::ENGLISH,
             R"({"error/content/password_mismatch": "Mismatch",
                 "error/field/password_too_short": "At least {[count]} characters",
                 "general/generic_too_long": "Too long"})"}});
        password = toolkit::input_field::BuildInputField(root, "Password");
        repeat = toolkit::input_field::BuildInputField(root, "Repeat");
    }

    // Default member initialisers run before the constructor body, so root is already bound when
    // the body adds components to it.
    engine::SceneObject& root = scene.CreateObject("Canvas");
    InputFieldValidator* password = nullptr;
    InputFieldValidator* repeat = nullptr;
};

// The fields' looks differ from the raw states in one point: a MISMATCH of the password is drawn
// as VALID on its own field, and the repeat field carries the error. The result still turns false,
// as it does for Password1 with the single P, where no field shows an error at all.
TEST_F(PasswordFieldsTest, TheFieldsShowTheirStates) {
    // The overlay for 21 characters: 20 hidden stars and a red one. It holds stars and not the
    // typed letters, so the mark does not reveal the password.
    const std::string overlay = std::string(UserValidation::TRANSPARENT_TAG) + std::string(20, '*') +
                                std::string(UserValidation::INVALID_TAG) + "*";
    const struct {
        const char* label;
        std::string password;
        std::string repeat;
        bool result;
        FieldState passwordState;
        std::string passwordError;
        std::string passwordOverlay;
        FieldState repeatState;
        std::string repeatError;
    } cases[] = {
        {"both right", "Password1", "password1", true, FieldState::VALID, "", "", FieldState::VALID, ""},
        // The mismatch shows on the repeat field only.
        {"mismatch", "Password1", "Password2", false, FieldState::VALID, "", "", FieldState::INVALID, "Mismatch"},
        {"too short", "Pass1", "Pass1", false, FieldState::INVALID, "At least 8 characters", "", FieldState::VALID,
         ""},
        {"too long", std::string(21, 'a'), std::string(21, 'a'), false, FieldState::INVALID, "Too long", overlay,
         FieldState::VALID, ""},
        {"empty", "", "", false, FieldState::EMPTY, "", "", FieldState::EMPTY, ""},
        {"repeat still typed", "Password1", "P", false, FieldState::VALID, "", "", FieldState::EMPTY, ""},
    };
    // The rows share the two fields, so every call has to replace what the row before left behind.
    // After "too long" the password field holds an error and an overlay, and the next row,
    // "empty", expects both gone.
    for (const auto& c : cases) {
        password->SetText(c.password);
        repeat->SetText(c.repeat);
        EXPECT_EQ(UserValidation::ValidatePasswordFields(*password, *repeat), c.result) << c.label;
        EXPECT_EQ(password->State(), c.passwordState) << c.label;
        EXPECT_EQ(password->ErrorText(), c.passwordError) << c.label;
        EXPECT_EQ(password->HighlightedInput(), c.passwordOverlay) << c.label;
        EXPECT_EQ(repeat->State(), c.repeatState) << c.label;
        EXPECT_EQ(repeat->ErrorText(), c.repeatError) << c.label;
        // Checked for the row with 21 characters in both fields too: the over-long mark belongs to
        // the password field alone.
        EXPECT_EQ(repeat->HighlightedInput(), "") << c.label;
    }
}

// The length limits do not apply here: "short" has 5 characters against a minimum of 8, and 30
// letters exceed the maximum of 20, yet both are VALID. Two blanks count as empty, as the text is
// judged after cleaning.
TEST_F(PasswordFieldsTest, ASinglePasswordFieldFailsOnlyWhenEmpty) {
    const struct {
        std::string text;
        bool result;
        FieldState state;
    } cases[] = {
        {"", false, FieldState::EMPTY},
        {"  ", false, FieldState::EMPTY},
        {"short", true, FieldState::VALID},
        {std::string(30, 'a'), true, FieldState::VALID},
        {"Password1", true, FieldState::VALID},
    };
    for (const auto& c : cases) {
        // Runs before the check in every row, so a "before" still standing in the error text
        // afterwards would fail the row.
        password->FieldUnvalidated("before");
        password->SetText(c.text);
        EXPECT_EQ(UserValidation::ValidateSinglePasswordField(*password), c.result) << c.text;
        EXPECT_EQ(password->State(), c.state) << c.text;
        EXPECT_EQ(password->ErrorText(), "") << c.text;
    }
}

// The filter has to judge whole characters and not UTF-8 bytes: U+00E9 takes two bytes and stays,
// U+0101 lies just past the upper end and goes, and the emoji goes without leaving a stray byte.
// Of a carriage return and line feed the line feed stays, being named in the class apart from the
// range.
TEST(UserValidationTest, RemoveRegexMismatchKeepsOnlyTheClass) {
    // Pins the class itself first, because the rows below take their expectations from it.
    EXPECT_EQ(UserValidation::ChatRegex(), "[ -\u00FF\n]");
    const struct {
        std::optional<std::string> input;
        std::string kept;
    } cases[] = {
        {"Hello, World! ~ \u00E9\u00FF\nnext", "Hello, World! ~ \u00E9\u00FF\nnext"},
        {"a\tb", "ab"},
        {"b\u0101r", "br"},
        {"smile " + EMOJI + "!", "smile !"},
        {"\r\n", "\n"},
        {"", ""},
        {std::nullopt, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UserValidation::RemoveRegexMismatch(c.input, UserValidation::ChatRegex()), c.kept)
            << c.input.value_or("(missing)");
    }
    // A second class shows that the argument decides what is kept, not a built-in set.
    EXPECT_EQ(UserValidation::RemoveRegexMismatch("a1b2", "[0-9]"), "12");
}

// A text must be at least as long as both brackets together. "[]" just reaches that and strips to
// an empty text, while "*" would have to serve as start and end at once. "{{}" fails on its end,
// which is "{}" and not "}}". Where the check says no, stripping hands the text back whole and
// does not remove a lone bracket.
TEST(UserValidationTest, Brackets) {
    const struct {
        std::string text;
        const char* start;
        const char* end;
        bool bracketed;
        std::string stripped;
    } cases[] = {
        {"[abc]", "[", "]", true, "abc"},
        {"[]", "[", "]", true, ""},
        {"{{name}}", "{{", "}}", true, "name"},
        {"[abc", "[", "]", false, "[abc"},
        {"abc]", "[", "]", false, "abc]"},
        {"abc", "[", "]", false, "abc"},
        {"", "[", "]", false, ""},
        // One character cannot be both brackets.
        {"*", "*", "*", false, "*"},
        {"{{}", "{{", "}}", false, "{{}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UserValidation::CheckBrackets(c.text, c.start, c.end), c.bracketed) << c.text;
        EXPECT_EQ(UserValidation::StripBrackets(c.text, c.start, c.end), c.stripped) << c.text;
    }
    EXPECT_EQ(UserValidation::WrapBrackets("abc", "[", "]"), "[abc]");
    EXPECT_EQ(UserValidation::WrapBrackets("", "<", ">"), "<>");
    // Stripping undoes wrapping, here with brackets of two characters, so the lengths removed must
    // come from the brackets passed in.
    EXPECT_EQ(UserValidation::StripBrackets(UserValidation::WrapBrackets("x", "((", "))"), "((", "))"), "x");
}

}  // namespace
}  // namespace game::shell::validation
