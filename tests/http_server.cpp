/*
 * Carries out one HTTP exchange for a test. The constructor binds and listens, so the address is
 * ready when it returns; a task then accepts one client, reads up to the blank line and sends the
 * prepared answer. The text it read comes back through a shared future.
 */
#include "tests/http_server.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

std::string serve(int listener, const std::string& answer, bool thenStall, HttpServer::Pace pace) {
    const int client = accept(listener, nullptr, nullptr);
    std::string request;
    char byte = 0;
    while (!request.ends_with("\r\n\r\n") && read(client, &byte, 1) == 1) request += byte;
    // Ten bytes in pieces of 4 go out as 4, 4 and 2, with a pause before the second and third.
    const std::size_t piece = pace.bytes ? pace.bytes : answer.size();
    for (std::size_t sent = 0; sent < answer.size(); sent += piece) {
        if (sent > 0) std::this_thread::sleep_for(pace.pause);
        // MSG_NOSIGNAL turns a client that has hung up into an error, where a signal would end the
        // test program.
        if (send(client, answer.data() + sent, std::min(piece, answer.size() - sent), MSG_NOSIGNAL) < 0)
            break;
    }
    while (thenStall && read(client, &byte, 1) == 1) continue;
    close(client);
    return request;
}

}  // namespace

HttpServer::HttpServer(std::string answer, bool thenStall, Pace pace)
    : socket_(socket(AF_INET, SOCK_STREAM, 0)) {
    // Keeps a proxy set in the environment from being used for this address.
    setenv("no_proxy", "127.0.0.1", 1);
    // The port stays 0, so the system picks a free one, which getsockname() then reads back.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (bind(socket_, generic, size) != 0 || listen(socket_, 1) != 0 ||
        getsockname(socket_, generic, &size) != 0) {
        throw std::runtime_error("cannot listen on the loopback interface");
    }
    port_ = ntohs(address.sin_port);
    request_ = std::async(std::launch::async, serve, socket_, std::move(answer), thenStall, pace);
}

HttpServer::~HttpServer() {
    // On Linux this wakes a task still waiting in accept(), so that wait() can return if no client
    // came.
    shutdown(socket_, SHUT_RDWR);
    request_.wait();
    close(socket_);
}

std::string HttpServer::ok(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}
