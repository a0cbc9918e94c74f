/*
 * Resolves an SDK's name to the JSON that configures its substitute. The constructor reads and
 * checks the overlay once, so a bad overlay fails before any profile is read. Read, in the header,
 * then has Merged load the packaged profile afresh on each call and lay the overlay's member over
 * it, and has Explain word the error when fields do not fit.
 */
#include "outside/common/OutsideProfiles.h"

#include "engine/io/FileText.h"

#include <fstream>
#include <sstream>

namespace outside {
namespace {

// Has no extension, because the resource lookups here take the path without one; the error texts
// add ".json" themselves.
std::string ProfilePath(std::string_view sdk) { return std::string(OutsideProfiles::kFolder) + "/" + std::string(sdk); }

// Profiles are a few levels deep; merging and reading walk the tree recursively, so a file
// nested without end would overflow the stack.
constexpr int kMaxNesting = 256;

}  // namespace

OutsideProfiles::OutsideProfiles(engine::Resources resources, const std::filesystem::path& overlayFile, OutsideSeed seed,
                                 std::shared_ptr<OutsideClock> clock)
    : resources_(std::move(resources)), overlayFile_(overlayFile), seed_(seed), clock_(std::move(clock)) {
    if (overlayFile.empty()) return;
    const engine::FileText text = engine::FileText::Read(overlayFile);
    if (!text.text) throw ProfileError(overlayFile.string() + ": cannot be read (" + text.problem + ")");
    // The parser calls this while it builds the tree, so the throw ends the parse before anything
    // deeper exists. Returning true keeps the value.
    auto bounded = [&](int depth, nlohmann::json::parse_event_t, const nlohmann::json&) {
        if (depth > kMaxNesting)
            throw ProfileError(overlayFile.string() + ": nested deeper than " + std::to_string(kMaxNesting) + " levels");
        return true;
    };
    // The last argument turns the parser's own exceptions off: a syntax error comes back as a
    // discarded value, which the next line reports with the file's name.
    overlay_ = nlohmann::json::parse(*text.text, bounded, false);
    if (overlay_.is_discarded()) throw ProfileError(overlayFile.string() + ": not valid JSON");
    if (!overlay_.is_object())
        throw ProfileError(overlayFile.string() + ": expected an object whose members are SDK names");
    for (const auto& [sdk, part] : overlay_.items()) {
        // Merged looks members up by the name it is asked for, so a misspelt SDK would otherwise
        // go unnoticed.
        if (!resources_.Exists(ProfilePath(sdk)))
            throw ProfileError(overlayFile.string() + ": " + sdk + ": no SDK of that name (there is no " +
                               ProfilePath(sdk) + ".json)");
        // Merging a value that is not an object would replace the whole profile instead of
        // changing fields of it.
        if (!part.is_object()) throw ProfileError(overlayFile.string() + ": " + sdk + ": expected an object");
    }
}

// The merge goes member by member: a profile with latency seconds 0.3 and jitterSeconds 0.2, under
// an overlay giving only seconds 2, ends with 2 and 0.2. A null in the overlay removes the member,
// and an array replaces the old one whole.
nlohmann::json OutsideProfiles::Merged(std::string_view sdk) const {
    const std::string path = ProfilePath(sdk);
    nlohmann::json profile = nlohmann::json::object();
    if (auto text = resources_.LoadText(path)) {
        profile = nlohmann::json::parse(*text, nullptr, false);
        if (profile.is_discarded()) throw ProfileError(path + ".json: not valid JSON");
        if (!profile.is_object()) throw ProfileError(path + ".json: expected an object");
    }
    // A missing profile is the type's defaults; the overlay may still change them.
    if (auto part = overlay_.find(std::string(sdk)); part != overlay_.end()) profile.merge_patch(*part);
    return profile;
}

// Names the overlay too when it has a part for this SDK, since the bad value may come from either
// file.
std::string OutsideProfiles::Explain(std::string_view sdk, const std::vector<std::string>& problems) const {
    std::string where = ProfilePath(sdk) + ".json";
    if (overlay_.contains(std::string(sdk))) where += " with " + overlayFile_.string();
    std::string text = where + ":";
    for (const auto& problem : problems) text += "\n  " + problem;
    return text;
}

}  // namespace outside
