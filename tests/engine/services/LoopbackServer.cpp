/*
 * Runs a real TCP listener on one background thread, so that client code can be tested against
 * scripted HTTP answers. The constructor binds a port the kernel picks, listens and starts the
 * thread. Serve then accepts connections one at a time, records each head, and either sends the
 * responder's answer and closes, or parks the connection as silent. Test threads read the results
 * as copies taken under the mutex that Serve locks to append.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace engine::test {
namespace {

using Clock = std::chrono::steady_clock;

int BindLoopback(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        throw std::runtime_error("no socket");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 makes the kernel choose a free port, which getsockname reads back below, so no fixed
    // number can clash with another process.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        throw std::runtime_error("cannot bind 127.0.0.1");
    }
    port = ntohs(address.sin_port);
    return fd;
}

// Waits in slices of 20 ms so that a stop or the deadline is noticed soon. A hang-up also makes
// poll return, so true means that recv will not block, not that data has come.
bool WaitReadable(int fd, Clock::time_point deadline, const std::atomic<bool>& stop) {
    while (!stop && Clock::now() < deadline) {
        pollfd entry{fd, POLLIN, 0};
        if (poll(&entry, 1, 20) > 0) {
            return true;
        }
    }
    return false;
}

std::string ReadHead(int fd, Clock::time_point deadline, const std::atomic<bool>& stop) {
    std::string head;
    char buffer[1024];
    // The whole head is searched each time because the blank line may be split between two reads.
    // The size is checked before a read, so the head can pass 64 KiB by up to 1023 bytes.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 64 * 1024) {
        if (!WaitReadable(fd, deadline, stop)) {
            break;
        }
        const ssize_t read = recv(fd, buffer, sizeof buffer, 0);
        if (read <= 0) {
            break;
        }
        head.append(buffer, static_cast<std::size_t>(read));
    }
    return head;
}

} // namespace

LoopbackServer::LoopbackServer(Responder responder, int maxConnections, std::chrono::seconds lifetime)
    : _responder(std::move(responder)) {
    _listener = BindLoopback(_port);
    listen(_listener, 8);
    // The socket already listens here, so a client may connect as soon as the constructor returns;
    // the kernel queues it until Serve accepts.
    _thread = std::thread([this, deadline = Clock::now() + lifetime, maxConnections] { Serve(deadline, maxConnections); });
}

LoopbackServer::~LoopbackServer() {
    // The flag must be set before the join, or the join would wait for the deadline. The listener
    // is closed last because Serve polls it until it returns.
    _stop = true;
    _thread.join();
    close(_listener);
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

std::vector<std::string> LoopbackServer::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

std::vector<Clock::duration> LoopbackServer::HangUps() const {
    std::lock_guard lock(_mutex);
    return _hangUps;
}

std::string LoopbackServer::Response(int code, const std::string& reason, const std::string& body,
                                     const std::string& extraHeaders) {
    return "HTTP/1.1 " + std::to_string(code) + " " + reason + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

int LoopbackServer::ClosedPort() {
    int port = 0;
    close(BindLoopback(port));
    return port;
}

// One poll watches the listener and the silent connections, so a client that gives up on a
// silent one is seen as it hangs up.
void LoopbackServer::Serve(Clock::time_point deadline, int maxConnections) {
    struct Silent {
        int Fd;
        Clock::time_point Accepted;
    };
    std::vector<Silent> silent; // held open until the client hangs up or the server stops
    int served = 0;
    while (!_stop && Clock::now() < deadline && (served < maxConnections || !silent.empty())) {
        // poll ignores a negative descriptor and clears its revents. Slot 0 therefore stays in
        // place when no more connections are wanted, and silent[i] is at watched[i + 1]
        // throughout.
        std::vector<pollfd> watched{{served < maxConnections ? _listener : -1, POLLIN, 0}};
        for (const Silent& held : silent) {
            watched.push_back({held.Fd, POLLIN, 0});
        }
        if (poll(watched.data(), watched.size(), 20) <= 0) {
            continue;
        }
        // Going backwards, an erase shifts only entries already handled, so the indexes of silent
        // and watched still match for the rest.
        for (std::size_t i = silent.size(); i-- > 0;) {
            char byte = 0;
            if (watched[i + 1].revents != 0 && recv(silent[i].Fd, &byte, 1, MSG_DONTWAIT) <= 0) {
                {
                    std::lock_guard lock(_mutex);
                    _hangUps.push_back(Clock::now() - silent[i].Accepted);
                }
                close(silent[i].Fd);
                silent.erase(silent.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        if ((watched[0].revents & POLLIN) == 0) {
            continue;
        }
        // Counted before accept, so a failed accept uses up one of the connections too.
        ++served;
        const int client = accept(_listener, nullptr, nullptr);
        if (client < 0) {
            continue;
        }
        const Clock::time_point accepted = Clock::now();
        const std::string head = ReadHead(client, deadline, _stop);
        {
            std::lock_guard lock(_mutex);
            _requests.push_back(head);
        }
        const std::string answer = _responder(head.substr(0, head.find("\r\n")));
        if (answer.empty()) {
            silent.push_back({client, accepted});
            continue;
        }
        // MSG_NOSIGNAL turns a write to a client that has gone into an error return; otherwise
        // SIGPIPE would end the test process.
        send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
        close(client);
    }
    for (const Silent& held : silent) {
        close(held.Fd);
    }
}

} // namespace engine::test
