/*
 * Checks ConfigUtils on two levels: the forms that take a pattern directly and the forms that look
 * it up in a PublicConfig document. Tables of sample names, addresses and chat texts run against
 * small patterns, comparing the status code and, for chat, the text that remains. The log is
 * checked as well: refused input must leave no ERROR line, while a failing pattern must leave one
 * that names its member. The tests share the LogCapture singleton, so it is cleared before each
 * test and again before each round that examines the lines of one pattern or document.
 */
#include "network/config/translation/config_utils.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>

#include "network/config/platform/public.h"
#include "network/core/status/request_status_code.h"
#include "testing/logging/log_capture.h"

namespace Config {
namespace {

using network::core::status::RequestStatusCode;
using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;

// A violation means the input was judged and refused; FAIL means it could not be judged.
constexpr auto SUCCESS = RequestStatusCode::OK;
constexpr auto VIOLATION = RequestStatusCode::RegexViolation;
constexpr auto FAIL = RequestStatusCode::Fail;

// What a name may not hold: anything but letters, digits and single spaces, or a reserved word.
const std::string kNamePattern = "[^\\p{Ll}\\p{Nd} ]|  |admin";
// Anchored at both ends, so the whole address has to fit: a@b is refused because the dot and the
// two or more final letters are absent. The part before the @ admits any lower-case letter, such
// as ü, the domain only ASCII ones.
const std::string kEmailPattern = "^[\\p{Ll}0-9._%+-]+@[a-z0-9.-]+\\.[a-z]{2,}$";
const std::string kChatPattern = "[<>]|badword";

class ConfigUtilsTest : public ::testing::Test {
protected:
    // The capture outlives a single test, so lines left by an earlier one would upset the checks
    // for an empty log.
    void SetUp() override { LogCapture::Instance().Clear(); }

    static std::vector<std::string> Errors() { return LogCapture::Instance().At(LogLevel::ERROR); }
};

// The empty name passes because no alternative of the pattern can match an empty text.
TEST_F(ConfigUtilsTest, NameCheck) {
    const struct {
        std::string name;
        RequestStatusCode code;
    } cases[] = {
        {"abc", SUCCESS},
        {"ABC", SUCCESS},                    // tested as abc
        {"ADMIN", VIOLATION},                // upper case does not hide a reserved word
        {"J\xC3\xBCRGEN", SUCCESS},          // JÜRGEN: non-ASCII letters are lower-cased too
        {"\xD0\x9C\xD0\x98\xD0\xA0", SUCCESS},  // МИР
        {"a_b", VIOLATION},
        {"two  spaces", VIOLATION},
        {"bad\xFFutf", VIOLATION},           // invalid UTF-8 becomes U+FFFD, which is no letter
        {"", SUCCESS},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConfigUtils::ValidateName(kNamePattern, c.name).Code(), c.code) << c.name;
    // The four refused names are ordinary answers, not failures, so nothing may have been logged.
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ConfigUtilsTest, NameCheckIgnoresTheDeviceLocale) {
    UErrorCode status = U_ZERO_ERROR;
    // This sets ICU's process-wide default, which a lower-casing without an explicit locale would
    // follow.
    icu::Locale::setDefault(icu::Locale("tr"), status);
    ASSERT_TRUE(U_SUCCESS(status));
    // Under Turkish rules "I" would become a dotless i, which the reserved word does not contain.
    EXPECT_EQ(ConfigUtils::ValidateName("admin", "ADMIN").Code(), VIOLATION);
    EXPECT_EQ(ConfigUtils::ValidateName("i", "I").Code(), VIOLATION);
}

// Unlike the empty name, the empty address is refused, because the pattern for what is allowed
// needs at least one character before the @.
TEST_F(ConfigUtilsTest, EmailCheck) {
    const struct {
        std::string email;
        RequestStatusCode code;
    } cases[] = {
        {"player@example.com", SUCCESS},
        {"Player.One@Example.COM", SUCCESS},
        {"j\xC3\xBCrgen@example.de", SUCCESS},
        {"no-at-sign.example.com", VIOLATION},
        {"a@b", VIOLATION},
        {"x\xFF@example.com", VIOLATION},
        {"", VIOLATION},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConfigUtils::ValidateEmail(kEmailPattern, c.email).Code(), c.code) << c.email;
}

// Matches are cut out without a replacement, so removing badword from between two spaces leaves
// both spaces. The invalid byte FF survives the trim unchanged.
TEST_F(ConfigUtilsTest, ChatTrim) {
    const struct {
        std::optional<std::string> text;
        std::string trimmed;
    } cases[] = {
        {"hello <b>you</b>", "hello byou/b"},
        {"no badword here", "no  here"},
        {"BADWORD stays", "BADWORD stays"},  // chat is not lower-cased
        {"caf\xC3\xA9 <\xFF>", "caf\xC3\xA9 \xFF"},
        {"", ""},
        {std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const auto [status, trimmed] = ConfigUtils::TrimChatString(kChatPattern, c.text);
        // Trimming knows no violation: the status is SUCCESS whether or not something was removed,
        // and for an absent text too.
        EXPECT_EQ(status.Code(), SUCCESS);
        EXPECT_EQ(trimmed, c.trimmed) << c.text.value_or("(none)");
    }
    // This form returns no status, so its empty string for a missing input looks the same as the
    // one for a failing pattern.
    EXPECT_EQ(ConfigUtils::RemoveRegexMismatch(std::nullopt, kChatPattern), "");
    EXPECT_EQ(ConfigUtils::RemoveRegexMismatch("a<b>", kChatPattern), "ab");
}

TEST_F(ConfigUtilsTest, AFailingPatternFailsTheCheckAndLogsItsMemberOnly) {
    const struct {
        std::optional<std::string> pattern;
        std::string_view logged;
    } cases[] = {
        {"([a-z]", "missing closing parenthesis"},
        {std::nullopt, "absent"},
        {"^(\\w|\\w\\w)+$", "limit"},  // backtracks catastrophically over a long text
    };
    // The final ! is no word character, so the third pattern cannot match and the matcher keeps
    // trying ways to split 3000 letters into ones and twos until a limit stops it.
    const std::string longText = std::string(3000, 'x') + "!";
    for (const auto& c : cases) {
        LogCapture::Instance().Clear();
        EXPECT_EQ(ConfigUtils::ValidateName(c.pattern, longText).Code(), FAIL);
        EXPECT_EQ(ConfigUtils::ValidateEmail(c.pattern, longText).Code(), FAIL);
        const auto [status, trimmed] = ConfigUtils::TrimChatString(c.pattern, longText);
        EXPECT_EQ(status.Code(), FAIL);
        EXPECT_EQ(trimmed, "");
        // RemoveRegexMismatch takes a plain pattern, so the absent case has nothing to pass.
        if (c.pattern) {
            EXPECT_EQ(ConfigUtils::RemoveRegexMismatch(longText, *c.pattern), "");
        }
        const auto errors = Errors();
        // The three checks log one line each and the direct call may add a fourth, hence a lower
        // bound. It is an ASSERT because errors[0] to errors[2] are indexed below.
        ASSERT_GE(errors.size(), 3u) << c.logged;
        for (const auto& line : errors) {
            EXPECT_NE(line.find(c.logged), std::string::npos) << line;
            // A run of x could only have been copied from longText.
            EXPECT_EQ(line.find("xxxx"), std::string::npos) << line;
        }
        // The lines arrive in call order: name, e-mail, chat.
        EXPECT_NE(errors[0].find(ConfigUtils::NAME_MEMBER), std::string::npos) << errors[0];
        EXPECT_NE(errors[1].find(ConfigUtils::EMAIL_MEMBER), std::string::npos) << errors[1];
        EXPECT_NE(errors[2].find(ConfigUtils::CHAT_MEMBER), std::string::npos) << errors[2];
    }
}

TEST_F(ConfigUtilsTest, AHundredThousandCharacterChatTextIsTrimmed) {
    std::string text;
    while (text.size() < 100000)
        text += "ok <tag> \xC3\xA9 ";
    const auto [status, trimmed] = ConfigUtils::TrimChatString(kChatPattern, text);
    ASSERT_EQ(status.Code(), SUCCESS);
    // The repeated piece is 12 bytes long, é taking two, and loses its two angle brackets. 8334
    // pieces make 100008 bytes, of which 100008 - 2 * 8334 = 83340 remain.
    EXPECT_EQ(trimmed.size(), text.size() - 2 * (text.size() / 12));
    EXPECT_EQ(trimmed.find('<'), std::string::npos);
}

// The document forms read the public document's patterns; any missing link fails the check.
TEST_F(ConfigUtilsTest, DocumentFormsReadThePublicDocumentsPatterns) {
    // Builds new objects on each call, so cutting a link in one document below leaves the others
    // whole.
    const auto complete = [] {
        auto document = std::make_shared<PublicConfig>();
        document->AccountValidation = std::make_shared<AccountValidationValues>();
        document->AccountValidation->RegexValues = std::make_shared<AccountRegexValues>();
        document->AccountValidation->RegexValues->NameStringRegex = kNamePattern;
        document->AccountValidation->RegexValues->EmailStringRegex = kEmailPattern;
        document->AccountValidation->RegexValues->ChatStringRegex = kChatPattern;
        return document;
    };
    const auto document = complete();
    EXPECT_EQ(ConfigUtils::RegexValidateName(document, "ABC").Code(), SUCCESS);
    EXPECT_EQ(ConfigUtils::RegexValidateName(document, "Admin").Code(), VIOLATION);
    EXPECT_EQ(ConfigUtils::RegexValidateEmail(document, "Ann@Example.com").Code(), SUCCESS);
    EXPECT_EQ(ConfigUtils::RegexValidateEmail(document, "ann@").Code(), VIOLATION);
    EXPECT_EQ(ConfigUtils::RegexTrimChatString(document, "a <b> badword c"),
              std::make_pair(ConfigUtils::RequestStatus::SUCCESS, std::string("a b  c")));
    EXPECT_TRUE(Errors().empty());

    auto noSection = complete();
    noSection->AccountValidation = nullptr;
    auto noValues = complete();
    noValues->AccountValidation->RegexValues = nullptr;
    auto noPatterns = complete();
    // The patterns are cleared explicitly, so the case does not depend on what a new
    // AccountRegexValues holds.
    noPatterns->AccountValidation->RegexValues = std::make_shared<AccountRegexValues>();
    noPatterns->AccountValidation->RegexValues->NameStringRegex = std::nullopt;
    noPatterns->AccountValidation->RegexValues->EmailStringRegex = std::nullopt;
    noPatterns->AccountValidation->RegexValues->ChatStringRegex = std::nullopt;
    // One document for each level at which the path to a pattern can break.
    const ConfigUtils::Document incomplete[] = {nullptr, noSection, noValues, noPatterns};
    for (const auto& broken : incomplete) {
        LogCapture::Instance().Clear();
        EXPECT_EQ(ConfigUtils::RegexValidateName(broken, "abc").Code(), FAIL);
        EXPECT_EQ(ConfigUtils::RegexValidateEmail(broken, "ann@example.com").Code(), FAIL);
        const auto [status, trimmed] = ConfigUtils::RegexTrimChatString(broken, "hello");
        EXPECT_EQ(status.Code(), FAIL);
        EXPECT_EQ(trimmed, "");
        // Exactly one line for each of the three checks.
        EXPECT_EQ(Errors().size(), 3u);
    }
}

}  // namespace
}  // namespace Config
