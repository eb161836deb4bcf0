#pragma once
// RequestGroup: requests of any kinds bundled into one status-only request.
// Sending it sends its unsent members together (in batches when a batch size
// of at least 1 is set), then gives the status of the first member in list
// order that failed, or RequestStatus::SUCCESS (200 without values) when all
// succeeded. The members' follow-ups run when the group runs its own, one at a
// time in list order, before the group's.
//
// Several flows at once: other flows may send or complete members (SendAsync,
// SetResult) while the group sends; a member started elsewhere is skipped and
// counts with the status it holds when the group reads it (each member's
// status is read once). Add, Then and the members' Then and First are not
// safe against a concurrent send of the group: call them before sending.

#include <cstdint>
#include <memory>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "network/core/requests/request.h"

namespace network::core::requests {

class RequestGroup : public Request<> {
public:
    // An unsent group without members; a batch size below 1 starts all unsent
    // members at once.
    RequestGroup() : RequestGroup(-1) {}
    explicit RequestGroup(std::int32_t batchSize);

    // A SENT group with that status and no members.
    static std::shared_ptr<RequestGroup> FromResult(RequestStatus status);
    // An unsent group whose first follow-up replaces its status with `status`
    // (so a group sent without its follow-ups keeps the computed status).
    static std::shared_ptr<RequestGroup> ToResult(RequestStatus status);

    // Appends a member (not null) and returns it with its own type. Raises
    // "Cannot add additional requests after request has been sent" unless the
    // group is NOT_SENT. A request may be added more than once.
    template <class R>
    requires std::is_base_of_v<RequestBase, R> std::shared_ptr<R> Add(std::shared_ptr<R> request) {
        AddMember(request);
        return request;
    }
    // Add for each element in order; returns the same sequence.
    template <std::ranges::input_range Range>
    Range AddMany(Range requests) {
        for (const auto& request : requests) Add(request);
        return requests;
    }

    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(requests_.size()); }
    // The member at a zero-based position; ArgumentOutOfRangeError outside.
    const std::shared_ptr<RequestBase>& Get(std::int32_t index) const;
    const std::shared_ptr<RequestBase>& operator[](std::int32_t index) const { return Get(index); }

    // Library use: each member's RunFollow in list order, then the group's own
    // follow-ups.
    Task<> RunFollow() override;

protected:
    explicit RequestGroup(RequestStatus status) : Request<>(std::move(status)) {}

private:
    void AddMember(std::shared_ptr<RequestBase> request);
    Task<RequestStatus> SendRequestsAsync();
    static Task<> RunFollowGroup(std::shared_ptr<RequestGroup> self);

    std::int32_t batch_size_ = -1;
    std::vector<std::shared_ptr<RequestBase>> requests_;
};

}  // namespace network::core::requests
