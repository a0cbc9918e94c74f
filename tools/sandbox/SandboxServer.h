#pragma once
// The testers' stand-in for the outside world: an HTTP server (on 127.0.0.1 unless told
// otherwise) answering every GET from a folder of files, and optionally the browser build's
// page from a second folder, so that the page and its endpoints share one origin. Nothing
// outside the folders is served, whatever the path.
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/net/ConfinedFolder.h"
#include "tools/sandbox/EncodedFiles.h"

namespace httplib {
class Server;
struct Request;
struct Response;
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

    /// Also serves the files of `folder` (the browser build's page), its "wrapling.html" at
    /// "/"; a path found there is answered from it before the sandbox folder. Before Start.
    /// Its files go out compressed where the request accepts it (brotli, else gzip), with a
    /// tag the browser revalidates on every load ("no-cache"): a rebuilt page is never
    /// stale, an unchanged one costs a 304.
    void ServePage(const std::filesystem::path& folder);

    /// Listens on `address`:`port` (0: any free port) on its own thread. False when the
    /// port cannot be had.
    bool Start(int port, const std::string& address = kLoopback);
    static constexpr const char* kLoopback = "127.0.0.1";
    void Stop();

    int port() const { return port_; }
    /// "http://ADDRESS:PORT", the value for --sandbox.
    std::string url() const;

    /// The type a file is served as, from its extension.
    static std::string ContentType(const std::filesystem::path& file);

private:
    void Answer(const std::string& path, int& status, std::string& body, std::string& type) const;
    void AnswerPage(const std::filesystem::path& file, const httplib::Request& request, httplib::Response& response);
    /// The page's file for `path`, when it has one.
    std::optional<std::filesystem::path> PageFile(const std::string& path) const;

    engine::ConfinedFolder root_;
    std::optional<engine::ConfinedFolder> page_;
    EncodedFiles pageFiles_;
    std::string address_ = kLoopback;
    RequestLog log_;
    std::mutex logLock_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace tools
