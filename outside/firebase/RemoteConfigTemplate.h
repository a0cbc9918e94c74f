#pragma once
// A Firebase Remote Config server template: parameters with a default value and values per
// condition, and the conditions in the order the server tries them. Conditions are clauses
// joined by "&&": "true", "false", "device.country in ['TR', 'DE']",
// "device.language in ['en']" and "percent <= 25" (this install's percentile, from the seed).
#include <map>
#include <optional>
#include <string>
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

        template <class V>
        void Describe(V& v) {
            v.Field("defaultValue", defaultValue);
            v.Field("conditionalValues", conditionalValues);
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
        double percentile = 0;  // 0 to 100
    };

    std::vector<Condition> conditions;
    std::map<std::string, Parameter> parameters;

    template <class V>
    void Describe(V& v) {
        v.Field("conditions", conditions);
        v.Field("parameters", parameters);
    }

    /// The template at packaged resource `path`. Throws ProfileError naming the file when it
    /// is missing, not JSON, has bad fields, a condition it cannot read or a value for a
    /// condition it does not have.
    static RemoteConfigTemplate Load(const engine::Resources& resources, const std::string& path);

    /// Whether `expression` holds for `device`; nullopt when it cannot be read.
    static std::optional<bool> Evaluate(const std::string& expression, const Device& device);

    /// The values the server sends to `device`.
    std::map<std::string, std::string> ValuesFor(const Device& device) const;
};

}  // namespace outside
