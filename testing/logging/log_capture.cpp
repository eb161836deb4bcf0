#include "testing/logging/log_capture.h"

#include <gtest/gtest.h>

namespace test_kit::logging {

namespace {

class ClearOnTestStart final : public ::testing::EmptyTestEventListener {
public:
    explicit ClearOnTestStart(LogCapture& capture) : capture_(capture) {}
    void OnTestStart(const ::testing::TestInfo&) override { capture_.Clear(); }

private:
    LogCapture& capture_;
};

}  // namespace

LogCapture& LogCapture::Instance() {
    // Never destroyed: the logger's output refers to it until the process ends.
    static LogCapture* const capture = new LogCapture();
    return *capture;
}

LogCapture::LogCapture() {
    common::logging::Logger::AddOutput([this](std::string_view text, LogLevel level) {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(std::string(text), level);
    });
    // The test framework owns the listener; the capture outlives it.
    ::testing::UnitTest::GetInstance()->listeners().Append(new ClearOnTestStart(*this));
}

std::vector<std::string> LogCapture::All() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& line : lines_) out.push_back(line.first);
    return out;
}

std::vector<std::string> LogCapture::At(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [text, l] : lines_) {
        if (l == level) out.push_back(text);
    }
    return out;
}

std::vector<std::string> LogCapture::AtLeast(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [text, l] : lines_) {
        if (l >= level) out.push_back(text);
    }
    return out;
}

bool LogCapture::AnyContains(std::string_view part) const {
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_) {
        if (line.first.find(part) != std::string::npos) return true;
    }
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

ConsoleCapture::ConsoleCapture()
    : sink_([this](common::logging::ConsoleStream, std::string_view line) {
          std::lock_guard lock(mutex_);
          lines_.emplace_back(line);
      }) {}

std::vector<std::string> ConsoleCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

void ConsoleCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

struct ReportCapture::Receiver final : common::logging::ILoggerCallback {
    void OnReport(const common::logging::ReportContext& context) override {
        std::lock_guard lock(mutex);
        ++reports;
        for (const auto& entry : *context) messages.push_back(entry.message);
    }
    mutable std::mutex mutex;
    int reports = 0;
    std::vector<std::string> messages;
};

ReportCapture::ReportCapture() : receiver_(std::make_shared<Receiver>()) {
    common::logging::Logger::RegisterCallback(receiver_);
}

ReportCapture::~ReportCapture() { common::logging::Logger::DeregisterCallback(receiver_); }

int ReportCapture::Reports() const {
    std::lock_guard lock(receiver_->mutex);
    return receiver_->reports;
}

std::vector<std::string> ReportCapture::Messages() const {
    std::lock_guard lock(receiver_->mutex);
    return receiver_->messages;
}

}  // namespace test_kit::logging
