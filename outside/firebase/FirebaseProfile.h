#pragma once
#include <string>

#include "outside/common/Latency.h"
#include "sdk/core/outside/DependencyStatus.h"

namespace outside {

/// How the Firebase substitute behaves (Config/Outside/Firebase.json).
struct FirebaseProfile {
    struct App {
        Latency latency{0.3, 0.2};
        /// The dependency check's answer, by the SDK's status name.
        BrenmoorGames::Toolkin::DependencyStatus dependencyStatus = BrenmoorGames::Toolkin::DependencyStatus::Available;
        /// When not empty the check faults with this message instead of answering.
        std::string checkFault;
        std::string projectId = "wrapling-dev";

        template <class V>
        void Describe(V& v) {
            v.Field("latency", latency);
            v.Field("dependencyStatus", dependencyStatus);
            v.Field("checkFault", checkFault);
            v.Field("projectId", projectId);
        }
    };

    struct RemoteConfig {
        Latency latency{0.4, 0.3};
        /// The server template, a packaged resource path; empty: a server without parameters.
        std::string serverTemplate;
        /// When not empty every fetch faults with this message.
        std::string fetchFault;
        /// What the template's conditions see of this device.
        std::string country = "US";
        std::string language = "en";

        template <class V>
        void Describe(V& v) {
            v.Field("latency", latency);
            v.Field("serverTemplate", serverTemplate);
            v.Field("fetchFault", fetchFault);
            v.Field("country", country);
            v.Field("language", language);
        }
    };

    struct Messaging {
        Latency latency{1.0, 0.5};
        /// The push token; empty: one drawn from the seed.
        std::string token;

        template <class V>
        void Describe(V& v) {
            v.Field("latency", latency);
            v.Field("token", token);
        }
    };

    App app;
    RemoteConfig remoteConfig;
    Messaging messaging;

    template <class V>
    void Describe(V& v) {
        v.Field("app", app);
        v.Field("remoteConfig", remoteConfig);
        v.Field("messaging", messaging);
    }
};

}  // namespace outside
