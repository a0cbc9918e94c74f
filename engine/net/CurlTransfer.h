#pragma once
// One GET on a libcurl easy handle: the limits of its WebRequest applied, the body and the
// final answer's headers collected, libcurl's outcome turned into a WebResponse. Used by
// the worker's multi handle and, for blocking reads, on the calling thread. Internal to
// engine/net.
#include <curl/curl.h>

#include "engine/net/Url.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebResponse.h"

namespace engine {

class CurlTransfer {
public:
    /// `url` must already be known to be http or https.
    CurlTransfer(const WebRequest& request, const Url& url);
    /// libcurl's one-time set-up; every user of a libcurl handle calls it first. Any thread.
    static void InitializeLibrary();
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* handle() const { return easy_; }
    /// The response, once libcurl has finished the transfer with `code`.
    WebResponse Finish(CURLcode code);
    /// Runs the transfer to its end on the calling thread.
    WebResponse Perform();

private:
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);

    CURL* easy_ = nullptr;
    WebRequest request_;
    WebResponse response_;
    bool tooLarge_ = false;
    char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
