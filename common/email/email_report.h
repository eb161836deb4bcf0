#pragma once
// E-mail reports of the logger's context, for service processes only (the
// client never switches them on). Each report goes as one mail over SMTP
// submission (port 587, STARTTLS required, server certificate verified) to
// one recipient. Sender, password, recipient and server are deployment
// settings read from the environment when a report is sent; none of them is
// built in and none is ever written to a log line or standard output.

#include <cstdint>
#include <memory>
#include <string>

#include "common/logging/logger.h"
#include "platform/async/task.h"
#include "platform/errors/errors.h"

namespace common::email {

// A failed mail: incomplete settings, or the SMTP dialogue failed.
class SmtpError : public platform::errors::Error {
public:
    using Error::Error;
    std::string_view TypeName() const noexcept override { return "SmtpException"; }
};

// The sender's deployment settings.
struct EmailSettings {
    static constexpr const char* SENDER_VARIABLE =
        "REPORT_EMAIL_SENDER";  // "from", also the SMTP user
    static constexpr const char* PASSWORD_VARIABLE = "REPORT_EMAIL_PASSWORD";    // SMTP password
    static constexpr const char* RECIPIENT_VARIABLE = "REPORT_EMAIL_RECIPIENT";  // the one "to"
    static constexpr const char* SERVER_VARIABLE = "REPORT_EMAIL_SMTP_SERVER";   // host name

    std::string senderAddress;
    std::string senderPassword;
    std::string recipientAddress;
    std::string smtpServer;

    // The current values of the four variables (empty when unset).
    static EmailSettings FromEnvironment();
};

struct MailMessage {
    std::string from;
    std::string to;
    std::string subject;
    std::string body;  // UTF-8, lines separated by line feeds
};

class EmailReport final : public logging::ILoggerCallback {
public:
    static constexpr std::uint16_t SMTP_PORT = 587;
    static constexpr std::string_view SUBJECT = ": Error Report";

    // The one instance, made on first use.
    static const std::shared_ptr<EmailReport>& Instance();

    // Registers the instance with the logger (once) / deregisters it. A
    // report already started is sent all the same.
    static void SetEnabled(bool enabled);

    // Starts sending the context as one mail on a worker task and returns at
    // once. A failure ends that task; nothing is logged or retried.
    void OnReport(const logging::ReportContext& context) override;

    // Sends one mail through a new SMTP client with the current settings,
    // writing "Sending error report email..." before and "Email sent!" after.
    // Faults with SmtpError when the settings are incomplete or sending fails.
    static platform::async::Task<void> SendEmail(MailMessage mail);

    // Tests only: the port and a further trusted CA file (PEM) of later
    // mails; port 0 restores 587, an empty file the system's roots alone.
    static void SetTestTransport(std::uint16_t port, std::string extraCaFile);
};

}  // namespace common::email
