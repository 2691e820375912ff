/*
 * Tests loading of the test libraries built into ORBEL_TEST_LIBRARY_DIR. The fixture makes that
 * folder current and swaps in a sleep hook that appends every Sleep argument to calls. The
 * libraries announce their entry calls through Sleep: the expectations show 1000 plus the reason
 * for accepting.dlc and 2000 plus the reason for refusing.dlc. Further tests cover the program's
 * own module name and hooks that nest.
 */
#include <win32/SleepHook.h>
#include <win32/Win32.h>

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using orbel::test::ScratchFolder;

namespace {

// The test libraries report their entry calls through Sleep; the hook
// records them (and nobody waits).
class Library : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SetSleepHook returns the hook it replaced. TearDown puts that one back, so later tests
        // see the earlier hook.
        previous = orbel::SetSleepHook([this](DWORD ms) { calls.push_back(ms); });
        std::filesystem::current_path(ORBEL_TEST_LIBRARY_DIR);
    }
    void TearDown() override { orbel::SetSleepHook(previous); }

    std::vector<DWORD> calls;
    orbel::SleepHook previous;
    ScratchFolder restoresCurrentDirectory;
};

// Turns every slash into a single backslash, so "/a/b" becomes "\\a\\b". The module paths the
// tests expect are built on this.
std::string BackslashedLibraryDir()
{
    std::string path = ORBEL_TEST_LIBRARY_DIR;
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

} // namespace

TEST_F(Library, LoadsFromTheCurrentDirectoryAndRunsItsEntry)
{
    // The file on disk is accepting.dlc. Loading it by bare name in another case relies on the
    // current directory and on matching that ignores case. GetModuleFileNameA then reports the
    // lowercase spelling.
    HMODULE module = LoadLibraryA("ACCEPTING.dlc");  // bare name, another case
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(calls, (std::vector<DWORD>{1000 + DLL_PROCESS_ATTACH}));

    auto answer = reinterpret_cast<int (*)()>(GetProcAddress(module, "Answer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    // Only the library's own exports: Sleep comes from a library it uses.
    EXPECT_EQ(GetProcAddress(module, "Sleep"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));

    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(module, path, sizeof path);
    EXPECT_EQ(std::string(path, length), BackslashedLibraryDir() + "\\accepting.dlc");
    EXPECT_EQ(GetModuleHandleA("accepting.dlc"), module);

    // Freeing the only reference records the detach call and removes the module from lookup by
    // name. Freeing the stale handle again fails.
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(calls, (std::vector<DWORD>{1000 + DLL_PROCESS_ATTACH, 1000 + DLL_PROCESS_DETACH}));
    EXPECT_EQ(GetModuleHandleA("accepting.dlc"), nullptr);
    EXPECT_FALSE(FreeLibrary(module));
}

TEST_F(Library, LoadingTwiceCountsReferencesAndAttachesOnce)
{
    // With "/" as the current directory, only the full path can find the library. The second load
    // returns the same handle without attaching again, so calls keeps one entry until the second
    // FreeLibrary.
    std::filesystem::current_path("/");
    const std::string path = BackslashedLibraryDir() + "\\accepting.dlc";
    HMODULE first = LoadLibraryA(path.c_str());
    HMODULE second = LoadLibraryA(path.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(calls.size(), 1u);  // still loaded
    EXPECT_NE(GetProcAddress(second, "Answer"), nullptr);
    EXPECT_TRUE(FreeLibrary(second));
    EXPECT_EQ(calls.size(), 2u);
}

// The refusing library's attach fails. Its entry is still called with detach, recorded as 2000
// plus the reason. The load reports ERROR_DLL_INIT_FAILED and keeps no module.
TEST_F(Library, AnEntryThatRefusesFailsTheLoad)
{
    EXPECT_EQ(LoadLibraryA("refusing.dlc"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
    EXPECT_EQ(calls, (std::vector<DWORD>{2000 + DLL_PROCESS_ATTACH, 2000 + DLL_PROCESS_DETACH}));
    EXPECT_EQ(GetModuleHandleA("refusing.dlc"), nullptr);
}

// plain.dlc has no entry, so calls stays empty, and its Answer returns 7. A text file gives
// ERROR_BAD_EXE_FORMAT, an unknown name ERROR_MOD_NOT_FOUND, and a null module and name a null
// address.
TEST_F(Library, LibrariesWithoutEntryAndFilesThatAreNoLibraries)
{
    HMODULE plain = LoadLibraryA("plain.dlc");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(reinterpret_cast<int (*)()>(GetProcAddress(plain, "Answer"))(), 7);
    EXPECT_TRUE(FreeLibrary(plain));

    ScratchFolder folder;
    folder.WriteFile("broken.dlc", "this is not a library");
    EXPECT_EQ(LoadLibraryA(folder.Backslashed("broken.dlc").c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_EXE_FORMAT));
    EXPECT_EQ(LoadLibraryA("missing.dlc"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(GetProcAddress(nullptr, nullptr), nullptr);
}

TEST(Modules, TheProgramNamesItselfWithBackslashes)
{
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    ASSERT_GT(length, 0u);
    const std::string name(path, length);
    EXPECT_EQ(name.find('/'), std::string::npos);
    EXPECT_EQ(name.substr(name.rfind('\\') + 1), "test_win32");
    EXPECT_NE(GetModuleHandleA(nullptr), nullptr);

    // Too small a buffer: truncated, terminated, reported.
    char tiny[5];
    // With a 5-byte buffer the call returns 5, the buffer size, and keeps the first 4 characters
    // plus a terminator.
    EXPECT_EQ(GetModuleFileNameA(nullptr, tiny, sizeof tiny), 5u);
    EXPECT_EQ(std::string(tiny), name.substr(0, 4));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

// The hooks nest: Sleep(2000) reaches outer and 5 reaches inner. Once previous, which is outer, is
// put back, 7 reaches outer again. Restoring original leaves nothing changed for other tests.
TEST(SleepHook, RecordsInsteadOfWaitingAndRestores)
{
    std::vector<DWORD> outer, inner;
    auto original = orbel::SetSleepHook([&](DWORD ms) { outer.push_back(ms); });
    Sleep(2000);
    auto previous = orbel::SetSleepHook([&](DWORD ms) { inner.push_back(ms); });
    Sleep(5);
    orbel::SetSleepHook(previous);
    Sleep(7);
    orbel::SetSleepHook(original);
    EXPECT_EQ(outer, (std::vector<DWORD>{2000, 7}));
    EXPECT_EQ(inner, (std::vector<DWORD>{5}));
}
