#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

enum class LoadSceneMode { Single, Additive };

/// A loaded scene: a named set of root objects.
class Scene {
public:
    Scene(int handle, std::string name) : handle_(handle), name_(std::move(name)) {}
    int handle() const { return handle_; }
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<GameObject*>& rootObjects() const { return roots_; }

private:
    friend class SceneManager;
    friend class ObjectLifecycle;
    int handle_;
    std::string name_;
    bool loaded_ = true;
    std::vector<GameObject*> roots_;
};

/// Progress of a scene load or unload that completes over later frames.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
};

/// Builds the contents of a scene into the scene being loaded.
using SceneBuilder = std::function<void(World&, Scene&)>;

}  // namespace engine
