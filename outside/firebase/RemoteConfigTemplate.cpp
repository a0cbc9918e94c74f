/*
 * Reads a remote config server template, refuses a bad one with ProfileError, and works out which
 * values it sends to a given device. Parse fills the structure, tries each condition on an empty
 * device through Evaluate and checks the values with TypeProblem; ValuesFor later runs Evaluate
 * again for the real device. Evaluate cuts an expression into clauses, and Clause matches each
 * against fixed patterns, keeping "cannot be read" (nullopt) apart from "does not hold" (false).
 * Percent clauses rest on Percentile, a pure hash, so an install gets the same answer every time.
 */
#include "outside/firebase/RemoteConfigTemplate.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <regex>

#include <nlohmann/json.hpp>

#include "engine/core/FieldList.h"
#include "outside/common/OutsideProfiles.h"
#include "sdk/remoteconfig/outside/ConfigValue.h"

namespace outside {
namespace {

using Device = RemoteConfigTemplate::Device;

// std::regex recurses per character; a clause longer than any real one is unreadable
// rather than a stack overflow.
constexpr std::size_t kMaxClauseLength = 512;

// A clause of nothing but blanks comes back empty, which Clause cannot read, so "true &&" makes
// its whole expression unreadable.
std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return "";
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// Reads through the SDK's ConfigValue, as TypeProblem does, so a user property counts as a number
// on the same terms as a NUMBER parameter.
std::optional<double> Number(const std::string& text) {
    return BrenmoorGames::NimbraModule::ConfigValue{text}.DoubleValue();
}

/// Dotted versions compare part by part, numerically where both parts are numbers.
int CompareVersions(const std::string& a, const std::string& b) {
    // Empty pieces are kept: "1..2" gives "1", "" and "2". At the last piece the count is npos, so
    // substr takes the rest.
    auto parts = [](const std::string& v) {
        std::vector<std::string> out;
        std::size_t start = 0;
        while (true) {
            const auto dot = v.find('.', start);
            out.push_back(v.substr(start, dot == std::string::npos ? dot : dot - start));
            if (dot == std::string::npos) return out;
            start = dot + 1;
        }
    };
    auto pa = parts(a), pb = parts(b);
    // The shorter version is filled up with "0" parts, which makes 1.2 equal to 1.2.0 and lower
    // than 1.2.1.
    const std::size_t n = std::max(pa.size(), pb.size());
    pa.resize(n, "0");
    pb.resize(n, "0");
    for (std::size_t i = 0; i < n; ++i) {
        std::uint64_t x = 0, y = 0;
        const bool xNum = std::from_chars(pa[i].data(), pa[i].data() + pa[i].size(), x).ec == std::errc{};
        const bool yNum = std::from_chars(pb[i].data(), pb[i].data() + pb[i].size(), y).ec == std::errc{};
        // Numeric order puts 1.10 above 1.9, where text order would put it below. The text
        // fallback may return a number of any size, so the next line cuts it to -1 or 1.
        const int order = xNum && yNum ? (x < y ? -1 : x > y ? 1 : 0) : pa[i].compare(pb[i]);
        if (order != 0) return order < 0 ? -1 : 1;
    }
    return 0;
}

// `order` is negative, zero or positive, as from a three-way comparison. An operator not tested by
// name counts as ">=", so callers must pass only what their patterns let through.
bool Ordered(int order, const std::string& op) {
    if (op == "==") return order == 0;
    if (op == "!=") return order != 0;
    if (op == "<") return order < 0;
    if (op == "<=") return order <= 0;
    if (op == ">") return order > 0;
    return order >= 0;
}

/// The device value a clause names: "device.country", "app.version", or a user property
/// (`property` set), which may be absent.
std::optional<std::string> Subject(const std::string& name, const std::string& property, const Device& device) {
    if (name == "device.country") return device.country;
    if (name == "device.language") return device.language;
    if (name == "device.os") return device.os;
    if (name == "app.version") return device.appVersion;
    auto it = device.userProperties.find(property);
    if (it == device.userProperties.end()) return std::nullopt;
    return it->second;
}

// Nullopt means the clause is not in the language, which Parse reports as an error; false means it
// was read and does not hold. The patterns are static because building a std::regex is costly.
std::optional<bool> Clause(const std::string& clause, const Device& device) {
    if (clause == "true") return true;
    if (clause == "false") return false;
    if (clause.size() > kMaxClauseLength) return std::nullopt;
    static const std::string subject = R"((device\.(?:country|language|os)|app\.version|app\.userProperty\['([^']*)'\]))";
    static const std::regex listed(subject + R"(\s+in\s+\[([^\]]*)\])");
    static const std::regex compared(subject + R"(\s*(==|!=|<=|>=|<|>)\s*'([^']*)')");
    static const std::string seed = R"(percent(?:\('([^']*)'\))?)";
    static const std::string number = R"(([0-9]+(?:\.[0-9]+)?))";
    static const std::regex percent(seed + R"(\s*(<=|<|>=|>)\s*)" + number);
    static const std::regex between(seed + R"(\s+between\s+)" + number + R"(\s+and\s+)" + number);
    std::smatch m;
    if (std::regex_match(clause, m, listed)) {
        // A list compares as text, under which 1.2 and 1.2.0 would differ, so versions are refused
        // here.
        if (m[1] == "app.version") return std::nullopt;
        const auto value = Subject(m[1], m[2], device);
        if (!value) return false;
        static const std::regex item(R"('([^']*)')");
        const std::string items = m[3];
        for (std::sregex_iterator it(items.begin(), items.end(), item), end; it != end; ++it)
            if ((*it)[1] == *value) return true;
        return false;
    }
    if (std::regex_match(clause, m, compared)) {
        const std::string name = m[1], op = m[3], operand = m[4];
        const auto value = Subject(name, m[2], device);
        // A missing user property fails the clause whatever the operator, so even != does not hold
        // for it.
        if (!value) return false;
        if (name == "app.version") return Ordered(CompareVersions(*value, operand), op);
        // Equality is on text, so '1' and '1.0' differ. The 1 only stands for "not equal"; no
        // order is meant by it.
        if (op == "==" || op == "!=") return Ordered(*value == operand ? 0 : 1, op);
        if (name.starts_with("device.")) return std::nullopt;  // countries and languages have no order
        const auto a = Number(*value), b = Number(operand);
        if (!a || !b) return false;
        return Ordered(*a < *b ? -1 : *a > *b ? 1 : 0, op);
    }
    if (std::regex_match(clause, m, percent)) {
        const double at = RemoteConfigTemplate::Percentile(device.installationId, m[1].str());
        const double bound = std::stod(m[3]);
        return Ordered(at < bound ? -1 : at > bound ? 1 : 0, m[2]);
    }
    if (std::regex_match(clause, m, between)) {
        const double at = RemoteConfigTemplate::Percentile(device.installationId, m[1].str());
        // The lower bound belongs to the range and the upper does not, so "between 0 and 10" and
        // "between 10 and 20" share no install: one at exactly 10 falls in the second.
        return std::stod(m[2]) <= at && at < std::stod(m[3]);
    }
    return std::nullopt;
}

/// Why `value` is not of `type`; empty when it is.
std::string TypeProblem(const std::string& type, const std::string& value) {
    const BrenmoorGames::NimbraModule::ConfigValue read{value};
    if (type == "STRING") return "";
    if (type == "BOOLEAN") return read.BooleanValue() ? "" : "\"" + value + "\" is not a boolean";
    if (type == "NUMBER") return read.DoubleValue() ? "" : "\"" + value + "\" is not a number";
    if (type == "JSON")
        return nlohmann::json::accept(value) ? "" : "\"" + value.substr(0, 40) + "\" is not JSON";
    return "unknown value type " + type + " (STRING, BOOLEAN, NUMBER or JSON)";
}

}  // namespace

// Changing any step here moves existing installs to other percentiles and so into other test
// groups. A percent clause without a seed passes an empty one and hashes ".id".
double RemoteConfigTemplate::Percentile(std::string_view installationId, std::string_view seed) {
    // FNV-1a over "seed.id", then a 64-bit finalizer so that ids differing in one character
    // land far apart.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::string_view text) {
        for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    };
    mix(seed);
    mix(".");
    mix(installationId);
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebull;
    h ^= h >> 31;
    return static_cast<double>(h >> 11) * (100.0 / 9007199254740992.0);  // 53 bits into [0, 100)
}

std::optional<bool> RemoteConfigTemplate::Evaluate(const std::string& expression, const Device& device) {
    bool all = true;
    std::size_t start = 0;
    while (true) {
        const std::size_t split = expression.find("&&", start);
        const auto clause = std::string_view(expression).substr(start, split == std::string::npos ? split : split - start);
        auto holds = Clause(Trim(clause), device);
        // No early exit on a false clause: a later unreadable one must still give nullopt, or
        // Parse would miss it when an earlier clause fails on the empty device.
        if (!holds) return std::nullopt;
        all = all && *holds;
        if (split == std::string::npos) return all;
        start = split + 2;
    }
}

RemoteConfigTemplate RemoteConfigTemplate::Parse(std::string_view text, const std::string& origin) {
    // The last argument turns exceptions off, so bad JSON arrives as a discarded value and can be
    // reported with `origin`.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) throw ProfileError(origin + ": not valid JSON");
    RemoteConfigTemplate parsed;
    std::vector<std::string> problems;
    for (auto& problem : engine::ReadFields(json, parsed)) problems.push_back(std::move(problem.text));
    // An empty device is enough, since whether a clause can be read does not depend on the
    // device's values.
    for (const auto& condition : parsed.conditions)
        if (!Evaluate(condition.expression, Device{}))
            problems.push_back("condition " + condition.name + ": cannot read \"" + condition.expression + "\"");
    for (const auto& [key, parameter] : parsed.parameters) {
        auto check = [&, &key = key, &parameter = parameter](const std::string& where, const Value& value) {
            // Such a value is never sent, so its text need not fit the type.
            if (value.useInAppDefault) return;
            if (auto problem = TypeProblem(parameter.valueType, value.value); !problem.empty())
                problems.push_back("parameters." + key + where + ": " + problem);
        };
        check(".defaultValue", parameter.defaultValue);
        for (const auto& [condition, value] : parameter.conditionalValues) {
            if (std::ranges::find(parsed.conditions, condition, &Condition::name) == parsed.conditions.end())
                problems.push_back("parameters." + key + ": no condition named " + condition);
            check(".conditionalValues." + condition, value);
        }
    }
    // Problems are gathered first and thrown together, so one run shows everything to correct in
    // the template.
    if (!problems.empty()) {
        std::string message = origin + ":";
        for (const auto& problem : problems) message += "\n  " + problem;
        throw ProfileError(message);
    }
    return parsed;
}

// Load calls this from the header; as it never returns, Load may dereference its optional right
// after the check.
void RemoteConfigTemplate::MissingFile(const std::string& file) {
    throw ProfileError(file + ": the remote config server template is missing");
}

std::map<std::string, std::string> RemoteConfigTemplate::ValuesFor(const Device& device) const {
    std::map<std::string, std::string> values;
    for (const auto& [key, parameter] : parameters) {
        const Value* chosen = &parameter.defaultValue;
        // The first condition in the template's order that holds and has a value wins.
        for (const auto& condition : conditions) {
            auto value = parameter.conditionalValues.find(condition.name);
            if (value != parameter.conditionalValues.end() && Evaluate(condition.expression, device).value_or(false)) {
                chosen = &value->second;
                break;
            }
        }
        // The flag is that of the chosen value, so a condition can also withhold a key whose
        // default would be sent.
        if (!chosen->useInAppDefault) values[key] = chosen->value;
    }
    return values;
}

}  // namespace outside
