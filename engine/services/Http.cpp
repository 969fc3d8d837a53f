/*
 * Keeps a table of the GETs in flight and matches each result to its request by id. Get validates
 * the request, records it and hands it to a backend; the result returns through Deliver, which
 * completes the operation. Abort and Deliver both remove the entry before completing, so the first
 * one wins and the other finds nothing. The state has no lock, so all of this must stay on the
 * main thread.
 */
#include "engine/services/Http.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/StaticReset.h"
#include "engine/services/CurlHttpBackend.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace engine {
namespace {

struct PendingRequest {
    AsyncOp<HttpResult> Op;
    std::shared_ptr<HttpBackend> Backend; // the one it was started on; none when refused
};

struct HttpState {
    std::map<std::uint64_t, PendingRequest> Pending;
    std::shared_ptr<HttpBackend> Backend; // none: libcurl
    // Never reset, so a result for a request from before a reset cannot match a new one.
    std::uint64_t NextId = 1;
};

HttpState& State() {
    static HttpState state;
    return state;
}

// Reset shuts this backend down but leaves it in the slot, so it must accept Start again after
// Shutdown.
std::shared_ptr<CurlHttpBackend>& CurlSlot() {
    static std::shared_ptr<CurlHttpBackend> curl;
    return curl;
}

std::shared_ptr<HttpBackend> CurrentBackend() {
    if (State().Backend) {
        return State().Backend;
    }
    if (!CurlSlot()) {
        CurlSlot() = std::make_shared<CurlHttpBackend>();
    }
    return CurlSlot();
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // The size is compared first because std::equal takes no end for the text and would read past
    // a short one.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // tolower is undefined for negative values, which a plain char above 127 can be.
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// Header text goes onto the wire as it is, so a line break would smuggle in a header of its own.
bool ValidHeader(const HttpHeader& header) {
    // A colon would end the name early and push the rest of it into the value.
    return !header.Name.empty() && header.Name.find(':') == std::string::npos && !HasLineBreak(header.Name) &&
           !HasLineBreak(header.Value);
}

std::optional<std::string> Refusal(const HttpRequestOptions& options) {
    if (!StartsWithNoCase(options.Url, "http://") && !StartsWithNoCase(options.Url, "https://")) {
        return std::string(HttpErrors::UnsupportedScheme);
    }
    if (!std::all_of(options.Headers.begin(), options.Headers.end(), ValidHeader)) {
        return std::string(HttpErrors::InvalidHeader);
    }
    return std::nullopt;
}

const StaticResetFunction httpReset([] { Http::Reset(); });

} // namespace

void HttpRequest::Abort() const { Http::Abort(*this); }

HttpRequest Http::Get(std::string url, double timeoutSeconds, int maxRedirects, std::vector<HttpHeader> headers) {
    HttpRequest request;
    request._id = State().NextId++;
    // Negative values become 0: no limit for the timeout, no redirects for the count. A NaN
    // timeout also gives 0.0, because max returns its first argument when the comparison is false.
    HttpRequestOptions options{std::move(url), std::max(0.0, timeoutSeconds), std::max(0, maxRedirects), std::move(headers)};
    if (auto refusal = Refusal(options)) {
        LogWarning("HTTP request refused (" + *refusal + "): " + options.Url);
        // A refused request is recorded too, since Deliver completes only ids it finds here. It
        // can still be aborted before the posted result runs, which is then dropped.
        State().Pending.emplace(request._id, PendingRequest{request._op, nullptr});
        MainThreadQueue::Post([id = request._id, error = *refusal] { Deliver(id, HttpResult{0, error, {}}); });
        return request;
    }
    auto backend = CurrentBackend();
    // Recorded before Start, so the id is known by the time the backend has a result. The entry
    // keeps its own backend, so Abort reaches the right one after SetBackend has changed the
    // current one.
    State().Pending.emplace(request._id, PendingRequest{request._op, backend});
    backend->Start(request._id, options);
    return request;
}

void Http::Abort(const HttpRequest& request) {
    auto found = State().Pending.find(request._id);
    if (found == State().Pending.end()) {
        return;
    }
    // Copied because the erase destroys the entry. Completing comes last, so code run by the
    // completion finds the request already gone.
    const PendingRequest pending = found->second;
    State().Pending.erase(found);
    if (pending.Backend) {
        pending.Backend->Abort(request._id);
    }
    pending.Op.Complete(HttpResult{0, std::string(HttpErrors::Aborted), {}});
}

void Http::Deliver(std::uint64_t id, HttpResult result) {
    auto found = State().Pending.find(id);
    if (found == State().Pending.end()) {
        return;
    }
    const AsyncOp<HttpResult> op = found->second.Op;
    State().Pending.erase(found);
    op.Complete(std::move(result));
}

void Http::SetBackend(std::shared_ptr<HttpBackend> backend) { State().Backend = std::move(backend); }

int Http::PendingCount() { return static_cast<int>(State().Pending.size()); }

void Http::Reset() {
    // Pending requests may belong to a backend that has since been replaced, so theirs are
    // gathered as well. These copies also keep each backend alive until its Shutdown returns.
    std::vector<std::shared_ptr<HttpBackend>> backends{State().Backend, CurlSlot()};
    for (const auto& [id, pending] : State().Pending) {
        backends.push_back(pending.Backend);
    }
    State().Pending.clear();
    State().Backend.reset();
    // unique drops only neighbouring duplicates, hence the sort. With A set and two requests
    // pending on it, the list A, curl, A, A shrinks to A and curl, each shut down once.
    std::sort(backends.begin(), backends.end());
    backends.erase(std::unique(backends.begin(), backends.end()), backends.end());
    for (const auto& backend : backends) {
        if (backend) {
            backend->Shutdown();
        }
    }
}

} // namespace engine
