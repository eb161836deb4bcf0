#pragma once
// TLS for the loopback test services: a server context holding one identity,
// and a connection's stream that speaks TLS once a server handshake succeeded.
// The server and the plain stream are the shared serving core's.

#include <atomic>
#include <chrono>
#include <string>
#include <string_view>

#include "tools/http_serving/loopback_server.h"

struct ssl_ctx_st;
struct ssl_st;

namespace test_kit::http {

using tools::http_serving::BindLoopback;
using tools::http_serving::ByteStream;
using tools::http_serving::LoopbackConnection;
using tools::http_serving::LoopbackServer;

// A certificate chain and its key, PEM files, for the TLS variant.
struct TlsIdentity {
    std::string certificateFile;
    std::string keyFile;
};

// A server-side TLS context holding one identity.
class TlsServerContext {
public:
    // Raises std::runtime_error "<owner>: cannot load the TLS identity".
    TlsServerContext(const TlsIdentity& identity, std::string_view owner);
    ~TlsServerContext();
    TlsServerContext(const TlsServerContext&) = delete;
    TlsServerContext& operator=(const TlsServerContext&) = delete;

    ssl_ctx_st* Get() const noexcept { return context_; }

private:
    ssl_ctx_st* context_ = nullptr;
};

// A connection's bytes: plain until StartTls succeeds, TLS after it (ended
// when the object goes, before the socket closes).
class TlsStream final : public ByteStream {
public:
    explicit TlsStream(LoopbackConnection& plain) noexcept : plain_(plain) {}
    ~TlsStream() override;
    TlsStream(const TlsStream&) = delete;
    TlsStream& operator=(const TlsStream&) = delete;

    // The server side of a TLS handshake; false when it fails.
    bool StartTls(const TlsServerContext& context);
    bool Tls() const noexcept { return ssl_ != nullptr; }

    bool Stopping() const override { return plain_.Stopping(); }
    bool Write(std::string_view data) override;
    bool ReadMore(std::string& buffer, std::chrono::milliseconds idle) override;
    bool Readable(std::chrono::milliseconds limit) const override { return plain_.Readable(limit); }

private:
    LoopbackConnection& plain_;
    ssl_st* ssl_ = nullptr;
};

// Permits that a test adds with Release and waiting answers take one at a time.
class ReleaseCount {
public:
    void Release(int count) { available_.fetch_add(count); }
    // Takes one when there is one.
    bool TryTake() {
        int available = available_.load();
        while (available > 0 && !available_.compare_exchange_weak(available, available - 1)) {
        }
        return available > 0;
    }
    // Drops what exceeds `count`.
    void KeepAtMost(int count) {
        int available = available_.load();
        while (available > count && !available_.compare_exchange_weak(available, count)) {
        }
    }
    int Available() const { return available_.load(); }

private:
    std::atomic<int> available_{0};
};

}  // namespace test_kit::http
