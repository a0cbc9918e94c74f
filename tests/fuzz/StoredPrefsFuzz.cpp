// The preferences file lives in the data folder, where anything may happen to it: any rows,
// and any bytes as the file, must open as values or as a store moved aside, never crash;
// and whatever opened must save and open again with the same keys.
//
// Input: a first byte of 0 makes the rest the file itself; otherwise the input is rows of
// [type byte][storage byte][key length][key][value], each written as the file's table has them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <sqlite3.h>

#include "engine/io/PlayerPrefs.h"
#include "FuzzSupport.h"

namespace fs = std::filesystem;

namespace {

// Memory-backed when it can be: the store syncs every commit.
fs::path Folder() {
    static const fuzzing::ScratchFolder folder(fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path(),
                                               "wrapling-fuzz-prefs");
    return folder.path() / "run";
}

struct Reader {
    std::string_view input;
    std::uint8_t Byte() {
        if (input.empty()) return 0;
        const auto byte = static_cast<std::uint8_t>(input.front());
        input.remove_prefix(1);
        return byte;
    }
    std::string_view Bytes(std::size_t n) {
        const auto bytes = input.substr(0, n);
        input.remove_prefix(bytes.size());
        return bytes;
    }
    template <class T>
    T Number() {
        T value{};
        const auto bytes = Bytes(sizeof value);
        std::memcpy(&value, bytes.data(), bytes.size());
        return value;
    }
};

void WriteRows(const fs::path& file, std::string_view input) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) std::abort();
    sqlite3_exec(db,
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,"
                 " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')), value) WITHOUT ROWID;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1, &insert,
                       nullptr);
    static constexpr const char* kTypes[] = {"int", "float", "string"};
    Reader in{input};
    while (!in.input.empty()) {
        const char* type = kTypes[in.Byte() % 3];
        const std::uint8_t storage = in.Byte();
        const auto key = in.Bytes(in.Byte() % 16);
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, type, -1, SQLITE_STATIC);
        switch (storage % 5) {
            case 0: sqlite3_bind_int64(insert, 3, in.Number<sqlite3_int64>()); break;
            case 1: sqlite3_bind_double(insert, 3, in.Number<double>()); break;
            case 2: {
                const auto text = in.Bytes(in.Byte());
                sqlite3_bind_text(insert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                break;
            }
            case 3: {
                const auto blob = in.Bytes(in.Byte());
                sqlite3_bind_blob(insert, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
                break;
            }
            default: sqlite3_bind_null(insert, 3); break;
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path folder = Folder();
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / engine::PlayerPrefs::kFileName;
    const auto input = fuzzing::Text(data, size);
    if (!input.empty() && input.front() == '\0') {
        std::ofstream(file, std::ios::binary).write(input.data() + 1, static_cast<std::streamsize>(input.size() - 1));
    } else {
        WriteRows(file, input);
    }

    std::size_t keys = 0;
    try {
        auto prefs = engine::PlayerPrefs::Open(file);
        prefs.SetInt("fuzz.saved", 1);
        if (!prefs.Save()) std::abort();
        keys = prefs.Entries().size();
    } catch (const std::runtime_error&) {
        return 0;  // reported: the file cannot be opened at all
    }
    auto reopened = engine::PlayerPrefs::Open(file);
    if (reopened.Entries().size() != keys || reopened.GetInt("fuzz.saved") != 1) std::abort();
    return 0;
}
