#include "testing/smtp/smtp_responder.h"

#include <string_view>
#include <thread>
#include <utility>

#include "platform/text/base64.h"

namespace test_kit::smtp {
namespace {

using test_kit::http::LoopbackConnection;
constexpr std::chrono::seconds kIdleLimit{60};
constexpr std::size_t kMaxLine = 64 * 1024;
constexpr std::size_t kMaxData = 16 * 1024 * 1024;
constexpr std::chrono::milliseconds kPoll{10};

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// "FROM:<a@b> SIZE=1" -> "a@b".
std::string PathOf(std::string_view argument) {
    const std::size_t open = argument.find('<');
    const std::size_t close = argument.find('>', open == std::string_view::npos ? 0 : open);
    if (open == std::string_view::npos || close == std::string_view::npos)
        return {};
    return std::string(argument.substr(open + 1, close - open - 1));
}

std::optional<std::string> DecodeText(std::string_view base64) {
    try {
        const std::vector<std::uint8_t> bytes = platform::text::DecodeBase64(base64);
        return std::string(bytes.begin(), bytes.end());
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

// The command lines of one connection.
class SmtpResponder::Connection {
public:
    explicit Connection(LoopbackConnection& plain) : stream_(plain) {}

    bool StartTls(const test_kit::http::TlsServerContext& context) {
        if (!stream_.StartTls(context))
            return false;
        buffer_.clear();  // nothing sent before the handshake counts after it
        return true;
    }
    bool Tls() const { return stream_.Tls(); }
    bool Stopping() const { return stream_.Stopping(); }

    bool Reply(std::string_view line) { return stream_.Write(std::string(line) + "\r\n"); }

    // One line without its CRLF; none at the end, on error, when idle too long or stopping.
    std::optional<std::string> ReadLine() {
        for (;;) {
            const std::size_t end = buffer_.find("\r\n");
            if (end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 2);
                return line;
            }
            if (buffer_.size() > kMaxLine || !stream_.ReadMore(buffer_, kIdleLimit))
                return std::nullopt;
        }
    }

private:
    test_kit::http::TlsStream stream_;
    std::string buffer_;
};

SmtpResponder::SmtpResponder(SmtpResponderOptions options) : options_(std::move(options)) {
    if (options_.tls)
        tls_ = std::make_unique<test_kit::http::TlsServerContext>(*options_.tls, "smtp responder");
    server_ = std::make_unique<test_kit::http::LoopbackServer>("smtp responder", [this] {
        std::lock_guard lock(mutex_);
        sessions_.emplace_back();
        return [this, index = sessions_.size() - 1](LoopbackConnection& stream) {
            Serve(stream, index);
        };
    });
}

SmtpResponder::~SmtpResponder() {
    server_.reset();
}

void SmtpResponder::Release(int count) {
    releases_.Release(count);
}

std::vector<SmtpSession> SmtpResponder::Sessions() const {
    std::lock_guard lock(mutex_);
    return sessions_;
}

std::vector<ReceivedMail> SmtpResponder::Mails() const {
    std::lock_guard lock(mutex_);
    std::vector<ReceivedMail> mails;
    for (const SmtpSession& session : sessions_)
        mails.insert(mails.end(), session.mails.begin(), session.mails.end());
    return mails;
}

bool SmtpResponder::WaitForMails(std::size_t count) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kWaitLimit, [&] {
        std::size_t mails = 0;
        for (const SmtpSession& session : sessions_) mails += session.mails.size();
        return mails >= count;
    });
}

bool SmtpResponder::WaitForSessionsEnded(std::size_t count) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kWaitLimit, [&] { return ended_ >= count; });
}

template <class F>
void SmtpResponder::Update(std::size_t index, F&& change) {
    {
        std::lock_guard lock(mutex_);
        change(sessions_[index]);
    }
    changed_.notify_all();
}

void SmtpResponder::Serve(LoopbackConnection& stream, std::size_t index) {
    Connection connection(stream);
    Converse(connection, index);
    {
        std::lock_guard lock(mutex_);
        ++ended_;
    }
    changed_.notify_all();
}

void SmtpResponder::Converse(Connection& connection, std::size_t index) {
    const auto held = [this, &connection] {
        for (;;) {
            if (connection.Stopping())
                return false;
            if (releases_.TryTake())
                return true;
            std::this_thread::sleep_for(kPoll);
        }
    };
    bool open = true;
    if (options_.holdGreeting)
        open = held();
    open = open && connection.Reply("220 127.0.0.1 ESMTP loopback");

    bool greeted = false;
    std::optional<ReceivedMail> mail;
    while (open) {
        const std::optional<std::string> line = connection.ReadLine();
        if (!line)
            break;
        const std::size_t space = line->find(' ');
        const std::string verb = Upper(std::string_view(*line).substr(0, space));
        const std::string_view argument = space == std::string::npos
                                              ? std::string_view()
                                              : std::string_view(*line).substr(space + 1);
        Update(index, [&](SmtpSession& s) { s.commands.push_back(verb); });

        if (verb == "EHLO" || verb == "HELO") {
            greeted = true;
            mail.reset();
            std::string reply = "250-127.0.0.1\r\n";
            if (tls_ && !connection.Tls())
                reply += "250-STARTTLS\r\n";
            reply += "250-AUTH PLAIN LOGIN\r\n250 8BITMIME";
            open = connection.Reply(reply);
        } else if (verb == "STARTTLS") {
            if (!tls_ || connection.Tls()) {
                open = connection.Reply("502 5.5.1 STARTTLS not available");
                continue;
            }
            open = connection.Reply("220 2.0.0 Ready to start TLS") && connection.StartTls(*tls_);
            greeted = false;
            mail.reset();
            if (open)
                Update(index, [](SmtpSession& s) { s.tls = true; });
        } else if (verb == "AUTH") {
            const std::size_t mechanismEnd = argument.find(' ');
            const std::string mechanism = Upper(argument.substr(0, mechanismEnd));
            std::optional<std::string> user;
            std::optional<std::string> password;
            if (mechanism == "PLAIN") {
                std::optional<std::string> response;
                if (mechanismEnd != std::string_view::npos) {
                    response = std::string(argument.substr(mechanismEnd + 1));
                } else if (connection.Reply("334 ")) {
                    response = connection.ReadLine();
                }
                if (!response)
                    break;
                // authzid NUL authcid NUL password
                if (const auto decoded = DecodeText(*response)) {
                    const std::size_t first = decoded->find('\0');
                    const std::size_t second =
                        first == std::string::npos ? first : decoded->find('\0', first + 1);
                    if (second != std::string::npos) {
                        user = decoded->substr(first + 1, second - first - 1);
                        password = decoded->substr(second + 1);
                    }
                }
            } else if (mechanism == "LOGIN") {
                std::optional<std::string> userLine;
                if (mechanismEnd != std::string_view::npos) {
                    userLine = std::string(argument.substr(mechanismEnd + 1));
                } else if (connection.Reply("334 VXNlcm5hbWU6")) {
                    userLine = connection.ReadLine();
                }
                if (!userLine || !connection.Reply("334 UGFzc3dvcmQ6"))
                    break;
                const std::optional<std::string> passwordLine = connection.ReadLine();
                if (!passwordLine)
                    break;
                user = DecodeText(*userLine);
                password = DecodeText(*passwordLine);
            } else {
                open = connection.Reply("504 5.5.4 Unrecognized authentication type");
                continue;
            }
            const bool accepted =
                user && password && *user == options_.user && *password == options_.password;
            const bool plain = !connection.Tls();
            Update(index, [&](SmtpSession& s) {
                s.authUser = user;
                s.authPassword = password;
                s.authenticated = accepted;
                s.authBeforeTls = s.authBeforeTls || plain;
            });
            open = connection.Reply(accepted ? "235 2.7.0 Authentication successful"
                                             : "535 5.7.8 Authentication credentials invalid");
        } else if (verb == "MAIL") {
            bool authenticated = false;
            {
                std::lock_guard lock(mutex_);
                authenticated = sessions_[index].authenticated;
            }
            if (!greeted) {
                open = connection.Reply("503 5.5.1 EHLO first");
            } else if (!authenticated) {
                open = connection.Reply("530 5.7.0 Authentication required");
            } else {
                mail = ReceivedMail{PathOf(argument), {}, {}};
                open = connection.Reply("250 2.1.0 OK");
            }
        } else if (verb == "RCPT") {
            if (!mail) {
                open = connection.Reply("503 5.5.1 MAIL first");
            } else if (options_.recipientReply != 250) {
                open = connection.Reply(std::to_string(options_.recipientReply) +
                                        " 5.1.1 Recipient refused");
            } else {
                mail->recipients.push_back(PathOf(argument));
                open = connection.Reply("250 2.1.5 OK");
            }
        } else if (verb == "DATA") {
            if (!mail || mail->recipients.empty()) {
                open = connection.Reply("503 5.5.1 RCPT first");
                continue;
            }
            if (!connection.Reply("354 End data with <CR><LF>.<CR><LF>"))
                break;
            std::string data;
            bool complete = false;
            while (std::optional<std::string> dataLine = connection.ReadLine()) {
                if (*dataLine == ".") {
                    complete = true;
                    break;
                }
                if (data.size() > kMaxData)
                    break;
                data += dataLine->starts_with('.') ? dataLine->substr(1) : *dataLine;
                data += "\r\n";
            }
            if (!complete)
                break;
            mail->data = std::move(data);
            Update(index, [&](SmtpSession& s) { s.mails.push_back(std::move(*mail)); });
            mail.reset();
            open = connection.Reply("250 2.0.0 OK queued");
        } else if (verb == "RSET") {
            mail.reset();
            open = connection.Reply("250 2.0.0 OK");
        } else if (verb == "NOOP") {
            open = connection.Reply("250 2.0.0 OK");
        } else if (verb == "QUIT") {
            connection.Reply("221 2.0.0 Bye");
            break;
        } else {
            open = connection.Reply("502 5.5.2 Command not recognized");
        }
    }
}

}  // namespace test_kit::smtp
