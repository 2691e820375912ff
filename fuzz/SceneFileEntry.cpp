#include "FuzzEntries.h"

#include "model/MyOrbelDoc.h"
#include "model/ViewBlock.h"

#include <framework/Core.h>
#include <win32/InstanceFolders.h>
#include <win32/Paths.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace orbel::fuzz {
namespace {

// Top, Front, Left and Perspective.
constexpr int kViewsOfTheProgram = 4;

// The document reads through the framework's archive over a file, so each
// input goes through one scratch file, in a work folder of this process's
// own: fuzzers and test runs side by side never share it, and a folder that
// a crashed run left behind goes at the next start. Empty when no folder
// could be made.
const std::string& ScratchFile() {
    static const orbel::InstanceFolder folder = [] {
        std::error_code ignored;
        const std::filesystem::path shared = std::filesystem::temp_directory_path(ignored) / "orbel-scene-fuzz";
        std::filesystem::create_directories(shared, ignored);
        return orbel::InstanceFolder(shared.string());
    }();
    static const std::string path = folder.IsClaimed() ? orbel::ToNativePath(folder.Path() + "input.f3D") : "";
    return path;
}

}  // namespace

int LoadSceneFileEntry(const std::uint8_t* data, std::size_t size) {
    const std::string& path = ScratchFile();
    if (path.empty())
        return 0;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        const bool written = std::fwrite(data, 1, size, f) == size;
        std::fclose(f);
        if (!written) return 0;
    } else {
        return 0;
    }
    CMyOrbelDoc doc;
    try {
        CFile file(path.c_str(), CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        try {
            doc.Serialize(ar);
            // A document without views leaves their blocks to be read; they
            // go through the document's own block reader, as in the program.
            for (int view = 0; view < kViewsOfTheProgram; ++view)
                if (!IsReadableViewBlock(ReadViewBlock(ar))) __builtin_trap();
            ar.Close();
        } catch (CException* e) {
            ar.Abort();
            e->Delete();
        }
    } catch (CException* e) {
        e->Delete();
    }
    std::remove(path.c_str());
    return 0;
}

}  // namespace orbel::fuzz
