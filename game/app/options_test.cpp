/*
 * Checks the command's option rules, the address rules and the choice of data folder by calling
 * the functions directly with literal input. Most tests walk a table of cases and put the case's
 * name, text or message in a SCOPED_TRACE, so a failure tells which row broke. The folder tests
 * build their services through CheckServiceAddress, so they cover both steps as they run together.
 * Nothing is read from the real environment or written to disk.
 */
#include "game/app/options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace game::app {
namespace {

using ::testing::HasSubstr;

// Gives the tests a braced list to write, which ParseOptions' span parameter would not take
// directly. The vector lives until the call returns, and the resulting Options holds copies, not
// views into it.
Options Parse(std::vector<std::string_view> arguments) { return ParseOptions(arguments); }

TEST(OptionsTest, ReadsEveryOption) {
    const Options options = Parse({"--headless", "--service", "https://cluster.example.com/", "--push",
                                   "tcp://push.example.com:11060", "--simulator", "https://sim.example.com/",
                                   "--data-dir", "/tmp/d", "--startup-timeout", "7", "--keep-running", "--verbose"});
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.service, "https://cluster.example.com/");
    EXPECT_EQ(options.push, "tcp://push.example.com:11060");
    EXPECT_EQ(options.simulator, "https://sim.example.com/");
    EXPECT_EQ(options.dataDir, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(options.startupTimeoutSeconds, 7);
    EXPECT_TRUE(options.keepRunning);
    EXPECT_TRUE(options.verbose);
    EXPECT_FALSE(options.help);

    // An empty command line must be valid and give the defaults.
    const Options defaults = Parse({});
    EXPECT_FALSE(defaults.headless);
    EXPECT_FALSE(defaults.service);
    EXPECT_EQ(defaults.startupTimeoutSeconds, 120);
    EXPECT_FALSE(defaults.resetWorld);
    EXPECT_FALSE(defaults.newAccount);
    // Parsed on its own rather than in the long list above, because --reset-world is refused
    // together with --service.
    EXPECT_TRUE(Parse({"--reset-world", "--data-dir", "/tmp/d"}).resetWorld);
    EXPECT_TRUE(Parse({"--new-account"}).newAccount);
    EXPECT_TRUE(Parse({"--help"}).help);
    // Also needs its own command line, since a screenshot cannot be combined with --headless.
    EXPECT_EQ(Parse({"--screenshot", "a.png"}).screenshot, std::filesystem::path("a.png"));
    EXPECT_FALSE(defaults.session);
    EXPECT_FALSE(defaults.sessionLength);
    EXPECT_EQ(defaults.virtualSpeed, 1);
}

// --session needs --headless, and --session-length needs --session, so the three appear together
// here. The virtual clock's options depend on none of them and are also parsed alone.
TEST(OptionsTest, ReadsTheSessionOptions) {
    const Options options = Parse({"--headless", "--keep-running", "--session", "every_screen.txt", "--session-length",
                                   "8h", "--virtual-speed", "60"});
    EXPECT_EQ(options.session, std::filesystem::path("every_screen.txt"));
    EXPECT_EQ(options.sessionLength, platform::time::TimeSpan::FromHours(8));
    EXPECT_EQ(options.virtualSpeed, 60);
    EXPECT_EQ(Parse({"--virtual-speed", "2.5"}).virtualSpeed, 2.5);
    // The upper bound itself is accepted; the table of refusals below has 86401, the first whole
    // number beyond it.
    EXPECT_EQ(Parse({"--virtual-speed", "86400"}).virtualSpeed, 86400);
    EXPECT_FALSE(options.virtualOrigin);
    // 1767312000 seconds after the Unix epoch is midnight UTC on 2 January 2026, and the last
    // three digits are 123 milliseconds. The odd milliseconds show that the origin is not cut to
    // whole seconds.
    EXPECT_EQ(Parse({"--virtual-speed", "60", "--virtual-origin", "1767312000123"}).virtualOrigin,
              platform::time::DateTime::FromCivil(2026, 1, 2, 0, 0, 0, 123, platform::time::DateTimeKind::Utc));
}

// Each row satisfies the rules checked before the one it aims at, or a different message would
// come first. The plain http simulator, for example, comes with a valid https service, so that
// neither the --service rule nor the service's own address check throws before it.
TEST(OptionsTest, RefusesWhatTheCommandCannotRun) {
    const struct {
        std::vector<std::string_view> arguments;
        const char* message;
    } cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--service"}, "--service needs a value"},
        {{"--startup-timeout", "0"}, "--startup-timeout needs a whole number"},
        {{"--startup-timeout", "5s"}, "--startup-timeout needs a whole number"},
        {{"--push", "tcp://127.0.0.1:1"}, "--push and --simulator need --service"},
        {{"--simulator", "https://sim.example.com/"}, "--push and --simulator need --service"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs the window"},
        {{"--reset-world", "--service", "https://a.example.com/"}, "--reset-world begins a new local world"},
        {{"--service", "http://example.org/"}, "refusing plain http to example.org; use https or a loopback address"},
        {{"--service", "https://a.example.com/", "--simulator", "http://10.0.0.1:80/"},
         "refusing plain http to 10.0.0.1"},
        {{"--session", "a.txt"}, "--session needs --headless"},
        {{"--headless", "--session-length", "1h"}, "--session-length needs --session"},
        {{"--headless", "--session", "a.txt", "--session-length", "8"}, "--session-length: not a duration"},
        {{"--headless", "--session"}, "--session needs a value"},
        {{"--virtual-speed", "0.5"}, "--virtual-speed needs a number from 1 to 86400, not \"0.5\""},
        {{"--virtual-speed", "fast"}, "--virtual-speed needs a number from 1 to 86400"},
        {{"--virtual-speed", "60x"}, "--virtual-speed needs a number from 1 to 86400"},
        {{"--virtual-speed", "86401"}, "--virtual-speed needs a number from 1 to 86400"},
        {{"--virtual-speed", "nan"}, "--virtual-speed needs a number from 1 to 86400"},
        {{"--virtual-speed", "60", "--virtual-origin", "-5"}, "--virtual-origin needs whole Unix milliseconds, not \"-5\""},
        {{"--virtual-origin", "1767312000123"}, "--virtual-origin needs --virtual-speed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Caught by hand rather than with EXPECT_THROW because the message matters too: all
        // refusals share one type, and only the text tells which rule fired.
        try {
            Parse(c.arguments);
            // Reached only when Parse returned without throwing. It records the failure and lets
            // the remaining rows run.
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& e) {
            // Compares a part of the message, so a row may leave out the end, such as the quoted
            // value.
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

TEST(ServiceAddressTest, HttpsForAnyHostPlainHttpOnlyForLoopback) {
    const struct {
        const char* text;
        bool accepted;
        const char* host;
        int port;  // 0: none
        const char* normal;
    } cases[] = {
        {"https://cluster.example.com/", true, "cluster.example.com", 0, "https://cluster.example.com/"},
        {"https://cluster.example.com", true, "cluster.example.com", 0, "https://cluster.example.com/"},
        {"HTTPS://cluster.example.com:8443/api/", true, "cluster.example.com", 8443,
         "HTTPS://cluster.example.com:8443/api/"},
        {"http://127.0.0.1:8080/", true, "127.0.0.1", 8080, "http://127.0.0.1:8080/"},
        {"http://127.200.3.4/", true, "127.200.3.4", 0, "http://127.200.3.4/"},
        {"http://[::1]:9000/", true, "::1", 9000, "http://[::1]:9000/"},
        {"http://LocalHost:1/", true, "LocalHost", 1, "http://LocalHost:1/"},
        {"http://example.org/", false, "", 0, ""},
        {"http://128.0.0.1/", false, "", 0, ""},
        {"http://[::2]/", false, "", 0, ""},
        {"http://localhost.example.org/", false, "", 0, ""},
        {"ftp://127.0.0.1/", false, "", 0, ""},
        {"127.0.0.1:80", false, "", 0, ""},
        {"https:///path", false, "", 0, ""},
        {"https://user@example.com/", false, "", 0, ""},
        {"https://example.com:0/", false, "", 0, ""},
        {"https://example.com:70000/", false, "", 0, ""},
        {"https://example.com:/", false, "", 0, ""},
        {"https://../", false, "", 0, ""},
        {"https://a_b.example.com/", false, "", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Refused rows leave the other columns empty, so the loop moves on before it compares
        // them.
        if (!c.accepted) {
            EXPECT_THROW(CheckServiceAddress(c.text), UsageError);
            continue;
        }
        const ServiceAddress address = CheckServiceAddress(c.text);
        EXPECT_EQ(address.host, c.host);
        // Zero can stand for "no port" in the table because CheckServiceAddress refuses port 0 and
        // so cannot return it.
        EXPECT_EQ(address.port, c.port == 0 ? std::nullopt : std::optional<int>(c.port));
        // Only the row without a path differs from its input, by the "/" added at the end; the
        // "HTTPS" row shows that the scheme's capitals stay in the text.
        EXPECT_EQ(address.text, c.normal);
    }
}

TEST(DataFolderTest, TheProfileFollowsTheServiceAndTheDataHomeTheEnvironment) {
    // Takes the parts from the real parser, so the IPv6 host arrives without brackets and
    // "A.example.com" still has its capital, which leaves the lower-casing to DataFolder.
    const auto service = [](const char* text) { return std::optional<ServiceAddress>(CheckServiceAddress(text)); };
    // The first row sets a folder, a service and both variables at once to show that the given
    // folder wins. The last two rows show that a null and an empty XDG_DATA_HOME both fall back to
    // the home folder.
    const struct {
        const char* name;
        std::optional<std::filesystem::path> dataDir;
        std::optional<ServiceAddress> service;
        const char* xdg;
        const char* home;
        const char* folder;
    } cases[] = {
        {"given folder", std::filesystem::path("/d"), service("https://a.example.com/"), "/x", "/h", "/d"},
        {"local double", std::nullopt, std::nullopt, "/x", "/h", "/x/kld-client/local"},
        {"service host", std::nullopt, service("https://A.example.com/"), "/x", "/h", "/x/kld-client/a.example.com"},
        {"host and port", std::nullopt, service("http://127.0.0.1:8080/"), "/x", "/h",
         "/x/kld-client/127.0.0.1_8080"},
        {"IPv6 host", std::nullopt, service("http://[::1]:80/"), "/x", "/h", "/x/kld-client/[__1]_80"},
        {"no XDG_DATA_HOME", std::nullopt, std::nullopt, nullptr, "/h", "/h/.local/share/kld-client/local"},
        {"empty XDG_DATA_HOME", std::nullopt, std::nullopt, "", "/h", "/h/.local/share/kld-client/local"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DataFolder(c.dataDir, c.service, c.xdg, c.home), std::filesystem::path(c.folder));
    }
    // With no folder given and both variables null there is nothing to build on, and the call must
    // throw rather than return a relative path.
    EXPECT_THROW(DataFolder(std::nullopt, std::nullopt, nullptr, nullptr), UsageError);
}

// A saved sign-in is kept per folder, so two services never share one, and
// no host or port names a folder outside the data home.
TEST(DataFolderTest, DistinctServicesNeverShareAFolder) {
    const char* services[] = {
        "https://local/",           "https://local:8443/",  "http://127.0.0.1/",
        "http://127.0.0.1:80/",     "https://[::1]:80/",        "https://[::1:80]/",    "https://[1:80]/",
        "https://1:80/",            "http://localhost/",        "https://a.example.com/", "https://a.example.com:1/",
        "https://a.example.com.:1/", "https://-/",              "https://a..b/",        "https://[::ffff:127.0.0.1]/",
    };
    const std::filesystem::path home = "/x/kld-client";
    std::map<std::filesystem::path, std::string> seen{{DataFolder(std::nullopt, std::nullopt, "/x", "/h"), "local double"}};
    for (const char* text : services) {
        SCOPED_TRACE(text);
        const std::filesystem::path folder = DataFolder(std::nullopt, CheckServiceAddress(text), "/x", "/h");
        // A separator inside the profile would add a level and change the parent, so this holds
        // the profile to a single path component.
        EXPECT_EQ(folder.parent_path(), home);
        // The parent check alone would miss these two names: parent_path works on the text, so
        // "/x/kld-client/.." still has the expected parent although it leads elsewhere.
        EXPECT_NE(folder.filename(), ".");
        EXPECT_NE(folder.filename(), "..");
        // emplace keeps an existing entry and returns its position, so on a clash the message can
        // name both the folder and the address that had it first.
        const auto [at, added] = seen.emplace(folder, text);
        EXPECT_TRUE(added) << folder << " is also the folder of " << at->second;
    }
}

}  // namespace
}  // namespace game::app
