#include "platform/http/http_client.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/errors/errors.h"
#include "platform/http/exchanges_under_way.h"
#include "platform/text/case.h"

namespace platform::http {
namespace {

// Sent by SendAsync, ended in Hand.
std::atomic<std::size_t> g_exchangesUnderWay{0};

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
// A loop rather than find_first_of, which searches its set once per character.
bool IsFieldValue(std::string_view s) noexcept {
    for (const char c : s) {
        if (c == '\r' || c == '\n' || c == '\0') return false;
    }
    return true;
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
    // An easy handle and the buffers of its request's header lines, kept from
    // transfer to transfer: a transfer then allocates no header list.
    struct Handle {
        CURL* easy = curl_easy_init();
        std::string headerText;              // the lines, each ended by '\0'
        std::vector<curl_slist> headerList;  // libcurl's list over headerText
        Handle() = default;
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;
        ~Handle() {
            if (easy != nullptr) curl_easy_cleanup(easy);
        }
    };

    struct Transfer {
        HttpRequest request;
        async::TaskCompletionSource<HttpResult> completion;
        async::CancellationRegistration registration;
        std::atomic<bool> cancelRequested{false};
        std::unique_ptr<Handle> handle;  // given back before the transfer leaves the network thread
        HttpResponse response;
        // The header block of the latest answer ended with its blank line.
        bool headerBlockEnded = false;
        // The connection offered for reuse held unread bytes; sent again on a fresh one.
        bool staleConnection = false;
        bool freshConnection = false;
        bool waitedForTurn = false;  // ended before its turn came: the request goes back
        curl_socket_t openedSocket = CURL_SOCKET_BAD;  // the connection this transfer opened, if any
        Engine* engine = nullptr;
        char error[CURL_ERROR_SIZE] = {};
        // Set when it ends.
        HttpOutcome outcome = HttpOutcome::ConnectionFailed;
        std::string failure;
        std::unique_ptr<Transfer> nextEnded;  // the list of transfers that ended in one pass
    };
    using Transfers = std::vector<std::unique_ptr<Transfer>>;

    // Transfers that ended, in order, linked through nextEnded (so handing
    // them on allocates nothing).
    class Ended {
    public:
        void Append(std::unique_ptr<Transfer> transfer) {
            Transfer* raw = transfer.get();
            (last_ == nullptr ? first_ : last_->nextEnded) = std::move(transfer);
            last_ = raw;
        }
        bool Empty() const noexcept { return first_ == nullptr; }
        std::unique_ptr<Transfer> Take() noexcept {
            last_ = nullptr;
            return std::move(first_);
        }

    private:
        std::unique_ptr<Transfer> first_;
        Transfer* last_ = nullptr;
    };

    explicit Engine(HttpClientSettings s) : settings(std::move(s)) {
        GlobalInit();
        wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (wakeFd < 0) throw errors::InvalidOperationError("The HTTP engine could not be created.");
        multi = curl_multi_init();
        if (multi == nullptr) {
            close(wakeFd);
            throw errors::InvalidOperationError("The HTTP engine could not be created.");
        }
        curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(settings.maxConnectionsPerHost));
        thread = std::thread([this] { Run(); });
    }

    ~Engine() {
        Signal([this] {
            aborted = true;
            return stopping = true;
        });
        thread.join();
        idleHandles.clear();
        curl_multi_cleanup(multi);
        close(wakeFd);
    }

    // Changes the shared state under the lock, then wakes the network thread
    // when it sleeps. A thread that is awake sees the change before it sleeps
    // again, so requests submitted while it works cost no wake-up, and one
    // wake-up serves all that come before it looks.
    template <class F>
    void Signal(F&& change) {
        bool wake = false;
        {
            std::lock_guard lock(mutex);
            if (!change()) return;
            wake = std::exchange(sleeping, false);
        }
        if (wake) {
            const std::uint64_t one = 1;
            [[maybe_unused]] const ssize_t written = write(wakeFd, &one, sizeof one);
        }
    }

    // Any thread. The transfer's handle is configured here, so the network
    // thread only adds it.
    void Submit(std::unique_ptr<Transfer> transfer, const async::CancellationToken& token) {
        Transfer* raw = transfer.get();
        if (token.CanBeCanceled()) {
            raw->registration = token.Register([this, raw] {
                raw->cancelRequested.store(true, std::memory_order_release);
                Signal([this] { return cancelPending = true; });
            });
        }
        {
            std::lock_guard lock(mutex);
            if (!idleHandles.empty()) {
                transfer->handle = std::move(idleHandles.back());
                idleHandles.pop_back();
            }
        }
        if (transfer->handle == nullptr) {
            transfer->handle = std::make_unique<Handle>();
            if (transfer->handle->easy == nullptr) {
                transfer->handle.reset();
                End(*transfer, HttpOutcome::ConnectionFailed, "The HTTP engine could not create a transfer.");
                Hand(std::move(transfer));
                return;
            }
            ConfigureOnce(transfer->handle->easy);
        }
        Configure(*transfer);
        Signal([this, &transfer] {
            if (aborted) {
                if (idleHandles.size() < kIdleHandles) idleHandles.push_back(std::move(transfer->handle));
                return false;
            }
            incoming.push_back(std::move(transfer));
            return true;
        });
        if (transfer) {
            End(*transfer, HttpOutcome::Aborted, "The HTTP client was reset.");
            Hand(std::move(transfer));
        }
    }

    // Waits for the network thread's pass that takes the pending transfers
    // off the wire, so a client that replaces this one never has them beside
    // its own.
    void Abort() {
        Signal([this] { return aborted = true; });
        std::unique_lock lock(mutex);
        abortHandled.wait(lock, [this] { return abortDone; });
    }

    static void End(Transfer& transfer, HttpOutcome outcome, std::string failure) {
        // Unregistered first: afterwards no cancel callback can touch the transfer.
        transfer.registration.Reset();
        transfer.outcome = outcome;
        transfer.failure = std::move(failure);
    }

    // One job for every transfer that ended in one pass: one hand-off, and
    // one wake of a worker, however many exchanges ended together. They
    // complete in order; the transfers are freed there too, off the network
    // thread.
    void Hand(std::unique_ptr<Transfer> ended) {
        std::size_t count = 0;
        for (const Transfer* transfer = ended.get(); transfer != nullptr; transfer = transfer->nextEnded.get()) ++count;
        async::Executor& executor =
            settings.completionExecutor != nullptr ? *settings.completionExecutor : async::DefaultThreadPool();
        executor.Post([ended = std::move(ended)]() mutable {
            while (std::unique_ptr<Transfer> transfer = std::move(ended)) {
                ended = std::move(transfer->nextEnded);
                HttpResult result;
                result.outcome = transfer->outcome;
                if (result.outcome == HttpOutcome::Completed) {
                    result.response = std::move(transfer->response);
                } else {
                    result.error = std::move(transfer->failure);
                    if (transfer->waitedForTurn) result.unsent = std::move(transfer->request);
                }
                // The awaiter takes the answer rather than a copy of it.
                transfer->completion.SetResultAndRelease(std::move(result));
            }
        });
        // Counted out only once posted: whoever sees none under way may take
        // the executor down (a test's pool) with no hand-off still coming.
        g_exchangesUnderWay.fetch_sub(count, std::memory_order_acq_rel);
    }

    // Network thread.
    void Run() {
        Transfers active;
        Transfers fresh;  // swapped with `incoming`, so neither allocates again
        // Beyond maxExchangesInFlight, in the order they came. The next one
        // starts in the same pass that ended one, without a round trip
        // through another thread.
        std::deque<std::unique_ptr<Transfer>> waiting;
        const std::size_t limit = settings.maxExchangesInFlight;
        Ended finished;
        std::vector<std::unique_ptr<Handle>> recycled;  // given back to idleHandles under the next lock
        const auto end = [&](std::unique_ptr<Transfer> transfer, HttpOutcome outcome, std::string failure) {
            if (transfer->handle != nullptr) recycled.push_back(std::move(transfer->handle));
            End(*transfer, outcome, std::move(failure));
            finished.Append(std::move(transfer));
        };
        const auto finish = [&](std::size_t index, HttpOutcome outcome, std::string failure) {
            std::unique_ptr<Transfer> transfer = std::move(active[index]);
            active.erase(active.begin() + static_cast<std::ptrdiff_t>(index));
            curl_multi_remove_handle(multi, transfer->handle->easy);
            end(std::move(transfer), outcome, std::move(failure));
        };
        curl_waitfd wake{wakeFd, CURL_WAIT_POLLIN, 0};
        std::unique_lock lock(mutex);
        for (;;) {
            fresh.swap(incoming);
            const bool cancel = std::exchange(cancelPending, false);
            const bool abort = aborted;
            const bool stop = stopping;
            lock.unlock();

            for (std::unique_ptr<Transfer>& transfer : fresh) {
                if (!abort && transfer->cancelRequested.load(std::memory_order_acquire)) {
                    end(std::move(transfer), HttpOutcome::Canceled, "The request was cancelled.");
                } else {
                    waiting.push_back(std::move(transfer));
                }
            }
            fresh.clear();
            if (abort || cancel) {
                for (auto it = waiting.begin(); it != waiting.end();) {
                    if (abort || (*it)->cancelRequested.load(std::memory_order_acquire)) {
                        (*it)->waitedForTurn = true;
                        end(std::move(*it), abort ? HttpOutcome::Aborted : HttpOutcome::Canceled,
                            abort ? "The HTTP client was reset." : "The request was cancelled.");
                        it = waiting.erase(it);
                    } else {
                        ++it;
                    }
                }
            }
            for (std::size_t i = active.size(); i-- > 0;) {
                if (abort) {
                    finish(i, HttpOutcome::Aborted, "The HTTP client was reset.");
                } else if (cancel && active[i]->cancelRequested.load(std::memory_order_acquire)) {
                    finish(i, HttpOutcome::Canceled, "The request was cancelled.");
                }
            }

            // Drives the transfers until no ended one makes room for a waiting one.
            for (;;) {
                while (!waiting.empty() && (limit == 0 || active.size() < limit)) {
                    std::unique_ptr<Transfer> transfer = std::move(waiting.front());
                    waiting.pop_front();
                    if (curl_multi_add_handle(multi, transfer->handle->easy) != CURLM_OK) {
                        end(std::move(transfer), HttpOutcome::ConnectionFailed,
                            "The HTTP engine could not start a transfer.");
                    } else {
                        active.push_back(std::move(transfer));
                    }
                }
                if (active.empty()) break;
                int running = 0;
                curl_multi_perform(multi, &running);
                const std::size_t before = active.size();
                ReadFinished(active, finish);
                if (waiting.empty() || active.size() == before) break;
            }
            if (!finished.Empty()) Hand(finished.Take());
            if (stop && active.empty()) return;

            lock.lock();
            if (abort && !abortDone) {
                abortDone = true;
                abortHandled.notify_all();
            }
            // A finished transfer's handle is kept for the next one (making
            // one per request costs more than the exchange's own work); the
            // connections stay with the multi handle.
            while (!recycled.empty() && idleHandles.size() < kIdleHandles) {
                idleHandles.push_back(std::move(recycled.back()));
                recycled.pop_back();
            }
            // Sleeps only when nothing came meanwhile; whoever brings something
            // later wakes it (Signal).
            if (incoming.empty() && !cancelPending && aborted == abort && stopping == stop) {
                sleeping = true;
                lock.unlock();
                recycled.clear();  // the ones beyond kIdleHandles
                wake.revents = 0;
                curl_multi_poll(multi, &wake, 1, 1000, nullptr);
                if ((wake.revents & CURL_WAIT_POLLIN) != 0) {
                    std::uint64_t count = 0;
                    [[maybe_unused]] const ssize_t read = ::read(wakeFd, &count, sizeof count);
                }
                lock.lock();
                sleeping = false;
            }
        }
    }

    // Network thread: ends the transfers libcurl has finished.
    template <class Finish>
    void ReadFinished(std::vector<std::unique_ptr<Transfer>>& active, Finish& finish) {
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            for (std::size_t i = 0; i < active.size(); ++i) {
                if (active[i]->handle->easy != message->easy_handle) continue;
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
                    curl_easy_getinfo(transfer.handle->easy, CURLINFO_RESPONSE_CODE, &status);
                    transfer.response.status = static_cast<int>(status);
                    finish(i, HttpOutcome::Completed, {});
                } else {
                    std::string error = transfer.error[0] != '\0' ? transfer.error : curl_easy_strerror(code);
                    finish(i, code == CURLE_OPERATION_TIMEDOUT ? HttpOutcome::TimedOut : HttpOutcome::ConnectionFailed,
                           std::move(error));
                }
                break;
            }
        }
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        auto& response = transfer.response;
        const std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            response.headers.clear();  // a new answer: an interim one or a redirect came before
            response.headers.reserve(kHeadersReserved);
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
        CURL* easy = transfer.handle->easy;
        curl_multi_remove_handle(multi, easy);
        transfer.freshConnection = true;
        transfer.response = HttpResponse{};
        transfer.headerBlockEnded = false;
        transfer.error[0] = '\0';
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
        curl_multi_add_handle(multi, easy);
    }

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        static_cast<Transfer*>(user)->response.body.append(data, size * count);
        return size * count;
    }

    // Lays the request's header lines out in the handle's buffer and links
    // libcurl's list over it (libcurl reads the list, it never frees it).
    curl_slist* HeaderList(Handle& handle, const HttpRequest& request) const {
        std::string& text = handle.headerText;
        text.clear();
        std::size_t lines = 0;
        const auto line = [&](std::string_view text1, std::string_view text2 = {}) {
            text.append(text1).append(text2) += '\0';
            ++lines;
        };
        const auto add = [&](std::string_view name, std::string_view value) {
            // "Name;" is libcurl's spelling of a header with an empty value.
            if (value.empty()) {
                line(name, ";");
            } else {
                text.append(name).append(": ");
                line(value);
            }
        };
        const auto requestHas = [&request](std::string_view name) {
            return FirstHeaderValue(request.headers, name).has_value();
        };
        for (const HttpHeader& header : settings.defaultHeaders) {
            if (!requestHas(header.name)) add(header.name, header.value);
        }
        for (const HttpHeader& header : request.headers) add(header.name, header.value);
        if (request.body) {
            // No form type and no 100-continue round trip unless asked for.
            if (!requestHas("Content-Type")) add("Content-Type", "");
            if (!requestHas("Expect")) line("Expect:");  // no Expect header at all
        }
        // The lines hold no '\0' of their own (Validate).
        handle.headerList.resize(lines);
        char* next = text.data();
        for (std::size_t i = 0; i < lines; ++i) {
            handle.headerList[i].data = next;
            handle.headerList[i].next = i + 1 < lines ? &handle.headerList[i + 1] : nullptr;
            next += std::strlen(next) + 1;
        }
        return lines == 0 ? nullptr : handle.headerList.data();
    }

    // What every transfer of this engine shares, set once per handle: a kept
    // handle is not reset (that costs more than the exchange's own setup).
    void ConfigureOnce(CURL* easy) const {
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
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &OnPrerequest);
        curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, &OnSocketOpened);
        curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &OnSocketClosed);
        curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, this);
    }

    // Sets the transfer's handle up for its request (any thread; the handle
    // is in no multi handle). Every option a request may set is set here
    // again, so nothing of the handle's previous request stays.
    void Configure(Transfer& transfer) const {
        CURL* easy = transfer.handle->easy;
        const HttpRequest& request = transfer.request;

        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.error);
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_PREREQDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_SOCKOPTDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 0L);  // a resend's
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, static_cast<char*>(nullptr));
        curl_easy_setopt(easy, CURLOPT_NOBODY, 0L);
        // The previous body is gone: libcurl must not keep a pointer to it.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t{-1});
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, static_cast<char*>(nullptr));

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
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);  // no body of an earlier POST
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, HeaderList(*transfer.handle, request));
    }

    const HttpClientSettings settings;
    CURLM* multi = nullptr;
    int wakeFd = -1;  // an eventfd: readable once the network thread has been woken
    std::mutex mutex;
    std::vector<std::unique_ptr<Transfer>> incoming;  // guarded by mutex
    bool cancelPending = false;                        // guarded by mutex
    bool aborted = false;                              // guarded by mutex
    bool stopping = false;                             // guarded by mutex
    bool abortDone = false;                            // guarded by mutex: the abort's pass has run
    std::condition_variable abortHandled;
    bool sleeping = false;  // guarded by mutex: the network thread waits in poll and nobody has woken it
    std::map<curl_socket_t, LocalAddress> sockets;  // network thread (and the destructor after it)
    // A screen's burst sends up to about 30 requests at once, each holding a
    // handle until it ends: fewer kept would make and free handles every burst.
    static constexpr std::size_t kIdleHandles = 32;
    static constexpr std::size_t kHeadersReserved = 8;  // answers carry a few header lines
    std::vector<std::unique_ptr<Handle>> idleHandles;  // guarded by mutex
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
    g_exchangesUnderWay.fetch_add(1, std::memory_order_acq_rel);
    engine_->Submit(std::move(transfer), token);
    return task;
}

void HttpClient::Abort() { engine_->Abort(); }

std::size_t ExchangesUnderWay() noexcept { return g_exchangesUnderWay.load(std::memory_order_acquire); }

}  // namespace platform::http
