/*
 * Runs each HTTP request on its own thread through libcurl and hands the result to the main
 * thread. Start lists a transfer and launches Run, which calls Perform and then posts the outcome
 * for Http::Deliver. Abort and Shutdown stop a transfer by raising its flag, which the worker
 * checks between polls. The mutex guards the transfer map and the decision to post, but is not
 * held during the network work. Finished threads are joined by a later Start or Abort, or by
 * Shutdown.
 */
#include "engine/services/CurlHttpBackend.h"

#include "engine/core/MainThreadQueue.h"

#include "engine/services/CurlLibrary.h"

#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr int PollMilliseconds = 50;

// Only called once CurlLibrary::Get() has given the library: every handle comes from it.
const CurlLibrary& Curl() { return *CurlLibrary::Get(); }
// Longer limits are taken as none; they would overflow libcurl's milliseconds.
constexpr double LongestTimeoutSeconds = 24.0 * 3600;

struct Download {
    std::string Body;
    // libcurl reports just a write error when WriteBody refuses data; this tells FailureFor that
    // the size limit was the cause.
    bool TooLarge = false;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& download = *static_cast<Download*>(user);
    const std::size_t bytes = size * count;
    // Checked before appending, so the body never grows past the limit; one of exactly
    // MaxBodyBytes is accepted.
    if (download.Body.size() + bytes > CurlHttpBackend::MaxBodyBytes) {
        download.TooLarge = true;
        return 0; // makes libcurl stop with a write error
    }
    download.Body.append(data, bytes);
    return bytes;
}

struct EasyDeleter {
    void operator()(CURL* easy) const { Curl().EasyCleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { Curl().MultiCleanup(multi); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { Curl().SlistFreeAll(list); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

HttpResult Failure(std::string_view error) { return HttpResult{0, std::string(error), {}}; }

HttpResult FailureFor(CURLcode code, const Download& download) {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return Failure(HttpErrors::Timeout);
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return Failure(HttpErrors::CannotConnect);
    // A redirect may point at a scheme we refuse to fetch.
    case CURLE_UNSUPPORTED_PROTOCOL: return Failure(HttpErrors::UnsupportedScheme);
    case CURLE_WRITE_ERROR:
        if (download.TooLarge) {
            return Failure(HttpErrors::BodyTooLarge);
        }
        // Other write errors, like the codes not listed, get libcurl's own message below.
        break;
    default: break;
    }
    return Failure(Curl().EasyStrerror(code));
}

HeaderList BuildHeaders(const std::vector<HttpHeader>& headers) {
    curl_slist* list = nullptr;
    for (const HttpHeader& header : headers) {
        // "Name;" is libcurl's way of sending a header with an empty value.
        const std::string line = header.Value.empty() ? header.Name + ";" : header.Name + ": " + header.Value;
        // libcurl copies the line into the list, so the local string may go. The list itself is
        // not copied by the transfer and must outlive it.
        list = Curl().SlistAppend(list, line.c_str());
    }
    return HeaderList(list);
}

// The handle keeps pointers to the header list and the download, so both must live until the
// transfer ends; Perform holds them as locals around Drive.
void Configure(CURL* easy, const HttpRequestOptions& options, const HeaderList& headers, Download& download) {
    Curl().EasySetopt(easy, CURLOPT_URL, options.Url.c_str());
    // Keeps libcurl from using signals for its timeouts, which doesn't work with transfers on
    // several threads.
    Curl().EasySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    Curl().EasySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    Curl().EasySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With no redirects allowed, a 302 comes back as the response itself instead of failing for
    // too many redirects.
    Curl().EasySetopt(easy, CURLOPT_FOLLOWLOCATION, options.MaxRedirects > 0 ? 1L : 0L);
    Curl().EasySetopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(options.MaxRedirects));
    if (options.TimeoutSeconds > 0 && options.TimeoutSeconds <= LongestTimeoutSeconds) {
        // Rounded up because libcurl takes 0 as no limit: 0.0004 seconds becomes 1 millisecond,
        // not 0.
        Curl().EasySetopt(easy, CURLOPT_TIMEOUT_MS, std::lround(std::ceil(options.TimeoutSeconds * 1000)));
    }
    Curl().EasySetopt(easy, CURLOPT_HTTPHEADER, headers.get());
    Curl().EasySetopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    Curl().EasySetopt(easy, CURLOPT_WRITEDATA, &download);
}

// Drives the transfer in short polls so a cancel is seen promptly, even while the server is
// silent. Empty when cancelled.
std::optional<CURLcode> Drive(CURLM* multi, const std::atomic<bool>& cancelled) {
    int running = 1;
    // Tested before the first step too, so a request cancelled early never contacts the server.
    while (!cancelled) {
        if (Curl().MultiPerform(multi, &running) != CURLM_OK) {
            return CURLE_FAILED_INIT;
        }
        if (running == 0) {
            int left = 0;
            // The multi interface gives a transfer's result only through its message queue, and
            // the one handle added here has finished once nothing is running.
            while (CURLMsg* message = Curl().MultiInfoRead(multi, &left)) {
                if (message->msg == CURLMSG_DONE) {
                    return message->data.result;
                }
            }
            return CURLE_FAILED_INIT;
        }
        Curl().MultiPoll(multi, nullptr, 0, PollMilliseconds, nullptr);
    }
    return std::nullopt;
}

HttpResult Perform(const HttpRequestOptions& options, const std::atomic<bool>& cancelled) {
    // Must come before any use of Curl(), which dereferences the library unchecked.
    if (CurlLibrary::Get() == nullptr) {
        return Failure("The HTTP client could not start");
    }
    const EasyHandle easy(Curl().EasyInit());
    const MultiHandle multi(Curl().MultiInit());
    if (!easy || !multi) {
        return Failure("The HTTP client could not start");
    }
    Download download;
    const HeaderList headers = BuildHeaders(options.Headers);
    Configure(easy.get(), options, headers, download);
    Curl().MultiAddHandle(multi.get(), easy.get());
    const std::optional<CURLcode> code = Drive(multi.get(), cancelled);
    // Done before the result is looked at, so a cancelled or failed transfer is also detached
    // before its handles are cleaned up.
    Curl().MultiRemoveHandle(multi.get(), easy.get());
    if (!code) {
        return Failure(HttpErrors::Aborted);
    }
    if (*code != CURLE_OK) {
        return FailureFor(*code, download);
    }
    // An HTTP error such as 404 also ends here, with its status, its body and an empty error; just
    // transport failures return earlier.
    long status = 0;
    Curl().EasyGetinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    return HttpResult{static_cast<int>(status), {}, std::move(download.Body)};
}

} // namespace

CurlHttpBackend::CurlHttpBackend() {
    if (CurlLibrary::Get() != nullptr) {
        Curl().GlobalInit(CURL_GLOBAL_DEFAULT);
    }
    // Workers post to the main-thread queue; touching it here constructs its statics first, so
    // they are destroyed after this backend has joined every worker at exit.
    MainThreadQueue::Post([] {});
}

CurlHttpBackend::~CurlHttpBackend() {
    // Joins the workers first, since they use libcurl until they end and the global cleanup must
    // follow their last call.
    Shutdown();
    if (CurlLibrary::Get() != nullptr) {
        Curl().GlobalCleanup();
    }
}

void CurlHttpBackend::Start(std::uint64_t id, const HttpRequestOptions& options) {
    // Held until the thread is stored in Worker. Run needs the same lock to set Finished, so
    // nobody can try to join a worker that isn't assigned yet.
    std::lock_guard lock(_mutex);
    ReapFinished();
    auto transfer = std::make_unique<Transfer>();
    Transfer& running = *transfer;
    _transfers.emplace(id, std::move(transfer));
    // The options are copied because the caller's may be gone when the thread runs. The reference
    // stays valid as the map changes, since the transfer lives on the heap.
    running.Worker = std::thread([this, id, &running, options] { Run(id, running, options); });
}

void CurlHttpBackend::Run(std::uint64_t id, Transfer& transfer, const HttpRequestOptions& options) {
    HttpResult result = Perform(options, transfer.Cancelled);
    std::lock_guard lock(_mutex);
    // Checked under the lock that Abort and Shutdown take, so nothing is posted after either.
    if (!transfer.Cancelled) {
        MainThreadQueue::Post([id, result = std::move(result)]() mutable { Http::Deliver(id, std::move(result)); });
    }
    // Set last and under the lock, so whoever sees it while holding the mutex knows this thread
    // won't ask for it again.
    transfer.Finished = true;
}

// Returns without waiting for the worker, whose entry stays listed until a later reap. An unknown
// id is ignored, and a result already posted is not recalled.
void CurlHttpBackend::Abort(std::uint64_t id) {
    std::lock_guard lock(_mutex);
    auto found = _transfers.find(id);
    if (found != _transfers.end()) {
        found->second->Cancelled = true;
    }
    ReapFinished();
}

void CurlHttpBackend::Shutdown() {
    std::map<std::uint64_t, std::unique_ptr<Transfer>> stopping;
    {
        std::lock_guard lock(_mutex);
        // Every flag is raised before the first join, so the workers wind down together and not
        // one poll after another.
        for (auto& [id, transfer] : _transfers) {
            transfer->Cancelled = true;
        }
        // The joins happen outside the lock because a worker takes it at the end of Run; joining
        // while holding it would deadlock. A second call finds an empty map and does nothing.
        stopping.swap(_transfers);
    }
    for (auto& [id, transfer] : stopping) {
        transfer->Worker.join();
    }
}

// The caller must hold the mutex.
void CurlHttpBackend::ReapFinished() {
    for (auto it = _transfers.begin(); it != _transfers.end();) {
        if (!it->second->Finished) {
            ++it;
            continue;
        }
        // A finished worker only has to return, and no longer needs the lock.
        it->second->Worker.join();
        it = _transfers.erase(it);
    }
}

} // namespace engine
