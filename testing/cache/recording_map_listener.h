#pragma once
// A map listener that records every report (added pairs or removed entries,
// in arrival order) and may run an action inside the report, which is where
// the map calls it (sometimes under the cache lock). Any thread may use it.

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "network/cache/map/dynamic_data_map_listener.h"

namespace test_kit::cache {

// TListener: the map's Listener type (IDynamicDataMapListener over its types).
template <class TListener>
class RecordingMapListener final : public TListener {
public:
    using typename TListener::AddedData;
    using typename TListener::RemovedData;
    struct Report {
        bool added = false;
        AddedData addedData;      // when added
        RemovedData removedData;  // when not added
    };
    // Runs inside each report, after it is recorded; `added` tells which kind.
    using Action = std::function<void(bool added)>;

    static std::shared_ptr<RecordingMapListener> Make(Action action = {}) {
        auto listener = std::make_shared<RecordingMapListener>();
        listener->action_ = std::move(action);
        return listener;
    }

    void SetAction(Action action) {
        std::lock_guard lock(mutex_);
        action_ = std::move(action);
    }

    void OnCachedAddedToMap(const AddedData& addedData) override { Record(Report{true, addedData, {}}); }
    void OnRemovedFromMap(const RemovedData& removedData) override { Record(Report{false, {}, removedData}); }

    std::vector<Report> Reports() const {
        std::lock_guard lock(mutex_);
        return reports_;
    }
    std::vector<AddedData> Added() const {
        std::vector<AddedData> added;
        for (Report& report : Reports()) {
            if (report.added) added.push_back(std::move(report.addedData));
        }
        return added;
    }
    std::vector<RemovedData> Removed() const {
        std::vector<RemovedData> removed;
        for (Report& report : Reports()) {
            if (!report.added) removed.push_back(std::move(report.removedData));
        }
        return removed;
    }
    std::size_t ReportCount() const {
        std::lock_guard lock(mutex_);
        return reports_.size();
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        reports_.clear();
    }

private:
    void Record(Report report) {
        Action action;
        const bool added = report.added;
        {
            std::lock_guard lock(mutex_);
            action = action_;
            reports_.push_back(std::move(report));
        }
        if (action) action(added);
    }

    mutable std::mutex mutex_;
    std::vector<Report> reports_;
    Action action_;
};

}  // namespace test_kit::cache
