#include "tools/store/StoreCommand.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>
#include <ostream>
#include <stdexcept>

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/io/PlayerPrefs.h"
#include "engine/io/Utf8.h"
#include "sdk/core/vaultry/StoredText.h"
#include "tools/prefs/WriteLock.h"
#include "tools/store/StoreValue.h"

namespace tools {
namespace {

using namespace BrenmoorGames::VaultryModule;
using engine::PlayerPrefs;
using Json = nlohmann::ordered_json;

constexpr const char* kUsage = "usage: store list | show ID [KEY] | set ID KEY TYPE:VALUE";

// The SDK's stores, listed even when they no longer decrypt.
constexpr std::array<std::string_view, 5> kKnownStores = {"Tovalo", "Nimbra", "Notara", "AdjustAnalyticsService",
                                                          "hoardly"};

bool IsKnownStore(std::string_view id) { return std::ranges::find(kKnownStores, id) != kKnownStores.end(); }

// Floors instead of truncating, so the fraction stays non-negative before 1970: half a second
// before the epoch floors to -1 s, leaves 500000000 ns and prints as
// 1969-12-31T23:59:59.500000000Z.
std::string FormatDateTime(DateTime time) {
    using namespace std::chrono;
    const auto ns = duration_cast<nanoseconds>(time.time_since_epoch());
    const auto seconds = floor<std::chrono::seconds>(ns);
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:09}Z", sys_seconds(seconds), (ns - seconds).count());
}

// JSON has no NaN or infinity and the library would dump them as null, so they become strings.
Json Number(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    return d;
}

// Floats print by their shortest exact digits, not as the double they widen to.
Json Number(float f) {
    // Non-finite floats go to the double overload, which names them as strings.
    if (!std::isfinite(f)) return Number(static_cast<double>(f));
    std::array<char, 32> text;
    const auto end = std::to_chars(text.data(), text.data() + text.size(), f).ptr;
    // 0.1f widened directly would print as 0.10000000149011612. Its shortest text is "0.1", and
    // reading that back as a double prints 0.1.
    return std::stod(std::string(text.data(), end));
}

// Declared ahead because Plain and Typed are mutually recursive.
Json Typed(const Value& value);

// JSON holds UTF-8 only, and a store may hold any bytes (`set` takes them): the rest is
// printed as "\xNN".
std::string Printable(std::string_view text) { return engine::Utf8::EscapeInvalid(text); }

// The value without its own type tag. Items inside lists, maps and records go through Typed, so
// each of them still carries its type. The switch has settled the type before get() is
// dereferenced.
Json Plain(const Value& value) {
    switch (value.type()) {
        case Value::Type::Null: return nullptr;
        case Value::Type::Bool: return *value.get<bool>();
        case Value::Type::Int32: return *value.get<std::int32_t>();
        case Value::Type::Int64: return *value.get<std::int64_t>();
        case Value::Type::Float: return Number(*value.get<float>());
        case Value::Type::Double: return Number(*value.get<double>());
        case Value::Type::String: return Printable(*value.get<std::string>());
        case Value::Type::DateTimeValue: return FormatDateTime(*value.get<DateTime>());
        case Value::Type::List: {
            Json list = Json::array();
            for (const Value& item : *value.get<ValueList>()) list.push_back(Typed(item));
            return list;
        }
        case Value::Type::Map: {
            Json map = Json::object();
            for (const auto& [key, item] : *value.get<ValueMap>()) map[Printable(key)] = Typed(item);
            return map;
        }
        case Value::Type::Record: {
            Json fields = Json::object();
            for (const RecordField& field : value.get<ValueRecord>()->fields)
                fields[Printable(field.name)] = Typed(field.value);
            return fields;
        }
    }
    // Reached only when type() matches none of the cases above.
    return nullptr;
}

// Wraps a value with its type name, since JSON alone would show an Int32 5 and an Int64 5 alike.
// The ordered JSON type keeps the keys as inserted: type, record (records only), value, note.
Json Typed(const Value& value) {
    Json typed = {{"type", std::string(TypeName(value.type()))}};
    if (const ValueRecord* record = value.get<ValueRecord>()) typed["record"] = Printable(record->typeName);
    typed["value"] = Plain(value);
    if (const std::string* text = value.get<std::string>(); text && !engine::Utf8::IsValid(*text))
        typed["note"] = "not UTF-8: the bytes that are not are shown as \\xNN";
    return typed;
}

// NotAStore: a plain preference (a level number, a language) under the id of no known store.
enum class StoreState { Missing, Corrupted, NotAStore, Readable };

// The values are filled only in the Readable state. A Missing store has an empty map, which set
// uses as the start of a new store.
struct Store {
    StoreState state = StoreState::Missing;
    ValueMap values;
};

Store ReadStore(const PlayerPrefs& prefs, std::string_view id) {
    const auto* stored = prefs.Find(id);
    if (!stored) return {StoreState::Missing, {}};
    // The id decides how an unreadable entry counts: a number under "Nimbra" is Corrupted, the
    // same number under an unknown id is NotAStore. A store with an unknown id that fails to
    // decrypt is therefore also taken for a plain preference.
    const StoreState unreadable = IsKnownStore(id) ? StoreState::Corrupted : StoreState::NotAStore;
    const auto* text = std::get_if<std::string>(stored);
    if (!text) return {unreadable, {}};
    // An empty text is what a failed save leaves: read as nothing saved, as the store does.
    if (text->empty()) return {StoreState::Missing, {}};
    try {
        return {StoreState::Readable, StoredText::Read(*text)};
    } catch (const std::exception&) {
        return {unreadable, {}};
    }
}

struct Command {
    std::string_view name;
    std::size_t minArguments;  // after the command's name
    std::size_t maxArguments;
};
constexpr std::array<Command, 3> kCommands = {{{"list", 0, 0}, {"show", 1, 2}, {"set", 3, 3}}};

}  // namespace

int RunStoreCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                    std::ostream& err) {
    auto badArguments = [&err](const std::string& why) {
        err << "store: " << why << " (" << kUsage << ")\n";
        return 2;
    };
    if (args.empty()) return badArguments("missing command");
    const std::string& name = args[0];
    auto command = std::ranges::find(kCommands, name, &Command::name);
    if (command == kCommands.end()) return badArguments("unknown command \"" + name + "\"");
    if (args.size() < command->minArguments + 1 || args.size() > command->maxArguments + 1) {
        return badArguments("wrong number of arguments for " + name);
    }
    StoreValue typed;
    if (name == "set") {
        typed = ParseStoreValue(args[3]);
        if (!typed.value) return badArguments(typed.error);
    }

    const std::filesystem::path file = dataDir / PlayerPrefs::kFileName;
    const bool changing = name == "set";
    const std::optional<WriteLock> lock = changing ? WriteLock::Acquire(dataDir, "store", err) : std::nullopt;
    if (changing && !lock) return 1;
    std::optional<PlayerPrefs> opened;
    try {
        opened.emplace(PlayerPrefs::Open(file));
    } catch (const std::exception& e) {
        err << "store: " << e.what() << "\n";
        return 1;
    }
    PlayerPrefs& prefs = *opened;

    if (name == "list") {
        for (const auto& entry : prefs.Entries()) {
            const Store store = ReadStore(prefs, entry.key);
            if (store.state == StoreState::Readable) {
                out << entry.key << '\t' << store.values.size() << (store.values.size() == 1 ? " value\n" : " values\n");
            } else if (store.state == StoreState::Corrupted) {
                out << entry.key << "\tcorrupted\n";
            }
        }
        return 0;
    }

    const std::string& id = args[1];
    Store store = ReadStore(prefs, id);
    if (store.state == StoreState::Corrupted) {
        err << "store: store " << id << " is corrupted\n";
        return 1;
    }
    if (store.state == StoreState::NotAStore) {
        err << "store: " << id << " is not a store but a plain preference (see wrapling prefs)\n";
        return 1;
    }
    if (name == "show") {
        if (store.state == StoreState::Missing) {
            err << "store: no store \"" << id << "\"\n";
            return 1;
        }
        if (args.size() == 3) {
            auto it = store.values.find(args[2]);
            if (it == store.values.end()) {
                err << "store: no key \"" << args[2] << "\" in store " << id << "\n";
                return 1;
            }
            out << Typed(it->second).dump(2) << '\n';
            return 0;
        }
        Json all = Json::object();
        for (const auto& [key, value] : store.values) all[Printable(key)] = Typed(value);
        out << all.dump(2) << '\n';
        return 0;
    }

    store.values.insert_or_assign(args[2], std::move(*typed.value));
    try {
        prefs.SetString(id, StoredText::Make(store.values));
    } catch (const std::exception& e) {
        err << "store: " << e.what() << "\n";
        return 1;
    }
    if (!prefs.Save()) {
        err << "store: could not save " << file.string() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace tools
