#pragma once
// Typed values to Value and back. Module records go through their one field list
// (Describe) and are tagged with their RecordName: RecordWriter turns the fields into a
// ValueRecord, RecordReader fills them from one. Conversion back is strict: a value of
// another type than asked fails.
#include <chrono>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/FieldList.h"
#include "sdk/core/vaultry/RecordName.h"
#include "sdk/core/vaultry/Value.h"

namespace BrenmoorGames::VaultryModule {

template <class T>
struct ValueConverter;

/// Whether T has a Value form: the kinds Value holds, enums, vectors and string maps of
/// such, and stored records (StoredRecord).
template <class T>
concept StorableValue = requires(const T& t, const Value& v, T& out) {
    { ValueConverter<T>::To(t) } -> std::same_as<Value>;
    { ValueConverter<T>::From(v, out) } -> std::same_as<bool>;
};

template <StorableValue T>
Value ToValue(const T& value) {
    return ValueConverter<T>::To(value);
}

/// Fills `out` from `value`; false (and `out` unspecified) when the types don't match.
template <StorableValue T>
bool FromValue(const Value& value, T& out) {
    return ValueConverter<T>::From(value, out);
}

template <>
struct ValueConverter<Value> {
    static Value To(const Value& v) { return v; }
    static bool From(const Value& v, Value& out) {
        out = v;
        return true;
    }
};

// The alternatives Value holds directly.
template <class T>
    requires(std::same_as<T, bool> || std::same_as<T, std::int32_t> || std::same_as<T, std::int64_t> ||
             std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, std::string> ||
             std::same_as<T, DateTime>)
struct ValueConverter<T> {
    static Value To(const T& v) { return Value(v); }
    static bool From(const Value& v, T& out) {
        const T* held = v.get<T>();
        if (held) out = *held;
        return held != nullptr;
    }
};

// Other integer widths travel as int32 when they fit in one, else as int64; reading
// back checks the range.
template <class T>
    requires(std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, std::int32_t> &&
             !std::same_as<T, std::int64_t>)
struct ValueConverter<T> {
    static_assert(std::numeric_limits<T>::max() <= std::numeric_limits<std::int64_t>::max(),
                  "unsigned 64-bit integers have no Value form");
    using Wire = std::conditional_t<std::in_range<std::int32_t>(std::numeric_limits<T>::max()), std::int32_t, std::int64_t>;

    static Value To(const T& v) { return Value(static_cast<Wire>(v)); }
    static bool From(const Value& v, T& out) {
        const Wire* held = v.get<Wire>();
        if (!held || !std::in_range<T>(*held)) return false;
        out = static_cast<T>(*held);
        return true;
    }
};

template <class E>
    requires std::is_enum_v<E>
struct ValueConverter<E> {
    using Underlying = std::underlying_type_t<E>;
    static Value To(const E& v) { return ToValue(static_cast<Underlying>(v)); }
    static bool From(const Value& v, E& out) {
        Underlying raw{};
        if (!FromValue(v, raw)) return false;
        out = static_cast<E>(raw);
        return true;
    }
};

// Time spans travel as their tick count in 64 bits; the period is the C++ type's.
template <class Rep, class Period>
struct ValueConverter<std::chrono::duration<Rep, Period>> {
    using Span = std::chrono::duration<Rep, Period>;
    static Value To(const Span& span) { return Value(static_cast<std::int64_t>(span.count())); }
    static bool From(const Value& v, Span& out) {
        const std::int64_t* ticks = v.get<std::int64_t>();
        if (!ticks) return false;
        out = Span(static_cast<Rep>(*ticks));
        return true;
    }
};

// Absent is stored as null.
template <StorableValue T>
struct ValueConverter<std::optional<T>> {
    static Value To(const std::optional<T>& value) { return value ? ToValue(*value) : Value(); }
    static bool From(const Value& v, std::optional<T>& out) {
        if (v.is(Value::Type::Null)) {
            out.reset();
            return true;
        }
        T held{};
        if (!FromValue(v, held)) return false;
        out = std::move(held);
        return true;
    }
};

template <StorableValue T>
struct ValueConverter<std::vector<T>> {
    static Value To(const std::vector<T>& list) {
        ValueList values;
        values.reserve(list.size());
        for (const T& item : list) values.push_back(ToValue(item));
        return Value(std::move(values));
    }
    static bool From(const Value& v, std::vector<T>& out) {
        const ValueList* values = v.get<ValueList>();
        if (!values) return false;
        std::vector<T> items(values->size());
        for (std::size_t i = 0; i < values->size(); ++i) {
            if (!FromValue((*values)[i], items[i])) return false;
        }
        out = std::move(items);
        return true;
    }
};

template <StorableValue T, class Compare>
struct ValueConverter<std::map<std::string, T, Compare>> {
    static Value To(const std::map<std::string, T, Compare>& map) {
        ValueMap values;
        for (const auto& [key, item] : map) values.emplace(key, ToValue(item));
        return Value(std::move(values));
    }
    static bool From(const Value& v, std::map<std::string, T, Compare>& out) {
        const ValueMap* values = v.get<ValueMap>();
        if (!values) return false;
        std::map<std::string, T, Compare> items;
        for (const auto& [key, item] : *values) {
            if (!FromValue(item, items[key])) return false;
        }
        out = std::move(items);
        return true;
    }
};

/// A type with a field list and the stable name it is stored under. A record type
/// without `static constexpr RecordName kRecordName` has no Value form.
template <class T>
concept StoredRecord = engine::Describable<T> && requires {
    { T::kRecordName } -> std::convertible_to<const RecordName&>;
};

class RecordWriter {
public:
    explicit RecordWriter(ValueRecord& record) : record_(record) {}

    template <class T, class... Annotations>
    void Field(std::string_view name, T& member, Annotations&&...) {
        record_.fields.push_back(RecordField{std::string(name), ToValue(member)});
    }

private:
    ValueRecord& record_;
};

/// Fields the record lacks keep their current value, so records saved before a field was
/// added still read; a field of the wrong type fails the whole read.
class RecordReader {
public:
    explicit RecordReader(const ValueRecord& record) : record_(record) {}

    template <class T, class... Annotations>
    void Field(std::string_view name, T& member, Annotations&&...) {
        if (const Value* value = record_.Find(name); value && !FromValue(*value, member)) ok_ = false;
    }

    bool ok() const { return ok_; }

private:
    const ValueRecord& record_;
    bool ok_ = true;
};

template <StoredRecord T>
struct ValueConverter<T> {
    static Value To(const T& value) {
        ValueRecord record{std::string(T::kRecordName.name), {}};
        RecordWriter writer(record);
        // Describe is one list for reading and writing; the writer only reads the members.
        const_cast<T&>(value).Describe(writer);
        return Value(std::move(record));
    }
    static bool From(const Value& v, T& out) {
        const ValueRecord* record = v.get<ValueRecord>();
        if (!record || !T::kRecordName.Matches(record->typeName)) return false;
        T filled = out;
        RecordReader reader(*record);
        filled.Describe(reader);
        if (!reader.ok()) return false;
        out = std::move(filled);
        return true;
    }
};

}  // namespace BrenmoorGames::VaultryModule
