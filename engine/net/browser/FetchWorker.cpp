// The browser build's WebWorker: each remote GET is one fetch() on the page, with the request's
// time-out as an abort timer and its size limit applied while the body streams in. Packaged
// files are read at once from the page's file system. The page's answers are queued like the
// desktop worker's, so completions still reach callers in the next frame's delivery.
//
// The browser build runs on the page's one thread, so requests start, end and are cancelled on
// it and the page may write into the transfers directly.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/net/WebWorker.h"

extern "C" {
// FetchWorker.js
void wrapling_fetch_start(double transfer, const char* url, double timeoutMs, double maxBytes, int followRedirects,
                          std::string* body, std::string* headers, std::string* message);
void wrapling_fetch_abort(double transfer);
}

namespace engine {
namespace {

class FetchWorker;

// What the page fills in for one transfer until it calls wrapling_fetch_done.
struct Transfer {
    FetchWorker* worker;
    std::uint64_t id;
    std::size_t maxBytes;
    std::string body;
    std::string headers;  // "name: value" lines, names in lower case
    std::string message;
};

// Transfers in flight by a number unique across workers, as the page knows them. Values of
// an unordered_map stay where they are while others come and go.
std::unordered_map<double, Transfer> transfers;
double lastTransfer = 0;

class FetchWorker final : public WebWorker {
public:
    ~FetchWorker() override {
        std::erase_if(transfers, [this](const auto& entry) {
            if (entry.second.worker != this) return false;
            wrapling_fetch_abort(entry.first);
            return true;
        });
    }

    void Submit(Job job) override {
        if (job.target.file) {
            Post(job.id, ReadPackagedFile(*job.target.file, job.request.maxResponseBytes));
            return;
        }
        const WebRequest& request = job.request;
        const double number = ++lastTransfer;
        Transfer& transfer = transfers.try_emplace(number, Transfer{this, job.id, request.maxResponseBytes}).first->second;
        wrapling_fetch_start(number, job.target.remote->normalized.c_str(),
                             std::max(1.0, std::round(request.timeoutSeconds * 1000.0)),
                             static_cast<double>(request.maxResponseBytes), request.maxRedirects > 0 ? 1 : 0,
                             &transfer.body, &transfer.headers, &transfer.message);
    }
};

WebResponse Answer(Transfer& transfer, WebError error, long status) {
    WebResponse response;
    response.error = error;
    response.httpCode = status;
    response.body = std::move(transfer.body);
    response.message = std::move(transfer.message);
    for (std::size_t start = 0; start < transfer.headers.size();) {
        std::size_t end = transfer.headers.find('\n', start);
        if (end == std::string::npos) end = transfer.headers.size();
        const std::string_view line(transfer.headers.data() + start, end - start);
        if (const auto colon = line.find(": "); colon != std::string_view::npos)
            response.headers.emplace(line.substr(0, colon), line.substr(colon + 2));
        start = end + 1;
    }
    if (response.ok() && status >= 400) {
        response.error = WebError::Http;
        response.message = "HTTP " + std::to_string(status);
    }
    if (response.error == WebError::TooLarge) {
        response.body.clear();
        response.message = "reply larger than " + std::to_string(transfer.maxBytes) + " bytes";
    }
    return response;
}

}  // namespace

std::unique_ptr<WebWorker> WebWorker::Start() { return std::make_unique<FetchWorker>(); }

WebResponse WebWorker::PerformNow(const WebRequest&, const Url& url) {
    return WebFailure(WebError::BadScheme, "a page cannot wait for a remote address; fetch it with Get: " + url.normalized);
}

}  // namespace engine

/// The page's fetch of `transfer` ended: `error` is WebError's number, `status` the HTTP status
/// (0 when no answer came). The transfer's strings are filled by then. Page thread.
extern "C" EMSCRIPTEN_KEEPALIVE void wrapling_fetch_done(double transfer, int error, int status) {
    using namespace engine;
    auto found = transfers.find(transfer);
    if (found == transfers.end()) return;  // its worker has gone
    found->second.worker->Post(found->second.id, Answer(found->second, static_cast<WebError>(error), status));
    transfers.erase(found);
}
