/*
 * Answers GET requests over HTTP from one or two folders. Each request is looked up first in the
 * optional page folder, whose files go out through the EncodedFiles cache with compression and
 * ETag revalidation; what is not found there is read afresh from the sandbox folder, and failing
 * that gets a 404. The library runs the handler on its own threads, so a lock keeps log calls
 * apart and the page folder must be set before Start. Start binds first, then hands the accept
 * loop to a thread that Stop ends and joins.
 */
#include "tools/sandbox/SandboxServer.h"

#include "engine/io/FileText.h"

#include <httplib.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <thread>
#include <utility>

namespace tools {
namespace {

namespace fs = std::filesystem;
constexpr const char* kIndexFile = "index.md";
constexpr const char* kPageFile = "wrapling.html";

/// Images and videos are compressed already.
bool WorthCompressing(const std::string& type) { return !type.starts_with("image/") && !type.starts_with("video/"); }

/// Whether an If-None-Match list ("*", or tags, weak or strong) names `etag`.
bool NamesTag(std::string_view list, std::string_view etag) {
    // Takes one entry per turn: for W/"a", "b" the first turn compares "a" and leaves the rest,
    // whose leading space the trimming removes. An empty list never enters the loop, so a request
    // without the header matches nothing.
    while (!list.empty()) {
        const auto end = list.find(',');
        std::string_view tag = list.substr(0, end);
        list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
        while (!tag.empty() && tag.front() == ' ') tag.remove_prefix(1);
        while (!tag.empty() && tag.back() == ' ') tag.remove_suffix(1);
        if (tag.starts_with("W/")) tag.remove_prefix(2);
        if (tag == "*" || tag == etag) return true;
    }
    return false;
}

}  // namespace

SandboxServer::SandboxServer(const fs::path& root, RequestLog log)
    : root_(root), log_(std::move(log)), server_(std::make_unique<httplib::Server>()) {
    // Without the library's SO_REUSEPORT, so a second sandbox on a taken port fails instead
    // of silently sharing its requests with the first.
    server_->set_socket_options([](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        if (auto file = PageFile(request.path)) {
            AnswerPage(*file, request, response);
        } else {
            std::string body, type;
            Answer(request.path, response.status, body, type);
            response.set_content(std::move(body), type.c_str());
        }
        if (log_) {
            std::lock_guard lock(logLock_);
            log_(request.method + " " + request.path + " " + std::to_string(response.status));
        }
    });
}

// The accept thread must be joined before its std::thread member goes, since destroying a joinable
// one ends the process.
SandboxServer::~SandboxServer() { Stop(); }

void SandboxServer::ServePage(const fs::path& folder) { page_.emplace(folder); }

bool SandboxServer::Start(int port, const std::string& address) {
    address_ = address;
    // The two library calls report differently, a port number here and a bool below; either
    // failure leaves port_ at -1.
    if (port == 0) port_ = server_->bind_to_any_port(address);
    else port_ = server_->bind_to_port(address, port) ? port : -1;
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop that came before the accept loop began would be lost and leave it running.
    while (!server_->is_running()) std::this_thread::yield();
    return true;
}

void SandboxServer::Stop() {
    server_->stop();
    // A server that never started, or was stopped before, has no joinable thread, so the
    // destructor may call Stop again.
    if (thread_.joinable()) thread_.join();
}

std::string SandboxServer::url() const {
    const bool v6 = address_.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + address_ + "]" : address_) + ":" + std::to_string(port_);
}

std::optional<fs::path> SandboxServer::PageFile(const std::string& path) const {
    if (!page_) return std::nullopt;
    std::error_code error;
    auto file = page_->Resolve(path == "/" ? std::string("/") + kPageFile : path);
    if (!file || !fs::is_regular_file(*file, error)) return std::nullopt;
    return file;
}

void SandboxServer::AnswerPage(const fs::path& file, const httplib::Request& request, httplib::Response& response) {
    const std::string type = ContentType(file);
    const ContentCoding wanted =
        WorthCompressing(type) ? ChooseCoding(request.get_header_value("Accept-Encoding")) : ContentCoding::Identity;
    const auto encoded = pageFiles_.Get(file, wanted);
    if (!encoded) {
        response.status = 500;
        response.set_content("Cannot read " + request.path + "\n", "text/plain; charset=utf-8");
        return;
    }
    // Set before the tag comparison so that a 304 carries these headers as well as a 200.
    response.set_header("Cache-Control", "no-cache");
    response.set_header("ETag", encoded->etag);
    response.set_header("Vary", "Accept-Encoding");
    if (NamesTag(request.get_header_value("If-None-Match"), encoded->etag)) {
        response.status = 304;
        return;
    }
    // The coding actually used decides, not the one asked for: a file that brotli did not make
    // smaller is kept as identity and must go out without this header.
    if (encoded->coding != ContentCoding::Identity)
        response.set_header("Content-Encoding", std::string(CodingName(encoded->coding)));
    response.status = 200;
    // Through a provider of known length: the library compresses a plain text body itself,
    // which would compress these twice.
    response.set_content_provider(
        encoded->bytes.size(), type.c_str(),
        [encoded](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            // The captured shared_ptr keeps the bytes alive until the transfer ends, even if
            // another request replaces the cache entry after a rebuild.
            return sink.write(encoded->bytes.data() + offset, length);
        });
}

void SandboxServer::Answer(const std::string& path, int& status, std::string& body, std::string& type) const {
    // The path arrives percent-decoded; the folder refuses "..", absolute escapes and
    // symlinks that lead out of it.
    std::error_code error;
    auto file = PageFile(path);
    if (!file) file = root_.Resolve(path);
    // A folder is answered by its index: /news gives /news/index.md. The longer path goes through
    // Resolve again, so the index itself is held to the folder's limits too.
    if (file && fs::is_directory(*file, error)) file = root_.Resolve(path + "/" + kIndexFile);
    if (!file || !fs::is_regular_file(*file, error)) {
        status = 404;
        body = "Not in the sandbox: " + path + "\n";
        type = "text/plain; charset=utf-8";
        return;
    }
    engine::FileText text = engine::FileText::Read(*file);
    if (text.text) body = std::move(*text.text);
    if (!text.text) {
        status = 500;
        body = "Cannot read " + path + "\n";
        type = "text/plain; charset=utf-8";
        return;
    }
    status = 200;
    type = ContentType(*file);
}

std::string SandboxServer::ContentType(const fs::path& file) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kTypes = {{
        {".json", "application/json"},
        {".md", "text/markdown; charset=utf-8"},
        {".txt", "text/plain; charset=utf-8"},
        {".html", "text/html; charset=utf-8"},
        {".xml", "application/xml"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},
        {".mp4", "video/mp4"},
        {".webm", "video/webm"},
        {".js", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},  // the browser compiles it while it downloads
    }};
    std::string extension = file.extension().string();
    // Lower-casing lets PHOTO.PNG match .png. The unsigned char parameter matters because
    // std::tolower is undefined for most negative values.
    std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const auto& [known, type] : kTypes)
        if (known == extension) return std::string(type);
    return "application/octet-stream";
}

}  // namespace tools
