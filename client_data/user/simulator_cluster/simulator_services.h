#pragma once
// The services of the updater's tests: the simulator addresses of two
// environments on one TLS double, trusted through the test CA, and the
// service cluster that receives the reports. The addresses are read once per
// process, so the doubles serve the whole program; the cluster is never
// destroyed, since the routings' connections may outlive the tests.

#include <cstdlib>
#include <string>

#include "testing/http/service_double.h"
#include "testing/http/test_certificates.h"
#include "testing/routing/routing_conformance.h"

namespace client_data::user::test {

inline constexpr const char* kReportPath = "/api/gameaccount/reportpreferredsimulatorcluster";
inline constexpr const char* kSimulatorPath = "/prod/";

struct SimulatorServices {
    test_kit::http::TestCertificates certificates;
    test_kit::http::ServiceDouble simulator{certificates.Loopback()};
    test_kit::http::ServiceDouble& cluster = *new test_kit::http::ServiceDouble();

    // Made on first use, before anything reads the addresses; each use starts afresh.
    static SimulatorServices& Fresh() {
        static SimulatorServices services;
        services.simulator.Reset();
        services.cluster.Reset();
        services.cluster.SetDefault(test_kit::routing::Envelope("[]"));
        return services;
    }
    std::string SimulatorUrl() const { return simulator.Url(kSimulatorPath); }

private:
    SimulatorServices() {
        setenv("KLD_PROD_SIMULATOR_URI", simulator.Url(kSimulatorPath).c_str(), 1);
        setenv("KLD_TEST_SIMULATOR_URI", simulator.Url("/test/").c_str(), 1);
        setenv("KLD_PROD_CLUSTER_URI", cluster.Url("/").c_str(), 1);
        setenv("KLD_TEST_CLUSTER_URI", cluster.Url("/").c_str(), 1);
    }
};

// An answer naming `id`.
inline test_kit::http::Reply Cluster(const std::string& id) {
    return test_kit::http::Reply{.body = R"({"simulator_cluster_id":")" + id + R"("})"};
}

}  // namespace client_data::user::test
