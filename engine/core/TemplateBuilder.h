#pragma once
#include <optional>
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
struct NodeMembers;

/// Builds object trees from templates: the nodes, their components through each type's
/// field list, nested template instances, and the references between objects of a tree,
/// resolved before any component of it wakes. Main thread only.
class TemplateBuilder {
public:
    /// Limits of one instantiation, nested instances included. The largest packaged template
    /// has 50 objects 5 deep: these leave room for far larger content while keeping a bad
    /// template from exhausting the stack, memory or the frame time.
    static constexpr int kMaxDepth = 64;       // objects nested below the template's root
    static constexpr int kMaxNodes = 10'000;   // objects built
    static constexpr int kMaxNesting = 8;      // templates included within templates

    TemplateBuilder(ObjectLifecycle& objects, const Resources* resources) : objects_(objects), resources_(resources) {}
    TemplateBuilder(const TemplateBuilder&) = delete;
    TemplateBuilder& operator=(const TemplateBuilder&) = delete;

    /// Builds the object tree of a template under `parent`. Problems, each with its path, go
    /// to `problems` and the log: bad values as errors, members nothing reads as warnings.
    GameObject* Instantiate(const nlohmann::json& tmpl, Transform* parent, std::vector<std::string>* problems);
    /// Loads a packaged template ("Levels/Level3") and instantiates it; null when it is missing.
    GameObject* InstantiateResource(std::string_view resourcePath, Transform* parent,
                                    std::vector<std::string>* problems);

private:
    std::optional<nlohmann::json> Load(std::string_view resourcePath, ReadContext& ctx) const;
    GameObject* Build(const nlohmann::json& tmpl, Transform* parent, ReadContext& ctx);
    GameObject* BuildNode(const nlohmann::json& node, Transform* parent, ReadContext& ctx,
                          std::vector<GameObject*>& built);
    void BuildComponents(const nlohmann::json& components, GameObject& go, ReadContext& ctx);
    GameObject* BuildInstance(const nlohmann::json& instance, JsonFieldReader& node, Transform* parent,
                              std::vector<GameObject*>& built);
    static void Apply(const NodeMembers& members, GameObject& go);
    /// False (and reported once) when the instantiation already built kMaxNodes objects.
    bool TakeNode(ReadContext& ctx);
    static void Report(const ReadContext& ctx, std::string_view source, std::vector<std::string>* problems);

    ObjectLifecycle& objects_;
    const Resources* resources_;
    int depth_ = 0;      // templates being built, nested instances included
    int nodeDepth_ = 0;  // objects between the one being built and the instantiation's root
    int nodes_ = 0;      // objects built by this instantiation
    bool nodeLimitReported_ = false;
};

}  // namespace engine
