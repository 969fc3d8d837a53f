#include "engine/services/CurlHttpBackend.h"

#include "engine/core/MainThreadQueue.h"

#include <curl/curl.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr int PollMilliseconds = 50;
// Longer limits are taken as none; they would overflow libcurl's milliseconds.
constexpr double LongestTimeoutSeconds = 24.0 * 3600;

struct Download {
    std::string Body;
    bool TooLarge = false;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& download = *static_cast<Download*>(user);
    const std::size_t bytes = size * count;
    if (download.Body.size() + bytes > CurlHttpBackend::MaxBodyBytes) {
        download.TooLarge = true;
        return 0; // makes libcurl stop with a write error
    }
    download.Body.append(data, bytes);
    return bytes;
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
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
        break;
    default: break;
    }
    return Failure(curl_easy_strerror(code));
}

HeaderList BuildHeaders(const std::vector<HttpHeader>& headers) {
    curl_slist* list = nullptr;
    for (const HttpHeader& header : headers) {
        // "Name;" is libcurl's way of sending a header with an empty value.
        const std::string line = header.Value.empty() ? header.Name + ";" : header.Name + ": " + header.Value;
        list = curl_slist_append(list, line.c_str());
    }
    return HeaderList(list);
}

void Configure(CURL* easy, const HttpRequestOptions& options, const HeaderList& headers, Download& download) {
    curl_easy_setopt(easy, CURLOPT_URL, options.Url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, options.MaxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(options.MaxRedirects));
    if (options.TimeoutSeconds > 0 && options.TimeoutSeconds <= LongestTimeoutSeconds) {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::lround(std::ceil(options.TimeoutSeconds * 1000)));
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &download);
}

// Drives the transfer in short polls so a cancel is seen promptly, even while the server is
// silent. Empty when cancelled.
std::optional<CURLcode> Drive(CURLM* multi, const std::atomic<bool>& cancelled) {
    int running = 1;
    while (!cancelled) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            return CURLE_FAILED_INIT;
        }
        if (running == 0) {
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                if (message->msg == CURLMSG_DONE) {
                    return message->data.result;
                }
            }
            return CURLE_FAILED_INIT;
        }
        curl_multi_poll(multi, nullptr, 0, PollMilliseconds, nullptr);
    }
    return std::nullopt;
}

HttpResult Perform(const HttpRequestOptions& options, const std::atomic<bool>& cancelled) {
    const EasyHandle easy(curl_easy_init());
    const MultiHandle multi(curl_multi_init());
    if (!easy || !multi) {
        return Failure("The HTTP client could not start");
    }
    Download download;
    const HeaderList headers = BuildHeaders(options.Headers);
    Configure(easy.get(), options, headers, download);
    curl_multi_add_handle(multi.get(), easy.get());
    const std::optional<CURLcode> code = Drive(multi.get(), cancelled);
    curl_multi_remove_handle(multi.get(), easy.get());
    if (!code) {
        return Failure(HttpErrors::Aborted);
    }
    if (*code != CURLE_OK) {
        return FailureFor(*code, download);
    }
    long status = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    return HttpResult{static_cast<int>(status), {}, std::move(download.Body)};
}

} // namespace

CurlHttpBackend::CurlHttpBackend() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Workers post to the main-thread queue; touching it here constructs its statics first, so
    // they are destroyed after this backend has joined every worker at exit.
    MainThreadQueue::Post([] {});
}

CurlHttpBackend::~CurlHttpBackend() {
    Shutdown();
    curl_global_cleanup();
}

void CurlHttpBackend::Start(std::uint64_t id, const HttpRequestOptions& options) {
    std::lock_guard lock(_mutex);
    ReapFinished();
    auto transfer = std::make_unique<Transfer>();
    Transfer& running = *transfer;
    _transfers.emplace(id, std::move(transfer));
    running.Worker = std::thread([this, id, &running, options] { Run(id, running, options); });
}

void CurlHttpBackend::Run(std::uint64_t id, Transfer& transfer, const HttpRequestOptions& options) {
    HttpResult result = Perform(options, transfer.Cancelled);
    std::lock_guard lock(_mutex);
    // Checked under the lock that Abort and Shutdown take, so nothing is posted after either.
    if (!transfer.Cancelled) {
        MainThreadQueue::Post([id, result = std::move(result)]() mutable { Http::Deliver(id, std::move(result)); });
    }
    transfer.Finished = true;
}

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
        for (auto& [id, transfer] : _transfers) {
            transfer->Cancelled = true;
        }
        stopping.swap(_transfers);
    }
    for (auto& [id, transfer] : stopping) {
        transfer->Worker.join();
    }
}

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
