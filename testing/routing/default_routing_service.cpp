#include "testing/routing/default_routing_service.h"

#include <cstdlib>
#include <utility>

namespace test_kit::routing {

http::ServiceDouble& DefaultRoutingService() {
    // Never destroyed: the routings' connections may outlive the tests.
    static http::ServiceDouble* const service = [] {
        auto* made = new http::ServiceDouble();
        setenv("KLD_PROD_CLUSTER_URI", made->Url("/").c_str(), 1);
        return made;
    }();
    service->Reset();
    return *service;
}

std::vector<http::RecordedRequest> RequestsAt(const http::ServiceDouble& service, std::string_view path) {
    std::vector<http::RecordedRequest> found;
    for (http::RecordedRequest& request : service.Requests()) {
        if (request.target.substr(0, request.target.find('?')) == path) found.push_back(std::move(request));
    }
    return found;
}

}  // namespace test_kit::routing
