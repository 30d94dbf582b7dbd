#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 and an ephemeral port, run by the test itself on its own
// threads. Each route answers a GET with fixed bytes, optionally after a delay. Every request
// line it receives is recorded, so a test can show that no request was made.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hc::test {

struct Route {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::chrono::milliseconds delay{0};  // before the answer
};

class TestHttpServer {
  public:
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    void Add(const std::string& path, Route route);
    // "http://127.0.0.1:<port><path>".
    std::string Url(const std::string& path) const;
    int port() const { return port_; }
    // The paths asked for so far, in order (query strings included).
    std::vector<std::string> Requests();

  private:
    void Accept();
    void Serve(int fd);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::vector<std::string> requests_;
    std::thread acceptor_;
    std::vector<std::thread> connections_;
};

// A port on 127.0.0.1 where nothing listens (bound, then released).
int UnusedLocalPort();

}  // namespace hc::test
