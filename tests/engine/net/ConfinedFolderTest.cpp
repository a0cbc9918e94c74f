/*
 * Checks that a folder guard resolves request paths to real locations under its root and gives
 * nothing for those that would end outside. One tree on disk holds ordinary files, links that stay
 * inside and links that lead out. Relative and absolute lookups are then both run against it.
 */
#include "engine/net/ConfinedFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(ConfinedFolderTest, PathsStayInsideTheFolderAfterSymlinksAreFollowed) {
    testsupport::TempDir temp;
    const fs::path root = temp.path() / "assets", outside = temp.path() / "outside";
    fs::create_directories(root / "Sandbox");
    fs::create_directories(outside);
    std::ofstream(root / "Sandbox" / "index.md") << "index";
    std::ofstream(outside / "secret.txt") << "secret";
    fs::create_symlink(outside / "secret.txt", root / "Sandbox" / "link-out.txt");
    fs::create_directory_symlink(outside, root / "dir-out");
    fs::create_symlink(root / "Sandbox" / "index.md", root / "link-in.md");

    // Expected paths start from the canonical root because results come back with links resolved,
    // and the temporary folder may itself be reached through one.
    const fs::path canonicalRoot = fs::canonical(root);
    engine::ConfinedFolder folder(root);
    struct Case {
        std::string path;
        std::optional<fs::path> expected;
    };
    // A leading slash means the root of the folder, not of the disk, and a file that does not
    // exist still resolves. The last string is given its length of 21 so that the zero byte and
    // ".png" after the 16 characters of the real name are kept.
    const Case cases[] = {
        {"Sandbox/index.md", canonicalRoot / "Sandbox/index.md"},
        {"/Sandbox/index.md", canonicalRoot / "Sandbox/index.md"},
        {"Sandbox/not-there.json", canonicalRoot / "Sandbox/not-there.json"},
        {"link-in.md", canonicalRoot / "Sandbox/index.md"},
        {"", canonicalRoot},
        {"../outside/secret.txt", std::nullopt},
        {"Sandbox/../../outside/secret.txt", std::nullopt},
        {"Sandbox/../Sandbox/index.md", std::nullopt},  // ".." is refused even when it would stay inside
        {"Sandbox/link-out.txt", std::nullopt},
        {"dir-out/secret.txt", std::nullopt},
        {"Sandbox\\..\\..\\outside", std::nullopt},
        {std::string("Sandbox/index.md\0.png", 21), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(folder.Resolve(c.path), c.expected) << c.path;

    // The absolute form accepts the root as the test spelled it and still answers with the
    // canonical path.
    EXPECT_EQ(folder.ResolveAbsolute((root / "Sandbox/index.md").string()), canonicalRoot / "Sandbox/index.md");
    EXPECT_EQ(folder.ResolveAbsolute((outside / "secret.txt").string()), std::nullopt);
    EXPECT_EQ(folder.ResolveAbsolute("Sandbox/index.md"), std::nullopt);  // not absolute
    EXPECT_EQ(folder.ResolveAbsolute((root / "Sandbox/../../outside/secret.txt").string()), std::nullopt);
}

}  // namespace
