/*
 * Answers web requests from a table of prepared responses, a number of frames after Start. Start
 * logs the request, marks its id as in flight and posts a delayed step, which ends in Deliver and
 * hands the result to Http. _inFlight ties these together: Deliver, Abort and Shutdown remove ids
 * from it, and a step that finds its id gone does nothing.
 */
#include "engine/test/FakeHttp.h"

#include "engine/core/Time.h"
#include "engine/test/FakeDelay.h"

#include <limits>

namespace engine::test {

std::shared_ptr<FakeHttp> FakeHttp::Install() {
    auto fake = std::make_shared<FakeHttp>();
    Http::SetBackend(fake);
    return fake;
}

void FakeHttp::Respond(std::string url, FakeHttpResponse response) { _responses[std::move(url)] = std::move(response); }

void FakeHttp::Start(std::uint64_t id, const HttpRequestOptions& options) {
    _requests.push_back(options);
    _inFlight[id] = options.Url;
    auto found = _responses.find(options.Url);
    if (found == _responses.end()) {
        Later(0, [id](FakeHttp& fake) { fake.Deliver(id, HttpResult{0, std::string(HttpErrors::CannotConnect), {}}); });
        return;
    }
    const FakeHttpResponse& response = found->second;
    if (response.TimesOut) {
        // A time-out of 0 or less gives an infinite deadline, so the request waits until it is
        // aborted or shut down. With 5 seconds at unscaled time 2, the deadline is 7.
        const double deadline = options.TimeoutSeconds > 0 ? Time::Current().UnscaledTime + options.TimeoutSeconds
                                                        : std::numeric_limits<double>::infinity();
        Later(0, [id, deadline](FakeHttp& fake) { fake.WaitForTimeout(id, deadline); });
        return;
    }
    // The result is fixed here, so a later Respond for the same URL does not change an answer
    // already on its way.
    HttpResult result = response.Error.empty() ? HttpResult{response.Code, {}, response.Body}
                                               : HttpResult{0, response.Error, {}};
    Later(response.DelayFrames, [id, result](FakeHttp& fake) { fake.Deliver(id, result); });
}

void FakeHttp::Later(int frames, std::function<void(FakeHttp&)> work) {
    PostAfterFrames(frames, [weak = weak_from_this(), work = std::move(work)] {
        if (auto fake = weak.lock()) {
            work(*fake);
        }
    });
}

void FakeHttp::WaitForTimeout(std::uint64_t id, double deadline) {
    if (!_inFlight.contains(id)) {
        return;
    }
    if (Time::Current().UnscaledTime < deadline) {
        // Not due yet, so it looks again at the next queue drain.
        Later(0, [id, deadline](FakeHttp& fake) { fake.WaitForTimeout(id, deadline); });
        return;
    }
    Deliver(id, HttpResult{0, std::string(HttpErrors::Timeout), {}});
}

void FakeHttp::Deliver(std::uint64_t id, HttpResult result) {
    // Erasing the id first means an aborted request gets no result.
    if (_inFlight.erase(id) == 0) {
        return;
    }
    Http::Deliver(id, std::move(result));
}

void FakeHttp::Abort(std::uint64_t id) {
    auto found = _inFlight.find(id);
    if (found == _inFlight.end()) {
        return;
    }
    _abortedUrls.push_back(found->second);
    _inFlight.erase(found);
}

void FakeHttp::Shutdown() { _inFlight.clear(); }

} // namespace engine::test
