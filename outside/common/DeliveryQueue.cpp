/*
 * Keeps accepted items in memory and mirrors them in a file of JSON lines, so that undelivered
 * ones return after a restart. The constructor reads the old file through Parse and compacts it
 * with Rewrite, which also opens the stream AppendLine writes to. From then on Add and Delivered
 * append one line each, until the last waiting item is delivered and the file is rewritten empty.
 * An emptied file_ path means memory only, whether chosen at the start or forced by a write error.
 */
#include "outside/common/DeliveryQueue.h"

#include <algorithm>
#include <sstream>
#include <system_error>

#include "engine/io/FileText.h"
#include "engine/platform/PlatformLog.h"

namespace outside {
namespace {

constexpr std::string_view kAdd = "add";
constexpr std::string_view kDone = "done";
constexpr std::string_view kItem = "item";

std::string Describe(std::size_t lineNumber, std::string_view why) {
    return "line " + std::to_string(lineNumber) + ": " + std::string(why);
}

// The id a line names under `key`, or 0 when it names none that could be an id.
std::uint64_t IdOf(const nlohmann::json& line, std::string_view key) {
    const auto found = line.find(key);
    // Negative numbers, fractions and strings all give 0, which is free to mean "none" because ids
    // start at 1.
    if (found == line.end() || !found->is_number_unsigned()) return 0;
    return found->get<std::uint64_t>();
}

}  // namespace

// Replays the lines in order. Adding 1, adding 2 and then finishing 1 leaves item 2 pending and
// nextId at 3.
DeliveryQueue::Parsed DeliveryQueue::Parse(std::string_view text) {
    Parsed parsed;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blank lines are skipped, so the numbers in the problems match the file.
        ++lineNumber;
        if (line.empty()) continue;
        // With exceptions turned off, a broken line comes back as a discarded value instead of
        // throwing.
        auto json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_discarded() || !json.is_object()) {
            parsed.problems.push_back(Describe(lineNumber, "not a JSON object (cut short?)"));
            continue;
        }
        if (const std::uint64_t added = IdOf(json, kAdd); added != 0 && json.contains(kItem)) {
            // Only pending items are compared, so an id that was added and finished may be added
            // again.
            if (std::ranges::find(parsed.pending, added, &Item::id) != parsed.pending.end()) {
                parsed.problems.push_back(Describe(lineNumber, "adds an id twice"));
                continue;
            }
            parsed.pending.push_back({added, std::move(json[kItem])});
            parsed.nextId = std::max(parsed.nextId, added + 1);
        } else if (const std::uint64_t done = IdOf(json, kDone); done != 0) {
            std::erase_if(parsed.pending, [done](const Item& item) { return item.id == done; });
            // Finished ids count too: a lone "done" for 7 removes nothing but moves nextId to 8.
            parsed.nextId = std::max(parsed.nextId, done + 1);
        } else {
            parsed.problems.push_back(Describe(lineNumber, "neither an added item nor a delivery"));
        }
        // An id at the very top would leave no next one; start over rather than wrap.
        if (parsed.nextId == 0) parsed.nextId = 1;
    }
    return parsed;
}

DeliveryQueue::DeliveryQueue(std::filesystem::path file, std::string tag)
    : file_(std::move(file)), tag_(std::move(tag)) {
    if (file_.empty()) return;
    const engine::FileText text = engine::FileText::Read(file_);
    // The file exists but could not be read. It is moved aside first because the Rewrite below
    // puts a new file under the same name.
    if (!text.text && !text.missing) {
        std::string kept;
        try {
            kept = "; kept it as " + engine::SetAside(file_).string();
        } catch (const std::filesystem::filesystem_error& e) {
            kept = "; it cannot be moved aside: " + e.code().message();
        }
        engine::LogWarning(tag_, "queue " + file_.string() + " cannot be read (" + text.problem + kept + ")");
    }
    if (text.text) {
        auto parsed = Parse(*text.text);
        for (const auto& problem : parsed.problems)
            engine::LogWarning(tag_, "queue " + file_.string() + ", " + problem + "; skipped");
        pending_ = std::move(parsed.pending);
        nextId_ = parsed.nextId;
        if (!pending_.empty())
            engine::LogInfo(tag_, std::to_string(pending_.size()) + " undelivered items from the last run are queued again");
    }
    // Needed even when nothing was read, since this is what opens out_. It also drops finished and
    // skipped lines from the file.
    Rewrite();
}

// Takes no lock itself: Delivered calls it with mutex_ already held, and locking again would
// deadlock.
void DeliveryQueue::Rewrite() {
    std::error_code error;
    // A failure here is not checked, because it shows up when the temporary file cannot be
    // written.
    std::filesystem::create_directories(file_.parent_path(), error);
    const auto temporary = std::filesystem::path(file_.string() + ".tmp");
    {
        // The inner block closes this stream before the rename, which Windows may refuse for an
        // open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // Invalid UTF-8 in a payload is replaced, where the default handler would make dump throw.
        for (const auto& item : pending_)
            out << nlohmann::json{{kAdd, item.id}, {kItem, item.payload}}.dump(-1, ' ', false,
                                                                                nlohmann::json::error_handler_t::replace)
                << '\n';
        if (!out.flush()) {
            engine::LogError(tag_, "cannot write the queue " + temporary.string() + "; it is kept in memory only");
            file_.clear();
            return;
        }
    }
    // The old file stays whole until the new one has replaced it.
    std::filesystem::rename(temporary, file_, error);
    if (error) {
        engine::LogError(tag_, "cannot replace the queue " + file_.string() + ": " + error.message());
        file_.clear();
        return;
    }
    // Opened only after the rename, so that appends go to the new file and not the one it
    // replaced.
    out_ = std::ofstream(file_, std::ios::binary | std::ios::app);
}

void DeliveryQueue::AppendLine(const nlohmann::json& line) {
    if (file_.empty()) return;
    // Each line reaches the system at once, so a killed process leaves it behind.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
    if (!out_) {
        engine::LogError(tag_, "cannot append to the queue " + file_.string() + "; it is kept in memory only");
        file_.clear();
    }
}

std::uint64_t DeliveryQueue::Add(nlohmann::json payload) {
    std::lock_guard lock(mutex_);
    const std::uint64_t id = nextId_++;
    // The payload is copied into the line here, before the next statement moves it into pending_.
    AppendLine({{kAdd, id}, {kItem, payload}});
    pending_.push_back({id, std::move(payload)});
    return id;
}

void DeliveryQueue::Delivered(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    // An unknown or already delivered id stops here, so no stray "done" line is written.
    if (std::erase_if(pending_, [id](const Item& item) { return item.id == id; }) == 0) return;
    // Once nothing waits, the file is emptied instead of growing by another line. Ids go on
    // counting in this run, but a restart from the empty file begins at 1 again.
    if (pending_.empty() && !file_.empty()) {
        out_.close();
        Rewrite();
        return;
    }
    AppendLine({{kDone, id}});
}

std::vector<DeliveryQueue::Item> DeliveryQueue::Pending() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so the caller can go through it without the lock while items are added or
    // delivered.
    return pending_;
}

}  // namespace outside
