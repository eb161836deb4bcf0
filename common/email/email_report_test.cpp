/*
 * Runs the mail report against an SMTP responder on the loopback address, with real TLS and a
 * planted password. The fixture replaces the default thread pool with a queue that the test thread
 * drains itself, while the SMTP dialogue still runs on the client's own thread. Tests therefore
 * start a send, drain until a condition holds, and then look at the mails, sessions and console
 * lines recorded. Environment variables, test transport and logger registration are process-wide,
 * so each test sets what it relies on. The fixture's destructor searches the captured output for
 * the password after every test.
 */
#include "common/email/email_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/text/base64.h"
#include "platform/async/executor.h"
#include "testing/http/test_certificates.h"
#include "testing/logging/log_capture.h"
#include "testing/smtp/smtp_responder.h"

namespace common::email {
namespace {

using logging::ContextEntry;
using logging::Logger;
using logging::LogLevel;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using test_kit::smtp::SmtpResponder;
using test_kit::smtp::SmtpResponderOptions;

constexpr const char* kSender = "reports@kld.test";
constexpr const char* kRecipient = "oncall@kld.test";
// Planted so that any leak into a log line, the context or standard output shows.
constexpr const char* kPassword = "PLANTED-smtp-secret-4711";

struct Mail {
    std::map<std::string, std::string> headers;
    std::string body;  // decoded, line feeds as sent before canonical CRLF
};

// Takes apart the layout MessageText writes: one line per header, a blank line, then Base64.
// Folded headers are not handled.
Mail Parse(const std::string& data) {
    Mail mail;
    const std::size_t split = data.find("\r\n\r\n");
    std::string_view head(data.data(), split);
    while (!head.empty()) {
        // The last header has no CRLF left, because head stops at the blank line; find then gives
        // npos, and the clamp takes the rest of the text.
        const std::size_t end = std::min(head.find("\r\n"), head.size());
        const std::string_view line = head.substr(0, end);
        // The first ": " splits, so "Subject: : Error Report" gives the value ": Error Report"
        // with its own colon intact.
        const std::size_t colon = line.find(": ");
        mail.headers[std::string(line.substr(0, colon))] = std::string(line.substr(colon + 2));
        head.remove_prefix(std::min(end + 2, head.size()));
    }
    const std::vector<std::uint8_t> bytes =
        platform::text::DecodeBase64(std::string_view(data).substr(split + 4));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Undoes the CRLF conversion of the sender. A carriage return without a line feed after it
        // is kept.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        mail.body.push_back(static_cast<char>(bytes[i]));
    }
    return mail;
}

logging::ReportContext Context(std::vector<ContextEntry> entries) {
    return std::make_shared<const std::vector<ContextEntry>>(std::move(entries));
}

// A TLS responder that accepts the planted credentials, the deployment
// settings in the environment, and every log line and console line captured.
class EmailReportTest : public ::testing::Test {
protected:
    EmailReportTest() {
        setenv(EmailSettings::SENDER_VARIABLE, kSender, 1);
        setenv(EmailSettings::PASSWORD_VARIABLE, kPassword, 1);
        setenv(EmailSettings::RECIPIENT_VARIABLE, kRecipient, 1);
        // A dotted address passes the sender's host name check, and the responder's loopback
        // certificate is issued for such connections.
        setenv(EmailSettings::SERVER_VARIABLE, "127.0.0.1", 1);
        // The capture is one instance for the whole process and may still hold lines of earlier
        // tests.
        logCapture.Clear();
    }

    ~EmailReportTest() override {
        // Whatever happened, the password went nowhere but to the server.
        for (const std::string& line : logCapture.All()) EXPECT_THAT(line, Not(HasSubstr(kPassword)));
        for (const std::string& line : console.Lines()) EXPECT_THAT(line, Not(HasSubstr(kPassword)));
        for (const ContextEntry& entry : Logger::ContextQueue().ToArray()) {
            EXPECT_THAT(entry.message, Not(HasSubstr(kPassword)));
        }
    }

    static SmtpResponderOptions TlsOptions(const test_kit::http::TestCertificates& certs) {
        SmtpResponderOptions options;
        options.tls = certs.Loopback();
        options.user = kSender;
        options.password = kPassword;
        return options;
    }

    // Must come before the send starts, because the client copies port and CA file while it is
    // being constructed.
    void UseResponder(const SmtpResponder& responder, const std::string& caFile) {
        EmailReport::SetTestTransport(responder.Port(), caFile);
    }

    // Runs the pool's jobs on this thread until `done`; false after 30 s.
    template <class F>
    bool Drain(F done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            // An empty queue does not mean the send is over: the SMTP thread posts the
            // continuation only when the dialogue ends, hence the short sleep and another look.
            // The deadline is checked between passes and does not interrupt a running job.
            if (pool.RunAll() == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (std::chrono::steady_clock::now() > end)
                return false;
        }
        return true;
    }
    // Until the report's last line is out: the send has then ended and its
    // SMTP thread is joined.
    bool DrainUntilSent() {
        // The line is written before the client is destroyed, but both happen in one continuation
        // on this thread, so the join is done by the time the condition is checked. A failed send
        // never writes the line and makes this return false at the deadline.
        return Drain([this] {
            const auto lines = Console();
            return std::find(lines.begin(), lines.end(), "Email sent!") != lines.end();
        });
    }
    std::vector<std::string> Console() { return console.Lines(); }

    // Fails the test unless the send faults with SmtpError; returns its message.
    std::string FailureOf(const platform::async::Task<void>& task) {
        // EXPECT rather than ASSERT, since ASSERT can only be used in functions returning void.
        EXPECT_TRUE(Drain([&task] { return task.IsCompleted(); }));
        try {
            // Rethrows what the send stored. An exception of another type passes through and fails
            // the test.
            task.Get();
        } catch (const SmtpError& e) {
            return e.what();
        }
        ADD_FAILURE() << "the send did not fail with SmtpError";
        return {};
    }

    test_kit::logging::LogCapture& logCapture = test_kit::logging::LogCapture::Instance();
    test_kit::logging::ConsoleCapture console;
    // Background sends run on this queue, drained by the test.
    platform::async::ManualExecutor pool;
    // Declared after pool because it refers to it; members are destroyed in reverse order, so the
    // override goes before the queue does.
    platform::async::ScopedDefaultThreadPool poolOverride{pool};
    test_kit::http::TestCertificates certs;
};

TEST_F(EmailReportTest, ReportSendsTheContextAsOneMailOverStartTls) {
    SmtpResponder responder(TlsOptions(certs));
    UseResponder(responder, certs.CaFile());
    // The entries cover a line feed inside a message and a leading dot, which SMTP treats
    // specially in unencoded text. Both must arrive unchanged.
    const std::vector<ContextEntry> entries{{"first", LogLevel::INFORMATION},
                                            {"broken\nsecond line", LogLevel::ERROR},
                                            {".dot at the start", LogLevel::DEBUG}};

    EmailReport::Instance()->OnReport(Context(entries));

    ASSERT_TRUE(DrainUntilSent());
    const auto mails = responder.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].from, kSender);
    EXPECT_THAT(mails[0].recipients, ElementsAre(kRecipient));
    const Mail mail = Parse(mails[0].data);
    EXPECT_EQ(mail.headers.at("From"), kSender);
    EXPECT_EQ(mail.headers.at("To"), kRecipient);
    EXPECT_EQ(mail.headers.at("Subject"), ": Error Report");
    EXPECT_EQ(mail.body, "Logger context (3 messages):\n\n" + entries[0].ToString() + "\n" +
                             entries[1].ToString() + "\n" + entries[2].ToString());

    const auto sessions = responder.Sessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_TRUE(sessions[0].tls);
    // The credentials may appear only after the connection has been upgraded.
    EXPECT_FALSE(sessions[0].authBeforeTls);
    EXPECT_EQ(sessions[0].authUser, kSender);
    EXPECT_THAT(Console(), ElementsAre("Sending error report email...", "Email sent!"));
}

TEST_F(EmailReportTest, SendEmailSendsTheGivenMail) {
    SmtpResponder responder(TlsOptions(certs));
    UseResponder(responder, certs.CaFile());

    // Called directly, the coroutine runs on this thread up to its first wait; only the part after
    // the dialogue goes through the queue.
    const auto sent = EmailReport::SendEmail({kSender, kRecipient, "subject", "a\nb"});
    ASSERT_TRUE(DrainUntilSent());
    ASSERT_TRUE(sent.IsCompletedSuccessfully());

    const auto mails = responder.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(Parse(mails[0].data).body, "a\nb");
    EXPECT_THAT(Console(), ElementsAre("Sending error report email...", "Email sent!"));
}

// Every way a mail can fail ends the send with SmtpError, writes no
// "Email sent!" and never puts the password on the wire in the clear.
TEST_F(EmailReportTest, FailuresFaultTheSend) {
    // Each case differs from a working setup in exactly one field, so the failure can be put down
    // to that field. In recipientReply, 250 accepts the recipient and 550 refuses it for good.
    struct Case {
        const char* name;
        bool offerTls;
        std::string serverPassword;
        int recipientReply;
        bool trustCa;
    };
    const Case cases[] = {
        {"no STARTTLS offered", false, kPassword, 250, true},
        {"untrusted certificate", true, kPassword, 250, false},
        {"credentials refused", true, "another", 250, true},
        {"recipient refused", true, kPassword, 550, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmtpResponderOptions options = TlsOptions(certs);
        // Without TLS options the responder offers no STARTTLS, and the client has to give up
        // before it authenticates.
        if (!c.offerTls)
            options.tls.reset();
        options.password = c.serverPassword;
        options.recipientReply = c.recipientReply;
        SmtpResponder responder(options);
        UseResponder(responder, c.trustCa ? certs.CaFile() : std::string());
        // The console check below compares the whole list, so lines of the previous case must go.
        console.Clear();

        const std::string message =
            FailureOf(EmailReport::SendEmail({kSender, kRecipient, "s", "b"}));

        // The message contains libcurl's own error text, so it is searched as well.
        EXPECT_THAT(message, Not(HasSubstr(kPassword)));
        // The first line is expected because the settings were valid: the client was built, and
        // the failure came from the dialogue.
        EXPECT_THAT(Console(), ElementsAre("Sending error report email..."));
        EXPECT_THAT(responder.Mails(), IsEmpty());
        for (const auto& session : responder.Sessions()) EXPECT_FALSE(session.authBeforeTls);
    }
}

TEST_F(EmailReportTest, IncompleteSettingsFailBeforeConnecting) {
    SmtpResponder responder(TlsOptions(certs));
    UseResponder(responder, certs.CaFile());
    for (const char* variable :
         {EmailSettings::SENDER_VARIABLE, EmailSettings::PASSWORD_VARIABLE,
          EmailSettings::RECIPIENT_VARIABLE, EmailSettings::SERVER_VARIABLE}) {
        SCOPED_TRACE(variable);
        // Copied into a string, because the pointer from getenv need not survive the unsetenv that
        // follows.
        const std::string kept = std::getenv(variable);
        unsetenv(variable);
        // The mail carries its own valid addresses, so only the missing setting can cause the
        // failure.
        FailureOf(EmailReport::SendEmail({kSender, kRecipient, "s", "b"}));
        setenv(variable, kept.c_str(), 1);
    }
    // The slash is outside the characters allowed in a host name, so the path never reaches the
    // URL.
    setenv(EmailSettings::SERVER_VARIABLE, "127.0.0.1/path", 1);
    FailureOf(EmailReport::SendEmail({kSender, kRecipient, "s", "b"}));
    setenv(EmailSettings::SERVER_VARIABLE, "127.0.0.1", 1);
    // The server is valid again; this time the ">" and the line break in the recipient are
    // refused, which would otherwise add a header.
    FailureOf(EmailReport::SendEmail({kSender, "oncall@kld.test>\r\nBcc: x@y", "s", "b"}));

    EXPECT_THAT(responder.Sessions(), IsEmpty());
    // The constructor throws before "Sending error report email..." is written, so not even that
    // line appears.
    EXPECT_THAT(Console(), IsEmpty());
}

TEST_F(EmailReportTest, SwitchingOffDoesNotStopAReportAlreadyStarted) {
    SmtpResponderOptions options = TlsOptions(certs);
    // Holding the greeting freezes the dialogue at a known point, so the report is certain to be
    // under way when it is switched off.
    options.holdGreeting = true;
    SmtpResponder responder(options);
    UseResponder(responder, certs.CaFile());
    EmailReport::SetEnabled(true);

    EmailReport::Instance()->OnReport(Context({{"boom", LogLevel::ERROR}}));
    // Connected: the client now waits for the held greeting.
    ASSERT_TRUE(Drain([&responder] { return responder.Sessions().size() == 1; }));
    EmailReport::SetEnabled(false);
    responder.Release();

    ASSERT_TRUE(DrainUntilSent());
    // The count is put into fixed wording, so a single entry also reads "messages".
    EXPECT_THAT(Parse(responder.Mails()[0].data).body,
                HasSubstr("Logger context (1 messages):\n\n"));
}

// The logger's report reaches the mail only while the report is switched on;
// the pool is the manual queue, so "nothing started" is exact.
TEST_F(EmailReportTest, SetEnabledRegistersWithTheLogger) {
    // One error and CONTEXT_LENGTH_DURING_ERROR - 1 further entries make exactly the number that
    // triggers a report; the loop starts at 1 because the error counts as the first.
    const auto fullErrorContext = [] {
        Logger::LogError("first error");
        for (int i = 1; i < Logger::CONTEXT_LENGTH_DURING_ERROR; ++i)
            Logger::LogInfo("entry {0}", i);
    };

    EmailReport::SetEnabled(true);
    // Switching on first shows that deregistering really removes the callback, not merely that it
    // is absent by default.
    EmailReport::SetEnabled(false);
    fullErrorContext();
    EXPECT_EQ(pool.PendingCount(), 0u);

    EmailReport::SetEnabled(true);
    fullErrorContext();
    // The job is only counted and never run, so this test needs no responder and sends no mail.
    EXPECT_EQ(pool.PendingCount(), 1u);
    // The registered instance is process-wide and would otherwise go on receiving reports in later
    // tests.
    EmailReport::SetEnabled(false);
}

TEST_F(EmailReportTest, LoggerReportArrivesAsMail) {
    SmtpResponder responder(TlsOptions(certs));
    UseResponder(responder, certs.CaFile());
    EmailReport::SetEnabled(true);

    Logger::LogError("first error");
    for (int i = 1; i < Logger::CONTEXT_LENGTH_DURING_ERROR; ++i) Logger::LogInfo("entry {0}", i);

    ASSERT_TRUE(DrainUntilSent());
    const std::string body = Parse(responder.Mails()[0].data).body;
    // The 100 messages are the first error plus the 99 entries the loop logs.
    EXPECT_THAT(body, ::testing::StartsWith("Logger context (100 messages):\n\n"));
    EXPECT_THAT(body, HasSubstr("Error: first error\n"));
    EmailReport::SetEnabled(false);
}

}  // namespace
}  // namespace common::email
