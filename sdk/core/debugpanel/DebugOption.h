#pragma once
// One entry of the in-game debug panel: a view over a getter (and optional setter) of a
// bool, integer, double, text or enumeration, or a button. Enumerations show as names.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/FieldList.h"

namespace BrenmoorGames::Toolkin {

using DebugValue = std::variant<bool, int, double, std::string>;

/// What the panel draws: a check box, a number or text field, a choice, or a button.
enum class DebugOptionKind { Bool, Int, Double, String, Enum, Button };

class DebugOption {
public:
    template <class T>
    static std::shared_ptr<DebugOption> View(std::string name, std::string category, int sortPriority,
                                             std::function<T()> getter, std::function<void(T)> setter = {}) {
        static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>,
                      "a debug view shows a bool, an integer, a floating-point number, a text or an enumeration");
        auto option = std::make_shared<DebugOption>(std::move(name), std::move(category), sortPriority);
        option->kind_ = KindOf<T>();
        if constexpr (std::is_enum_v<T>) option->choices_ = MemberNames<T>();
        option->getter_ = [getter = std::move(getter)] { return ToValue(getter()); };
        if (setter)
            option->setter_ = [setter = std::move(setter)](const DebugValue& value) {
                T typed{};
                if (!FromValue(value, typed)) return false;
                setter(typed);
                return true;
            };
        return option;
    }
    static std::shared_ptr<DebugOption> Button(std::string name, std::string category, int sortPriority,
                                               std::function<void()> action);

    DebugOption(std::string name, std::string category, int sortPriority)
        : name_(std::move(name)), category_(std::move(category)), sortPriority_(sortPriority) {}

    const std::string& name() const { return name_; }
    const std::string& category() const { return category_; }
    int sortPriority() const { return sortPriority_; }
    DebugOptionKind kind() const { return kind_; }
    bool isButton() const { return kind_ == DebugOptionKind::Button; }
    bool isWritable() const { return static_cast<bool>(setter_); }
    /// An enumeration's member names, for choosing one; empty for other kinds.
    const std::vector<std::string>& choices() const { return choices_; }

    /// The view's current value; empty text for a button.
    DebugValue Read() const { return getter_ ? getter_() : DebugValue{std::string()}; }
    /// Hands a value to the setter; false when read-only or of the wrong kind.
    bool Write(const DebugValue& value) const { return setter_ && setter_(value); }
    /// Runs a button's action; false for a view.
    bool Press() const;

private:
    template <class T>
    static constexpr DebugOptionKind KindOf() {
        if constexpr (std::is_same_v<T, bool>) return DebugOptionKind::Bool;
        else if constexpr (std::is_same_v<T, std::string>) return DebugOptionKind::String;
        else if constexpr (std::is_enum_v<T>) return DebugOptionKind::Enum;
        else if constexpr (std::is_integral_v<T>) return DebugOptionKind::Int;
        else return DebugOptionKind::Double;
    }
    // The members an editable choice offers: the values from 0 up whose name reads back as
    // the same value (enumerations here count from 0 without big gaps).
    template <class T>
    static std::vector<std::string> MemberNames() {
        std::vector<std::string> names;
        if constexpr (engine::NamedEnum<T>) {
            constexpr int kLargestProbed = 63;
            for (int i = 0; i <= kLargestProbed; ++i) {
                const T value = static_cast<T>(i);
                std::string name(ToString(value));
                T back{};
                if (!name.empty() && ParseEnum(name, back) && back == value) names.push_back(std::move(name));
            }
        }
        return names;
    }
    template <class T>
    static DebugValue ToValue(const T& v) {
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) return v;
        else if constexpr (std::is_enum_v<T>) return std::string(ToString(v));
        else if constexpr (std::is_integral_v<T>) return static_cast<int>(v);
        else return static_cast<double>(v);
    }
    template <class T>
    static bool FromValue(const DebugValue& value, T& out) {
        if constexpr (std::is_enum_v<T>) {
            auto* text = std::get_if<std::string>(&value);
            if constexpr (engine::NamedEnum<T>) return text && ParseEnum(*text, out);
            else return false;
        } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
            auto* v = std::get_if<T>(&value);
            if (v) out = *v;
            return v != nullptr;
        } else if constexpr (std::is_integral_v<T>) {
            auto* v = std::get_if<int>(&value);
            if (v) out = static_cast<T>(*v);
            return v != nullptr;
        } else {
            if (auto* d = std::get_if<double>(&value)) out = static_cast<T>(*d);
            else if (auto* i = std::get_if<int>(&value)) out = static_cast<T>(*i);
            else return false;
            return true;
        }
    }

    std::string name_;
    std::string category_;
    int sortPriority_;
    DebugOptionKind kind_ = DebugOptionKind::Button;
    std::function<DebugValue()> getter_;
    std::function<bool(const DebugValue&)> setter_;
    std::function<void()> action_;
    std::vector<std::string> choices_;
};

}  // namespace BrenmoorGames::Toolkin
