#include "outside/firebase/RemoteConfigTemplate.h"

#include <algorithm>
#include <regex>

#include <nlohmann/json.hpp>

#include "engine/core/FieldList.h"
#include "outside/common/OutsideProfiles.h"

namespace outside {
namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

std::optional<bool> Clause(const std::string& clause, const RemoteConfigTemplate::Device& device) {
    if (clause == "true") return true;
    if (clause == "false") return false;
    static const std::regex listed(R"(device\.(country|language)\s+in\s+\[([^\]]*)\])");
    static const std::regex percent(R"(percent\s*(<=|<|>=|>)\s*([0-9]+(\.[0-9]+)?))");
    std::smatch match;
    if (std::regex_match(clause, match, listed)) {
        const std::string& value = match[1] == "country" ? device.country : device.language;
        static const std::regex item(R"('([^']*)')");
        const std::string items = match[2];
        for (std::sregex_iterator it(items.begin(), items.end(), item), end; it != end; ++it)
            if ((*it)[1] == value) return true;
        return false;
    }
    if (std::regex_match(clause, match, percent)) {
        const double bound = std::stod(match[2]);
        const std::string op = match[1];
        if (op == "<=") return device.percentile <= bound;
        if (op == "<") return device.percentile < bound;
        if (op == ">=") return device.percentile >= bound;
        return device.percentile > bound;
    }
    return std::nullopt;
}

}  // namespace

std::optional<bool> RemoteConfigTemplate::Evaluate(const std::string& expression, const Device& device) {
    bool all = true;
    std::size_t start = 0;
    while (true) {
        const std::size_t split = expression.find("&&", start);
        auto holds = Clause(Trim(expression.substr(start, split == std::string::npos ? split : split - start)), device);
        if (!holds) return std::nullopt;
        all = all && *holds;
        if (split == std::string::npos) return all;
        start = split + 2;
    }
}

RemoteConfigTemplate RemoteConfigTemplate::Load(const engine::Resources& resources, const std::string& path) {
    const std::string file = path + ".json";
    auto text = resources.LoadText(path);
    if (!text) throw ProfileError(file + ": the remote config server template is missing");
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) throw ProfileError(file + ": not valid JSON");
    RemoteConfigTemplate loaded;
    std::vector<std::string> problems;
    for (auto& problem : engine::ReadFields(json, loaded)) problems.push_back(std::move(problem.text));
    for (const auto& condition : loaded.conditions)
        if (!Evaluate(condition.expression, Device{}))
            problems.push_back("condition " + condition.name + ": cannot read \"" + condition.expression + "\"");
    for (const auto& [key, parameter] : loaded.parameters)
        for (const auto& [condition, value] : parameter.conditionalValues)
            if (std::ranges::find(loaded.conditions, condition, &Condition::name) == loaded.conditions.end())
                problems.push_back("parameters." + key + ": no condition named " + condition);
    if (!problems.empty()) {
        std::string message = file + ":";
        for (const auto& problem : problems) message += "\n  " + problem;
        throw ProfileError(message);
    }
    return loaded;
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
        if (!chosen->useInAppDefault) values[key] = chosen->value;
    }
    return values;
}

}  // namespace outside
