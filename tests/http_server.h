#pragma once

#include <chrono>
#include <future>
#include <string>
#include <thread>

/// How a slow server sends: so many bytes, then a pause.
struct ServerPace {
    std::size_t bytes = 0;  ///< None: all at once.
    std::chrono::milliseconds pause{};
};

/// A server on the loopback interface that gives one request one answer, byte for byte.
class HttpServer {
public:
    using Pace = ServerPace;

    /// If it stalls, it keeps the connection open after the answer until the client gives up.
    explicit HttpServer(std::string answer, bool thenStall = false, Pace pace = {});
    ~HttpServer();

    static std::string ok(const std::string& body);

    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_) + '/'; }
    /// Waits until the request has been served.
    std::string request() const { return request_.get(); }

private:
    int socket_;
    int port_;
    std::shared_future<std::string> request_;
};
