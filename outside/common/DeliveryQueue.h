#pragma once
// What an analytics substitute has accepted but not yet delivered, kept in a file of JSON
// lines so it survives a restart: delivery is at least once. Each item is one "add" line;
// its delivery appends a "done" line; the file is rewritten empty once nothing waits. A line
// cut short by a killed process, or any other line that cannot be read, is skipped and told.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace outside {

class DeliveryQueue {
public:
    struct Item {
        std::uint64_t id = 0;
        nlohmann::json payload;
    };

    /// A queue file's text read back.
    struct Parsed {
        /// Added and not done, in the order they were added.
        std::vector<Item> pending;
        /// Above every id the text uses.
        std::uint64_t nextId = 1;
        /// One per line skipped, naming the line.
        std::vector<std::string> problems;
    };

    /// Never throws; any text gives a result.
    static Parsed Parse(std::string_view text);

    /// Reads `file` (missing: empty) and rewrites it with just what is pending. An empty path
    /// keeps the queue in memory only. `tag` names the SDK in log lines.
    DeliveryQueue(std::filesystem::path file, std::string tag);
    DeliveryQueue(const DeliveryQueue&) = delete;
    DeliveryQueue& operator=(const DeliveryQueue&) = delete;

    /// Any thread. Returns the item's id.
    std::uint64_t Add(nlohmann::json payload);
    /// Any thread; an unknown id is ignored.
    void Delivered(std::uint64_t id);
    std::vector<Item> Pending() const;

private:
    void Rewrite();
    void AppendLine(const nlohmann::json& line);

    std::filesystem::path file_;
    std::string tag_;
    mutable std::mutex mutex_;
    std::vector<Item> pending_;
    std::uint64_t nextId_ = 1;
    std::ofstream out_;
};

}  // namespace outside
