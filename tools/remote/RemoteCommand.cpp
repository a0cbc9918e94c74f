/*
 * Prints a table of the remotely tunable keys, or fetches the Firebase template and prints the
 * keys whose text then departs from the cache. Both paths build the same rows, which join a bound
 * field to its provider, packaged value, cached value and the provider's current value. A fetch
 * has to be activated before values are read, since Firebase serves fetched values only after
 * activation. The SDK answers through callbacks, so both calls go through a loop that pumps frames
 * and gives up after a time limit. The cache is only read here.
 */
#include "tools/remote/RemoteCommand.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>

#include <fmt/format.h>

#include "engine/platform/ConsoleText.h"
#include "sdk/core/vaultry/Vaultry.h"
#include "sdk/remoteconfig/FirebaseRemoteConfigService.h"
#include "sdk/remoteconfig/NimbraUtility.h"
#include "sdk/remoteconfig/outside/AdmostRemoteConfigSdk.h"
#include "sdk/remoteconfig/outside/FirebaseRemoteConfigSdk.h"

namespace tools {
namespace {

using BrenmoorGames::NimbraModule::BoundField;
using BrenmoorGames::NimbraModule::ConfigValue;
using BrenmoorGames::NimbraModule::FirebaseRemoteConfigService;
using BrenmoorGames::NimbraModule::NimbraUtility;
using BrenmoorGames::NimbraModule::ValueSource;
using BrenmoorGames::Toolkin::TaskOutcome;

constexpr const char* kFirebase = "FirebaseRemoteConfigService";
constexpr const char* kAdmost = "AdmostRemoteConfigService";
constexpr std::size_t kShown = 40;  // level orders are whole JSON texts; a row shows their start
// Applies to each wait on its own, so a fetch and its activation together can take up to about two
// minutes.
constexpr auto kFetchLimit = std::chrono::seconds(60);

std::string Short(const std::string& raw) {
    // One line per row: line breaks and indentation of JSON texts fold into single spaces.
    std::string text;
    for (char c : raw) {
        const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        // Drops a blank that starts the text or follows another one: a line break and four spaces
        // of indentation come out as one space.
        if (blank && (text.empty() || text.back() == ' ')) continue;
        text += blank ? ' ' : c;
    }
    if (text.size() <= kShown) return text;
    // A longer text keeps its first 37 bytes, which with the three dots fill the 40 again.
    text.resize(kShown - 3);
    text += "...";
    return text;
}

std::string_view SourceName(ValueSource source) {
    switch (source) {
        case ValueSource::StaticValue: return "static";
        case ValueSource::DefaultValue: return "default";
        case ValueSource::RemoteValue: return "remote";
    }
    // Reached only by a value outside the enumerators handled above.
    return "static";
}

struct Row {
    std::string key{};
    std::string fields{};  // Asset.field of every field bound to the key
    std::string type{};
    std::string provider{};
    std::string packaged{};
    std::string cached{};
    std::string remote = "-";
    std::string source = "-";
};

/// One row per cache id, in binding order; a key bound by several assets lists them all.
std::vector<Row> Rows(const RemoteSources& sources, std::vector<std::unique_ptr<BoundField>>& keep) {
    std::vector<Row> rows;
    for (const auto& config : sources.configs)
        for (auto& field : config.BindFields()) {
            const std::string id = NimbraUtility::GetCacheId(*field);
            const std::string where = field->assetName() + "." + field->fieldName();
            // The first field with an id makes the row. Later ones with the same id add only their
            // place, so the type, provider and values shown are those of the first.
            auto known = std::ranges::find(rows, id, &Row::key);
            if (known != rows.end()) {
                known->fields += "," + where;
                continue;
            }
            Row row{.key = id, .fields = where, .type = std::string(ToString(field->type()))};
            // The provider is looked up by the field's remote key, while rows and cache entries go
            // by the cache id.
            auto provider = sources.providerMap.find(field->key());
            row.provider = provider == sources.providerMap.end() ? "(none)" : provider->second;
            row.packaged = Short(NimbraUtility::Describe(field->Extract()));
            const auto* cached = sources.cache ? sources.cache->Find(id) : nullptr;
            row.cached = cached ? Short(NimbraUtility::Describe(*cached)) : "-";
            if (row.provider == kFirebase && sources.firebase) {
                const ConfigValue value = sources.firebase->GetValue(field->key());
                row.source = SourceName(value.source);
                // A static value means Firebase holds neither a fetched nor a default value for
                // the key, so the column keeps its dash.
                if (value.source != ValueSource::StaticValue) row.remote = Short(value.text);
            } else if (row.provider == kAdmost && sources.admost) {
                row.remote = Short(sources.admost->GetString(field->key(), "-"));
                row.source = "admost";
            }
            rows.push_back(std::move(row));
            // Stored in step with the row, so keep[i] is the field behind rows[i]; the fetch
            // relies on this, and `keep` must come in empty for it to hold. The move comes last
            // because everything above still reads the field.
            keep.push_back(std::move(field));
        }
    return rows;
}

int List(const RemoteSources& sources, std::ostream& out) {
    // Needed only as the place where the rows leave their fields; the listing does not read them
    // again.
    std::vector<std::unique_ptr<BoundField>> fields;
    const std::vector<Row> rows = Rows(sources, fields);
    std::string version = "-";
    if (sources.cache)
        if (const auto* stored = sources.cache->Find("___version___"))
            version = NimbraUtility::Describe(*stored);
    out << fmt::format("cache: version {} (this build {}{})\n", version, sources.appVersion,
                       version == sources.appVersion ? "" : "; the game starts it afresh");
    // The widths are minimums: a longer cell, such as a key bound by many assets, is printed whole
    // and pushes the rest of its row to the right.
    const std::string format = "{:<30} {:<40} {:<11} {:<28} {:<40} {:<40} {:<40} {}\n";
    out << fmt::format(fmt::runtime(format), "KEY", "FIELD", "TYPE", "PROVIDER", "DEFAULT", "CACHED", "REMOTE",
                       "SOURCE");
    for (const Row& r : rows)
        out << fmt::format(fmt::runtime(format), engine::EscapeControls(r.key), r.fields, r.type, r.provider,
                           engine::EscapeControls(r.packaged), engine::EscapeControls(r.cached),
                           engine::EscapeControls(r.remote), r.source);
    out << rows.size() << " keys\n";
    return 0;
}

/// Waits, pumping frames, for a call completing on the SDK's thread; nullopt on time-out.
template <class Start>
std::optional<TaskOutcome> Await(const RemoteSources& sources, Start start) {
    struct Shared {
        std::mutex mutex;
        std::optional<TaskOutcome> outcome;
    };
    // Owned jointly with the callback, which may still arrive after the time-out, when this
    // function has already returned.
    auto shared = std::make_shared<Shared>();
    start([shared](TaskOutcome outcome) {
        std::lock_guard lock(shared->mutex);
        shared->outcome = std::move(outcome);
    });
    // The steady clock keeps the limit right even if the system time is changed during the wait.
    const auto deadline = std::chrono::steady_clock::now() + kFetchLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        {
            std::lock_guard lock(shared->mutex);
            if (shared->outcome) return shared->outcome;
        }
        // The mutex is free at this point on purpose: a pumped frame may run the callback on this
        // very thread, and a std::mutex must not be locked twice by one thread.
        if (sources.pump) sources.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
}

/// The fetched text of `field` as the game would bind it, as the cache shows values.
std::string FetchedText(const BoundField& field, const ConfigValue& value) {
    // A value that cannot be converted to the field's type is shown as raw text behind a mark, so
    // one bad key does not end the whole comparison.
    try {
        return Short(NimbraUtility::Describe(FirebaseRemoteConfigService::Typed(field.type(), field.key(), value)));
    } catch (const std::exception&) {
        return "unreadable: " + Short(value.text);
    }
}

int Fetch(const RemoteSources& sources, std::ostream& out, std::ostream& err) {
    auto* firebase = sources.firebase;
    if (!firebase) {
        err << "wrapling remote fetch: no Firebase remote config to fetch from\n";
        return 1;
    }
    // No cache expiration: the tester asks for the template as it is now.
    auto fetched = Await(sources, [&](auto done) { firebase->FetchAsync(0, done); });
    // An empty result is a time-out, a faulted one an answer that reports failure. Either way
    // nothing is activated.
    if (!fetched || fetched->faulted) {
        err << "wrapling remote fetch: the fetch failed: " << (fetched ? fetched->message : "no answer in time") << "\n";
        return 1;
    }
    auto activated = Await(sources, [&](auto done) {
        // The flag that comes with the outcome is dropped: only a fault or a time-out counts as a
        // failed activation.
        firebase->ActivateAsync([done](TaskOutcome outcome, bool) { done(std::move(outcome)); });
    });
    if (!activated || activated->faulted) {
        err << "wrapling remote fetch: the activation failed: " << (activated ? activated->message : "no answer in time")
            << "\n";
        return 1;
    }
    // Against what the player's game holds now, the cache of its last run.
    std::vector<std::unique_ptr<BoundField>> fields;
    const std::vector<Row> rows = Rows(sources, fields);
    int changed = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Only Firebase was asked, so rows of other providers have nothing new to compare.
        if (rows[i].provider != kFirebase) continue;
        const ConfigValue now = firebase->GetValue(fields[i]->key());
        if (now.source != ValueSource::RemoteValue) continue;  // the template leaves the key alone
        const std::string text = FetchedText(*fields[i], now);
        // A key missing from the cache has a dash here, so a fetched 5 is listed as "- (cached) ->
        // 5 (remote)".
        if (text == rows[i].cached) continue;
        ++changed;
        out << fmt::format("{}: {} (cached) -> {} (remote)\n", engine::EscapeControls(rows[i].key),
                           engine::EscapeControls(rows[i].cached), engine::EscapeControls(text));
    }
    out << (changed == 0 ? std::string("fetched and activated; no value differs from the cache\n")
                         : fmt::format("fetched and activated; {} values differ from the cache\n", changed));
    return 0;
}

}  // namespace

int RunRemoteCommand(const std::vector<std::string>& args, const RemoteSources& sources, std::ostream& out,
                     std::ostream& err) {
    // Exactly one word is accepted: "list" with anything after it falls through to the error and
    // 2.
    if (args.size() == 1 && args[0] == "list") return List(sources, out);
    if (args.size() == 1 && args[0] == "fetch") return Fetch(sources, out, err);
    err << "wrapling remote: expected list or fetch\n";
    return 2;
}

}  // namespace tools
