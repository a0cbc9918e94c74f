#pragma once
// An HTTP server on 127.0.0.1 at a free port, running on its own thread for one test.
// Routes go on server() before Start(). Tests that use it link PkgConfig::CPPHTTPLIB.
#include <httplib.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace testsupport {

class LoopbackServer {
public:
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>(),
                            std::string scheme = "http")
        : server_(std::move(server)), scheme_(std::move(scheme)) {}
    ~LoopbackServer() {
        server_->stop();
        if (thread_.joinable()) thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return *server_; }

    void Start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("no loopback port");
        // The socket listens from the bind on, so requests made before the thread runs wait.
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // A stop before the accept loop began would be lost and leave it running.
        while (!server_->is_running()) std::this_thread::yield();
    }
    int port() const { return port_; }
    std::string Url(std::string_view path) const {
        return scheme_ + "://127.0.0.1:" + std::to_string(port_) + std::string(path);
    }

private:
    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace testsupport
