#include "client_data/pump/data_layer_pump.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "client_data/callbacks/callback_queue.h"
#include "client_data/events/subscribable_event_manager.h"
#include "client_data/task_queue/task_queue.h"
#include "client_data/tracker/request_tracker.h"
#include "common/logging/logger.h"
#include "network/core/status/request_status_code.h"
#include "testing/client_data/frame_events.h"
#include "testing/client_data/headless_loop.h"

namespace client_data::pump {
namespace {

using callbacks::CallbackQueue;
using network::core::status::RequestStatus;
using network::core::status::RequestStatusCode;
using platform::time::TimeSpan;
using task_queue::TaskQueue;
using task_queue::TaskQueueEntryBase;
using task_queue::TaskQueueEntryState;
using Lines = std::vector<std::string>;

// What the steps of a tick did, in order. Only the main thread writes it,
// except the logger output, which may be called from anywhere.
struct StepLog {
    void Add(std::string step) {
        std::lock_guard lock(mutex);
        steps.push_back(std::move(step));
    }
    Lines Take() {
        std::lock_guard lock(mutex);
        return std::exchange(steps, {});
    }
    std::mutex mutex;
    Lines steps;
};

// A queue entry that the test moves by hand.
struct Probe final : TaskQueueEntryBase {
    Probe(std::string name, std::function<void()> onStart = {})
        : TaskQueueEntryBase(std::move(name)), onStart_(std::move(onStart)) {}
    using TaskQueueEntryBase::Finish;
    void OnStart() override {
        ++starts;
        if (onStart_) onStart_();
    }
    int starts = 0;

private:
    std::function<void()> onStart_;
};

struct EventSink {
    void OnUserUpdated() { log->Add("events"); }
    StepLog* log;
};

class DataLayerPumpTest : public ::testing::Test {
protected:
    DataLayerPumpTest() {
        common::logging::Logger::AddOutput([log = log_](std::string_view text, common::logging::LogLevel) {
            if (text.find("timed out") != std::string_view::npos) log->Add("time-outs");
        });
        events::SubscribableEventManager::OnUserUpdated().Subscribe(sink_, &EventSink::OnUserUpdated);
    }
    ~DataLayerPumpTest() override {
        events::SubscribableEventManager::OnUserUpdated().Desubscribe(sink_, &EventSink::OnUserUpdated);
        TaskQueue::SetEnabled(false);
    }

    // One of everything a tick handles: a queued status and callback, a
    // request past its time-out, a queued global event and a created queue
    // head, whose start queues a second callback.
    void PrepareEveryStep() {
        const std::function<void(RequestStatus)> callback = [log = log_](RequestStatus status) {
            log->Add("callback " + std::to_string(static_cast<int>(status.Code())));
        };
        CallbackQueue::Enqueue(callback, "RequestFirst", RequestStatus(RequestStatusCode::HttpServiceUnavailable));
        tracker::RequestTracker::TriggerRequest("RequestOld", "", false);
        loop.Clock().Advance(TimeSpan::FromSeconds(21));
        events::SubscribableEventManager::OnUserUpdated().TriggerEvent();
        TaskQueue::SetEnabled(true);
        TaskQueue::Enqueue(std::make_shared<Probe>("RequestQueued", [log = log_, callback] {
            log->Add("task queue");
            CallbackQueue::Enqueue(callback, "RequestSecond", RequestStatus::SUCCESS);
        }));
    }

    test_kit::client_data::HeadlessLoop loop;
    std::shared_ptr<StepLog> log_ = std::make_shared<StepLog>();
    std::shared_ptr<EventSink> sink_ = std::make_shared<EventSink>(EventSink{log_.get()});
};

TEST_F(DataLayerPumpTest, ATickRunsItsStepsInOrder) {
    std::vector<Lines> seenByStatusStep;
    loop.Pump().SetStatusStep([&](const std::vector<RequestStatus>& statuses) {
        Lines codes;
        for (const RequestStatus& status : statuses) codes.push_back(std::to_string(static_cast<int>(status.Code())));
        seenByStatusStep.push_back(codes);
        log_->Add("status");
        return true;
    });
    PrepareEveryStep();
    loop.Pump().Tick();
    // The callback queued by the task-queue step runs in the same tick,
    // unseen by the status step.
    EXPECT_EQ(log_->Take(), (Lines{"status", "task queue", "time-outs", "callback 503", "callback 200", "events"}));
    EXPECT_EQ(seenByStatusStep, std::vector<Lines>{Lines{"503"}});
}

TEST_F(DataLayerPumpTest, AStatusStepThatAnswersFalseEndsTheTick) {
    loop.Pump().SetStatusStep([this](const std::vector<RequestStatus>&) {
        log_->Add("status");
        return false;
    });
    PrepareEveryStep();
    loop.Pump().Tick();
    EXPECT_EQ(log_->Take(), Lines{"status"});
    EXPECT_EQ(CallbackQueue::GetRequestStatuses().size(), 1u);  // still queued

    loop.Pump().SetStatusStep({});
    loop.Pump().Tick();
    EXPECT_EQ(log_->Take(), (Lines{"task queue", "time-outs", "callback 503", "callback 200", "events"}));
}

TEST_F(DataLayerPumpTest, RunFrameTicksAtTheIntervalWithoutCatchingUp) {
    int ticks = 0;
    loop.Pump().SetStatusStep([&ticks](const std::vector<RequestStatus>&) {
        ++ticks;
        return true;
    });
    const TimeSpan sixtieth(TimeSpan::kTicksPerSecond / 60 + 1);
    struct Row {
        TimeSpan interval;
        int ticksPerSecond;
    };
    for (const Row& row : {Row{DataLayerPump::DEFAULT_TICK_INTERVAL, 10}, Row{TimeSpan::FromMilliseconds(50), 20}}) {
        SCOPED_TRACE(row.ticksPerSecond);
        loop.Pump().SetTickInterval(row.interval);
        loop.Frame(TimeSpan::FromSeconds(1));  // starts the row with a tick
        ticks = 0;
        for (int frame = 0; frame < 120; ++frame) loop.Frame(sixtieth);
        EXPECT_EQ(ticks, 2 * row.ticksPerSecond);
    }
    EXPECT_EQ(loop.Pump().TickInterval(), TimeSpan::FromMilliseconds(50));

    // After a long pause one tick, and the next one an interval later.
    ticks = 0;
    loop.Frame(TimeSpan::FromSeconds(5));
    EXPECT_EQ(ticks, 1);
    loop.Frame(TimeSpan::FromMilliseconds(16));
    EXPECT_EQ(ticks, 1);
    loop.Frame(TimeSpan::FromMilliseconds(34));
    EXPECT_EQ(ticks, 2);
}

TEST_F(DataLayerPumpTest, TheFirstFrameTicksAndEveryFrameDeliversTheTrackingEvents) {
    test_kit::client_data::FrameEventRecorder events;
    int ticks = 0;
    loop.Pump().SetStatusStep([&ticks](const std::vector<RequestStatus>&) {
        ++ticks;
        return true;
    });
    loop.Pump().RunFrame();
    EXPECT_EQ(ticks, 1);
    tracker::RequestTracker::TriggerRequest("RequestBetweenTicks", "", false);
    loop.Frame();  // no tick, yet the frame's events arrive
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(events.Deliver(), Lines{"triggered RequestBetweenTicks false"});
    tracker::RequestTracker::FinishRequest("RequestBetweenTicks", "", false);
    loop.Pump().AfterFrame();
    EXPECT_EQ(events.Deliver(), Lines{"finished false"});
}

TEST_F(DataLayerPumpTest, RunTaskQueueFollowsTheHeadsState) {
    auto remaining = [] {
        TaskQueueEntryState state;
        std::shared_ptr<TaskQueueEntryBase> head;
        std::int32_t count = 0;
        TaskQueue::TryGetNext(state, head, count);
        return count;
    };
    auto first = TaskQueue::Enqueue(std::make_shared<Probe>("first"));
    auto second = TaskQueue::Enqueue(std::make_shared<Probe>("second"));

    DataLayerPump::RunTaskQueue();  // off: nothing starts
    EXPECT_EQ(first->starts, 0);

    TaskQueue::SetEnabled(true);
    DataLayerPump::RunTaskQueue();  // CREATED head: started, and the step ends
    EXPECT_EQ(first->starts, 1);
    EXPECT_EQ(second->starts, 0);
    DataLayerPump::RunTaskQueue();  // STARTED head: nothing
    EXPECT_EQ(first->State(), TaskQueueEntryState::STARTED);
    EXPECT_EQ(second->starts, 0);

    // FINISHED heads are dropped until a CREATED one, which starts.
    auto third = TaskQueue::Enqueue(std::make_shared<Probe>("third"));
    auto fourth = TaskQueue::Enqueue(std::make_shared<Probe>("fourth"));
    first->Finish();
    DataLayerPump::RunTaskQueue();
    EXPECT_EQ(second->starts, 1);
    second->Finish();
    third->Start();  // started elsewhere and finished: dropped like the rest
    third->Finish();
    DataLayerPump::RunTaskQueue();
    EXPECT_EQ(third->starts, 1);
    EXPECT_EQ(fourth->starts, 1);
    EXPECT_EQ(remaining(), 1);

    fourth->Finish();
    DataLayerPump::RunTaskQueue();  // the last FINISHED head goes; the queue is empty
    EXPECT_EQ(remaining(), 0);
}

}  // namespace
}  // namespace client_data::pump
