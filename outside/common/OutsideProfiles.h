#pragma once
// The substitutes' behaviour: one JSON profile per SDK in the packaged "Config/Outside/"
// folder, each merged with its member of a run's overlay file (`--outside FILE`), read
// through the profile type's field list. Every problem is an error naming its file.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldList.h"
#include "engine/io/Resources.h"
#include "outside/common/OutsideClock.h"
#include "outside/common/OutsideSeed.h"

namespace outside {

class ProfileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class OutsideProfiles {
public:
    static constexpr std::string_view kFolder = "Config/Outside";

    /// `overlayFile` empty: the packaged profiles as they are. Throws ProfileError when the
    /// overlay cannot be read, is not a JSON object, or names an SDK without a profile.
    /// The substitutes made from these profiles run their latencies on `clock`.
    OutsideProfiles(engine::Resources resources, const std::filesystem::path& overlayFile, OutsideSeed seed,
                    std::shared_ptr<OutsideClock> clock = OutsideClock::Wall());

    /// The profile of `sdk` ("Firebase" reads Config/Outside/Firebase.json). Throws
    /// ProfileError naming the file and field for bad JSON, bad values and unknown members.
    template <engine::Describable T>
    T Read(std::string_view sdk) const {
        const nlohmann::json json = Merged(sdk);
        T profile{};
        // A tester's misspelt member is as wrong as a bad value: both stop the run.
        std::vector<std::string> problems;
        for (auto& problem : engine::ReadFields(json, profile)) problems.push_back(std::move(problem.text));
        if (!problems.empty()) throw ProfileError(Explain(sdk, problems));
        return profile;
    }

    const OutsideSeed& seed() const { return seed_; }
    const std::shared_ptr<OutsideClock>& clock() const { return clock_; }
    const engine::Resources& resources() const { return resources_; }
    /// Where a substitute keeps what the real SDK keeps on the device between runs (the
    /// persistent data folder); empty: nothing is kept.
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    void SetDataFolder(std::filesystem::path folder) { dataFolder_ = std::move(folder); }

private:
    nlohmann::json Merged(std::string_view sdk) const;
    std::string Explain(std::string_view sdk, const std::vector<std::string>& problems) const;

    engine::Resources resources_;
    std::filesystem::path overlayFile_;
    nlohmann::json overlay_ = nlohmann::json::object();
    OutsideSeed seed_;
    std::shared_ptr<OutsideClock> clock_;
    std::filesystem::path dataFolder_;
};

}  // namespace outside
