#pragma once

#include "engine/services/Http.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

// GETs through libcurl, each on a worker thread of its own. A finished transfer posts its result
// to the main-thread queue; aborting or shutting down stops the worker within a poll interval,
// and it then posts nothing.
class CurlHttpBackend final : public HttpBackend {
public:
    CurlHttpBackend();
    ~CurlHttpBackend() override;
    CurlHttpBackend(const CurlHttpBackend&) = delete;
    CurlHttpBackend& operator=(const CurlHttpBackend&) = delete;

    void Start(std::uint64_t id, const HttpRequestOptions& options) override;
    void Abort(std::uint64_t id) override;
    // Waits for every worker, so none outlives the backend.
    void Shutdown() override;

    // Largest body kept; a bigger one fails with HttpErrors::BodyTooLarge.
    static constexpr std::size_t MaxBodyBytes = 8 * 1024 * 1024;

private:
    struct Transfer {
        std::atomic<bool> Cancelled{false};
        bool Finished = false; // guarded by _mutex
        std::thread Worker;
    };

    void Run(std::uint64_t id, Transfer& transfer, const HttpRequestOptions& options);
    // Joins the workers that have posted their result; called with _mutex held.
    void ReapFinished();

    std::mutex _mutex;
    std::map<std::uint64_t, std::unique_ptr<Transfer>> _transfers;
};

} // namespace engine
