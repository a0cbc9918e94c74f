#pragma once
// A Firebase Remote Config server template: parameters with a default value and values per
// condition, and the conditions in the order the server tries them. Conditions are clauses
// joined by "&&":
//
//     true | false
//     device.country in ['TR', 'DE']        device.language, device.os likewise; also == and !=
//     app.version >= '1.2'                  ==, !=, <, <=, >, >= on dotted version numbers
//     app.userProperty['tier'] == 'gold'    ==, != and in [...] on text; <, <=, >, >= on numbers
//     percent <= 25                         this install's percentile (0 to 100) ...
//     percent('seed') between 10 and 30     ... under a named seed, so splits are independent
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Resources.h"

namespace outside {

struct RemoteConfigTemplate {
    struct Value {
        std::string value;
        /// The server sends nothing for it, so the app's default stands.
        bool useInAppDefault = false;

        template <class V>
        void Describe(V& v) {
            v.Field("value", value);
            v.Field("useInAppDefault", useInAppDefault);
        }
    };
    struct Parameter {
        Value defaultValue;
        std::map<std::string, Value> conditionalValues;  // by condition name
        /// "STRING", "BOOLEAN", "NUMBER" or "JSON": what every value of it must read as.
        std::string valueType = "STRING";

        template <class V>
        void Describe(V& v) {
            v.Field("defaultValue", defaultValue);
            v.Field("conditionalValues", conditionalValues);
            v.Field("valueType", valueType);
        }
    };
    struct Condition {
        std::string name;
        std::string expression;

        template <class V>
        void Describe(V& v) {
            v.Field("name", name);
            v.Field("expression", expression);
        }
    };
    /// What the conditions look at.
    struct Device {
        std::string country;
        std::string language;
        std::string os = "android";
        std::string appVersion;
        /// Stable per install; the percent conditions hash it.
        std::string installationId;
        std::map<std::string, std::string> userProperties;
    };

    std::vector<Condition> conditions;
    std::map<std::string, Parameter> parameters;

    template <class V>
    void Describe(V& v) {
        v.Field("conditions", conditions);
        v.Field("parameters", parameters);
    }

    /// The template in `text`. Throws ProfileError starting with `origin` when it is not
    /// JSON, has bad fields, a condition it cannot read, a value for a condition it does not
    /// have or a value that does not read as its parameter's type.
    static RemoteConfigTemplate Parse(std::string_view text, const std::string& origin);
    /// The template at packaged resource `path`, parsed as above; its text in `text` when given.
    static RemoteConfigTemplate Load(const engine::Resources& resources, const std::string& path,
                                     std::string* text = nullptr) {
        const std::string file = path + ".json";
        auto loaded = resources.LoadText(path);
        if (!loaded) MissingFile(file);
        auto parsed = Parse(*loaded, file);
        if (text) *text = std::move(*loaded);
        return parsed;
    }

    /// Whether `expression` holds for `device`; nullopt when it cannot be read.
    static std::optional<bool> Evaluate(const std::string& expression, const Device& device);
    /// Where `installationId` falls under `seed`, in [0, 100): the same every time, and
    /// spread evenly over installs.
    static double Percentile(std::string_view installationId, std::string_view seed);

    /// The values the server sends to `device`.
    std::map<std::string, std::string> ValuesFor(const Device& device) const;

private:
    [[noreturn]] static void MissingFile(const std::string& file);
};

}  // namespace outside
