/*
 * Checks how the desktop device layer picks a language and its folders, which links it lets
 * through to the platform, and how audio calls are recorded. The environment language cases read a
 * map instead of the process environment, while the XDG folder test changes the real variables and
 * puts them back. The link tests collect accepted addresses in a vector and read refusals from
 * LogCapture, which is shared by the whole process and so is cleared before each look.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/audio.h"
#include "engine/device/device_info.h"
#include "engine/device/link_opener.h"
#include "testing/engine/fake_device_services.h"
#include "testing/engine/headless_engine.h"
#include "testing/logging/log_capture.h"

namespace engine {
namespace {

using test_kit::logging::LogCapture;
using test_kit::logging::LogLevel;
using Environment = std::map<std::string, std::string>;

// `name` becomes the suffix of the generated test's name, so it has to be unique among the rows
// and made of letters, digits or underscores.
struct LanguageCase {
    const char* name;
    Environment environment;
    SystemLanguage language;
};

class EnvironmentLanguageTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(EnvironmentLanguageTest, FirstVariableNamingALanguage) {
    const Environment& environment = GetParam().environment;
    // A missing variable gives nullptr, as getenv does, which keeps "not set" apart from "set to
    // an empty text". The pointer refers to a string in the parameter's map, which outlives the
    // call.
    const SystemLanguage language = LanguageFromEnvironment([&](const char* name) -> const char* {
        auto found = environment.find(name);
        return found != environment.end() ? found->second.c_str() : nullptr;
    });
    EXPECT_EQ(LanguageName(language), LanguageName(GetParam().language));
}

// LC_ALL and LC_MESSAGES each win over LANG. POSIX counts as English and ends the search, so fr_FR
// is not reached, whereas the unknown xx_YY lets tr_TR decide. In "xx:nb_NO:en" the first known
// entry wins, which gives Norwegian and not English. An empty LANG is passed over, and English is
// the answer when nothing is set.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnvironmentLanguageTest,
    ::testing::Values(LanguageCase{"GermanLang", {{"LANG", "de_DE.UTF-8"}}, SystemLanguage::GERMAN},
                      LanguageCase{"CIsEnglish", {{"LANG", "C"}}, SystemLanguage::ENGLISH},
                      LanguageCase{"PosixIsEnglish", {{"LC_ALL", "POSIX"}, {"LANG", "fr_FR"}},
                                   SystemLanguage::ENGLISH},
                      LanguageCase{"EmptyLangWithLanguage", {{"LANG", ""}, {"LANGUAGE", "sv"}},
                                   SystemLanguage::SWEDISH},
                      LanguageCase{"LanguageListFirstKnown", {{"LANGUAGE", "xx:nb_NO:en"}}, SystemLanguage::NORWEGIAN},
                      LanguageCase{"LcAllBeforeLang", {{"LC_ALL", "it_IT"}, {"LANG", "es_ES"}}, SystemLanguage::ITALIAN},
                      LanguageCase{"LcMessagesBeforeLang", {{"LC_MESSAGES", "pt_BR.UTF-8"}, {"LANG", "es_ES"}},
                                   SystemLanguage::PORTUGUESE},
                      LanguageCase{"UnknownFallsThrough", {{"LC_ALL", "xx_YY"}, {"LANG", "tr_TR"}},
                                   SystemLanguage::TURKISH},
                      LanguageCase{"NothingSetIsEnglish", {}, SystemLanguage::ENGLISH},
                      LanguageCase{"WithModifier", {{"LANG", "da_DK@euro"}}, SystemLanguage::DANISH}),
    [](const auto& info) { return std::string(info.param.name); });

// A single locale name is matched without regard to case, with '-' or '_' before the region, and
// "iw", the older code for Hebrew, is still understood. Empty or unfamiliar names give UNKNOWN;
// the fallback to English belongs to the environment search, not to this function.
TEST(LanguageTest, LocaleNames) {
    EXPECT_EQ(LanguageFromLocale("de-AT"), SystemLanguage::GERMAN);
    EXPECT_EQ(LanguageFromLocale("EN_us"), SystemLanguage::ENGLISH);
    EXPECT_EQ(LanguageFromLocale("C.UTF-8"), SystemLanguage::ENGLISH);
    EXPECT_EQ(LanguageFromLocale("iw_IL"), SystemLanguage::HEBREW);
    EXPECT_EQ(LanguageFromLocale(""), SystemLanguage::UNKNOWN);
    EXPECT_EQ(LanguageFromLocale("klingon"), SystemLanguage::UNKNOWN);
}

// Puts an unknown locale first, so the device has to pass over "xx" to arrive at Finnish.
class WindowLocales final : public LocaleSource {
public:
    std::vector<std::string> PreferredLocales() const override { return {"xx", "fi_FI"}; }
};

TEST(DesktopDeviceInfoTest, WindowLocalesComeFirstAndFoldersFollowTheSettings) {
    // Declared before the device, so the binding is still in place for as long as the device
    // exists.
    const test_kit::engine::ScopedBinding<const LocaleSource, WindowLocales> window;
    DesktopDeviceInfo device({"game", "/given/data", std::nullopt});
    EXPECT_EQ(device.Language(), SystemLanguage::FINNISH);
    EXPECT_EQ(device.DataFolder(), platform::fs::Path("/given/data"));
    // Only the last part is compared, because the folder above it depends on the machine that runs
    // the test.
    EXPECT_EQ(device.CacheFolder().filename(), "game");
    EXPECT_FALSE(device.OperatingSystem().empty());
    EXPECT_FALSE(device.DeviceModel().empty());
}

// An absolute XDG_DATA_HOME is used as the base folder, while a relative XDG_CACHE_HOME is
// ignored, so the cache falls back to .cache under HOME.
TEST(DesktopDeviceInfoTest, XdgFoldersWhenAbsolute) {
    // Copies the value, since the pointer from getenv may no longer hold after a later setenv. An
    // unset variable is kept as nullopt so that it can be unset again.
    const auto keep = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
    const std::optional<std::string> data = keep("XDG_DATA_HOME");
    const std::optional<std::string> cache = keep("XDG_CACHE_HOME");
    const std::optional<std::string> home = keep("HOME");
    ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
    ::setenv("XDG_CACHE_HOME", "relative/cache", 1);
    ::setenv("HOME", "/home/someone", 1);
    // Made without settings, so the folders end in the default name kld_client.
    const DesktopDeviceInfo device;
    EXPECT_EQ(device.DataFolder(), platform::fs::Path("/xdg/data/kld_client"));
    EXPECT_EQ(device.CacheFolder(), platform::fs::Path("/home/someone/.cache/kld_client"));
    const auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    };
    // Failed EXPECT checks do not leave the test, so these lines still run. An ASSERT above them
    // could return early and leave the changed variables to later tests.
    restore("XDG_DATA_HOME", data);
    restore("XDG_CACHE_HOME", cache);
    restore("HOME", home);
}

class LinkOpenerTest : public ::testing::Test {
protected:
    LinkOpenerTest() { LogCapture::Instance().Clear(); }

    std::vector<std::string> opened;
    // Answers true each time, so a false from OpenUrl can come only from a refusal.
    PlatformLinkOpener opener{[this](const std::string& url) {
        opened.push_back(url);
        return true;
    }};
};

TEST_F(LinkOpenerTest, MailPartsArePercentEncoded) {
    // The literal is split before "e" because a hex escape takes in every hex digit that follows:
    // "\x9Fe" would be read as one escape.
    const std::string body = "Team: 12\nOS: Linux\nGr\xC3\xBC\xC3\x9F" "e";
    EXPECT_TRUE(opener.ComposeMail("support@example.com", "ZBM Support & more", body));
    ASSERT_EQ(opened.size(), 1U);
    // A space becomes %20, "&" becomes %26 and a line feed %0A, while the two UTF-8 bytes C3 BC
    // become %C3%BC. The "@" of the recipient stays as it is.
    EXPECT_EQ(opened[0],
              "mailto:support@example.com?subject=ZBM%20Support%20%26%20more"
              "&body=Team%3A%2012%0AOS%3A%20Linux%0AGr%C3%BC%C3%9Fe");
    // A recipient cannot add headers.
    EXPECT_EQ(MailtoAddress("a@b.c?cc=x@y.z", "", ""), "mailto:a@b.c%3Fcc%3Dx@y.z?subject=&body=");
}

TEST_F(LinkOpenerTest, OnlyWebAndMailAddressesAreOpened) {
    for (const char* url : {"https://example.com/store/1", "HTTP://example.com", "mailto:a@b.c"}) {
        EXPECT_TRUE(opener.OpenUrl(url)) << url;
    }
    struct Refused {
        const char* url;
        const char* warning;
    };
    // The line feed is found before the scheme is looked at, so that link is refused although
    // https is allowed. "example.com" has no colon and therefore counts as having no scheme.
    for (const Refused& refused : {Refused{"file:///etc/passwd", "the scheme 'file'"},
                                   Refused{"zbmapp://auth?code=1", "the scheme 'zbmapp'"},
                                   Refused{"javascript:alert(1)", "the scheme 'javascript'"},
                                   Refused{"https://example.com/\n--flag", "a control character"},
                                   Refused{"example.com", "without a scheme"}}) {
        // Cleared for each address, so that exactly one warning can be demanded per refusal.
        LogCapture::Instance().Clear();
        EXPECT_FALSE(opener.OpenUrl(refused.url)) << refused.url;
        const auto warnings = LogCapture::Instance().At(LogLevel::WARNING);
        ASSERT_EQ(warnings.size(), 1U) << refused.url;
        EXPECT_NE(warnings[0].find(refused.warning), std::string::npos) << warnings[0];
    }
    // The three accepted addresses are all that reached the platform callback.
    EXPECT_EQ(opened.size(), 3U);
}

TEST(AudioTest, SilentByDefaultAndRecordedWithFrameTimes) {
    LogCapture::Instance().Clear();
    Audio::Current()->PlayOneShot("Whistle");
    EXPECT_TRUE(LogCapture::Instance().AnyContains("Whistle"));

    test_kit::engine::HeadlessEngine engine;
    // From here to the end of the test Audio::Current() gives the recorder.
    const test_kit::engine::ScopedAudio audio(engine.Loop());
    // Two frames pass first, so the play call is stamped with frame 2. One more frame separates it
    // from the stop, which makes the two times differ by exactly one DEFAULT_FRAME.
    engine.RunFrames(2);
    Audio::Current()->PlayMusic("MusicMenu", 0.5F);
    engine.Frame();
    Audio::Current()->StopMusic();
    ASSERT_EQ(audio->Calls().size(), 2U);
    EXPECT_EQ(audio->Calls()[0].clip, "MusicMenu");
    EXPECT_EQ(audio->Calls()[0].frame, 2);
    EXPECT_EQ(audio->Calls()[1].what, "stop");
    EXPECT_EQ(audio->Calls()[1].time - audio->Calls()[0].time, test_kit::engine::HeadlessEngine::DEFAULT_FRAME);
}

}  // namespace
}  // namespace engine
