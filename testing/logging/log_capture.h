#pragma once
// Captures of what the logger writes, for tests.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/logging/console.h"
#include "common/logging/logger.h"

namespace test_kit::logging {

using common::logging::LogLevel;

// Every line the process's logger hands its outputs from the first Instance()
// on. Logger outputs cannot be removed, so one capture serves the whole
// process; it is emptied when each test starts, so a test sees only its own
// lines also when one process runs many tests (--gtest_repeat). Tests that
// need a fresh start within a test call Clear(). Any thread may log.
class LogCapture {
public:
    static LogCapture& Instance();

    // Every captured line, in order.
    std::vector<std::string> All() const;
    // The lines logged at exactly `level` / at `level` or above.
    std::vector<std::string> At(LogLevel level) const;
    std::vector<std::string> AtLeast(LogLevel level) const;
    bool AnyContains(std::string_view part) const;
    void Clear();

private:
    LogCapture();

    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, LogLevel>> lines_;
};

// The logger's context reports while the capture lives: how many arrived and
// the message of every entry they carried, in order.
class ReportCapture {
public:
    ReportCapture();
    ~ReportCapture();
    ReportCapture(const ReportCapture&) = delete;
    ReportCapture& operator=(const ReportCapture&) = delete;

    int Reports() const;
    std::vector<std::string> Messages() const;

private:
    struct Receiver;
    std::shared_ptr<Receiver> receiver_;
};

// Every console line written while the capture lives (the stream is not kept).
class ConsoleCapture {
public:
    ConsoleCapture();

    std::vector<std::string> Lines() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    common::logging::ScopedConsoleSink sink_;
};

}  // namespace test_kit::logging
