// The client command, run as a child process on a fresh data folder each time.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "game/app/command_runner.h"
#include "game/app/refusing_port.h"
#include "testing/fs/temporary_folder.h"

namespace {

using game::app::command_test::Finished;
using game::app::command_test::RunClient;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// kld_local_service with `arguments` as a child process, its first line on
// standard output read ("Local service double listening on <url>"; empty when
// it ended without one) and its second (the push server's). Ended with SIGTERM when the object goes.
class LocalServiceProcess {
public:
    // Returns only when the service has printed two lines or its output has ended, so a test can
    // use the address straight away.
    explicit LocalServiceProcess(std::vector<std::string> arguments) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child writes its standard output into the pipe; its standard error stays that of the
        // test.
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        arguments.insert(arguments.begin(), KLD_LOCAL_SERVICE_PATH);
        std::vector<char*> argv;
        for (std::string& word : arguments) argv.push_back(word.data());
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must give up its own write end: while it is open, fgets would never see end
        // of file from a child that ended without a line.
        close(fds[1]);
        FILE* out = fdopen(fds[0], "r");
        char line[512] = {};
        if (out != nullptr && std::fgets(line, sizeof line, out) != nullptr) {
            // fgets keeps the line break, so both stored lines end with one; Url and the tests
            // that cut these lines allow for it.
            firstLine_ = line;
            if (std::fgets(line, sizeof line, out) != nullptr) secondLine_ = line;
        }
        if (out != nullptr) std::fclose(out);
    }
    // Waits for the end of the process after the signal, so that it is reaped and has let go of
    // its files and ports before the test goes on.
    ~LocalServiceProcess() {
        // kill with a pid of 0 would signal the whole process group, the test included.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
    }
    // A copy would signal and wait for the same child a second time.
    LocalServiceProcess(const LocalServiceProcess&) = delete;
    LocalServiceProcess& operator=(const LocalServiceProcess&) = delete;

    const std::string& FirstLine() const { return firstLine_; }
    const std::string& SecondLine() const { return secondLine_; }
    // The address its first line names; empty without one.
    std::string Url() const {
        const std::size_t at = firstLine_.find("http://");
        if (at == std::string::npos) return {};
        return firstLine_.substr(at, firstLine_.find_last_not_of("\n") + 1 - at);
    }

private:
    pid_t pid_ = 0;
    std::string firstLine_;
    std::string secondLine_;
};

// kld_local_service --hold: it reads requests and never answers them.
class HeldService : public LocalServiceProcess {
public:
    // The address is printed in this mode too, so an empty one means that the service did not
    // start.
    HeldService() : LocalServiceProcess({"--hold"}) {
        EXPECT_FALSE(Url().empty()) << "the local service named no address";
    }
};

class CommandTest : public ::testing::Test {
protected:
    // Puts the common options before those of the test. Repeated calls within a test share one
    // data folder, which is how the tests look at what a run leaves behind. The folder is named
    // but not created here, and the output files lie beside it, so a test can check that a refused
    // run made no "data" at all.
    Finished Run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--headless", "--data-dir", (folder.Path() / "data").string()});
        return RunClient(arguments, folder.Path());
    }

    // GoogleTest builds a new fixture for each test, so no test sees the data of another.
    test_kit::fs::TemporaryFolder folder;
};

// "Signed in: game account <id>" of a run's output; empty without one.
std::string AccountOf(const std::string& out) {
    constexpr std::string_view prefix = "Signed in: game account ";
    const std::size_t at = out.find(prefix);
    if (at == std::string::npos) return {};
    const std::size_t start = at + prefix.size();
    // If no line break follows, find gives npos and the count becomes very large; substr then
    // takes the rest of the text.
    return out.substr(start, out.find('\n', start) - start);
}

// The lines of `text`, with the local service's port replaced by "<port>".
std::vector<std::string> LinesOf(const std::string& text, const std::string& port) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        // An empty port would be found at the start of every line again and again, and the loop
        // below would not end.
        if (!port.empty()) {
            // Searches from the start after each replacement. This ends because "<port>" holds no
            // digits and so cannot contain the port again.
            for (std::size_t at = line.find(port); at != std::string::npos; at = line.find(port)) {
                line.replace(at, port.size(), "<port>");
            }
        }
        lines.push_back(line);
    }
    return lines;
}

// The port of "Local service double listening on http://127.0.0.1:<port>/".
std::string LocalPortOf(const std::string& out) {
    constexpr std::string_view prefix = "Local service double listening on http://127.0.0.1:";
    if (!out.starts_with(prefix)) return {};
    return out.substr(prefix.size(), out.find('/', prefix.size()) - prefix.size());
}

TEST_F(CommandTest, AFreshFolderWithoutTheOptionEndsReadyOnTheLoginScreen) {
    const Finished finished = Run({});
    ASSERT_EQ(finished.exitCode, 0) << finished.err;
    const std::string port = LocalPortOf(finished.out);
    // Compares the whole output line by line, so a line added, dropped or moved in the client's
    // start-up has to be changed here too. The port differs from run to run and is masked first.
    EXPECT_EQ(LinesOf(finished.out, port),
              (std::vector<std::string>{"Local service double listening on http://127.0.0.1:<port>/",
                                        "Services: http://127.0.0.1:<port>/",
                                        "Data folder: " + (folder.Path() / "data").string(), "Screen: LOADER",
                                        "Signing in: no saved sign-in", "Screen: LOGIN",
                                        "Start-up finished: ready (server status DEFAULT, next screen LOGIN)"}));
    EXPECT_EQ(finished.err, "");
}

TEST_F(CommandTest, TheLocalFormSignsInAndASecondRunResumes) {
    const Finished first = Run({"--new-account"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string port = LocalPortOf(first.out);
    // An empty port here would leave the real one in the lines compared below.
    ASSERT_FALSE(port.empty()) << first.out;
    const std::string account = AccountOf(first.out);
    ASSERT_FALSE(account.empty()) << first.out;
    const std::string data = (folder.Path() / "data").string();
    EXPECT_EQ(LinesOf(first.out, port),
              (std::vector<std::string>{"Local service double listening on http://127.0.0.1:<port>/",
                                        "Services: http://127.0.0.1:<port>/", "Data folder: " + data,
                                        "Screen: LOADER", "Signing in: no saved sign-in, creating a device account",
                                        "Signed in: game account " + account, "Screen: HOME",
                                        "Start-up finished: ready (server status DEFAULT, next screen HOME)"}));

    // The local service kept the new account's world in the data folder.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "local-service" / "accounts" / account / "world.json"));

    // The second run's service reads that world back: the saved sign-in resumes there.
    const Finished second = Run({});
    // This run has no --new-account, so an account can only come from the sign-in that the first
    // run saved.
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_THAT(second.out, HasSubstr("\nSigning in: resuming the saved sign-in\n"));
    EXPECT_EQ(AccountOf(second.out), account);
    // With a saved sign-in the option changes nothing.
    const Finished third = Run({"--new-account"});
    ASSERT_EQ(third.exitCode, 0) << third.err;
    EXPECT_EQ(AccountOf(third.out), account);

    // A new world: the stores go with it, so the run creates a new account.
    const Finished reset = Run({"--reset-world", "--new-account"});
    ASSERT_EQ(reset.exitCode, 0) << reset.err;
    EXPECT_THAT(reset.out, HasSubstr("\nSigning in: no saved sign-in, creating a device account\n"));
    // The old sign-in has to go together with the old world: a token kept from before would name
    // an account the new world does not have.
    EXPECT_NE(AccountOf(reset.out), account);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "data" / "local-service" / "accounts" / account));
}

TEST_F(CommandTest, AStoredWorldThatCannotBeReadEndsTheRunWithItsLine) {
    const Finished first = Run({"--new-account"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string account = AccountOf(first.out);
    // Something else the data folder holds stays through a reset.
    std::ofstream(folder.Path() / "data" / "notes.txt") << "mine";
    const std::filesystem::path file = folder.Path() / "data" / "local-service" / "accounts" / account / "TeamResponse.json";
    // Half of the file is still there to open but is cut off in the middle, so it is the reading
    // that fails and not the lookup.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    const Finished refused = Run({});
    // EXIT_WORLD_UNREADABLE: the local service throws while it is being built, before the client
    // itself is run, which is also why standard output stays empty.
    EXPECT_EQ(refused.exitCode, 7);
    EXPECT_THAT(refused.err, ::testing::StartsWith("Local service: " + file.string() + ": does not read: "));
    EXPECT_THAT(refused.err, HasSubstr("; start with --reset-world to begin a new world\n"));
    EXPECT_EQ(refused.out, "");

    const Finished reset = Run({"--reset-world", "--new-account"});
    EXPECT_EQ(reset.exitCode, 0) << reset.err;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "notes.txt"));
}

// Starts the client by hand, since Run returns only after the child has ended and this test must
// send a signal while it is running.
TEST_F(CommandTest, KeepRunningEndsAtASignalWithItsNumberAndKeepsTheSignIn) {
    const int signals[] = {SIGINT, SIGTERM};
    // Both rounds use the same data folder, so the second one resumes the first one's sign-in in
    // spite of --new-account.
    for (const int signal : signals) {
        SCOPED_TRACE(signal);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<std::string> words{KLD_CLIENT_PATH, "--headless", "--keep-running", "--new-account",
                                       "--data-dir", (folder.Path() / "data").string()};
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        FILE* out = fdopen(fds[0], "r");
        bool ready = false;
        char line[512];
        // The signal must wait for this line. The client sets its handlers before it runs, so by
        // now they are in place; an earlier signal could end the process by default action. The
        // loop also ends when the output does.
        while (!ready && std::fgets(line, sizeof line, out) != nullptr) {
            ready = std::string_view(line).starts_with("Start-up finished: ready");
        }
        EXPECT_TRUE(ready);
        kill(pid, signal);
        int status = 0;
        waitpid(pid, &status, 0);
        // Closed only after the child has ended, so that what it prints while stopping does not go
        // to a pipe without a reader.
        std::fclose(out);
        // Tells an exit of the client's own from a death by the signal, for which no exit status
        // exists.
        ASSERT_TRUE(WIFEXITED(status));
        // SIGINT (2) gives 130 and SIGTERM (15) gives 143, the numbers a shell reports for such a
        // death.
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "preferences.json"));
    }
    // The sign-in was kept: the next run resumes it.
    EXPECT_THAT(Run({}).out, HasSubstr("\nSigning in: resuming the saved sign-in\n"));
}

TEST_F(CommandTest, BadOptionsAndAddressesEndWithTheUsage) {
    // Each message is compared from the start of standard error, with the usage text expected
    // after it.
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--bogus"}, "kld_client: unknown option \"--bogus\"\n"},
        {{"--service", "http://example.org/"},
         "kld_client: refusing plain http to example.org; use https or a loopback address\n"},
        {{"--reset-world", "--service", "https://example.org/"},
         "kld_client: --reset-world begins a new local world; leave out --service\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const Finished finished = Run(c.arguments);
        EXPECT_EQ(finished.exitCode, 1);
        EXPECT_THAT(finished.err, StartsWith(c.message));
        EXPECT_THAT(finished.err, HasSubstr("usage: kld_client [options]"));
        EXPECT_EQ(finished.out, "");
        // Refused before anything starts: not even the data folder is made.
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "data"));
    }
}

TEST_F(CommandTest, ASessionScriptWithABadLineIsRefusedWithItsLineNumber) {
    const std::string script = (folder.Path() / "bad.txt").string();
    std::ofstream(script) << "open HOME\njump HOME\n";
    const Finished finished = Run({"--session", script});
    EXPECT_EQ(finished.exitCode, 1);
    EXPECT_THAT(finished.err, StartsWith("kld_client: " + script + ": line 2: unknown step \"jump\"\n"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "data"));
    // A script that cannot be opened ends with the same code as one that cannot be parsed.
    EXPECT_EQ(Run({"--session", (folder.Path() / "none.txt").string()}).exitCode, 1);
}

// A short session on a faster clock plays its steps, opening a popup whose
// scene was not loaded yet, and ends with its figures.
TEST_F(CommandTest, ASessionPlaysItsStepsAndEndsWithItsFigures) {
    const std::string script = (folder.Path() / "session.txt").string();
    std::ofstream(script) << "open HOME\npopup INBOX\nwait 30s\nback\n";
    // At speed 60 the script's wait of 30 seconds takes about half a second of real time.
    const Finished finished = Run({"--new-account", "--session", script, "--virtual-speed", "60"});
    EXPECT_EQ(finished.exitCode, 0) << finished.err;
    EXPECT_THAT(finished.out, HasSubstr("Session hour 0: resident "));
    EXPECT_THAT(finished.out, HasSubstr("Session: line 2: popup INBOX\n"));
    EXPECT_THAT(finished.out, HasSubstr("Session finished: 1 passes, "));
    EXPECT_THAT(finished.out, HasSubstr("Frames HOME > INBOX: "));
    // A step can fail without the figures missing from the output, so standard error is checked as
    // well.
    EXPECT_THAT(finished.err, Not(HasSubstr("Session error")));
}

// The match step plays the next league match through the client's screens:
// the upcoming match starts it at the service, the match screen follows it to
// its end, and the session goes on. The service writes the result into the
// account's world.
TEST_F(CommandTest, ASessionsMatchStepPlaysTheNextLeagueMatchToItsEnd) {
    const std::string script = (folder.Path() / "match.txt").string();
    std::ofstream(script) << "open HOME\nmatch\nopen TEAM\n";
    // Slower than the other sessions: the match screen's connection time-out
    // (seconds of the session's clock) must outlast a loaded machine's stall.
    const Finished finished = Run({"--new-account", "--session", script, "--virtual-speed", "30"});
    EXPECT_EQ(finished.exitCode, 0) << finished.err;
    EXPECT_THAT(finished.err, Not(HasSubstr("Session error")));
    // The step after the match was reached, so the session did not stop at the match screen.
    EXPECT_THAT(finished.out, HasSubstr("Session: line 3: open TEAM\n"));
    // The upcoming match opens as a screen, the match over it.
    EXPECT_THAT(finished.out, HasSubstr("Frames UPCOMING_MATCH > MATCH: "));
    // Read after the client has ended, and the local service with it. ReadAll gives an empty text
    // for a missing file, so a world that was never written fails the check below.
    const std::string matches = game::app::command_test::ReadAll(
        folder.Path() / "data" / "local-service" / "accounts" / AccountOf(finished.out) / "MatchResponse.json");
    EXPECT_THAT(matches, HasSubstr("\"matchresult\""));
}

// The session runner's form: the service in a process of its own, both on one
// faster clock from one origin.
TEST_F(CommandTest, ASessionPlaysAgainstALocalServiceApartOnTheSameFasterClock) {
    // One second before now, in Unix milliseconds. An origin later than now is refused, and the
    // margin keeps this one in the past for both processes. They get the same text, so their
    // clocks agree.
    const std::string origin = std::to_string(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count() -
        1000);
    // Has to outlive the client's run, since its destructor stops the service.
    const LocalServiceProcess service({"--virtual-speed", "600", "--virtual-origin", origin});
    const std::string url = service.Url();
    ASSERT_FALSE(url.empty()) << service.FirstLine();
    constexpr std::string_view pushPrefix = "Local push server listening on ";
    // Must hold before the line is cut: the length below is reckoned from the prefix and would be
    // wrong for a shorter line.
    ASSERT_THAT(service.SecondLine(), StartsWith(std::string(pushPrefix)));
    const std::string push = service.SecondLine().substr(pushPrefix.size(), service.SecondLine().size() - pushPrefix.size() - 1);
    const std::string script = (folder.Path() / "apart.txt").string();
    // Ten minutes at speed 600 pass in about one real second.
    std::ofstream(script) << "open HOME\nwait 10m\nopen TEAM\n";
    const Finished finished = Run({"--new-account", "--service", url, "--push", push, "--session", script,
                                   "--virtual-speed", "600", "--virtual-origin", origin});
    EXPECT_EQ(finished.exitCode, 0) << finished.err;
    EXPECT_THAT(finished.err, Not(HasSubstr("Session error")));
    EXPECT_THAT(finished.out, HasSubstr("Session: line 3: open TEAM\n"));
}

TEST_F(CommandTest, HelpPrintsTheUsage) {
    const Finished finished = Run({"--help"});
    EXPECT_EQ(finished.exitCode, 0);
    // Help that was asked for goes to standard output with code 0; after a bad option the same
    // text goes to standard error with code 1.
    EXPECT_THAT(finished.out, StartsWith("usage: kld_client [options]"));
}

TEST_F(CommandTest, TheLocalServiceKeepsItsWorldsInTheDataFolderAndResetsThem) {
    const Finished first = Run({"--new-account"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string data = (folder.Path() / "data").string();
    const std::filesystem::path file =
        folder.Path() / "data" / "local-service" / "accounts" / AccountOf(first.out) / "TeamResponse.json";
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
    const Finished refused =
        game::app::command_test::RunCommand(KLD_LOCAL_SERVICE_PATH, {"--data-dir", data}, folder.Path());
    // The service on its own has other codes than the client: an unreadable world is 2 here and 7
    // there.
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_THAT(refused.err, StartsWith("Local service: " + file.string() + ": does not read: "));
    {
        // The constructor waits for the first lines, so the reset has been carried out by then;
        // the end of the block stops the service before the folder is looked at.
        const LocalServiceProcess reset({"--data-dir", data, "--reset-world"});
        EXPECT_THAT(reset.FirstLine(), StartsWith("Local service double listening on http://127.0.0.1:"));
    }
    EXPECT_FALSE(std::filesystem::exists(file));
    // The client's own stores are the client's to reset.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "preferences.json"));
    // Without a folder there is no stored world to reset, so the option is refused and not
    // ignored.
    const Finished alone =
        game::app::command_test::RunCommand(KLD_LOCAL_SERVICE_PATH, {"--reset-world"}, folder.Path());
    EXPECT_EQ(alone.exitCode, 1);
    EXPECT_THAT(alone.err, StartsWith("kld_local_service: --reset-world needs --data-dir\n"));
}

TEST_F(CommandTest, TheLocalServiceHelpPrintsItsUsage) {
    const Finished help = game::app::command_test::RunCommand(KLD_LOCAL_SERVICE_PATH, {"--help"}, folder.Path());
    EXPECT_EQ(help.exitCode, 0) << help.err;
    EXPECT_THAT(help.out,
                StartsWith("usage: kld_local_service [--port N] [--push-port N] [--hold] [--verbose] [--data-dir DIR] "
                           "[--reset-world] [--world-seed N]\n"));
    EXPECT_EQ(help.err, "");

    const Finished bad = game::app::command_test::RunCommand(KLD_LOCAL_SERVICE_PATH, {"--bogus"}, folder.Path());
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_THAT(bad.err, StartsWith("kld_local_service: unknown option --bogus\nusage: kld_local_service"));
    EXPECT_EQ(bad.out, "");
    // The faster clock: a speed from 1 to 86400, an origin in whole Unix
    // milliseconds not yet to come, and only with a speed.
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } clocks[] = {
        {{"--virtual-speed", "0.5"}, "bad virtual speed"},
        {{"--virtual-speed", "2", "--virtual-origin", "soon"}, "bad virtual origin"},
        {{"--virtual-origin", "0"}, "--virtual-origin needs --virtual-speed"},
        {{"--virtual-speed", "2", "--virtual-origin", "99999999999999"}, "--virtual-origin is later than now"},
    };
    for (const auto& c : clocks) {
        SCOPED_TRACE(c.message);
        const Finished refused = game::app::command_test::RunCommand(KLD_LOCAL_SERVICE_PATH, c.arguments, folder.Path());
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_THAT(refused.err, StartsWith(std::string("kld_local_service: ") + c.message + "\n"));
    }
    // A seed is a plain number of 32 bits.
    for (const char* seed : {"-1", "4294967296", "7x", ""}) {
        SCOPED_TRACE(seed);
        const Finished refused =
            game::app::command_test::RunCommand(KLD_LOCAL_SERVICE_PATH, {"--world-seed", seed}, folder.Path());
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_THAT(refused.err, StartsWith("kld_local_service: bad world seed\n"));
    }
}

TEST_F(CommandTest, TheLocalServiceNamesItsPushServerOnItsSecondLine) {
    {
        const LocalServiceProcess service({});
        EXPECT_THAT(service.SecondLine(), StartsWith("Local push server listening on tcp://127.0.0.1:"));
        // Port 0 asks the system for any free port. The line has to name the port that was given,
        // or no client could connect.
        EXPECT_NE(service.SecondLine(), "Local push server listening on tcp://127.0.0.1:0\n");
    }
    // A port another socket holds: the service does not start.
    const game::app::RefusingPort taken;
    const Finished refused = game::app::command_test::RunCommand(
        KLD_LOCAL_SERVICE_PATH, {"--push-port", std::to_string(taken.Port())}, folder.Path());
    // A port that is well formed but cannot be had ends with 2; a value that is no port at all, as
    // in the loop below, ends with 1.
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_THAT(refused.err, HasSubstr("push server cannot listen on 127.0.0.1:" + std::to_string(taken.Port())));
    // 0 and 65536 lie just outside the range 1 to 65535. In the service's own settings 0 stands
    // for any free port, as main.cpp uses it, but the command line does not take it.
    for (const char* port : {"0", "65536", "x"}) {
        SCOPED_TRACE(port);
        const Finished bad =
            game::app::command_test::RunCommand(KLD_LOCAL_SERVICE_PATH, {"--push-port", port}, folder.Path());
        EXPECT_EQ(bad.exitCode, 1);
        EXPECT_THAT(bad.err, StartsWith("kld_local_service: bad push port\n"));
    }
}

TEST_F(CommandTest, ServicesThatRefuseConnectionsAreUnreachable) {
    const game::app::RefusingPort refusing;
    // With --service the client starts no local service, so the output expected below opens with
    // the "Services:" line and names no service double.
    const Finished finished = Run({"--new-account", "--service", refusing.Url()});
    // EXIT_UNREACHABLE. The failed request ends the run by itself, without the start-up time limit
    // that the next test relies on.
    EXPECT_EQ(finished.exitCode, 2) << finished.err;
    EXPECT_THAT(finished.out, StartsWith("Services: " + refusing.Url() + "\nData folder: " +
                                         (folder.Path() / "data").string() +
                                         "\nScreen: LOADER\nSigning in: no saved sign-in, creating a device account\n"));
    EXPECT_THAT(finished.err, HasSubstr("Start-up failed: the services at " + refusing.Url() +
                                        " cannot be reached (server status CRITICAL_CONNECTION_ERROR)\n"));
}

TEST_F(CommandTest, ServicesThatNeverAnswerTimeOut) {
    // Has to live through the run: once it is gone, connections would be refused, which is the
    // case of the test before and ends with another code.
    const HeldService held;
    // The limit is one second, to keep the test short; nothing else would end this wait soon,
    // because the service takes the request and stays silent.
    const Finished finished = Run({"--startup-timeout", "1", "--service", held.Url()});
    // EXIT_TIMED_OUT, kept apart from the 2 of a service that cannot be reached.
    EXPECT_EQ(finished.exitCode, 5) << finished.err;
    EXPECT_THAT(finished.err, HasSubstr("Start-up failed: not finished after 1 seconds\n"));
}

}  // namespace
