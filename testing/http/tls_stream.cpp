/*
 * Carries a connection's bytes through OpenSSL once a handshake has succeeded, and hands them to
 * the plain stream until then. The pointer ssl_ is the switch that Write and ReadMore test. The
 * context constructor also sets up SIGPIPE handling, so it is in place before a handshake can use
 * that context.
 */
#include "testing/http/tls_stream.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>

#include <algorithm>
#include <csignal>
#include <mutex>
#include <stdexcept>

namespace test_kit::http {
namespace {

using Clock = std::chrono::steady_clock;
// Bounds one poll, so ReadMore checks for a stop or the end of its idle time about every 10 ms.
constexpr int kPollMs = 10;
constexpr std::size_t kChunk = 16 * 1024;

// A peer that leaves while TLS writes to it must not end the test process.
void IgnoreSigpipe() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Only the default action is replaced; a handler the process installed earlier stays.
        struct sigaction current {};
        if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            std::signal(SIGPIPE, SIG_IGN);
    });
}

// OpenSSL takes lengths as int. A size above 1073741824 is cut to that, and the loop in Write
// sends the rest.
int Clamp(std::size_t size) {
    return static_cast<int>(std::min<std::size_t>(size, 1 << 30));
}

}  // namespace

TlsServerContext::TlsServerContext(const TlsIdentity& identity, std::string_view owner)
    : context_(SSL_CTX_new(TLS_server_method())) {
    IgnoreSigpipe();
    // The checks stop at the first failure, so a null context never reaches the loading calls. It
    // is freed here because the destructor does not run after a throw; SSL_CTX_free accepts null.
    if (context_ == nullptr ||
        SSL_CTX_use_certificate_chain_file(context_, identity.certificateFile.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(context_, identity.keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
        SSL_CTX_free(context_);
        ERR_clear_error();
        throw std::runtime_error(std::string(owner) + ": cannot load the TLS identity");
    }
}

TlsServerContext::~TlsServerContext() {
    SSL_CTX_free(context_);
}

TlsStream::~TlsStream() {
    if (ssl_ != nullptr) {
        // Sends the closing alert while the socket is still open. SSL_free leaves the descriptor
        // alone, as SSL_set_fd does not pass on its ownership.
        SSL_shutdown(ssl_);
        SSL_free(ssl_);
    }
}

bool TlsStream::StartTls(const TlsServerContext& context) {
    SSL* ssl = SSL_new(context.Get());
    if (ssl == nullptr || SSL_set_fd(ssl, plain_.Fd()) != 1 || SSL_accept(ssl) != 1) {
        SSL_free(ssl);
        ERR_clear_error();
        return false;
    }
    // Set only after the handshake, so a failed one leaves Tls() false.
    ssl_ = ssl;
    return true;
}

bool TlsStream::Write(std::string_view data) {
    if (ssl_ == nullptr) return plain_.Write(data);
    while (!data.empty()) {
        const int n = SSL_write(ssl_, data.data(), Clamp(data.size()));
        if (n <= 0) {
            ERR_clear_error();
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool TlsStream::ReadMore(std::string& buffer, std::chrono::milliseconds idle) {
    if (ssl_ == nullptr) return plain_.ReadMore(buffer, idle);
    const Clock::time_point end = Clock::now() + idle;
    while (!Stopping() && Clock::now() < end) {
        // TLS may hold decrypted bytes that the socket no longer shows.
        if (SSL_pending(ssl_) == 0) {
            pollfd p{plain_.Fd(), POLLIN, 0};
            // A timeout goes back to the loop condition instead of ending the read.
            if (poll(&p, 1, kPollMs) <= 0) continue;
        }
        char chunk[kChunk];
        const int n = SSL_read(ssl_, chunk, Clamp(sizeof chunk));
        if (n <= 0) {
            ERR_clear_error();
            return false;
        }
        buffer.append(chunk, static_cast<std::size_t>(n));
        return true;
    }
    return false;
}

}  // namespace test_kit::http
