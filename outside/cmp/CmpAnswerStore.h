#pragma once
// What the consent substitute keeps on the device, as a real consent SDK does: the player's
// last answer (what they did, each purpose's consent, when, under which consent version).
// One JSON file in the data folder, replaced whole on each answer; a file that cannot be read
// is moved aside with one warning and counts as no answer.
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace outside {

struct StoredCmpAnswer {
    /// The interaction's name ("AcceptAll", "Granular", …).
    std::string interaction;
    /// Template id → consent.
    std::map<std::string, bool> consents;
    /// UTC, "YYYY-MM-DDTHH:MM:SSZ".
    std::string answeredAt;
    int consentVersion = 0;

    template <class V>
    void Describe(V& v) {
        v.Field("interaction", interaction);
        v.Field("consents", consents);
        v.Field("answeredAt", answeredAt);
        v.Field("consentVersion", consentVersion);
    }
};

/// "2027-01-03T23:30:00Z" ↔ a time point; nullopt for any other text.
std::string FormatUtc(std::chrono::system_clock::time_point time);
std::optional<std::chrono::system_clock::time_point> ParseUtc(const std::string& text);

class CmpAnswerStore {
public:
    static constexpr const char* kFileName = "cmp-consent.json";

    /// `folder` empty: nothing is kept between runs.
    explicit CmpAnswerStore(std::filesystem::path folder);

    /// None when there is no file or it is damaged (then it is set aside).
    std::optional<StoredCmpAnswer> Load() const;
    /// False (and logged) when the file cannot be written; the old one then stays whole.
    bool Save(const StoredCmpAnswer& answer) const;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace outside
