#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine::test {

// A tiny HTTP server on 127.0.0.1 for the libcurl tests. It reads each request head and answers
// with what the responder returns for its request line; an empty answer keeps the connection
// open and silent. It serves a bounded number of connections and stops by itself after a few
// seconds at most.
class LoopbackServer {
public:
    using Responder = std::function<std::string(const std::string& requestLine)>;

    explicit LoopbackServer(Responder responder, int maxConnections = 8,
                            std::chrono::seconds lifetime = std::chrono::seconds(10));
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return _port; }
    std::string Url(const std::string& path) const;
    // The request heads received so far.
    std::vector<std::string> Requests() const;
    // How long each silent connection was held before its client hung up, measured on the
    // server's side; connections still open, or closed when the server stopped, are not listed.
    std::vector<std::chrono::steady_clock::duration> HangUps() const;

    static std::string Response(int code, const std::string& reason, const std::string& body,
                                const std::string& extraHeaders = {});
    // A port on 127.0.0.1 that nothing listens on.
    static int ClosedPort();

private:
    void Serve(std::chrono::steady_clock::time_point deadline, int maxConnections);

    Responder _responder;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    mutable std::mutex _mutex;
    std::vector<std::string> _requests;
    std::vector<std::chrono::steady_clock::duration> _hangUps;
    std::thread _thread;
};

} // namespace engine::test
