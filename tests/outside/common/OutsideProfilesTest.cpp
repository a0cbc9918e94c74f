/*
 * Checks how an SDK's profile is put together from the type's defaults, the packaged JSON file and
 * an optional overlay whose top-level members are SDK names. Folder writes the files into a
 * temporary directory, and its Read loads them through a new OutsideProfiles. A mistake in either
 * file must end in a ProfileError that says where it is, so a misspelt name is not silently
 * ignored.
 */
#include "outside/common/OutsideProfiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "outside/firebase/FirebaseProfile.h"
#include "support/TempDir.h"

namespace {

using BrenmoorGames::Toolkin::DependencyStatus;

/// An assets folder holding one Firebase profile, and an overlay file beside it.
struct Folder {
    testsupport::TempDir dir;

    Folder(const std::string& profile, std::optional<std::string> overlay = std::nullopt) {
        std::filesystem::create_directories(dir.path() / "assets/Config/Outside");
        std::ofstream(dir.path() / "assets/Config/Outside/Firebase.json") << profile;
        if (overlay) std::ofstream(OverlayPath()) << *overlay;
        hasOverlay = overlay.has_value();
    }
    std::filesystem::path OverlayPath() const { return dir.path() / "overlay.json"; }
    // An empty overlay path means that there is no overlay, which is not the same as naming a file
    // that holds an empty object.
    outside::FirebaseProfile Read() const {
        outside::OutsideProfiles profiles(engine::Resources(dir.path() / "assets"),
                                          hasOverlay ? OverlayPath() : std::filesystem::path(), outside::OutsideSeed(1));
        return profiles.Read<outside::FirebaseProfile>("Firebase");
    }
    bool hasOverlay = false;
};

TEST(OutsideProfilesTest, TheOverlayChangesOnlyTheMembersItNames) {
    Folder folder(R"({"app": {"dependencyStatus": "Available", "projectId": "packaged"},
                      "remoteConfig": {"country": "TR"}})",
                  R"({"Firebase": {"app": {"dependencyStatus": "UnavailableDisabled"}}})");
    const auto profile = folder.Read();
    EXPECT_EQ(profile.app.dependencyStatus, DependencyStatus::UnavailableDisabled);
    // projectId sits in the same "app" object that the overlay touches, so this would fail if the
    // overlay replaced whole objects instead of merging member by member.
    EXPECT_EQ(profile.app.projectId, "packaged");
    EXPECT_EQ(profile.remoteConfig.country, "TR");
    EXPECT_EQ(profile.remoteConfig.language, "en");  // in neither file: the type's default
}

TEST(OutsideProfilesTest, EveryProblemIsAnErrorNamingTheFileAndTheField) {
    struct Case {
        const char* profile;
        std::optional<std::string> overlay;
        std::vector<std::string> expected;  // parts of the message; "OVERLAY" is the overlay's path
    };
    // The first three cases are mistakes in the packaged file and the next three in the overlay
    // itself. The last shows only once the two are merged, so its message has to name both files.
    const Case cases[] = {
        {"{not json", std::nullopt, {"Config/Outside/Firebase.json: not valid JSON"}},
        {R"({"app": {"dependencyStatus": "Broken"}})", std::nullopt,
         {"Config/Outside/Firebase.json:", "app.dependencyStatus: unknown name \"Broken\""}},
        {R"({"app": {"latncy": {"seconds": 1}}})", std::nullopt, {"app.latncy: unknown member"}},
        {"{}", "{bad", {"OVERLAY: not valid JSON"}},
        {"{}", "[1]", {"OVERLAY: expected an object whose members are SDK names"}},
        {"{}", R"({"Firbase": {}})", {"OVERLAY: Firbase: no SDK of that name"}},
        {"{}", R"({"Firebase": {"app": {"checkFault": 3}}})",
         {"Config/Outside/Firebase.json with OVERLAY:", "app.checkFault: expected a string"}},
    };
    for (const auto& c : cases) {
        Folder folder(c.profile, c.overlay);
        // Stays empty when Read does not throw; the expected parts are then not found and the case
        // fails without a check of its own.
        std::string message;
        try {
            folder.Read();
        } catch (const outside::ProfileError& e) {
            message = e.what();
        }
        // Taken by value because the word OVERLAY is swapped for the real path, which is known
        // only once the Folder exists.
        for (std::string part : c.expected) {
            if (auto at = part.find("OVERLAY"); at != std::string::npos) part.replace(at, 7, folder.OverlayPath().string());
            EXPECT_NE(message.find(part), std::string::npos) << c.profile << " / " << c.overlay.value_or("")
                                                             << "\nmessage: " << message << "\nexpected: " << part;
        }
    }
}

}  // namespace
