#pragma once

#include "engine/services/Http.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {

struct FakeHttpResponse {
    int Code = 200;
    std::string Error; // when set, the request fails with it and Code is ignored
    std::string Body;
    int DelayFrames = 0; // 0: delivered at the start of the next frame
    bool TimesOut = false; // never answers: fails with Timeout once the request's time-out
                           // has passed in unscaled game time

    static FakeHttpResponse Status(int code, std::string body = {}, int delayFrames = 0) {
        return {code, {}, std::move(body), delayFrames, false};
    }
    static FakeHttpResponse Failure(std::string error, int delayFrames = 0) {
        return {0, std::move(error), {}, delayFrames, false};
    }
    static FakeHttpResponse Silent() { return {0, {}, {}, 0, true}; }
};

// Serves web requests from a table. A URL missing from the table cannot connect.
class FakeHttp final : public HttpBackend, public std::enable_shared_from_this<FakeHttp> {
public:
    // Installs a new fake as the backend; the engine's reset removes it.
    static std::shared_ptr<FakeHttp> Install();

    void Respond(std::string url, FakeHttpResponse response);
    const std::vector<HttpRequestOptions>& Requests() const { return _requests; }
    const std::vector<std::string>& AbortedUrls() const { return _abortedUrls; }

    void Start(std::uint64_t id, const HttpRequestOptions& options) override;
    void Abort(std::uint64_t id) override;
    void Shutdown() override;

private:
    // Later work holds the fake weakly, so a fake dropped meanwhile is never touched.
    void Later(int frames, std::function<void(FakeHttp&)> work);
    void Deliver(std::uint64_t id, HttpResult result);
    void WaitForTimeout(std::uint64_t id, double deadline);

    std::map<std::string, FakeHttpResponse> _responses;
    std::vector<HttpRequestOptions> _requests;
    std::vector<std::string> _abortedUrls;
    std::map<std::uint64_t, std::string> _inFlight; // id to URL
};

} // namespace engine::test
