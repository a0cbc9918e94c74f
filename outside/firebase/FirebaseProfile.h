#pragma once
#include <map>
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
        /// More server requests than `maxFetches` within `windowSeconds` fail as throttled
        /// until the oldest of them leaves the window.
        struct Throttle {
            int maxFetches = 5;
            double windowSeconds = 60;

            template <class V>
            void Describe(V& v) {
                v.Field("maxFetches", maxFetches);
                v.Field("windowSeconds", windowSeconds);
            }
        };

        Latency latency{0.4, 0.3};
        /// The server template, a packaged resource path; empty: a server without parameters.
        std::string serverTemplate;
        /// The server template's address. With --sandbox every fetch asks the sandbox for
        /// it; without, it is used only when `serverTemplate` is empty.
        std::string serverUrl;
        /// When not empty every fetch faults with this message.
        std::string fetchFault;
        Throttle throttle;
        /// What the template's conditions see of this device.
        std::string country = "US";
        std::string language = "en";
        std::string os = "android";
        /// Empty: the build's version.
        std::string appVersion;
        /// Empty: one drawn from the seed on the first start and kept in the data folder.
        std::string installationId;
        std::map<std::string, std::string> userProperties;

        template <class V>
        void Describe(V& v) {
            v.Field("latency", latency);
            v.Field("serverTemplate", serverTemplate);
            v.Field("serverUrl", serverUrl);
            v.Field("fetchFault", fetchFault);
            v.Field("throttle", throttle);
            v.Field("country", country);
            v.Field("language", language);
            v.Field("os", os);
            v.Field("appVersion", appVersion);
            v.Field("installationId", installationId);
            v.Field("userProperties", userProperties);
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

    struct Analytics {
        /// How long an accepted event waits in the queue before it counts as delivered.
        Latency upload{1.0, 0.5};

        template <class V>
        void Describe(V& v) {
            v.Field("upload", upload);
        }
    };

    App app;
    RemoteConfig remoteConfig;
    Messaging messaging;
    Analytics analytics;

    template <class V>
    void Describe(V& v) {
        v.Field("app", app);
        v.Field("remoteConfig", remoteConfig);
        v.Field("messaging", messaging);
        v.Field("analytics", analytics);
    }
};

}  // namespace outside
