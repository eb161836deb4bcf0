/*
 * Turns the logger's context into a mail and submits it with libcurl. A report starts a pool task
 * that builds the mail from the entries and the environment, then awaits a client object held in
 * the coroutine frame. The client validates and configures everything in its constructor, runs the
 * blocking dialogue on its own thread and completes a task from there. The awaiting coroutine
 * resumes on the pool, and destroying the client joins that thread. The only settings shared
 * between sends are the test port and CA file, kept under a mutex.
 */
#include "common/email/email_report.h"

#include <curl/curl.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include "platform/text/base64.h"
#include "common/logging/console.h"
#include "platform/async/run.h"
#include "platform/text/number_text.h"

namespace common::email {
namespace {

using logging::ConsoleStream;
using logging::WriteConsoleLine;
using platform::async::Task;

// The transport time-outs of the HTTP side, so a silent server cannot keep a
// report's thread forever.
constexpr long kTotalTimeoutMs = 100'000;
constexpr long kConnectTimeoutMs = 15'000;
// The longest encoded line MIME allows, not counting the CRLF.
constexpr std::size_t kBase64LineLength = 76;

struct TestTransport {
    std::mutex mutex;
    std::uint16_t port = 0;   // guarded by mutex
    std::string extraCaFile;  // guarded by mutex
};
// The object is never deleted, so it stays usable for a send that is still running while static
// objects are destroyed at exit.
TestTransport& Transport() {
    static TestTransport* const transport = new TestTransport();
    return *transport;
}

// libcurl runs without signals; a write to a closed connection must not raise SIGPIPE.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Only the default disposition is replaced; a SIGPIPE handler the process has installed
        // itself stays in force.
        struct sigaction current {};
        if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            std::signal(SIGPIPE, SIG_IGN);
        curl_global_init(CURL_GLOBAL_DEFAULT);
    });
}

std::string Variable(const char* name) {
    // getenv gives null for an unset variable, from which a std::string must not be built. Unset
    // and empty look the same to callers.
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// The host is pasted into the URL, so characters with a meaning there, such as ":", "/" and "@",
// are refused. A dotted IPv4 address passes.
bool IsHostName(std::string_view host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '.';
    });
}

// An address must not be able to end a header line or the SMTP path.
bool IsAddress(std::string_view address) {
    // The explicit length 5 keeps the NUL in the set; a view made from the literal alone would end
    // before it.
    return !address.empty() &&
           address.find_first_of(std::string_view("\r\n<>\0", 5)) == std::string_view::npos;
}

// Line feeds as CRLF, the canonical form of MIME text.
std::string CanonicalLines(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a bare line feed gets a carriage return, so "a\nb\r\nc" becomes "a\r\nb\r\nc" and
        // existing CRLF pairs are not doubled.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out.push_back('\r');
        out.push_back(text[i]);
    }
    return out;
}

// The whole message: headers, then the body as Base64, which keeps every line
// short and needs no dot-stuffing whatever the log lines hold.
std::string MessageText(const MailMessage& mail) {
    std::string text;
    text += "From: " + mail.from + "\r\n";
    text += "To: " + mail.to + "\r\n";
    text += "Subject: " + mail.subject + "\r\n";
    text += "MIME-Version: 1.0\r\n";
    text += "Content-Type: text/plain; charset=utf-8\r\n";
    text += "Content-Transfer-Encoding: base64\r\n\r\n";
    const std::string body = CanonicalLines(mail.body);
    const std::string encoded = platform::text::EncodeBase64(
        std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
    // append clamps the last piece: a body of 60 bytes encodes to 80 characters and gives lines of
    // 76 and 4. An empty body gives no line at all.
    for (std::size_t at = 0; at < encoded.size(); at += kBase64LineLength) {
        text.append(encoded, at, kBase64LineLength);
        text += "\r\n";
    }
    return text;
}

// One SMTP submission over libcurl. The dialogue runs on a thread of its own
// (no pool thread waits for a mail server); the destructor joins it.
class SmtpClient {
public:
    // The settings and addresses are checked before the curl handle exists, because the destructor
    // does not run for an object whose constructor throws.
    SmtpClient(const EmailSettings& settings, const MailMessage& mail) {
        if (settings.senderAddress.empty() || settings.senderPassword.empty() ||
            settings.recipientAddress.empty() || settings.smtpServer.empty()) {
            throw SmtpError("The e-mail report settings are incomplete.");
        }
        if (!IsHostName(settings.smtpServer))
            throw SmtpError("The SMTP server setting is not a host name.");
        if (!IsAddress(mail.from) || !IsAddress(mail.to))
            throw SmtpError("A mail address is not valid.");
        std::uint16_t port = EmailReport::SMTP_PORT;
        std::string extraCaFile;
        {
            // Port and CA file are copied under one lock, so they belong together, and the lock is
            // released before any libcurl work.
            TestTransport& transport = Transport();
            std::lock_guard lock(transport.mutex);
            if (transport.port != 0)
                port = transport.port;
            extraCaFile = transport.extraCaFile;
        }
        GlobalInit();
        easy_ = curl_easy_init();
        if (easy_ == nullptr)
            throw SmtpError("No SMTP client could be made.");
        // The smtp scheme opens the connection in plain text; the upgrade to TLS is demanded by
        // CURLOPT_USE_SSL below.
        url_ = "smtp://" + settings.smtpServer + ":" + platform::text::FormatInteger(port);
        from_ = "<" + mail.from + ">";
        recipients_ = curl_slist_append(nullptr, ("<" + mail.to + ">").c_str());
        payload_ = MessageText(mail);
        caFile_ = std::move(extraCaFile);

        // libcurl keeps this pointer, the recipient list and the READDATA pointer without copying
        // what they point to. The object must therefore stay at one address until the transfer
        // ends, which is why it cannot be copied.
        curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, error_);
        curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "smtp");
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, kTotalTimeoutMs);
        curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
        // STARTTLS or nothing: the credentials never travel in the clear.
        curl_easy_setopt(easy_, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
        // The value 2 demands that the certificate names the host connected to.
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!caFile_.empty())
            curl_easy_setopt(easy_, CURLOPT_CAINFO, caFile_.c_str());
        curl_easy_setopt(easy_, CURLOPT_USERNAME, settings.senderAddress.c_str());
        curl_easy_setopt(easy_, CURLOPT_PASSWORD, settings.senderPassword.c_str());
        curl_easy_setopt(easy_, CURLOPT_MAIL_FROM, from_.c_str());
        curl_easy_setopt(easy_, CURLOPT_MAIL_RCPT, recipients_);
        curl_easy_setopt(easy_, CURLOPT_READFUNCTION, &OnRead);
        curl_easy_setopt(easy_, CURLOPT_READDATA, this);
        // Makes libcurl send a message, pulling its text through OnRead.
        curl_easy_setopt(easy_, CURLOPT_UPLOAD, 1L);
    }

    ~SmtpClient() {
        // The thread uses the handle, the list and the payload, so it must end before they are
        // freed. Without a SendAsync call there is nothing to join.
        if (worker_.joinable())
            worker_.join();
        curl_slist_free_all(recipients_);
        curl_easy_cleanup(easy_);
    }
    SmtpClient(const SmtpClient&) = delete;
    SmtpClient& operator=(const SmtpClient&) = delete;

    // At most once.
    Task<void> SendAsync() {
        Task<void> task = done_.GetTask();
        // If the thread cannot be started, the exception leaves from here and worker_ stays empty.
        worker_ = std::thread([this] { Perform(); });
        return task;
    }

private:
    static std::size_t OnRead(char* buffer, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<SmtpClient*>(user);
        // Hands out the payload piece by piece: 1000 bytes through a 600-byte buffer go as 600,
        // 400 and then 0, which tells libcurl the upload is complete. sent_ is never reset, so a
        // client serves one transfer.
        const std::size_t n = std::min(size * count, self->payload_.size() - self->sent_);
        std::memcpy(buffer, self->payload_.data() + self->sent_, n);
        self->sent_ += n;
        return n;
    }

    void Perform() {
        const CURLcode code = curl_easy_perform(easy_);
        if (code == CURLE_OK) {
            // The awaiting coroutine may now go on to destroy the client, but the destructor waits
            // for this function to return, so the members outlive it.
            done_.SetResult();
            return;
        }
        std::string message = "Sending the mail failed: ";
        message += curl_easy_strerror(code);
        // The buffer holds libcurl's detail for this transfer, if it wrote one; the text before it
        // only describes the error code.
        if (error_[0] != '\0')
            message += std::string(" (") + error_ + ")";
        done_.SetException(std::make_exception_ptr(SmtpError(message)));
    }

    CURL* easy_ = nullptr;
    curl_slist* recipients_ = nullptr;
    std::string url_;
    std::string from_;
    std::string caFile_;
    std::string payload_;
    std::size_t sent_ = 0;
    char error_[CURL_ERROR_SIZE] = {};
    // Continuations leave the dialogue thread, so the awaiting frame may join it.
    platform::async::TaskCompletionSource<void> done_{
        platform::async::TaskCompletionOptions::RunContinuationsOnPool};
    std::thread worker_;
};

// Entries are joined by single line feeds with none at the end: two entries A and B give "Logger
// context (2 messages):\n\nA\nB". Missing settings are not noticed here but by the client's
// constructor.
MailMessage ReportMail(const std::vector<logging::ContextEntry>& entries) {
    const EmailSettings settings = EmailSettings::FromEnvironment();
    MailMessage mail;
    mail.from = settings.senderAddress;
    mail.to = settings.recipientAddress;
    mail.subject = std::string(EmailReport::SUBJECT);
    mail.body =
        "Logger context (" + platform::text::FormatInteger(entries.size()) + " messages):\n\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0)
            mail.body += '\n';
        mail.body += entries[i].ToString();
    }
    return mail;
}

// The context is taken by value, so the coroutine frame shares ownership of the entries after the
// caller has returned.
Task<void> SendReport(logging::ReportContext context) {
    co_await EmailReport::SendEmail(ReportMail(*context));
}

}  // namespace

EmailSettings EmailSettings::FromEnvironment() {
    return EmailSettings{Variable(SENDER_VARIABLE), Variable(PASSWORD_VARIABLE),
                         Variable(RECIPIENT_VARIABLE), Variable(SERVER_VARIABLE)};
}

const std::shared_ptr<EmailReport>& EmailReport::Instance() {
    static const std::shared_ptr<EmailReport> instance = std::make_shared<EmailReport>();
    return instance;
}

void EmailReport::SetEnabled(bool enabled) {
    if (enabled) {
        logging::Logger::RegisterCallback(Instance());
    } else {
        logging::Logger::DeregisterCallback(Instance());
    }
}

void EmailReport::OnReport(const logging::ReportContext& context) {
    if (!context)
        return;
    // Fire and forget: the worker task keeps itself alive until the mail is done.
    (void)platform::async::Run([context] { return SendReport(context); });
}

Task<void> EmailReport::SendEmail(MailMessage mail) {
    // The settings are read again here for the credentials and the server. A rejected setting
    // throws before the first console line, and the exception ends up in the returned task.
    SmtpClient client(EmailSettings::FromEnvironment(), mail);
    WriteConsoleLine(ConsoleStream::Output, "Sending error report email...");
    co_await client.SendAsync();
    WriteConsoleLine(ConsoleStream::Output, "Email sent!");
}

void EmailReport::SetTestTransport(std::uint16_t port, std::string extraCaFile) {
    TestTransport& transport = Transport();
    std::lock_guard lock(transport.mutex);
    // Both values change under one lock, so a client being built never pairs the new port with the
    // old CA file.
    transport.port = port;
    transport.extraCaFile = std::move(extraCaFile);
}

}  // namespace common::email
