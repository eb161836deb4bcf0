#include "network/core/requests/request.h"

namespace network::core::requests {

std::shared_ptr<Request<>> Request<>::FromResult(RequestStatus status) {
    return std::shared_ptr<Request>(new Request(std::move(status)));
}

std::shared_ptr<Request<>> Request<>::FromResult(const std::shared_ptr<RequestBase>& request) {
    return FromResult(request->Code());
}

std::shared_ptr<Request<>> Request<>::ToResult(RequestStatus status) {
    return std::make_shared<Request>(
        [status = std::move(status)] { return Task<RequestStatus>::FromResult(status); });
}

std::shared_ptr<Request<>> Request<>::ToResult(std::shared_ptr<RequestBase> request) {
    return std::make_shared<Request>([request = std::move(request)] {
        return Task<RequestStatus>::FromResult(request->Code());
    });
}

Task<RequestStatus> Request<>::SendUnwrapAsync() {
    return SendUnwrapCodeAsync();
}

}  // namespace network::core::requests
