/*
 * Turns JSON templates into game objects. Instantiate and InstantiateResource lead to Build, which
 * holds activation, has BuildNode create objects and components recursively, then binds the
 * collected references and wakes the trees. An "instance" node loads another template and enters
 * Build again; depth_ identifies the outermost call, which alone resets the counters and releases
 * activation. Bad input is recorded in a ReadContext while building goes on where it can, and
 * Report passes the problems to the log and the caller.
 */
#include "engine/core/TemplateBuilder.h"

#include <optional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/ObjectLifecycle.h"
#include "engine/io/Resources.h"
#include "engine/platform/PlatformLog.h"

namespace engine {
namespace {

/// A layer given by its name ("Rope") or its number.
struct LayerField {
    int value = 0;
};

}  // namespace

template <>
struct FieldCodec<LayerField> {
    // A string is looked up as a layer name; a number must lie between 0 and kCount - 1. On an
    // error the layer keeps its value.
    static void Read(const nlohmann::json& j, LayerField& layer, ReadContext& ctx) {
        if (j.is_string()) {
            int named = Layers::NameToLayer(j.get_ref<const std::string&>());
            if (named < 0) return ctx.Error("unknown layer " + BriefJson(j));
            layer.value = named;
            return;
        }
        int number = -1;
        std::size_t before = ctx.problems.size();
        ReadValue(j, number, ctx);
        // ReadValue has already reported the problem; stopping here avoids a second message about
        // the same value.
        if (ctx.problems.size() != before) return;
        if (number < 0 || number >= Layers::kCount) return ctx.Error("layer " + BriefJson(j) + " does not exist");
        layer.value = number;
    }
};

/// The members of a template node the builder reads itself. Each one present sets the
/// object's value, over what an instanced template gave it.
struct NodeMembers {
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<LayerField> layer;
    std::optional<Vec3> position;
    std::optional<Vec3> rotation;  // Euler angles in degrees
    std::optional<Vec3> scale;
    std::optional<bool> active;

    template <class V>
    void Describe(V& v) {
        v.Field("name", name);
        v.Field("tag", tag);
        v.Field("layer", layer);
        v.Field("position", position);
        v.Field("rotation", rotation);
        v.Field("scale", scale);
        v.Field("active", active);
    }
};

namespace {

std::string ChildPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

/// The name a node gives its object, for the paths of its problems; checked when read.
std::string NameOf(const nlohmann::json& node, const std::string& fallback) {
    auto it = node.find("name");
    return it != node.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace

// Only members that are present are written, so an instance keeps its template's values for the
// rest. The active flag also needs a refresh, since the state within the hierarchy is stored
// separately.
void TemplateBuilder::Apply(const NodeMembers& members, GameObject& go) {
    if (members.name) go.name = *members.name;
    if (members.tag) go.tag = *members.tag;
    if (members.layer) go.layer = members.layer->value;
    if (members.position) go.transform().localPosition = *members.position;
    if (members.rotation) go.transform().localRotation = Quat::Euler(*members.rotation);
    if (members.scale) go.transform().localScale = *members.scale;
    if (members.active) {
        go.activeSelf_ = *members.active;
        go.RefreshActiveInHierarchy();
    }
}

GameObject* TemplateBuilder::BuildNode(const nlohmann::json& node, Transform* parent, ReadContext& ctx,
                                       std::vector<GameObject*>& built) {
    if (!node.is_object()) {
        ctx.Error("expected an object node");
        return nullptr;
    }
    JsonFieldReader reader(node, ctx);
    // An instance takes no node from the budget here: the nested Build counts its root along with
    // its other objects.
    if (const nlohmann::json* instance = reader.Member("instance"))
        return BuildInstance(*instance, reader, parent, built);
    if (!TakeNode(ctx)) return nullptr;
    GameObject& go = objects_.Create(NameOf(node, "GameObject"), parent);
    built.push_back(&go);
    std::string savedPath = ctx.path;
    ctx.path = ChildPath(savedPath, go.name);
    NodeMembers members;
    members.Describe(reader);
    // Applied before the children exist, because Create copies the parent's activeInHierarchy_
    // into each child.
    Apply(members, go);
    // Both members are fetched before ReportUnknownMembers, which would otherwise list them as
    // unread.
    const nlohmann::json* components = reader.Member("components");
    const nlohmann::json* children = reader.Member("children");
    reader.ReportUnknownMembers();
    if (components) BuildComponents(*components, go, ctx);
    if (children) {
        if (!children->is_array()) {
            ctx.Error("\"children\" expects an array of nodes");
        } else if (nodeDepth_ >= kMaxDepth && !children->empty()) {
            // The root is at depth 0, so objects at depth 64 are still built and only their
            // children are refused. Nested instances go on counting from the depth of their node.
            ctx.Error("children nested more than " + std::to_string(kMaxDepth) + " deep are left out");
        } else {
            ++nodeDepth_;
            for (const auto& child : *children) BuildNode(child, &go.transform(), ctx, built);
            --nodeDepth_;
        }
    }
    ctx.path = std::move(savedPath);
    return &go;
}

// A bad entry is reported and skipped, and the others are still built. While fields are read, the
// path holds the object and the type, as in "Ship/Gun:" followed by the type name.
void TemplateBuilder::BuildComponents(const nlohmann::json& components, GameObject& go, ReadContext& ctx) {
    if (!components.is_array()) return ctx.Error("\"components\" expects an array of components");
    const std::string nodePath = ctx.path;
    for (const auto& cj : components) {
        if (!cj.is_object()) {
            ctx.Error("expected a component object");
            continue;
        }
        JsonFieldReader reader(cj, ctx);
        const nlohmann::json* type = reader.Member("type");
        std::string typeName = type && type->is_string() ? type->get<std::string>() : std::string();
        const ComponentRegistry::Entry* entry = ComponentRegistry::Find(typeName);
        if (!entry) {
            ctx.Error("unknown component type " + (type ? BriefJson(*type) : std::string("\"\"")));
            continue;
        }
        // Activation is held during a build, so the component does not wake before its fields have
        // been read.
        Component& c = entry->create(go);
        ctx.path = nodePath + ":" + typeName;
        bool enabled = true;
        reader.Field("enabled", enabled);
        c.SetEnabled(enabled);
        entry->read(c, reader);
        reader.ReportUnknownMembers();
        ctx.path = nodePath;
    }
}

// {"name": "Player", "instance": "Prefabs/Player", "position": [0, -7, 0]}: another template's
// tree built here, its references relative to its own root; the node's own members
// (name, tag, layer, transform, active flag) override the instanced template's.
GameObject* TemplateBuilder::BuildInstance(const nlohmann::json& instance, JsonFieldReader& node, Transform* parent,
                                           std::vector<GameObject*>& built) {
    ReadContext& ctx = node.context();
    if (!instance.is_string()) {
        ctx.Error("\"instance\" expects a template path");
        return nullptr;
    }
    // The outermost Build runs at depth_ 1, so an instance met at depth_ 8 is still built and one
    // at 9 is refused. This also ends the recursion of a template that includes itself.
    if (depth_ > kMaxNesting) {
        ctx.Error("templates nested more than " + std::to_string(kMaxNesting) + " deep at " + BriefJson(instance));
        return nullptr;
    }
    const std::string& resource = instance.get_ref<const std::string&>();
    // A separate context lets the nested Build bind the inner references against the inner tree,
    // before this node renames its root.
    ReadContext inner;
    GameObject* go = nullptr;
    if (auto tmpl = Load(resource, inner)) go = Build(*tmpl, parent, inner);
    // With ctx.path "Level" and resource "Prefabs/Bat", a problem starts with "Level from
    // Prefabs/Bat: ". Problems are copied even if nothing was built, so the cause still reaches
    // the caller.
    const std::string where = ctx.path.empty() ? resource : ctx.path + " from " + resource;
    for (auto& problem : inner.problems) ctx.problems.push_back({problem.severity, where + ": " + problem.text});
    if (!go) return nullptr;
    built.push_back(go);
    std::string savedPath = ctx.path;
    NodeMembers members;
    ctx.path = ChildPath(savedPath, NameOf(node.object(), go->name));
    members.Describe(node);
    Apply(members, *go);
    node.ReportUnknownMembers();
    ctx.path = std::move(savedPath);
    return go;
}

// Called before an object is created, so exactly kMaxNodes fit. Later nodes are dropped with a
// single message, however many there are.
bool TemplateBuilder::TakeNode(ReadContext& ctx) {
    if (nodes_ < kMaxNodes) {
        ++nodes_;
        return true;
    }
    if (!nodeLimitReported_)
        ctx.Error("more than " + std::to_string(kMaxNodes) + " objects in one template; the rest are left out");
    nodeLimitReported_ = true;
    return false;
}

std::optional<nlohmann::json> TemplateBuilder::Load(std::string_view resourcePath, ReadContext& ctx) const {
    auto text = resources_ ? resources_->LoadText(resourcePath) : std::nullopt;
    if (!text) {
        ctx.problems.push_back({ReadSeverity::Error, "no template at \"" + std::string(resourcePath) + "\""});
        return std::nullopt;
    }
    // Parsing runs with exceptions off and yields a discarded value for bad JSON, so it ends like
    // a missing file: a recorded problem and no value.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        ctx.problems.push_back({ReadSeverity::Error, "template \"" + std::string(resourcePath) + "\" is not valid JSON"});
        return std::nullopt;
    }
    return json;
}

// Returns the first root even for a list of trees, and null when no root could be built.
GameObject* TemplateBuilder::Build(const nlohmann::json& tmpl, Transform* parent, ReadContext& ctx) {
    std::vector<GameObject*> built, roots;
    if (depth_++ == 0) {
        objects_.HoldActivation();
        nodeDepth_ = 0;
        nodes_ = 0;
        nodeLimitReported_ = false;
    }
    // A template is one object tree, or (for scenes) a list of trees whose references
    // start with the name of their tree.
    const bool several = tmpl.is_array();
    std::vector<const nlohmann::json*> trees;  // not copies: copying a deep value recurses as deep
    if (several)
        for (const auto& node : tmpl) trees.push_back(&node);
    else
        trees.push_back(&tmpl);
    for (const nlohmann::json* node : trees)
        if (GameObject* root = BuildNode(*node, parent, ctx, built)) roots.push_back(root);
    // In a list, "Hud/Bar/Fill" picks the tree "Hud" and searches it for "Bar/Fill"; in a single
    // tree the path starts below the root. roots.front() needs at least one root, which the check
    // before the loop ensures.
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
            // Every tree has been built by now, so a reference may point to a node that comes
            // later in the template.
            Transform* target = resolve(ref.targetPath);
            if (!target)
                ctx.problems.push_back({ReadSeverity::Error, ref.fieldPath + ": no object \"" + ref.targetPath + "\" in the template"});
            else if (!ref.bind(target->gameObject()))
                ctx.problems.push_back({ReadSeverity::Error, ref.fieldPath + ": \"" + ref.targetPath + "\" lacks the referenced component"});
        }
    ctx.references.clear();
    // depth_ is 0 again before anything wakes, so a callback that instantiates a template starts
    // with fresh counters. Trees wake one after another, and an earlier one may destroy a later
    // one, hence the destroyPending check.
    if (--depth_ == 0) {
        objects_.ReleaseActivation();
        // Only now, with every field and reference in place, does the tree come to life.
        for (GameObject* root : roots)
            if (root->activeInHierarchy() && !root->destroyPending()) objects_.PropagateActive(*root, true);
    }
    return roots.empty() ? nullptr : roots.front();
}

// The log gets the source as a prefix, while the caller's optional list gets the bare text.
void TemplateBuilder::Report(const ReadContext& ctx, std::string_view source, std::vector<std::string>* problems) {
    const std::string prefix = source.empty() ? std::string() : std::string(source) + ": ";
    for (const auto& problem : ctx.problems) LogReadProblem("Template", prefix + problem.text, problem.severity);
    if (problems)
        for (const auto& problem : ctx.problems) problems->push_back(problem.text);
}

GameObject* TemplateBuilder::Instantiate(const nlohmann::json& tmpl, Transform* parent,
                                         std::vector<std::string>* problems) {
    ReadContext ctx;
    GameObject* root = Build(tmpl, parent, ctx);
    Report(ctx, {}, problems);
    return root;
}

GameObject* TemplateBuilder::InstantiateResource(std::string_view resourcePath, Transform* parent,
                                                 std::vector<std::string>* problems) {
    ReadContext ctx;
    GameObject* root = nullptr;
    // When loading fails, Build is skipped and Report still passes on the recorded reason.
    if (auto tmpl = Load(resourcePath, ctx)) root = Build(*tmpl, parent, ctx);
    Report(ctx, resourcePath, problems);
    return root;
}

}  // namespace engine
