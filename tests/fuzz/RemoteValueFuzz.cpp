// Remote values and cached values reach a bound field from the network and from the
// device: whatever their type and text, writing one into a field either succeeds or is
// refused with a mismatch or parse error, and a field's own value always reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sdk/remoteconfig/BoundField.h"

namespace {

using BrenmoorGames::NimbraModule::BoundField;
using BrenmoorGames::NimbraModule::FieldParseError;
using BrenmoorGames::NimbraModule::FieldTypeMismatch;
using BrenmoorGames::NimbraModule::RemoteSetting;
using BrenmoorGames::NimbraModule::RemoteSettingParser;
using BrenmoorGames::NimbraModule::TypedBoundField;
using BrenmoorGames::VaultryModule::Value;

enum class Side : std::uint8_t { Left = 0, Right = 1 };

struct Slot {
    std::string id;
    int weight = 0;
    std::vector<double> curve;
    template <class V>
    void Describe(V& v) {
        v.Field("id", id);
        v.Field("weight", weight);
        v.Field("curve", curve);
    }
};

template <class T>
T Read(const std::uint8_t* data, std::size_t size) {
    T value{};
    std::memcpy(&value, data, std::min(size, sizeof(T)));
    return value;
}

Value MakeValue(std::uint8_t kind, const std::uint8_t* data, std::size_t size) {
    switch (kind % 7) {
        case 0: return Value();
        case 1: return Value(size > 0 && data[0] % 2 == 1);
        case 2: return Value(Read<std::int32_t>(data, size));
        case 3: return Value(Read<std::int64_t>(data, size));
        case 4: return Value(Read<float>(data, size));
        case 5: return Value(Read<double>(data, size));
        default: return Value(std::string(reinterpret_cast<const char*>(data), size));
    }
}

template <class T>
void Exercise(T field, RemoteSettingParser parser, const Value& value) {
    TypedBoundField<T> bound("Fuzz", "field", RemoteSetting{"Key", parser}, field);
    try {
        bound.Assign(value);
    } catch (const FieldTypeMismatch&) {
    } catch (const FieldParseError&) {
    }
    // What the field holds now is always cacheable and reads back unchanged.
    const Value own = bound.Extract();
    bound.Assign(own);
    const bool comparable = own == own;  // not NaN
    if (comparable && !(bound.Extract() == own)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const Value value = MakeValue(data[1], data + 2, size - 2);
    using P = RemoteSettingParser;
    switch (data[0] % 10) {
        case 0: Exercise<bool>(true, P::None, value); break;
        case 1: Exercise<std::int32_t>(5, P::None, value); break;
        case 2: Exercise<std::int64_t>(7, P::None, value); break;
        case 3: Exercise<float>(0.5f, P::None, value); break;
        case 4: Exercise<double>(1.5, P::None, value); break;
        case 5: Exercise<std::string>("text", P::None, value); break;
        case 6: Exercise<Side>(Side::Right, P::None, value); break;
        case 7: Exercise<std::vector<int>>({1, 2}, P::Json, value); break;
        case 8: Exercise<std::vector<std::string>>({"a"}, P::Json, value); break;
        default: Exercise<Slot>(Slot{"home", 3, {0.25}}, P::Json, value); break;
    }
    return 0;
}
