/*
 * Runs one preference command against the store in a data folder, in a fixed order: check the
 * arguments, take the write lock if the command changes something, open the store, then act. Bad
 * arguments end the run with 2 before the folder is touched; later failures end it with 1 and a
 * line on the error stream. Listing and reading skip the lock. Setting and deleting hold it until
 * the store is closed, and report success only when the save succeeds.
 */
#include "tools/prefs/PrefsCommand.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "engine/io/PlayerPrefs.h"
#include "tools/prefs/TypedValue.h"
#include "tools/prefs/WriteLock.h"

namespace tools {
namespace {

using engine::PlayerPrefs;

constexpr const char* kUsage = "usage: prefs list | get KEY | set KEY int:N|float:N|str:TEXT | delete KEY";

std::string FormatValue(const PlayerPrefs::Value& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&value)) {
        std::array<char, 32> text;
        auto end = std::to_chars(text.data(), text.data() + text.size(), *f).ptr;  // shortest exact form
        return std::string(text.data(), end);
    }
    return std::get<std::string>(value);
}

// Keeps each listed entry on one line with exactly two tabs.
std::string Escaped(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            // Doubling the backslash keeps the escaping reversible: a real tab becomes \t, while a
            // typed backslash followed by a t becomes \\t.
            case '\\': escaped += "\\\\"; break;
            case '\t': escaped += "\\t"; break;
            case '\n': escaped += "\\n"; break;
            case '\r': escaped += "\\r"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

struct Command {
    std::string_view name;
    std::size_t arguments;  // after the command's name
};
constexpr std::array<Command, 4> kCommands = {{{"list", 0}, {"get", 1}, {"set", 2}, {"delete", 1}}};

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                    std::ostream& err) {
    auto badArguments = [&err](const std::string& why) {
        err << "prefs: " << why << " (" << kUsage << ")\n";
        return 2;
    };
    if (args.empty()) return badArguments("missing command");
    const std::string& name = args[0];
    auto command = std::ranges::find(kCommands, name, &Command::name);
    if (command == kCommands.end()) return badArguments("unknown command \"" + name + "\"");
    // The command's own name takes one place, so "set" needs three words: the name, the key and
    // the typed value. The reads of args[1] and args[2] below rely on this check.
    if (args.size() != command->arguments + 1) return badArguments("wrong number of arguments for " + name);

    TypedValue typed;
    if (name == "set") {
        if (args[1].empty()) return badArguments("the key must not be empty");
        typed = ParseTypedValue(args[2]);
        if (!typed.value) return badArguments(typed.error);
    }

    const std::filesystem::path file = dataDir / PlayerPrefs::kFileName;
    // Looking changes nothing, so it works on a data folder that cannot be written.
    const bool looking = name == "list" || name == "get";
    // Declared before the store so that it is destroyed after it: closing the lock's descriptor
    // while the store is still open would drop SQLite's own locks on the file.
    const std::optional<WriteLock> lock = looking ? std::nullopt : WriteLock::Acquire(dataDir, "prefs", err);
    if (!looking && !lock) return 1;
    std::optional<PlayerPrefs> store;
    try {
        if (looking && std::filesystem::exists(file)) store.emplace(PlayerPrefs::OpenReadOnly(file));
        else store.emplace(PlayerPrefs::Open(file));
    } catch (const std::exception& e) {
        err << "prefs: " << e.what() << "\n";
        return 1;
    }
    PlayerPrefs& prefs = *store;
    auto save = [&] {
        if (prefs.Save()) return 0;
        err << "prefs: could not save " << file.string() << "\n";
        return 1;
    };
    auto missing = [&err](const std::string& key) {
        err << "prefs: no key \"" << key << "\"\n";
        return 1;
    };

    if (name == "list") {
        for (const auto& entry : prefs.Entries())
            out << Escaped(entry.key) << '\t' << PlayerPrefs::TypeName(entry.type()) << '\t'
                << Escaped(FormatValue(entry.value)) << '\n';
        return 0;
    }
    const std::string& key = args[1];
    if (name == "get") {
        const PlayerPrefs::Value* value = prefs.Find(key);
        if (!value) return missing(key);
        // Printed raw, unlike in a listing, so tabs and line breaks in a text come out as they
        // are.
        out << FormatValue(*value) << '\n';
        return 0;
    }
    if (name == "set") {
        prefs.Set(key, std::move(*typed.value));
        return save();
    }
    // Checked first, so deleting an unknown key returns 1 and saves nothing.
    if (!prefs.HasKey(key)) return missing(key);
    prefs.DeleteKey(key);
    return save();
}

}  // namespace tools
