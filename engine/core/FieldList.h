#pragma once
// One field list per type. A type lists its fields once:
//
//     template <class V> void Describe(V& v) {
//         v.Field("orthSize", orthSize);
//         v.Field("adsEnabled", adsEnabled, RemoteSetting{"Enabled"});
//     }
//
// and every visitor (JSON loading of assets and templates, record serialization, debug
// views, remote-setting binding) walks that list. Annotations after the value are passed
// on to visitors that understand them and ignored by the others.
#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Math.h"

namespace engine {

class GameObject;

/// A visitor that does nothing; used to detect whether a type has a field list.
struct FieldProbe {
    template <class T, class... Annotations>
    void Field(std::string_view, T&, Annotations&&...) {}
};

template <class T>
concept Describable = requires(T& t, FieldProbe& v) { t.Describe(v); };

/// A reference to another object of the same template, resolved once the whole tree exists.
struct PendingReference {
    std::string fieldPath;   // where the reference was written, for messages
    std::string targetPath;  // path relative to the template root ("" is the root itself)
    std::function<bool(GameObject&)> bind;  // false when the target lacks the wanted component
};

/// State shared by one JSON read: the problems found and the references still to resolve.
struct ReadContext {
    std::vector<std::string> errors;
    std::vector<PendingReference> references;
    std::string path;  // field path of the value being read

    void Error(std::string_view what) { errors.push_back(path + ": " + std::string(what)); }
};

/// How a value type is read from JSON. Specialise for types the generic rules don't cover.
template <class T, class Enable = void>
struct FieldCodec;

template <class T>
void ReadValue(const nlohmann::json& j, T& value, ReadContext& ctx) {
    FieldCodec<T>::Read(j, value, ctx);
}

/// Reads the members named in T's field list; absent members keep their current value.
class JsonFieldReader {
public:
    JsonFieldReader(const nlohmann::json& object, ReadContext& ctx) : object_(object), ctx_(ctx) {}

    template <class T, class... Annotations>
    void Field(std::string_view name, T& value, Annotations&&...) {
        auto it = object_.find(name);
        if (it == object_.end()) return;
        std::string saved = ctx_.path;
        ctx_.path = saved.empty() ? std::string(name) : saved + "." + std::string(name);
        ReadValue(*it, value, ctx_);
        ctx_.path = std::move(saved);
    }

private:
    const nlohmann::json& object_;
    ReadContext& ctx_;
};

template <Describable T>
struct FieldCodec<T> {
    static void Read(const nlohmann::json& j, T& value, ReadContext& ctx) {
        if (!j.is_object()) return ctx.Error("expected an object");
        JsonFieldReader reader(j, ctx);
        value.Describe(reader);
    }
};

/// Reads T's fields from a JSON object; returns the problems found (empty when clean).
template <Describable T>
std::vector<std::string> ReadFields(const nlohmann::json& j, T& value) {
    ReadContext ctx;
    ReadValue(j, value, ctx);
    return std::move(ctx.errors);
}

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& j, bool& value, ReadContext& ctx) {
        if (j.is_boolean()) value = j.get<bool>();
        else if (j.is_number_integer()) value = j.get<int64_t>() != 0;
        else ctx.Error("expected a boolean");
    }
};

template <class T>
    requires(std::integral<T> && !std::same_as<T, bool>)
struct FieldCodec<T> {
    static void Read(const nlohmann::json& j, T& value, ReadContext& ctx) {
        if (j.is_number_integer()) {
            bool fits = j.is_number_unsigned()
                            ? j.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())
                            : std::in_range<T>(j.get<int64_t>());
            if (fits) value = j.get<T>();
            else ctx.Error("integer out of range");
        } else {
            ctx.Error("expected an integer");
        }
    }
};

template <std::floating_point T>
struct FieldCodec<T> {
    static void Read(const nlohmann::json& j, T& value, ReadContext& ctx) {
        if (j.is_number()) value = j.get<T>();
        else ctx.Error("expected a number");
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& j, std::string& value, ReadContext& ctx) {
        if (j.is_string()) value = j.get<std::string>();
        else ctx.Error("expected a string");
    }
};

/// Enums read from their integer value, or from a name when the enum offers
/// an ADL `bool ParseEnum(std::string_view, E&)`.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(std::string_view s, E& e) {
    { ParseEnum(s, e) } -> std::same_as<bool>;
};

template <class E>
    requires std::is_enum_v<E>
struct FieldCodec<E> {
    static void Read(const nlohmann::json& j, E& value, ReadContext& ctx) {
        using U = std::underlying_type_t<E>;
        if (j.is_number_integer()) {
            U raw{};
            FieldCodec<U>::Read(j, raw, ctx);
            value = static_cast<E>(raw);
            return;
        }
        if constexpr (NamedEnum<E>) {
            if (j.is_string() && ParseEnum(j.get_ref<const std::string&>(), value)) return;
            return ctx.Error("unknown name " + j.dump());
        }
        ctx.Error("expected an integer");
    }
};

/// Vectors and colours read from [x, y, z] arrays or {"x":…} objects.
template <std::size_t N>
void ReadFloats(const nlohmann::json& j, std::array<float*, N> parts, std::array<const char*, N> names,
                ReadContext& ctx) {
    if (j.is_array()) {
        if (j.size() < N - (N == 4 ? 1 : 0) || j.size() > N) return ctx.Error("wrong number of components");
        for (std::size_t i = 0; i < j.size(); ++i) FieldCodec<float>::Read(j[i], *parts[i], ctx);
    } else if (j.is_object()) {
        for (std::size_t i = 0; i < N; ++i)
            if (auto it = j.find(names[i]); it != j.end()) FieldCodec<float>::Read(*it, *parts[i], ctx);
    } else {
        ctx.Error("expected an array of numbers");
    }
}

template <>
struct FieldCodec<Vec2> {
    static void Read(const nlohmann::json& j, Vec2& v, ReadContext& ctx) {
        ReadFloats<2>(j, {&v.x, &v.y}, {"x", "y"}, ctx);
    }
};
template <>
struct FieldCodec<Vec3> {
    static void Read(const nlohmann::json& j, Vec3& v, ReadContext& ctx) {
        ReadFloats<3>(j, {&v.x, &v.y, &v.z}, {"x", "y", "z"}, ctx);
    }
};
/// Colours are [r, g, b] or [r, g, b, a] in 0…1, or a "#RRGGBB[AA]" text.
template <>
struct FieldCodec<Color> {
    static void Read(const nlohmann::json& j, Color& c, ReadContext& ctx);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& list, ReadContext& ctx) {
        if (!j.is_array()) return ctx.Error("expected an array");
        list.clear();
        list.resize(j.size());
        std::string base = ctx.path;
        for (std::size_t i = 0; i < j.size(); ++i) {
            ctx.path = base + "[" + std::to_string(i) + "]";
            ReadValue(j[i], list[i], ctx);
        }
        ctx.path = std::move(base);
    }
};

template <class T>
struct FieldCodec<std::map<std::string, T>> {
    static void Read(const nlohmann::json& j, std::map<std::string, T>& map, ReadContext& ctx) {
        if (!j.is_object()) return ctx.Error("expected an object");
        map.clear();
        std::string base = ctx.path;
        for (auto it = j.begin(); it != j.end(); ++it) {
            ctx.path = base + "." + it.key();
            ReadValue(it.value(), map[it.key()], ctx);
        }
        ctx.path = std::move(base);
    }
};

}  // namespace engine
