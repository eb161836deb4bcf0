#pragma once
// Throw-away certificates for TLS tests, made when constructed by the openssl
// command line in a fresh temporary folder (removed on destruction): a CA, a
// leaf it signed for 127.0.0.1 and a leaf it signed for another host name.

#include <string>

#include "testing/http/service_double.h"

namespace test_kit::http {

class TestCertificates {
public:
    static constexpr const char* kOtherHostName = "other.test";

    // Raises std::runtime_error when openssl fails.
    TestCertificates();
    ~TestCertificates();
    TestCertificates(const TestCertificates&) = delete;
    TestCertificates& operator=(const TestCertificates&) = delete;

    // The CA certificate (PEM) that a client trusts to accept both leaves.
    const std::string& CaFile() const noexcept { return caFile_; }
    const TlsIdentity& Loopback() const noexcept { return loopback_; }
    const TlsIdentity& OtherHost() const noexcept { return otherHost_; }

private:
    void Make();

    std::string folder_;
    std::string caFile_;
    TlsIdentity loopback_;
    TlsIdentity otherHost_;
};

}  // namespace test_kit::http
