#include "engine/core/TemplateBuilder.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/io/Resources.h"
#include "engine/platform/PlatformLog.h"

namespace engine {

GameObject* TemplateBuilder::BuildNode(const nlohmann::json& node, Transform* parent, ReadContext& ctx,
                             std::vector<GameObject*>& built) {
    if (!node.is_object()) {
        ctx.Error("expected an object node");
        return nullptr;
    }
    if (auto inst = node.find("instance"); inst != node.end()) return BuildInstance(node, *inst, parent, ctx, built);
    GameObject& go = objects_.Create(node.value("name", std::string("GameObject")), parent);
    built.push_back(&go);
    std::string savedPath = ctx.path;
    ctx.path = savedPath.empty() ? go.name : savedPath + "/" + go.name;

    go.tag = node.value("tag", std::string("Untagged"));
    if (auto it = node.find("layer"); it != node.end()) {
        if (it->is_string()) {
            int layer = Layers::NameToLayer(it->get<std::string>());
            if (layer < 0) ctx.Error("unknown layer " + it->dump());
            else go.layer = layer;
        } else {
            ReadValue(*it, go.layer, ctx);
        }
    }
    if (auto it = node.find("position"); it != node.end()) ReadValue(*it, go.transform().localPosition, ctx);
    if (auto it = node.find("rotation"); it != node.end()) {
        Vec3 euler;
        ReadValue(*it, euler, ctx);
        go.transform().localRotation = Quat::Euler(euler);
    }
    if (auto it = node.find("scale"); it != node.end()) ReadValue(*it, go.transform().localScale, ctx);
    go.activeSelf_ = node.value("active", true);

    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
        for (const auto& cj : *it) {
            std::string type = cj.is_object() ? cj.value("type", std::string()) : std::string();
            const ComponentRegistry::Entry* entry = ComponentRegistry::Find(type);
            if (!entry) {
                ctx.Error("unknown component type \"" + type + "\"");
                continue;
            }
            Component& c = entry->create(go);
            std::string componentPath = ctx.path;
            ctx.path += ":" + type;
            c.SetEnabled(cj.value("enabled", true));
            entry->read(c, cj, ctx);
            ctx.path = std::move(componentPath);
        }
    }
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const auto& child : *it) BuildNode(child, &go.transform(), ctx, built);
    ctx.path = std::move(savedPath);
    return &go;
}

// {"name": "Player", "instance": "Prefabs/Player", "position": [0, -7, 0]}: another template's
// tree built here, its references relative to its own root; name, tag, transform and active
// flag may be overridden.
GameObject* TemplateBuilder::BuildInstance(const nlohmann::json& node, const nlohmann::json& instance, Transform* parent,
                                 ReadContext& ctx, std::vector<GameObject*>& built) {
    constexpr int kMaxNesting = 8;  // a template that includes itself must not recurse forever
    if (!instance.is_string()) {
        ctx.Error("\"instance\" expects a template path");
        return nullptr;
    }
    if (depth_ > kMaxNesting) {
        ctx.Error("templates nested too deeply at " + instance.dump());
        return nullptr;
    }
    std::vector<std::string> errors;
    GameObject* go = InstantiateResource(instance.get<std::string>(), parent, &errors);
    for (const auto& e : errors) ctx.Error(e);
    if (!go) return nullptr;
    built.push_back(go);
    go->name = node.value("name", go->name);
    go->tag = node.value("tag", go->tag);
    std::string savedPath = ctx.path;
    ctx.path = savedPath.empty() ? go->name : savedPath + "/" + go->name;
    if (auto it = node.find("position"); it != node.end()) ReadValue(*it, go->transform().localPosition, ctx);
    if (auto it = node.find("rotation"); it != node.end()) {
        Vec3 euler;
        ReadValue(*it, euler, ctx);
        go->transform().localRotation = Quat::Euler(euler);
    }
    if (auto it = node.find("scale"); it != node.end()) ReadValue(*it, go->transform().localScale, ctx);
    go->activeSelf_ = node.value("active", go->activeSelf_);
    ctx.path = std::move(savedPath);
    return go;
}

GameObject* TemplateBuilder::Instantiate(const nlohmann::json& tmpl, Transform* parent, std::vector<std::string>* errors) {
    ReadContext ctx;
    std::vector<GameObject*> built, roots;
    if (depth_++ == 0) objects_.HoldActivation();
    // A template is one object tree, or (for scenes) a list of trees whose references
    // start with the name of their tree.
    const bool several = tmpl.is_array();
    for (const auto& node : several ? tmpl : nlohmann::json::array({tmpl}))
        if (GameObject* root = BuildNode(node, parent, ctx, built)) roots.push_back(root);
    auto resolve = [&](std::string_view path) -> Transform* {
        if (!several) return roots.front()->transform().Find(path);
        auto slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        for (GameObject* root : roots)
            if (root->name == rootName)
                return slash == std::string_view::npos ? &root->transform() : root->transform().Find(path.substr(slash + 1));
        return nullptr;
    };
    if (!roots.empty())
        for (auto& ref : ctx.references) {
            Transform* target = resolve(ref.targetPath);
            if (!target) ctx.errors.push_back(ref.fieldPath + ": no object \"" + ref.targetPath + "\" in the template");
            else if (!ref.bind(target->gameObject()))
                ctx.errors.push_back(ref.fieldPath + ": \"" + ref.targetPath + "\" lacks the referenced component");
        }
    if (--depth_ == 0) objects_.ReleaseActivation();
    for (const auto& e : ctx.errors) LogError("Template", e);
    if (errors) errors->insert(errors->end(), ctx.errors.begin(), ctx.errors.end());
    // Only now, with every field and reference in place, does the tree come to life.
    if (depth_ == 0)
        for (GameObject* root : roots)
            if (root->activeInHierarchy() && !root->destroyPending()) objects_.PropagateActive(*root, true);
    return roots.empty() ? nullptr : roots.front();
}

GameObject* TemplateBuilder::InstantiateResource(std::string_view resourcePath, Transform* parent,
                                       std::vector<std::string>* errors) {
    auto report = [&](std::string message) {
        LogError("Template", message);
        if (errors) errors->push_back(std::move(message));
        return nullptr;
    };
    auto text = resources_ ? resources_->LoadText(resourcePath) : std::nullopt;
    if (!text) return report("no template at \"" + std::string(resourcePath) + "\"");
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) return report("template \"" + std::string(resourcePath) + "\" is not valid JSON");
    return Instantiate(json, parent, errors);
}

}  // namespace engine
