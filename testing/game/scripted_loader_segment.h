#pragma once
// A loader segment whose progress the test sets: a display name, a number of
// sub-segments, and a journal (shared by a test's segments) of what the
// loading screen asked of it, in order: "<name> reset", "<name> run",
// "<name> run end", "<name> background", "<name> background end".
//
// Its foreground sequence finishes the segment at once when `finishOnRun`,
// then ends once `release` is set (set by default); its background sequence,
// when `backgroundFrames` is 0 or more, waits that many frames.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/loop/routine.h"
#include "game/shell/loader/loader_segment.h"

namespace test_kit::game {

class ScriptedLoaderSegment final : public ::game::shell::loader::LoaderSegment {
public:
    using Journal = std::shared_ptr<std::vector<std::string>>;

    ScriptedLoaderSegment(std::string name, std::int32_t subSegments, Journal journal)
        : name_(std::move(name)), subSegments_(subSegments), journal_(std::move(journal)) {}

    bool finishOnRun = false;
    bool release = true;
    int backgroundFrames = -1;

    std::string DisplayName() const override { return name_; }
    std::int32_t SubSegments() const override { return subSegments_; }
    void Reset() override { Note("reset"); }

    // `count` sub-segments completed; finished once that is all of them.
    void Complete(std::int32_t count) {
        SetCompletedSubSegments(count);
        if (count >= subSegments_) MarkFinished();
    }

protected:
    ::engine::Routine Sequence() override { return Foreground(Self()); }
    ::engine::Routine BackgroundSequence() override {
        if (backgroundFrames < 0) return {};
        return Background(Self(), backgroundFrames);
    }

private:
    std::shared_ptr<ScriptedLoaderSegment> Self() {
        return std::static_pointer_cast<ScriptedLoaderSegment>(shared_from_this());
    }
    void Note(const std::string& what) const {
        if (journal_) journal_->push_back(name_ + " " + what);
    }
    static ::engine::Routine Foreground(std::shared_ptr<ScriptedLoaderSegment> self) {
        self->Note("run");
        if (self->finishOnRun) self->Complete(self->subSegments_);
        if (!self->release) {
            ::engine::WaitUntil released([self] { return self->release; });
            co_await released;
        }
        self->Note("run end");
    }
    static ::engine::Routine Background(std::shared_ptr<ScriptedLoaderSegment> self, int frames) {
        self->Note("background");
        for (int frame = 0; frame < frames; ++frame) co_await ::engine::NextFrame{};
        self->Note("background end");
    }

    std::string name_;
    std::int32_t subSegments_;
    Journal journal_;
};

}  // namespace test_kit::game
