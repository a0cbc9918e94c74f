#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldList.h"

namespace engine {

class GameObject;
class ObjectLifecycle;
class Resources;
class Transform;

/// Builds object trees from templates: the nodes, their components through each type's
/// field list, nested template instances, and the references between objects of a tree,
/// resolved before any component of it wakes. Main thread only.
class TemplateBuilder {
public:
    TemplateBuilder(ObjectLifecycle& objects, const Resources* resources) : objects_(objects), resources_(resources) {}
    TemplateBuilder(const TemplateBuilder&) = delete;
    TemplateBuilder& operator=(const TemplateBuilder&) = delete;

    /// Builds the object tree of a template under `parent`; problems go to `errors` and the log.
    GameObject* Instantiate(const nlohmann::json& tmpl, Transform* parent, std::vector<std::string>* errors);
    /// Loads a packaged template ("Levels/Level3") and instantiates it; null when it is missing.
    GameObject* InstantiateResource(std::string_view resourcePath, Transform* parent,
                                    std::vector<std::string>* errors);

private:
    GameObject* BuildNode(const nlohmann::json& node, Transform* parent, ReadContext& ctx,
                          std::vector<GameObject*>& built);
    GameObject* BuildInstance(const nlohmann::json& node, const nlohmann::json& instance, Transform* parent,
                              ReadContext& ctx, std::vector<GameObject*>& built);

    ObjectLifecycle& objects_;
    const Resources* resources_;
    int depth_ = 0;  // templates being built, nested instances included
};

}  // namespace engine
