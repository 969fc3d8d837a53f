#pragma once

#include "engine/core/AsyncOp.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct HttpHeader {
    std::string Name;
    std::string Value;
};

// What a GET gave. Error is empty when a response arrived, whatever its status code; otherwise
// it names what went wrong (one of HttpErrors, or the transport's own text) and Code is 0.
struct HttpResult {
    int Code = 0;
    std::string Error;
    std::string Body;

    bool Ok() const { return Error.empty(); }
};

namespace HttpErrors {
inline constexpr std::string_view Timeout = "Timeout";
inline constexpr std::string_view Aborted = "Aborted";
inline constexpr std::string_view CannotConnect = "CannotConnect";
inline constexpr std::string_view UnsupportedScheme = "UnsupportedScheme";
inline constexpr std::string_view InvalidHeader = "InvalidHeader";
inline constexpr std::string_view BodyTooLarge = "BodyTooLarge";
} // namespace HttpErrors

struct HttpRequestOptions {
    std::string Url;
    double TimeoutSeconds = 0; // 0: no limit
    int MaxRedirects = 0;
    std::vector<HttpHeader> Headers;
};

// Carries transfers out. Every started transfer ends in Http::Deliver on the main thread, in a
// later frame, unless it was aborted or the backend was shut down.
class HttpBackend {
public:
    virtual ~HttpBackend() = default;
    virtual void Start(std::uint64_t id, const HttpRequestOptions& options) = 0;
    // Safe for finished and unknown ids.
    virtual void Abort(std::uint64_t id) = 0;
    // Stops everything in flight; nothing started before may be delivered afterwards.
    virtual void Shutdown() = 0;
};

// One GET in flight. Copies share the same operation.
class HttpRequest {
public:
    const AsyncOp<HttpResult>& Op() const { return _op; }
    bool IsDone() const { return _op.IsDone(); }
    const std::optional<HttpResult>& Result() const { return _op.Result(); }
    // Completes the operation at once with HttpErrors::Aborted; nothing once it is done.
    void Abort() const;

    WaitAwaiter operator co_await() const { return _op.operator co_await(); }

private:
    friend class Http;
    std::uint64_t _id = 0;
    AsyncOp<HttpResult> _op;
};

// Web requests, made from the main thread. The operation always completes with a result, never as
// failed, so callers read one HttpResult whatever happened.
class Http {
public:
    // Only http and https URLs are fetched: an address taken from a setting must never read local
    // files. Refused requests complete in the next frame like any other.
    static HttpRequest Get(std::string url, double timeoutSeconds, int maxRedirects,
                           std::vector<HttpHeader> headers = {});
    static void Abort(const HttpRequest& request);

    // Called by backends on the main thread; results for requests no longer pending are dropped.
    static void Deliver(std::uint64_t id, HttpResult result);

    // nullptr restores the libcurl backend.
    static void SetBackend(std::shared_ptr<HttpBackend> backend);
    static int PendingCount();
    // Aborts everything in flight without completing it and restores the libcurl backend.
    static void Reset();
};

} // namespace engine
