#pragma once
// One field of a registered configuration asset bound to a remote key: its annotation and
// typed access to the field as cache values.
#include <concepts>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/FieldList.h"
#include "sdk/core/vaultry/Value.h"
#include "sdk/remoteconfig/FieldJson.h"
#include "sdk/remoteconfig/RemoteFieldType.h"
#include "sdk/remoteconfig/RemoteSetting.h"

namespace BrenmoorGames::NimbraModule {

/// A value that does not fit the field (another type, out of range).
class FieldTypeMismatch : public std::runtime_error {
    using runtime_error::runtime_error;
};
/// A JSON-travelling value whose text does not read into the field.
class FieldParseError : public std::runtime_error {
    using runtime_error::runtime_error;
};

class BoundField {
public:
    BoundField(std::string assetName, std::string fieldName, RemoteSetting setting)
        : assetName_(std::move(assetName)), fieldName_(std::move(fieldName)), setting_(setting) {}
    virtual ~BoundField() = default;

    const std::string& assetName() const { return assetName_; }
    const std::string& fieldName() const { return fieldName_; }
    std::string key() const { return std::string(setting_.key); }
    const RemoteSetting& setting() const { return setting_; }
    bool travelsAsJson() const { return setting_.parser == RemoteSettingParser::Json; }

    virtual RemoteFieldType type() const = 0;
    /// The field's current value as a cache value (ExtractValue): an enumeration as its
    /// Int32 value, a JSON-travelling field as its JSON text.
    virtual VaultryModule::Value Extract() const = 0;
    /// Writes `value` into the field. A JSON-travelling field reads its text (null or empty
    /// text changes nothing); an enumeration takes an Int32 or Int64 value; a string takes
    /// null as empty; everything else takes exactly its own type. Throws FieldTypeMismatch
    /// or FieldParseError and leaves the field unchanged.
    virtual void Assign(const VaultryModule::Value& value) = 0;

private:
    std::string assetName_;
    std::string fieldName_;
    RemoteSetting setting_;
};

namespace detail {

template <class T>
constexpr RemoteFieldType FieldTypeOf() {
    if constexpr (std::is_same_v<T, bool>) return RemoteFieldType::Boolean;
    else if constexpr (std::is_same_v<T, std::int32_t>) return RemoteFieldType::Int32;
    else if constexpr (std::is_same_v<T, std::int64_t>) return RemoteFieldType::Int64;
    else if constexpr (std::is_same_v<T, float>) return RemoteFieldType::Single;
    else if constexpr (std::is_same_v<T, double>) return RemoteFieldType::Double;
    else if constexpr (std::is_same_v<T, std::string>) return RemoteFieldType::String;
    else if constexpr (std::is_enum_v<T>) return RemoteFieldType::Enumeration;
    else return RemoteFieldType::Other;
}

[[noreturn]] inline void Mismatch(const VaultryModule::Value& value, RemoteFieldType wanted) {
    throw FieldTypeMismatch("a " + std::string(VaultryModule::TypeName(value.type())) + " value does not fit a " +
                            std::string(ToString(wanted)) + " field");
}

}  // namespace detail

template <class T>
class TypedBoundField final : public BoundField {
public:
    TypedBoundField(std::string assetName, std::string fieldName, RemoteSetting setting, T& field)
        : BoundField(std::move(assetName), std::move(fieldName), setting), field_(field) {
        if constexpr (detail::FieldTypeOf<T>() == RemoteFieldType::Other)
            if (!travelsAsJson()) throw std::logic_error(this->fieldName() + ": fields of this type travel as JSON");
    }

    RemoteFieldType type() const override {
        return travelsAsJson() ? RemoteFieldType::Other : detail::FieldTypeOf<T>();
    }

    VaultryModule::Value Extract() const override {
        if constexpr (std::is_enum_v<T>) {
            return static_cast<std::int32_t>(field_);
        } else {
            if (travelsAsJson()) return ToJson(field_).dump();
            if constexpr (detail::FieldTypeOf<T>() != RemoteFieldType::Other) return field_;
            return {};
        }
    }

    void Assign(const VaultryModule::Value& value) override {
        if (travelsAsJson()) return AssignJson(value);
        if constexpr (std::is_enum_v<T>) {
            using Raw = std::underlying_type_t<T>;
            std::int64_t raw = 0;
            if (auto* i32 = value.get<std::int32_t>()) raw = *i32;
            else if (auto* i64 = value.get<std::int64_t>()) raw = *i64;
            else detail::Mismatch(value, type());
            if (!std::in_range<Raw>(raw)) throw FieldTypeMismatch(std::to_string(raw) + " is beyond the enumeration's range");
            field_ = static_cast<T>(static_cast<Raw>(raw));
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (value.is(VaultryModule::Value::Type::Null)) field_.clear();
            else if (auto* text = value.get<std::string>()) field_ = *text;
            else detail::Mismatch(value, type());
        } else if constexpr (detail::FieldTypeOf<T>() != RemoteFieldType::Other) {
            if (auto* held = value.get<T>()) field_ = *held;
            else detail::Mismatch(value, type());
        }
    }

private:
    void AssignJson(const VaultryModule::Value& value) {
        if (value.is(VaultryModule::Value::Type::Null)) return;
        const std::string* text = value.get<std::string>();
        if (!text) detail::Mismatch(value, RemoteFieldType::String);
        if (text->empty()) return;
        nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
        if (parsed.is_discarded()) throw FieldParseError("not JSON");
        T read = field_;
        engine::ReadContext ctx;
        ctx.unknownMembers = engine::UnknownMembers::Ignore;
        engine::ReadValue(parsed, read, ctx);
        for (const auto& problem : ctx.problems)
            if (problem.severity == engine::ReadSeverity::Error) throw FieldParseError(problem.text);
        field_ = std::move(read);
    }

    T& field_;
};

}  // namespace BrenmoorGames::NimbraModule
