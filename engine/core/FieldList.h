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
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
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

/// How bad a problem found while reading is: an error leaves a value at its default, a
/// warning (a member nobody reads, a bad value in a label) changes nothing.
enum class ReadSeverity { Warning, Error };

struct ReadProblem {
    ReadSeverity severity;
    std::string text;  // "field.path: what is wrong"
};

/// Field annotation: a member carried for people and never read by code (a label), so a
/// bad value in it is only a warning.
struct Informational {};

/// What a read does with object members that no field list names.
enum class UnknownMembers { Report, Ignore };

/// State shared by one JSON read: the problems found and the references still to resolve.
struct ReadContext {
    std::vector<ReadProblem> problems;
    std::vector<PendingReference> references;
    std::string path;  // field path of the value being read
    UnknownMembers unknownMembers = UnknownMembers::Report;

    /// A value that cannot be used; the field keeps its value.
    void Error(std::string_view what) { problems.push_back({ReadSeverity::Error, At(what)}); }
    void Warning(std::string_view what) { problems.push_back({ReadSeverity::Warning, At(what)}); }
    /// `name` is a member of the object at `path` that no field list knows (a misspelling, most often).
    void UnknownMember(std::string_view name) {
        if (unknownMembers == UnknownMembers::Ignore) return;
        problems.push_back({ReadSeverity::Warning, Join(path, name) + ": unknown member"});
    }
    bool HasErrors() const {
        for (const auto& p : problems)
            if (p.severity == ReadSeverity::Error) return true;
        return false;
    }
    static std::string Join(std::string_view base, std::string_view member) {
        return base.empty() ? std::string(member) : std::string(base) + "." + std::string(member);
    }

private:
    std::string At(std::string_view what) const { return path + ": " + std::string(what); }
};

/// How a value type is read from JSON. Specialise for types the generic rules don't cover;
/// a reader reports what it cannot use to the context and never throws.
template <class T, class Enable = void>
struct FieldCodec;

template <class T>
void ReadValue(const nlohmann::json& j, T& value, ReadContext& ctx) {
    FieldCodec<T>::Read(j, value, ctx);
}

/// Reads the members of one JSON object named in field lists; absent members keep their
/// current value. Several lists may read one object (a template component's own members
/// and its type's fields); ReportUnknownMembers then names the members none of them read.
class JsonFieldReader {
public:
    JsonFieldReader(const nlohmann::json& object, ReadContext& ctx) : object_(object), ctx_(ctx) {}

    template <class T, class... Annotations>
    void Field(std::string_view name, T& value, Annotations&&...) {
        const nlohmann::json* member = Member(name);
        if (!member) return;
        std::string saved = ctx_.path;
        ctx_.path = ReadContext::Join(saved, name);
        std::size_t before = ctx_.problems.size();
        ReadValue(*member, value, ctx_);
        if constexpr ((std::is_same_v<std::remove_cvref_t<Annotations>, Informational> || ...))
            for (std::size_t i = before; i < ctx_.problems.size(); ++i) ctx_.problems[i].severity = ReadSeverity::Warning;
        ctx_.path = std::move(saved);
    }

    /// The member `name`, counted as read, for readers that take it apart themselves; null when absent.
    const nlohmann::json* Member(std::string_view name) {
        known_.push_back(name);
        auto it = object_.find(name);
        return it == object_.end() ? nullptr : &*it;
    }

    void ReportUnknownMembers() const {
        for (auto it = object_.begin(); it != object_.end(); ++it)
            if (std::find(known_.begin(), known_.end(), it.key()) == known_.end()) ctx_.UnknownMember(it.key());
    }

    const nlohmann::json& object() const { return object_; }
    ReadContext& context() const { return ctx_; }

private:
    const nlohmann::json& object_;
    ReadContext& ctx_;
    std::vector<std::string_view> known_;  // field names live as long as the list that names them
};

/// Reads T's field list from a JSON object, reporting members that neither the list nor
/// `alsoKnown` (members the caller reads itself) name.
template <Describable T>
void ReadObject(const nlohmann::json& j, T& value, ReadContext& ctx, std::initializer_list<std::string_view> alsoKnown = {}) {
    if (!j.is_object()) return ctx.Error("expected an object");
    JsonFieldReader reader(j, ctx);
    for (std::string_view name : alsoKnown) reader.Member(name);
    value.Describe(reader);
    reader.ReportUnknownMembers();
}

template <Describable T>
struct FieldCodec<T> {
    static void Read(const nlohmann::json& j, T& value, ReadContext& ctx) { ReadObject(j, value, ctx); }
};

/// A value as a message shows it: scalars as written (long texts cut), arrays and objects by
/// kind only, since writing a deeply nested one out would recurse as deep as it goes.
std::string BriefJson(const nlohmann::json& j);

/// Writes a read problem to the platform log at its severity.
void LogReadProblem(std::string_view tag, std::string_view text, ReadSeverity severity);

/// Reads T's fields from a JSON object; returns the problems found (empty when clean).
template <Describable T>
std::vector<ReadProblem> ReadFields(const nlohmann::json& j, T& value, UnknownMembers unknown = UnknownMembers::Report) {
    ReadContext ctx;
    ctx.unknownMembers = unknown;
    ReadValue(j, value, ctx);
    return std::move(ctx.problems);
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
        if (!j.is_number()) return ctx.Error("expected a number");
        // 1e39 does not fit a float: it would become infinite, which nothing downstream takes.
        if (j.is_number_float() && std::abs(j.get<double>()) > static_cast<double>(std::numeric_limits<T>::max()))
            return ctx.Error("number out of range");
        value = j.get<T>();
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& j, std::string& value, ReadContext& ctx) {
        if (j.is_string()) value = j.get<std::string>();
        else ctx.Error("expected a string");
    }
};

/// Enums read from a name when the enum offers an ADL `bool ParseEnum(std::string_view, E&)`,
/// or from the integer value of one of its enumerators.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(std::string_view s, E& e) {
    { ParseEnum(s, e) } -> std::same_as<bool>;
};

namespace detail {
// GCC and Clang spell a template argument that is an enumerator by its name and any other
// value of the enum as a cast, "(Mode)7": that tells the values of an enumeration apart.
template <auto V>
constexpr bool IsEnumerator() {
    std::string_view f = __PRETTY_FUNCTION__;
    std::string_view value = f.substr(f.rfind("V = ") + 4);
    value = value.substr(0, value.find_first_of(";]"));
    std::string_view afterCast = value.substr(value.rfind(')') + 1);
    return value.empty() || value.front() != '(' ||
           afterCast.find_first_not_of("-0123456789") != std::string_view::npos || afterCast.empty();
}
inline constexpr int kEnumProbe = 64;  // enumerators from 0 to 63 can be given as numbers
template <class E, std::size_t... I>
constexpr std::array<bool, sizeof...(I)> EnumeratorTable(std::index_sequence<I...>) {
    return {IsEnumerator<static_cast<E>(I)>()...};
}
}  // namespace detail

/// Whether `raw` is the value of one of E's enumerators (probed in 0…63).
template <class E>
    requires std::is_enum_v<E>
bool IsEnumerator(long long raw) {
    static constexpr auto table = detail::EnumeratorTable<E>(std::make_index_sequence<detail::kEnumProbe>{});
    return raw >= 0 && raw < detail::kEnumProbe && table[static_cast<std::size_t>(raw)];
}

template <class E>
    requires std::is_enum_v<E>
struct FieldCodec<E> {
    // A scoped enum has a fixed underlying type, so every probed number is a valid constant.
    static_assert(!std::is_convertible_v<E, std::underlying_type_t<E>>, "fields hold scoped enums");
    static void Read(const nlohmann::json& j, E& value, ReadContext& ctx) {
        if (j.is_number_integer()) {
            long long raw = j.is_number_unsigned() ? static_cast<long long>(std::min<uint64_t>(j.get<uint64_t>(), INT64_MAX))
                                                   : j.get<long long>();
            if (!IsEnumerator<E>(raw)) return ctx.Error(BriefJson(j) + " is not a value of the enumeration");
            value = static_cast<E>(raw);
            return;
        }
        if constexpr (NamedEnum<E>) {
            if (j.is_string() && ParseEnum(j.get_ref<const std::string&>(), value)) return;
            return ctx.Error("unknown name " + BriefJson(j));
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

/// Absent stays empty; a present member is read into a default value.
template <class T>
struct FieldCodec<std::optional<T>> {
    static void Read(const nlohmann::json& j, std::optional<T>& value, ReadContext& ctx) {
        T read{};
        std::size_t before = ctx.problems.size();
        ReadValue(j, read, ctx);
        for (std::size_t i = before; i < ctx.problems.size(); ++i)
            if (ctx.problems[i].severity == ReadSeverity::Error) return;
        value = std::move(read);
    }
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
