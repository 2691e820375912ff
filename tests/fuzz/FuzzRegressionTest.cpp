// Every input the fuzzers ever found a fault with, and every seed they start
// from, replayed through the same entries under the test builds (the
// sanitizer build catches what the fuzzers caught).
#include "FuzzEntries.h"
#include "support/ScratchFolder.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace orbel::test {
namespace {

namespace fs = std::filesystem;
using Entry = int (*)(const std::uint8_t*, std::size_t);

// Each target names its folder under ORBEL_FUZZ_DIR's "regressions" and "seeds" and the entry its
// files go through; sampleEndings also picks files from the "x" and "textures" test data folders
// whose names end with one of them.
struct Target {
    const char* name;
    Entry entry;
    std::vector<const char*> sampleEndings;  // sample files it also reads
};

// A target with no endings, such as "scene", replays only its stored regressions and seeds.
const Target kTargets[] = {
    {"xfile", fuzz::ReadXFileEntry, {".x", "OV_GetNextToken"}},
    {"scene", fuzz::LoadSceneFileEntry, {}},
    {"bmp", fuzz::DecodeBmpEntry, {".bmp"}},
    {"tga", fuzz::DecodeTgaEntry, {".tga"}},
    {"png", fuzz::DecodePngEntry, {".png"}},
    {"jpeg", fuzz::DecodeJpegEntry, {".jpg"}},
    {"dds", fuzz::DecodeDdsEntry, {".dds"}},
};

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    // A missing folder gives an empty list rather than an error, so a target without findings adds
    // nothing; subfolders are skipped.
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
    return files;
}

void Replay(const Target& target, const fs::path& file) {
    SCOPED_TRACE(file.string());
    const Bytes bytes = ReadBytes(file);
    // Every entry must return 0 for every input; the trace names the file that failed.
    EXPECT_EQ(target.entry(bytes.data(), bytes.size()), 0);
}

TEST(FuzzRegressions, StoredFindingsAndSeedsReplayCleanly) {
    std::size_t replayed = 0;
    for (const Target& target : kTargets) {
        for (const char* folder : {"regressions", "seeds"}) {
            for (const fs::path& file : FilesIn(fs::path(ORBEL_FUZZ_DIR) / folder / target.name)) {
                Replay(target, file);
                ++replayed;
            }
        }
        for (const char* samples : {"x", "textures"}) {
            for (const fs::path& file : FilesIn(TestDataPath(samples))) {
                // A file name matching two endings of one target would be replayed once for each.
                for (const char* ending : target.sampleEndings) {
                    if (file.filename().string().ends_with(ending)) {
                        Replay(target, file);
                        ++replayed;
                    }
                }
            }
        }
    }
    // Fails when almost nothing ran, as when the fuzz or test data folders are not found, since
    // every loop above then does nothing.
    EXPECT_GT(replayed, 10u);
}

}  // namespace
}  // namespace orbel::test
