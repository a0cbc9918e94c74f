// Saving one changed preference among 1000 (and among 30, a game's usual count), against
// rewriting a whole file with fsync (what a store without per-key writes would have to do),
// measured in the same run. A save includes bringing the backup next to the store up to date;
// it waits for no disk (the checkpoints sync, counted here as they fall). A save followed by
// Sync(), as on a pause, is measured too: that one waits for the disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "ScratchFolder.h"
#include "engine/io/PlayerPrefs.h"

namespace {

constexpr int kKeys = 1000;

std::string KeyName(int i) { return "key" + std::to_string(i); }


void BM_PlayerPrefsSaveOneChangedKey(benchmark::State& state) {
    benchsupport::ScratchFolder folder;
    engine::PlayerPrefs prefs = engine::PlayerPrefs::Open(folder.path() / engine::PlayerPrefs::kFileName);
    const int keys = static_cast<int>(state.range(0));
    for (int i = 0; i < keys; ++i) prefs.SetString(KeyName(i), "value of a typical preference " + std::to_string(i));
    prefs.Save();
    int round = 0;
    for (auto _ : state) {
        prefs.SetInt(KeyName(keys / 2), ++round);
        if (!prefs.Save()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_PlayerPrefsSaveOneChangedKey)->Arg(kKeys)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_PlayerPrefsSaveAndSync(benchmark::State& state) {
    benchsupport::ScratchFolder folder;
    engine::PlayerPrefs prefs = engine::PlayerPrefs::Open(folder.path() / engine::PlayerPrefs::kFileName);
    for (int i = 0; i < kKeys; ++i) prefs.SetString(KeyName(i), "value of a typical preference " + std::to_string(i));
    prefs.Save();
    int round = 0;
    for (auto _ : state) {
        prefs.SetInt(KeyName(kKeys / 2), ++round);
        if (!prefs.Save() || !prefs.Sync()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_PlayerPrefsSaveAndSync)->Unit(benchmark::kMicrosecond);

void BM_RewriteWholeFileWithFsync(benchmark::State& state) {
    benchsupport::ScratchFolder folder;
    std::string contents;
    for (int i = 0; i < kKeys; ++i)
        contents += KeyName(i) + "\tstring\tvalue of a typical preference " + std::to_string(i) + "\n";
    const std::string file = (folder.path() / "prefs.txt").string(), temporary = file + ".tmp";
    for (auto _ : state) {
        contents[3] = char('0' + state.iterations() % 10);  // a change, as in the store
        int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        bool ok = fd >= 0 && write(fd, contents.data(), contents.size()) == ssize_t(contents.size()) && fsync(fd) == 0;
        if (fd >= 0) close(fd);
        if (!ok || rename(temporary.c_str(), file.c_str()) != 0) state.SkipWithError("rewrite failed");
    }
}
BENCHMARK(BM_RewriteWholeFileWithFsync)->Unit(benchmark::kMicrosecond);

}  // namespace
