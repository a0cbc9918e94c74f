/*
 * Turns a NotificationFile into JSON and back, and decides what happens when the file on the disk
 * is no good. Save writes the whole state each time through ToJson. Load takes a file entirely or
 * not at all: Read returns a reason for the first thing wrong, and on a reason the file is moved
 * aside and an empty state returned. An empty path turns both directions off.
 */
#include "outside/notifications/NotificationStore.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/FieldList.h"
#include "engine/io/FileText.h"
#include "engine/platform/PlatformLog.h"
#include "outside/notifications/NotificationsTag.h"

namespace outside {
namespace {
using BrenmoorGames::NotaraModule::PermissionStatus;

// Writes a field list as one JSON object.
struct JsonWriter {
    // The object being filled; it belongs to the caller and must outlive the writer.
    nlohmann::json& out;

    // Extra arguments of a field list are accepted and ignored, so a Describe that passes them
    // still compiles with this writer.
    template <class T, class... Annotations>
    void Field(std::string_view name, const T& value, Annotations&&...) {
        out[std::string(name)] = value;
    }
};

nlohmann::json ToJson(const NotificationFile& file) {
    nlohmann::json json = nlohmann::json::object();
    // Written as null while there is no status, which Read takes the same way as a missing key.
    // The status is stored by name and not by number.
    json["permission"] = file.permission ? nlohmann::json(std::string(ToString(*file.permission))) : nlohmann::json();
    nlohmann::json& list = json["notifications"] = nlohmann::json::array();
    for (const StoredNotification& notification : file.notifications) {
        nlohmann::json entry = nlohmann::json::object();
        JsonWriter writer{entry};
        // Describe is not const because a reader fills fields through it as well. The cast is
        // sound here, since JsonWriter takes each value by const reference and only copies it.
        const_cast<StoredNotification&>(notification).Describe(writer);
        list.push_back(std::move(entry));
    }
    return json;
}

// The reason the text is no notification file, or empty when it is one.
std::string Read(const std::string& text, NotificationFile& file) {
    // With exceptions turned off, broken text gives a discarded value, which the next line tests.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return "it is not JSON";
    if (!json.is_object()) return "it is not a JSON object";
    if (auto permission = json.find("permission"); permission != json.end() && !permission->is_null()) {
        // Text that names no status rejects the whole file, as does a value that is not a string.
        PermissionStatus status{};
        if (!permission->is_string() || !ParseEnum(permission->get<std::string>(), status))
            return "its permission is no permission status";
        file.permission = status;
    }
    if (auto list = json.find("notifications"); list != json.end()) {
        engine::ReadContext context;
        context.path = "notifications";
        engine::ReadValue(*list, file.notifications, context);
        // Only problems of Error severity reject the file; lesser ones pass without being reported
        // here.
        for (const auto& problem : context.problems)
            if (problem.severity == engine::ReadSeverity::Error) return problem.text;
    }
    // Delivery compares these times on each check, so they are verified once at loading. A single
    // bad one rejects the whole file.
    for (const StoredNotification& notification : file.notifications)
        if (!BrenmoorGames::NotaraModule::ParseLocalDateTime(notification.fireTime))
            return fmt::format("notification {} has no fire time \"YYYY-MM-DD HH:MM:SS\"", notification.id);
    return {};
}


}  // namespace

// An empty folder must give an empty path: joined with the file name, it would point into the
// working directory.
NotificationStore::NotificationStore(std::filesystem::path folder)
    : path_(folder.empty() ? std::filesystem::path{} : folder / kFileName) {}

NotificationFile NotificationStore::Load() const {
    NotificationFile file;
    if (path_.empty()) return file;
    const engine::FileText read = engine::FileText::Read(path_);
    // No file is the normal state of a first run, so nothing is logged.
    if (read.missing) return file;
    std::string why = read.text ? Read(*read.text, file) : read.problem;
    if (why.empty()) return file;
    // The device loses what it had scheduled rather than guess at it; the file stays for a look.
    std::string outcome;
    // Moving the file can fail too, for instance for lack of rights. That failure only changes the
    // log line, and the service still starts.
    try {
        outcome = "it was moved aside to " + engine::SetAside(path_).string();
    } catch (const std::filesystem::filesystem_error& e) {
        outcome = "it could not be moved aside: " + e.code().message();
    }
    engine::LogError(kNotificationsTag,
                     fmt::format("{} is unusable ({}); {}; no notification is scheduled", path_.string(), why, outcome));
    // A fresh value and not `file`, which Read may have filled in part before it met the problem.
    return {};
}

bool NotificationStore::Save(const NotificationFile& file) const {
    // With nowhere to save, there is nothing that could fail, so this counts as success.
    if (path_.empty()) return true;
    // On the disk before it takes the old file's place, so a crash leaves one whole file.
    if (!engine::WriteFileDurably(path_, ToJson(file).dump(2) + "\n")) {
        engine::LogError(kNotificationsTag, fmt::format("cannot write {}; what is scheduled is not kept", path_.string()));
        return false;
    }
    return true;
}

}  // namespace outside
