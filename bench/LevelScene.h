#pragma once
// A classic level on screen with its rope filled to a few points below its limit, shared
// by the benchmarks that measure a level frame.
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/physics/Physics.h"
#include "game/rope/Collectible.h"
#include "game/GameComponents.h"
#include "game/level/GameManager.h"
#include "game/rope/Rope.h"
#include "tools/levels/TemplateBoot.h"

namespace bench {

constexpr float kFrame = 1.0f / 60.0f;

inline std::filesystem::path Assets() {
    const char* dir = std::getenv("WRAPLING_ASSETS");
    return dir ? dir : WRAPLING_ASSETS_DIR;
}

/// The game scene with the level on screen and its rope filled to a few points below
/// the limit. The level hides its item behind an obstacle as seen from the body: the
/// earlier wrap points sit at the item, so the line to the one before last stays blocked,
/// and the last one halfway to that obstacle in plain view, so neither wrap rule changes
/// the count from frame to frame. Positions come from the level's own geometry, so they
/// hold at any world scale.
class LevelScene {
public:
    /// Points below the limit the rope is planted with; the colour-3 warning shows.
    static constexpr int kBelowLimit = 4;

    /// Level6 has a bar between the body and the item.
    explicit LevelScene(const char* levelName = "Level6")
        : prefs_(engine::PlayerPrefs::InMemory()), resources_(Assets()), world_({&prefs_, &resources_}) {
        game::RegisterGameComponents();
        world_.CreateGameObject("Boot").AddComponent<tools::TemplateBoot>(levelName);
        auto scene = resources_.LoadText("Scenes/Game");
        if (!scene) throw std::runtime_error("no game scene under " + Assets().string());
        world_.Instantiate(nlohmann::json::parse(*scene));
        for (int i = 0; i < 3; ++i) world_.Step(kFrame);
        level_ = game::GameManager::Instance().level.Get();
        if (!level_) throw std::runtime_error(std::string("no level ") + levelName);
        rope_ = level_->GetComponentInChildren<game::Rope>();
        const auto* item = level_->GetComponentInChildren<game::Collectible>();
        if (!rope_ || !item) throw std::runtime_error(std::string(levelName) + " has no rope or no item");
        const engine::Vec3 mouth = rope_->ropePositions.front(), body = rope_->ropePositions.back();
        const engine::Vec3 hidden = item->transform().position();
        engine::RaycastHit hit;
        if (!engine::Physics::Of(world_).Linecast(body, hidden, rope_->collMask, hit))
            throw std::runtime_error(std::string(levelName) + " shows its item to the body: nothing to wrap around");
        std::vector<engine::Vec3> points(static_cast<std::size_t>(rope_->maxLineSize - kBelowLimit), hidden);
        points.front() = mouth;
        points[points.size() - 2] = body + (hit.point - body) * 0.5f;
        points.back() = body;
        rope_->ropePositions = points;
        world_.Step(kFrame);
    }

    engine::World& world() { return world_; }
    engine::GameObject& level() { return *level_; }
    int ropePoints() const { return static_cast<int>(rope_->ropePositions.size()); }
    int limit() const { return rope_->maxLineSize; }
    /// Whether the rope still holds its planted length, give or take the limit's last steps.
    bool RopeNearLimit() const { return ropePoints() >= limit() - 5; }

private:
    engine::PlayerPrefs prefs_;
    engine::Resources resources_;
    engine::World world_;
    engine::GameObject* level_ = nullptr;
    game::Rope* rope_ = nullptr;
};

}  // namespace bench
