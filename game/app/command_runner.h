/*
 * Starts a program with posix_spawn, sends its two output streams to files, waits for its end and
 * hands back exit code and texts as one value. The files have fixed names in the given folder, so
 * a later run there overwrites them, while the returned strings stay as they were.
 */
#pragma once
// Runs the client command (or another program) as a child process, for the
// command's tests.

#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace game::app::command_test {

struct Finished {
    // Stays -1 when the program could not be started.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A file that cannot be opened gives an empty string.
inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Runs `program` with `arguments` to its end, its output kept in `folder`.
inline Finished RunCommand(const std::string& program, const std::vector<std::string>& arguments,
                           const std::filesystem::path& folder) {
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of words, which must not change or go before the spawn.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string outPath = (folder / "out.txt").string();
    const std::string errPath = (folder / "err.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A child that reads its input gets end of file at once and cannot hang on a terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Finished finished;
    // posix_spawn returns the error number itself and does not report through -1.
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << argv[0];
        return finished;
    }
    int status = 0;
    // A signal to the test process can interrupt the wait, which then starts again.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // An exit with 7 gives 7; a death by SIGTERM (15) gives 143, as does a program that itself
    // exits with 143.
    finished.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    finished.out = ReadAll(outPath);
    finished.err = ReadAll(errPath);
    return finished;
}

// Runs kld_client with `arguments` to its end, its output kept in `folder`.
inline Finished RunClient(const std::vector<std::string>& arguments, const std::filesystem::path& folder) {
    return RunCommand(KLD_CLIENT_PATH, arguments, folder);
}

}  // namespace game::app::command_test
