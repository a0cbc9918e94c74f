#pragma once
// The configuration tooling's check of the event catalogue ("events" of TallioConfig).
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace BrenmoorGames::TallioModule {

struct CatalogueValidation {
    enum class Level { None, Warning, Error };

    /// The worst finding.
    Level level = Level::None;
    /// One line per finding, each starting "\n[ERROR] " or "\n[WARNING] ".
    std::string message;

    /// Checks the catalogue as the asset holds it: an object of event name → entry, where an
    /// entry may be null.
    static CatalogueValidation Of(const nlohmann::json& events);

    void Error(const std::string& text);
    void Warning(const std::string& text);
};

}  // namespace BrenmoorGames::TallioModule
