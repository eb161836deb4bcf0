#pragma once
// Whole lines to the process's standard output or standard error, through a
// sink that tests can replace to capture them. Lines from different threads
// never interleave.

#include <functional>
#include <string_view>

namespace common::logging {

enum class ConsoleStream { Output, Error };

using ConsoleSink = std::function<void(ConsoleStream stream, std::string_view line)>;

// Writes `line` and a line feed to the stream (or hands it to the installed sink).
void WriteConsoleLine(ConsoleStream stream, std::string_view line);

// Sends every console line to `sink` for the guard's lifetime (tests only).
class ScopedConsoleSink {
public:
    explicit ScopedConsoleSink(ConsoleSink sink);
    ~ScopedConsoleSink();
    ScopedConsoleSink(const ScopedConsoleSink&) = delete;
    ScopedConsoleSink& operator=(const ScopedConsoleSink&) = delete;

private:
    ConsoleSink sink_;
    const ConsoleSink* previous_;
};

}  // namespace common::logging
