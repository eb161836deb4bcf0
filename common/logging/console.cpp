/*
 * Writes lines under one mutex, to the installed sink or else to stdout or stderr; the guard swaps
 * the sink under that same mutex.
 */
#include "common/logging/console.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace common::logging {

namespace {

std::mutex g_mutex;
const ConsoleSink* g_sink = nullptr;  // null: the real streams

}  // namespace

void WriteConsoleLine(ConsoleStream stream, std::string_view line) {
    std::lock_guard lock(g_mutex);
    // The sink runs with the non-recursive g_mutex held, so it must not write a console line
    // itself.
    if (g_sink != nullptr) {
        (*g_sink)(stream, line);
        return;
    }
    std::string text(line);
    text.push_back('\n');
    std::FILE* file = stream == ConsoleStream::Error ? stderr : stdout;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);
}

ScopedConsoleSink::ScopedConsoleSink(ConsoleSink sink) : sink_(std::move(sink)) {
    std::lock_guard lock(g_mutex);
    previous_ = std::exchange(g_sink, &sink_);
}

ScopedConsoleSink::~ScopedConsoleSink() {
    std::lock_guard lock(g_mutex);
    // Nested guards must end in reverse order.
    g_sink = previous_;
}

}  // namespace common::logging
