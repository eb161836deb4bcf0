#include "platform/http/http_client.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/errors/errors.h"
#include "platform/text/case.h"

namespace platform::http {
namespace {

// libcurl runs without signals (it shares the process with other threads), so
// a write to a connection the peer closed must not raise SIGPIPE: it is
// ignored unless the process installed a handler of its own.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction current {};
        if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) std::signal(SIGPIPE, SIG_IGN);
        curl_global_init(CURL_GLOBAL_DEFAULT);
    });
}

long ToMilliseconds(time::TimeSpan span) {
    return span.Ticks() <= 0 ? 0L : static_cast<long>((span.Ticks() + time::TimeSpan::kTicksPerMillisecond - 1) /
                                                      time::TimeSpan::kTicksPerMillisecond);
}

bool IsTokenChar(char c) noexcept {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}
bool IsToken(std::string_view s) noexcept {
    if (s.empty()) return false;
    for (char c : s) {
        if (!IsTokenChar(c)) return false;
    }
    return true;
}
bool IsFieldValue(std::string_view s) noexcept {
    return s.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}
bool HasHttpScheme(std::string_view url) noexcept {
    const std::size_t colon = url.find("://");
    if (colon == std::string_view::npos) return false;
    const std::string_view scheme = url.substr(0, colon);
    return text::EqualsIgnoreCase(scheme, "http") || text::EqualsIgnoreCase(scheme, "https");
}

std::string_view TrimBlanks(std::string_view s) noexcept {
    const std::size_t first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const std::size_t last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// Why a request cannot be sent, or empty.
std::string Validate(const HttpRequest& request) {
    if (!IsToken(request.method)) return "The HTTP method is not valid.";
    if (!HasHttpScheme(request.url) || !IsFieldValue(request.url) ||
        request.url.find(' ') != std::string::npos) {
        return "The request address must be an absolute http or https address.";
    }
    for (const HttpHeader& header : request.headers) {
        if (!IsToken(header.name) || !IsFieldValue(header.value)) {
            return "The header '" + header.name + "' cannot be sent.";
        }
    }
    return {};
}

}  // namespace

struct HttpClient::Engine {
    struct Transfer {
        HttpRequest request;
        async::TaskCompletionSource<HttpResult> completion;
        async::CancellationRegistration registration;
        std::atomic<bool> cancelRequested{false};
        CURL* easy = nullptr;
        curl_slist* headerList = nullptr;
        HttpResponse response;
        // The header block of the latest answer ended with its blank line.
        bool headerBlockEnded = false;
        // The connection offered for reuse held unread bytes; sent again on a fresh one.
        bool staleConnection = false;
        bool freshConnection = false;
        curl_socket_t openedSocket = CURL_SOCKET_BAD;  // the connection this transfer opened, if any
        Engine* engine = nullptr;
        char error[CURL_ERROR_SIZE] = {};

        ~Transfer() {
            if (easy != nullptr) curl_easy_cleanup(easy);
            curl_slist_free_all(headerList);
        }
    };

    explicit Engine(HttpClientSettings s) : settings(std::move(s)) {
        GlobalInit();
        multi = curl_multi_init();
        if (multi == nullptr) throw errors::InvalidOperationError("The HTTP engine could not be created.");
        curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(settings.maxConnectionsPerHost));
        thread = std::thread([this] { Run(); });
    }

    ~Engine() {
        {
            std::lock_guard lock(mutex);
            aborted = true;
            stopping = true;
        }
        curl_multi_wakeup(multi);
        thread.join();
        for (CURL* easy : idleHandles) curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
    }

    void Wake() { curl_multi_wakeup(multi); }

    // Any thread.
    void Submit(std::unique_ptr<Transfer> transfer, const async::CancellationToken& token) {
        Transfer* raw = transfer.get();
        if (token.CanBeCanceled()) {
            raw->registration = token.Register([this, raw] {
                raw->cancelRequested.store(true, std::memory_order_release);
                {
                    std::lock_guard lock(mutex);
                    cancelPending = true;
                }
                Wake();
            });
        }
        {
            std::lock_guard lock(mutex);
            if (!aborted) {
                incoming.push_back(std::move(transfer));
            }
        }
        if (transfer) {
            Complete(std::move(transfer), HttpOutcome::Aborted, "The HTTP client was reset.");
        } else {
            Wake();
        }
    }

    void Abort() {
        {
            std::lock_guard lock(mutex);
            aborted = true;
        }
        Wake();
    }

    // Hands the outcome to the completion executor and frees the transfer.
    void Complete(std::unique_ptr<Transfer> transfer, HttpOutcome outcome, std::string error) {
        // Unregistered first: afterwards no cancel callback can touch the transfer.
        transfer->registration.Reset();
        HttpResult result;
        result.outcome = outcome;
        if (outcome == HttpOutcome::Completed) {
            result.response = std::move(transfer->response);
        } else {
            result.error = std::move(error);
        }
        async::Executor& executor =
            settings.completionExecutor != nullptr ? *settings.completionExecutor : async::DefaultThreadPool();
        executor.Post([completion = transfer->completion, result = std::move(result)]() mutable {
            completion.SetResult(std::move(result));
        });
    }

    // Network thread.
    void Run() {
        std::vector<std::unique_ptr<Transfer>> active;
        const auto finish = [&](std::size_t index, HttpOutcome outcome, std::string error) {
            std::unique_ptr<Transfer> transfer = std::move(active[index]);
            active.erase(active.begin() + static_cast<std::ptrdiff_t>(index));
            curl_multi_remove_handle(multi, transfer->easy);
            Recycle(*transfer);
            Complete(std::move(transfer), outcome, std::move(error));
        };
        for (;;) {
            std::deque<std::unique_ptr<Transfer>> fresh;
            bool cancel = false;
            bool abort = false;
            bool stop = false;
            {
                std::lock_guard lock(mutex);
                fresh.swap(incoming);
                cancel = std::exchange(cancelPending, false);
                abort = aborted;
                stop = stopping;
            }
            for (std::unique_ptr<Transfer>& transfer : fresh) {
                if (abort) {
                    Complete(std::move(transfer), HttpOutcome::Aborted, "The HTTP client was reset.");
                } else if (transfer->cancelRequested.load(std::memory_order_acquire)) {
                    Complete(std::move(transfer), HttpOutcome::Canceled, "The request was cancelled.");
                } else if (std::string error = Start(*transfer); !error.empty()) {
                    Complete(std::move(transfer), HttpOutcome::ConnectionFailed, std::move(error));
                } else {
                    active.push_back(std::move(transfer));
                }
            }
            for (std::size_t i = active.size(); i-- > 0;) {
                if (abort) {
                    finish(i, HttpOutcome::Aborted, "The HTTP client was reset.");
                } else if (cancel && active[i]->cancelRequested.load(std::memory_order_acquire)) {
                    finish(i, HttpOutcome::Canceled, "The request was cancelled.");
                }
            }
            if (stop && active.empty()) return;

            int running = 0;
            curl_multi_perform(multi, &running);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
                if (message->msg != CURLMSG_DONE) continue;
                for (std::size_t i = 0; i < active.size(); ++i) {
                    if (active[i]->easy != message->easy_handle) continue;
                    const CURLcode code = message->data.result;
                    Transfer& transfer = *active[i];
                    if (code == CURLE_ABORTED_BY_CALLBACK && transfer.staleConnection && !transfer.freshConnection) {
                        // Nothing was sent; libcurl closed that connection.
                        Resend(transfer);
                        break;
                    }
                    if (code == CURLE_OK && !transfer.headerBlockEnded) {
                        finish(i, HttpOutcome::ConnectionFailed, "The answer ended inside its header block.");
                    } else if (code == CURLE_OK) {
                        long status = 0;
                        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
                        transfer.response.status = static_cast<int>(status);
                        finish(i, HttpOutcome::Completed, {});
                    } else {
                        std::string error = transfer.error[0] != '\0' ? transfer.error : curl_easy_strerror(code);
                        finish(i, code == CURLE_OPERATION_TIMEDOUT ? HttpOutcome::TimedOut
                                                                   : HttpOutcome::ConnectionFailed,
                               std::move(error));
                    }
                    break;
                }
            }
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        auto& response = transfer.response;
        const std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            response.headers.clear();  // a new answer: an interim one or a redirect came before
            transfer.headerBlockEnded = false;
        } else if (line == "\r\n" || line == "\n") {
            transfer.headerBlockEnded = true;
        } else if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            if (!response.headers.empty() && !TrimBlanks(line).empty()) {
                response.headers.back().value.append(" ").append(TrimBlanks(line));
            }
        } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
            response.headers.push_back(
                {std::string(TrimBlanks(line.substr(0, colon))), std::string(TrimBlanks(line.substr(colon + 1)))});
        }
        return size * count;
    }

    // Before each request goes out. A kept-alive connection must be quiet:
    // bytes waiting on it (a late surplus answer, a close) would be read as
    // this request's answer, so the request goes out on a fresh connection.
    static int OnPrerequest(void* user, char*, char* localIp, int, int localPort) {
        auto& transfer = *static_cast<Transfer*>(user);
        if (transfer.freshConnection) return CURL_PREREQFUNC_OK;
        const curl_socket_t socket = transfer.engine->FindSocket(localIp, localPort);
        if (socket == CURL_SOCKET_BAD || socket == transfer.openedSocket) return CURL_PREREQFUNC_OK;
        pollfd waiting{socket, POLLIN, 0};
        if (poll(&waiting, 1, 0) == 0) return CURL_PREREQFUNC_OK;
        transfer.staleConnection = true;
        return CURL_PREREQFUNC_ABORT;
    }

    // libcurl tells no transfer the socket of a connection it reuses, only
    // its local address: the engine keeps every socket open on its behalf.
    static int OnSocketOpened(void* user, curl_socket_t socket, curlsocktype purpose) {
        auto& transfer = *static_cast<Transfer*>(user);
        if (purpose == CURLSOCKTYPE_IPCXN) {
            transfer.openedSocket = socket;
            transfer.engine->sockets[socket] = {};
        }
        return CURL_SOCKOPT_OK;
    }
    // With the engine, not the transfer: a connection may close long after
    // the transfer that opened it.
    static int OnSocketClosed(void* user, curl_socket_t socket) {
        static_cast<Engine*>(user)->sockets.erase(socket);
        return close(socket);
    }

    // The open socket bound to that local address; CURL_SOCKET_BAD when none is.
    curl_socket_t FindSocket(const char* localIp, int localPort) {
        if (localIp == nullptr) return CURL_SOCKET_BAD;
        for (auto& [socket, local] : sockets) {
            // A connected socket keeps its local address: asked for once.
            if (local.port < 0) local = LocalAddressOf(socket);
            if (local.port == localPort && local.ip == localIp) return socket;
        }
        return CURL_SOCKET_BAD;
    }

    struct LocalAddress {
        std::string ip;
        int port = -1;  // -1: not known yet
    };
    static LocalAddress LocalAddressOf(curl_socket_t socket) {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return {};
        char text[INET6_ADDRSTRLEN] = {};
        int port = -1;
        if (address.ss_family == AF_INET) {
            const auto& in = reinterpret_cast<const sockaddr_in&>(address);
            inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
            port = ntohs(in.sin_port);
        } else if (address.ss_family == AF_INET6) {
            const auto& in6 = reinterpret_cast<const sockaddr_in6&>(address);
            inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
            port = ntohs(in6.sin6_port);
        }
        // Port 0: not bound yet (still connecting); asked again next time.
        return port > 0 ? LocalAddress{text, port} : LocalAddress{};
    }

    // Network thread: the same transfer again, on a new connection.
    void Resend(Transfer& transfer) {
        curl_multi_remove_handle(multi, transfer.easy);
        transfer.freshConnection = true;
        transfer.response = HttpResponse{};
        transfer.headerBlockEnded = false;
        transfer.error[0] = '\0';
        curl_easy_setopt(transfer.easy, CURLOPT_FRESH_CONNECT, 1L);
        curl_multi_add_handle(multi, transfer.easy);
    }

    // Network thread: a finished transfer's handle, reset to the defaults, is
    // kept for the next one (making one per request costs more than the
    // exchange's own work). The connections stay with the multi handle.
    void Recycle(Transfer& transfer) {
        if (transfer.easy == nullptr) return;
        if (idleHandles.size() >= kIdleHandles) return;  // the transfer cleans it up
        curl_easy_reset(transfer.easy);
        idleHandles.push_back(std::exchange(transfer.easy, nullptr));
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        static_cast<Transfer*>(user)->response.body.append(data, size * count);
        return size * count;
    }

    // Configures the easy handle and adds it; an error text when that failed.
    std::string Start(Transfer& transfer) {
        if (idleHandles.empty()) {
            transfer.easy = curl_easy_init();
        } else {
            transfer.easy = idleHandles.back();
            idleHandles.pop_back();
        }
        if (transfer.easy == nullptr) return "The HTTP engine could not create a transfer.";
        CURL* easy = transfer.easy;
        const HttpRequest& request = transfer.request;

        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ToMilliseconds(settings.totalTimeout));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, ToMilliseconds(settings.connectTimeout));
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Replaces the bundle file only; the system's certificate directory stays trusted.
        if (!settings.extraCaFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, settings.extraCaFile.c_str());
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &OnPrerequest);
        curl_easy_setopt(easy, CURLOPT_PREREQDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, &OnSocketOpened);
        curl_easy_setopt(easy, CURLOPT_SOCKOPTDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &OnSocketClosed);
        curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this);

        const std::string& method = request.method;
        if (request.body) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body->data());
            if (method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        } else if (method == "GET") {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else if (method == "HEAD") {
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        } else if (method == "POST") {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t{0});
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, "");
        } else {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        }

        const auto add = [&transfer](const HttpHeader& header) {
            // "Name;" is libcurl's spelling of a header with an empty value.
            std::string line = header.name;
            line += header.value.empty() ? ";" : ": " + header.value;
            transfer.headerList = curl_slist_append(transfer.headerList, line.c_str());
        };
        const auto requestHas = [&request](std::string_view name) {
            return FirstHeaderValue(request.headers, name).has_value();
        };
        for (const HttpHeader& header : settings.defaultHeaders) {
            if (!requestHas(header.name)) add(header);
        }
        for (const HttpHeader& header : request.headers) add(header);
        if (request.body) {
            // No form type and no 100-continue round trip unless asked for.
            if (!requestHas("Content-Type")) add({"Content-Type", ""});
            if (!requestHas("Expect")) transfer.headerList = curl_slist_append(transfer.headerList, "Expect:");
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);

        if (curl_multi_add_handle(multi, easy) != CURLM_OK) return "The HTTP engine could not start a transfer.";
        return {};
    }

    const HttpClientSettings settings;
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> incoming;  // guarded by mutex
    bool cancelPending = false;                       // guarded by mutex
    bool aborted = false;                             // guarded by mutex
    bool stopping = false;                            // guarded by mutex
    std::map<curl_socket_t, LocalAddress> sockets;  // network thread (and the destructor after it)
    static constexpr std::size_t kIdleHandles = 16;
    std::vector<CURL*> idleHandles;  // network thread (and the destructor after it)
    std::thread thread;
};

HttpClient::HttpClient(HttpClientSettings settings) : engine_(std::make_unique<Engine>(std::move(settings))) {}

HttpClient::~HttpClient() = default;

async::Task<HttpResult> HttpClient::SendAsync(HttpRequest request, async::CancellationToken token) {
    if (std::string error = Validate(request); !error.empty()) {
        return async::Task<HttpResult>::FromException(std::make_exception_ptr(errors::ArgumentError(error)));
    }
    auto transfer = std::make_unique<Engine::Transfer>();
    transfer->request = std::move(request);
    transfer->engine = engine_.get();
    async::Task<HttpResult> task = transfer->completion.GetTask();
    engine_->Submit(std::move(transfer), token);
    return task;
}

void HttpClient::Abort() { engine_->Abort(); }

}  // namespace platform::http
