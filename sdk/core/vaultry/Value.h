#pragma once
// A dynamically typed value: what a store keeps under each key and what the remote
// settings cache holds. Every value knows its type, and the encodings keep it.
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace BrenmoorGames::VaultryModule {

class Value;
struct RecordField;

/// Date-times are system-clock time points; stored with nanosecond resolution.
using DateTime = std::chrono::system_clock::time_point;
using ValueList = std::vector<Value>;
using ValueMap = std::map<std::string, Value, std::less<>>;

/// A module's own record: its type name and its fields in field-list order.
struct ValueRecord {
    std::string typeName;
    std::vector<RecordField> fields;

    /// The field's value, or nullptr when the record has no such field.
    const Value* Find(std::string_view name) const;
    bool operator==(const ValueRecord& other) const;
};

class Value {
public:
    enum class Type : std::uint8_t { Null, Bool, Int32, Int64, Float, Double, String, DateTime, List, Map, Record };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : storage_(b) {}
    Value(std::int32_t i) : storage_(i) {}
    Value(std::int64_t i) : storage_(i) {}
    Value(float f) : storage_(f) {}
    Value(double d) : storage_(d) {}
    Value(std::string s) : storage_(std::move(s)) {}
    Value(std::string_view s) : storage_(std::string(s)) {}
    Value(const char* s) : storage_(std::string(s)) {}
    Value(DateTime t) : storage_(t) {}
    Value(ValueList list) : storage_(std::move(list)) {}
    Value(ValueMap map) : storage_(std::move(map)) {}
    Value(ValueRecord record) : storage_(std::move(record)) {}

    Type type() const { return static_cast<Type>(storage_.index()); }
    bool is(Type t) const { return type() == t; }

    /// The held alternative, or nullptr when the value has another type.
    template <class T>
    const T* get() const {
        return std::get_if<T>(&storage_);
    }
    template <class T>
    T* get() {
        return std::get_if<T>(&storage_);
    }

    bool operator==(const Value& other) const { return storage_ == other.storage_; }

private:
    // Alternative order matches Type.
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, DateTime, ValueList,
                 ValueMap, ValueRecord>
        storage_;
};

struct RecordField {
    std::string name;
    Value value;
    bool operator==(const RecordField&) const = default;
};

/// "int32", "string", "datetime", … as the tools print them.
std::string_view TypeName(Value::Type type);

}  // namespace BrenmoorGames::VaultryModule
