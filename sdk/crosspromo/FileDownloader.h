#pragma once
// One media download into the persistent data folder. The body is written under a
// temporary name and renamed when complete, so a file with its final name is always whole;
// a failed request (transport error, error status, empty body) writes nothing.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class WebOperation;
struct WebResponse;
}  // namespace engine

namespace BrenmoorGames::Utilities {
class ILog;
}

namespace BrenmoorGames::HeraldaModule {

class FileDownloader {
public:
    /// The saved file's path, or nullopt when nothing was saved. Main thread.
    using Completion = std::function<void(const std::optional<std::string>& path)>;

    /// GETs `url` (sandbox-resolved) and saves the body as a new GUID name plus `extension`.
    static std::shared_ptr<engine::WebOperation> Download(const std::string& url, const std::string& extension,
                                                          std::size_t maxBytes, Completion done);
    /// A new GUID in its 36-character hyphenated form.
    static std::string NewGuid();
    /// Deletes what a download killed while writing left behind.
    static void RemoveUnfinished();

    static constexpr const char* kPartSuffix = ".part";

private:
    static std::optional<std::string> Save(const std::string& url, const std::string& extension,
                                           const engine::WebResponse& response, Utilities::ILog& log);
};

}  // namespace BrenmoorGames::HeraldaModule
