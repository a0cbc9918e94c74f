#include "sdk/localization/DefaultLocalizeService.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <openssl/evp.h>

#include "engine/io/FileText.h"
#include "sdk/core/logging/ILog.h"
#include "sdk/localization/Globra.h"
#include "sdk/localization/LocalizationUtility.h"

namespace BrenmoorGames::Localization {
namespace fs = std::filesystem;

namespace {
// Something that is not a readable file reads as no file: the packaged copy stands in.
std::optional<std::string> ReadFile(const fs::path& path) { return engine::FileText::Read(path).text; }

// The stamps are the MD5 of the shipped files, in lower-case hex.
std::string Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // A failed digest gives an empty string, which matches no real stamp, so the copy counts as
    // damaged.
    if (!EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr)) return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    // High half first: the byte 0x3f becomes "3f".
    for (unsigned int i = 0; i < size; ++i) hex += {kHex[digest[i] >> 4], kHex[digest[i] & 15]};
    return hex;
}
}  // namespace

bool DefaultLocalizeService::TryGet(std::string_view key, std::string& value) const {
    auto it = translations_.find(key);
    if (it == translations_.end()) return false;
    value = it->second;
    return true;
}

bool DefaultLocalizeService::Import(const std::string& code) {
    const fs::path source = LocalizationUtility::LocalLanguageFilePath(code);
    const fs::path target = LocalizationUtility::PersistentLanguageFilePath(code);
    auto bytes = ReadFile(source);
    if (!bytes) {
        Logger().Error("Cannot read the shipped translation file " + source.string() + ".");
        return false;
    }
    // Written beside the target and renamed over it, so a failed copy never leaves half a file.
    std::error_code error;
    // An error here is not checked, because a missing folder makes the write below fail and be
    // reported there.
    fs::create_directories(target.parent_path(), error);
    fs::path partial = target;
    partial += ".partial";
    {
        // The enclosing block closes the stream before the rename, since some platforms refuse to
        // rename an open file.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << *bytes;
        // Flushing brings out buffered write errors; a stream that never opened fails here too.
        if (!out.flush()) {
            Logger().Info("Cannot write " + partial.string() + "; reading the shipped file instead.");
            return false;
        }
    }
    fs::rename(partial, target, error);
    if (error) {
        Logger().Info("Cannot replace " + target.string() + " (" + error.message() + "); reading the shipped file instead.");
        return false;
    }
    return true;
}

void DefaultLocalizeService::LoadData(const std::string& code) {
    const LanguageConfig& config = *Globra::Config();
    const fs::path file = LocalizationUtility::PersistentLanguageFilePath(code);
    auto stamp = config.Md5Hashes.find(code);
    bool copyIsCurrent = false;
    if (stamp == config.Md5Hashes.end()) {
        Logger().Warn("No stamp for " + code + " in Md5Hashes; its translation file is copied at every load.");
        copyIsCurrent = Import(code);
    } else {
        auto imported = LocalizationUtility::TryGetHash(code);
        std::error_code error;
        // The recorded stamp must equal the configured one and the file must exist. When an update
        // changes the configured stamp, the two differ and the file is copied again.
        copyIsCurrent = imported && *imported == stamp->second && fs::exists(file, error);
        // A copy that no longer matches its stamp was damaged after it was made.
        if (copyIsCurrent && Md5Hex(ReadFile(file).value_or("")) != stamp->second) {
            Logger().Warn("The copy " + file.string() + " does not match its stamp; copying it again.");
            copyIsCurrent = false;
        }
        // The stamp is recorded only after a good copy, so a failed one is retried next time.
        if (!copyIsCurrent && (copyIsCurrent = Import(code))) LocalizationUtility::SetHash(code, stamp->second);
    }

    LocalizationUtility::EnsurePersistentFolder();
    // Cleared first, so that a failed load leaves no texts of the previous language behind.
    translations_.clear();
    std::optional<std::string> text;
    fs::path read = file;
    // A copy that is not current is passed over even if it is readable, as it may hold outdated or
    // damaged texts.
    if (copyIsCurrent) text = ReadFile(read);
    // A data folder that cannot be written still gets its texts, straight from the shipped file.
    if (!text) text = ReadFile(read = LocalizationUtility::LocalLanguageFilePath(code));
    if (text) translations_ = TranslationFile::Parse(*text, Logger(), read.string());
    else Logger().Error("Cannot read the translation file " + file.string() + ".");
    ClearBusy();
}

void DefaultLocalizeService::ClearBusy() {
    // The busy mark has to go first; otherwise InvokeLanguageChangeWhenReady would only postpone
    // the announcement again.
    BaseLocalizeHelper::ClearBusy();
    if (announcePending_) {
        announcePending_ = false;
        InvokeLanguageChangeWhenReady();
    }
}

void DefaultLocalizeService::InvokeLanguageChangeWhenReady() {
    if (IsBusy()) {
        // Several requests during one load merge into a single announcement.
        announcePending_ = true;
        return;
    }
    Globra::OnLanguageChange.Invoke(Globra::ActiveLanguageCode());
}

}  // namespace BrenmoorGames::Localization
