/*
 * Turns a Value tree into bytes and back. Encode writes a version byte, lets Writer append the
 * tree recursively, then appends a digest of all that precedes it. Decode goes the other way: it
 * checks length, digest and version before Reader parses anything, and then requires that the
 * value uses up the whole body. Writer and Reader mirror each other case by case, so a change to
 * one layout needs the same change in the other, and a new kFormatVersion if stored data must be
 * told apart.
 */
#include "sdk/core/vaultry/VaultryUtils.h"

#include <array>
#include <bit>
#include <cstring>

#include <openssl/evp.h>

namespace BrenmoorGames::VaultryModule {
namespace {

// Written first and compared exactly by Decode, so raising it makes every store saved under the
// old number unreadable unless Decode learns to accept both.
constexpr std::uint8_t kFormatVersion = 1;
constexpr std::size_t kDigestSize = 32;
// Smallest encodings, used to bound counts by the bytes that are left before allocating.
constexpr std::size_t kMinValueSize = 1;                   // a tag
// Four bytes of name length, no name bytes and a lone tag make 5 bytes.
constexpr std::size_t kMinEntrySize = 4 + kMinValueSize;  // an empty name and a value

using Digest = std::array<std::uint8_t, kDigestSize>;

Digest Sha256(std::span<const std::uint8_t> bytes) {
    Digest digest;
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1 ||
        size != kDigestSize) {
        throw std::runtime_error("SHA-256 failed");
    }
    return digest;
}

// Appends to the caller's vector, which must outlive the writer. If a write throws, the bytes
// appended so far stay in the vector.
class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}

    // The tag goes first because Reader picks the layout from it. Depth is 0 for the outermost
    // value and grows by one per container, so containers may sit at depths 0 to 63; plain values
    // are not checked and may sit at depth 64.
    void Write(const Value& value, int depth) {
        // The enum's numeric values are part of the stored format: renumbering Value::Type would
        // make old data read as other types.
        out_.push_back(static_cast<std::uint8_t>(value.type()));
        switch (value.type()) {
            case Value::Type::Null: break;
            case Value::Type::Bool: out_.push_back(*value.get<bool>() ? 1 : 0); break;
            case Value::Type::Int32: Fixed(static_cast<std::uint32_t>(*value.get<std::int32_t>())); break;
            case Value::Type::Int64: Fixed(static_cast<std::uint64_t>(*value.get<std::int64_t>())); break;
            // Floating-point values are stored by bit pattern, so they come back exactly,
            // including negative zero and NaN payloads.
            case Value::Type::Float: Fixed(std::bit_cast<std::uint32_t>(*value.get<float>())); break;
            case Value::Type::Double: Fixed(std::bit_cast<std::uint64_t>(*value.get<double>())); break;
            case Value::Type::String: Text(*value.get<std::string>()); break;
            case Value::Type::DateTimeValue: {
                // Stored in nanoseconds whatever the clock's own tick is, so the bytes keep their
                // meaning on a platform with a different DateTime resolution. The signed count
                // passes through an unsigned type bit for bit, which preserves times before the
                // epoch.
                const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                    value.get<DateTime>()->time_since_epoch());
                Fixed(static_cast<std::uint64_t>(ns.count()));
                break;
            }
            case Value::Type::List: {
                const auto& list = *value.get<ValueList>();
                Nested(depth);
                Count(list.size());
                for (const Value& item : list) Write(item, depth + 1);
                break;
            }
            case Value::Type::Map: {
                const auto& map = *value.get<ValueMap>();
                Nested(depth);
                Count(map.size());
                for (const auto& [key, item] : map) {
                    Text(key);
                    Write(item, depth + 1);
                }
                break;
            }
            case Value::Type::Record: {
                const auto& record = *value.get<ValueRecord>();
                Nested(depth);
                // The record's type name precedes the field count, and Reader takes them in that
                // same order.
                Text(record.typeName);
                Count(record.fields.size());
                for (const RecordField& field : record.fields) {
                    Text(field.name);
                    Write(field.value, depth + 1);
                }
                break;
            }
        }
    }

private:
    template <class U>
    void Fixed(U bits) {
        // Lowest byte first, independent of the machine's byte order: the 32-bit value 0x01020304
        // is written as 04 03 02 01.
        for (std::size_t i = 0; i < sizeof(U); ++i) out_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    void Count(std::size_t n) {
        // Counts take four bytes; without this check a larger size would be cut to its low 32 bits
        // and the data after it misread.
        if (n > UINT32_MAX) throw std::runtime_error("too many elements to encode");
        Fixed(static_cast<std::uint32_t>(n));
    }
    void Text(const std::string& s) {
        Count(s.size());
        out_.insert(out_.end(), s.begin(), s.end());
    }
    static void Nested(int depth) {
        // A value nested past the limit could be written but never read back.
        if (depth >= VaultryUtils::kMaxDepth) throw std::runtime_error("values are nested too deeply");
    }

    std::vector<std::uint8_t>& out_;
};

// Walks the bytes with a single position that only Take moves, so each read is bounds-checked in
// one place. It views the caller's buffer without owning it, but the values it returns own their
// contents.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    Value Read(int depth) {
        const auto tag = Byte();
        switch (static_cast<Value::Type>(tag)) {
            case Value::Type::Null: return Value();
            case Value::Type::Bool: {
                const auto b = Byte();
                // Writer emits just 0 or 1, so any other byte is rejected rather than taken as
                // true.
                if (b > 1) throw std::runtime_error("malformed boolean");
                return Value(b == 1);
            }
            case Value::Type::Int32: return Value(static_cast<std::int32_t>(Fixed<std::uint32_t>()));
            case Value::Type::Int64: return Value(static_cast<std::int64_t>(Fixed<std::uint64_t>()));
            case Value::Type::Float: return Value(std::bit_cast<float>(Fixed<std::uint32_t>()));
            case Value::Type::Double: return Value(std::bit_cast<double>(Fixed<std::uint64_t>()));
            case Value::Type::String: return Value(Text());
            case Value::Type::DateTimeValue: {
                const std::chrono::nanoseconds ns(static_cast<std::int64_t>(Fixed<std::uint64_t>()));
                return Value(DateTime(std::chrono::duration_cast<DateTime::duration>(ns)));
            }
            case Value::Type::List: {
                Nested(depth);
                // The count is bounded before reserve, so a bad count cannot ask for more elements
                // than there are bytes left.
                const std::size_t count = Count(kMinValueSize);
                ValueList list;
                list.reserve(count);
                for (std::size_t i = 0; i < count; ++i) list.push_back(Read(depth + 1));
                return Value(std::move(list));
            }
            case Value::Type::Map: {
                Nested(depth);
                const std::size_t count = Count(kMinEntrySize);
                ValueMap map;
                for (std::size_t i = 0; i < count; ++i) {
                    // The key needs its own statement: as arguments of one call, key and value
                    // could be read in either order.
                    std::string key = Text();
                    if (!map.emplace(std::move(key), Read(depth + 1)).second) {
                        throw std::runtime_error("duplicate map key");
                    }
                }
                return Value(std::move(map));
            }
            case Value::Type::Record: {
                Nested(depth);
                ValueRecord record{Text(), {}};
                const std::size_t count = Count(kMinEntrySize);
                record.fields.reserve(count);
                for (std::size_t i = 0; i < count; ++i) {
                    std::string name = Text();
                    record.fields.push_back(RecordField{std::move(name), Read(depth + 1)});
                }
                return Value(std::move(record));
            }
        }
        // Reached when the tag matches no enumerator, since every case above returns or throws.
        throw std::runtime_error("unknown value tag " + std::to_string(tag));
    }

    bool AtEnd() const { return position_ == bytes_.size(); }

private:
    std::size_t Remaining() const { return bytes_.size() - position_; }

    std::span<const std::uint8_t> Take(std::size_t n) {
        // Compared with what remains instead of adding n to the position, which could overflow.
        if (n > Remaining()) throw std::runtime_error("truncated data");
        auto part = bytes_.subspan(position_, n);
        position_ += n;
        return part;
    }
    std::uint8_t Byte() { return Take(1)[0]; }
    template <class U>
    U Fixed() {
        U bits = 0;
        auto part = Take(sizeof(U));
        // Each byte is widened to U before the shift, so the upper bytes are not lost: 04 03 02 01
        // gives back 0x01020304.
        for (std::size_t i = 0; i < sizeof(U); ++i) bits |= static_cast<U>(part[i]) << (8 * i);
        return bits;
    }
    /// A count of items each at least `minItemSize` long, checked against what is left.
    std::size_t Count(std::size_t minItemSize) {
        const std::size_t n = Fixed<std::uint32_t>();
        // What is left is measured after the count's own four bytes. With 12 bytes left and
        // entries of at least 5, a count of 2 passes and 3 throws. Dividing avoids the overflow a
        // multiplication could cause.
        if (n > Remaining() / minItemSize) throw std::runtime_error("count exceeds the data");
        return n;
    }
    std::string Text() {
        auto part = Take(Count(1));
        return std::string(part.begin(), part.end());
    }
    static void Nested(int depth) {
        if (depth >= VaultryUtils::kMaxDepth) throw std::runtime_error("values are nested too deeply");
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

}  // namespace

std::vector<std::uint8_t> VaultryUtils::Encode(const Value& value) {
    std::vector<std::uint8_t> bytes{kFormatVersion};
    Writer(bytes).Write(value, 0);
    const Digest digest = Sha256(bytes);
    bytes.insert(bytes.end(), digest.begin(), digest.end());
    return bytes;
}

Value VaultryUtils::Decode(std::span<const std::uint8_t> bytes) {
    // The minimum is 34 bytes: version, one tag and the 32-byte digest, which is exactly an
    // encoded null. This also keeps the subtraction on the next line from wrapping.
    if (bytes.size() < 1 + kMinValueSize + kDigestSize) throw std::runtime_error("encoded data is too short");
    const auto body = bytes.first(bytes.size() - kDigestSize);
    const Digest digest = Sha256(body);
    // Checked before parsing, so damaged bytes are reported as a digest mismatch and not as some
    // odd value or tag.
    if (std::memcmp(digest.data(), bytes.data() + body.size(), kDigestSize) != 0) {
        throw std::runtime_error("digest mismatch");
    }
    if (body[0] != kFormatVersion) throw std::runtime_error("unknown format version " + std::to_string(body[0]));
    Reader reader(body.subspan(1));
    Value value = reader.Read(0);
    // A value that ends early means the layout was misunderstood, even though the digest matched.
    if (!reader.AtEnd()) throw std::runtime_error("trailing bytes after the value");
    return value;
}

}  // namespace BrenmoorGames::VaultryModule
