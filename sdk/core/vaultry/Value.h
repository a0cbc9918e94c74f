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
    enum class Type : std::uint8_t { Null, Bool, Int32, Int64, Float, Double, String, DateTimeValue, List, Map, Record };

    // Defined below, once RecordField is complete.
    Value();
    Value(std::nullptr_t);
    Value(bool b);
    Value(std::int32_t i);
    Value(std::int64_t i);
    Value(float f);
    Value(double d);
    Value(std::string s);
    Value(std::string_view s);
    Value(const char* s);
    Value(DateTime t);
    Value(ValueList list);
    Value(ValueMap map);
    Value(ValueRecord record);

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

    bool operator==(const Value& other) const;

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

inline Value::Value() = default;
inline Value::Value(std::nullptr_t) {}
inline Value::Value(bool b) : storage_(b) {}
inline Value::Value(std::int32_t i) : storage_(i) {}
inline Value::Value(std::int64_t i) : storage_(i) {}
inline Value::Value(float f) : storage_(f) {}
inline Value::Value(double d) : storage_(d) {}
inline Value::Value(std::string s) : storage_(std::move(s)) {}
inline Value::Value(std::string_view s) : storage_(std::string(s)) {}
inline Value::Value(const char* s) : storage_(std::string(s)) {}
inline Value::Value(DateTime t) : storage_(t) {}
inline Value::Value(ValueList list) : storage_(std::move(list)) {}
inline Value::Value(ValueMap map) : storage_(std::move(map)) {}
inline Value::Value(ValueRecord record) : storage_(std::move(record)) {}
inline bool Value::operator==(const Value& other) const { return storage_ == other.storage_; }

/// "int32", "string", "datetime", … as the tools print them.
std::string_view TypeName(Value::Type type);

}  // namespace BrenmoorGames::VaultryModule
