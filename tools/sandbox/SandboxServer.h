#pragma once
// The testers' stand-in for the outside world: an HTTP server on 127.0.0.1 answering every
// GET from a folder of files. Nothing outside the folder is served, whatever the path.
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/net/ConfinedFolder.h"

namespace httplib {
class Server;
}

namespace tools {

class SandboxServer {
public:
    /// Called with one line per answered request ("GET /path 200"), from server threads,
    /// one call at a time.
    using RequestLog = std::function<void(const std::string&)>;

    explicit SandboxServer(const std::filesystem::path& root, RequestLog log = {});
    ~SandboxServer();
    SandboxServer(const SandboxServer&) = delete;
    SandboxServer& operator=(const SandboxServer&) = delete;

    /// Listens on 127.0.0.1:`port` (0: any free port) on its own thread. False when the
    /// port cannot be had.
    bool Start(int port);
    void Stop();

    int port() const { return port_; }
    /// "http://127.0.0.1:PORT", the value for --sandbox.
    std::string url() const;

    /// The type a file is served as, from its extension.
    static std::string ContentType(const std::filesystem::path& file);

private:
    void Answer(const std::string& path, int& status, std::string& body, std::string& type) const;

    engine::ConfinedFolder root_;
    RequestLog log_;
    std::mutex logLock_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace tools
