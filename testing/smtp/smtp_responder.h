#pragma once
// A loopback SMTP submission service for tests: listens on 127.0.0.1 on a free
// port, speaks enough ESMTP for a mail client (EHLO, STARTTLS, AUTH PLAIN and
// LOGIN, MAIL, RCPT, DATA, RSET, NOOP, QUIT) and records every session. With a
// TLS identity it offers STARTTLS; AUTH is offered either way, so a test can
// see whether a client insists on TLS before it sends its credentials.
// A thread per connection; everything stops when the responder is destroyed.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "testing/http/tls_stream.h"

namespace test_kit::smtp {

struct SmtpResponderOptions {
    // Offers STARTTLS with this identity; none: plain text only.
    std::optional<test_kit::http::TlsIdentity> tls{};
    // Credentials that AUTH accepts; MAIL is refused (530) before a successful AUTH.
    std::string user;
    std::string password;
    // The greeting waits for Release().
    bool holdGreeting = false;
    // Answer to every RCPT; 250 accepts.
    int recipientReply = 250;
};

struct ReceivedMail {
    std::string from;                     // the MAIL FROM path, without "<>"
    std::vector<std::string> recipients;  // the RCPT TO paths, without "<>"
    std::string data;                     // what DATA carried, dot-stuffing undone, CRLF kept
};

// One connection, as the responder saw it.
struct SmtpSession {
    bool tls = false;                     // STARTTLS completed
    std::vector<std::string> commands;    // verbs in order ("EHLO", "STARTTLS", "AUTH", ...)
    std::optional<std::string> authUser;  // what the client sent with AUTH
    std::optional<std::string> authPassword;
    bool authenticated = false;
    bool authBeforeTls = false;  // AUTH came while the connection was plain
    std::vector<ReceivedMail> mails;
};

class SmtpResponder {
public:
    static constexpr std::chrono::seconds kWaitLimit{30};

    explicit SmtpResponder(SmtpResponderOptions options);
    ~SmtpResponder();
    SmtpResponder(const SmtpResponder&) = delete;
    SmtpResponder& operator=(const SmtpResponder&) = delete;

    std::uint16_t Port() const noexcept { return server_->Port(); }
    // Lets `count` held greetings go.
    void Release(int count = 1);

    std::vector<SmtpSession> Sessions() const;  // finished and running ones, in order of connection
    std::vector<ReceivedMail> Mails() const;    // every accepted mail, in order
    // Block until `count` mails were accepted / `count` sessions ended; false after kWaitLimit.
    bool WaitForMails(std::size_t count) const;
    bool WaitForSessionsEnded(std::size_t count) const;

private:
    class Connection;

    void Serve(test_kit::http::LoopbackConnection& stream, std::size_t index);
    void Converse(Connection& connection, std::size_t index);
    template <class F>
    void Update(std::size_t index, F&& change);

    SmtpResponderOptions options_;
    std::unique_ptr<test_kit::http::TlsServerContext> tls_;
    test_kit::http::ReleaseCount releases_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<SmtpSession> sessions_;
    std::size_t ended_ = 0;

    // Last: it stops, with every connection, before the rest goes.
    std::unique_ptr<test_kit::http::LoopbackServer> server_;
};

}  // namespace test_kit::smtp
