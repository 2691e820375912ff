// Discovery and loading of plug-in libraries from a scratch program folder,
// with the libraries built beside these tests.
#include "orbel/host/PluginLoader.h"

#include "orbel/host/PluginHost.h"

#include "harness/program/PluginTestFolder.h"

#include <win32/SleepHook.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using orbel::test::PluginTestFolder;

// Names passed to RecordRelease by the plug-ins, in call order; it is cleared before
// ReleasePlugins so only release-time calls are compared.
std::vector<std::string> g_released;

// Has the plain function-pointer type that the exported TestPluginSetReleaseLog takes, so it
// cannot capture anything and writes to the global instead.
void RecordRelease(const char* name)
{
    g_released.emplace_back(name);
}

// Collects GetName of each record's plugin in list index order, so the tests check the order of a
// list as well as what it holds.
std::vector<std::string> NamesOf(const PluginList& list)
{
    std::vector<std::string> names;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        names.emplace_back(list[i].plugin->GetName());
    return names;
}

// Each test gets a fresh program folder; Sleep requests are recorded instead of waited out, status
// text is collected, and TearDown releases whatever was loaded.
class PluginLoaderTest : public ::testing::Test {
protected:
    PluginTestFolder folder;
    std::vector<DWORD> waits;
    std::vector<std::string> statusLines;
    PluginLists lists;
    orbel::SleepHook previousSleep;

    void SetUp() override
    {
        // The hook records each requested pause so the tests can check delays without waiting; the
        // hook it replaces is kept and put back in TearDown.
        previousSleep = orbel::SetSleepHook([this](DWORD milliseconds) { waits.push_back(milliseconds); });
    }

    void Load()
    {
        // Uses the real cPluginHost::LoadPlugin as the per-file loader and keeps every status line
        // in the order it was reported.
        LoadPluginsFromFolder(folder.ProgramDirectory(), lists, &cPluginHost::LoadPlugin,
                              [this](LPCSTR text) { statusLines.emplace_back(text); });
    }

    void TearDown() override
    {
        // Frees anything a test loaded but did not release itself, before the hook is restored.
        ReleasePlugins(lists);
        orbel::SetSleepHook(previousSleep);
    }
};

TEST_F(PluginLoaderTest, LoadsEveryKindInOrderWithoutWarnings)
{
    // The files are added out of name order, but the expected lines come by kind (Create, Modify,
    // Import, Export) and by name within a kind, e.g. ModifyOne, ModifyThree, ModifyTwo.
    folder.AddPlugins({"CreateBeta.dlc", "CreateAlpha.dlc", "ModifyTwo.dlm", "ModifyOne.dlm", "ModifyThree.dlm",
                       "ImportOne.dli", "ExportOne.dle"});
    Load();

    const std::vector<std::string> expected = {
        "Loading Plugin For Create - CreateAlpha.dlc", "Loading Plugin For Create - CreateBeta.dlc",
        "Loading Plugin For Modify - ModifyOne.dlm",    "Loading Plugin For Modify - ModifyThree.dlm",
        "Loading Plugin For Modify - ModifyTwo.dlm",    "Loading Plugin For Import - ImportOne.dli",
        "Loading Plugin For Export - ExportOne.dle",
    };
    EXPECT_EQ(statusLines, expected);
    // One 50 ms pause per loaded plug-in: seven files give seven waits of 50.
    EXPECT_EQ(waits, std::vector<DWORD>(7, 50));

    // The tools lists show the plug-ins in the order the folder search found them.
    EXPECT_EQ(NamesOf(lists[PLUGIN_CREATE]), (std::vector<std::string>{"CreateAlpha", "CreateBeta"}));
    EXPECT_EQ(NamesOf(lists[PLUGIN_MODIFY]), (std::vector<std::string>{"ModifyOne", "ModifyThree", "ModifyTwo"}));
    EXPECT_EQ(NamesOf(lists[PLUGIN_IMPORT]), (std::vector<std::string>{"ImportOne"}));
    EXPECT_EQ(NamesOf(lists[PLUGIN_EXPORT]), (std::vector<std::string>{"ExportOne"}));
    // Every record kept in any list must carry a non-null module handle.
    for (const PluginList& list : lists)
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            EXPECT_NE(list[i].hModule, nullptr);

    // Once it is done, the loader must leave the current directory set to the program folder.
    EXPECT_TRUE(folder.IsCurrentDirectoryTheProgramDirectory());
}

TEST_F(PluginLoaderTest, EmptyFolderWarnsForEveryKindAndWaitsEightSeconds)
{
    Load();
    const std::vector<std::string> expected = {
        "Warning: No Plugins For Create Find !",
        "Warning: No Plugins For Modify Find !",
        "Warning: No Plugins For Import Find !",
        "Warning: No Plugins For Export Find !",
    };
    EXPECT_EQ(statusLines, expected);
    // Four kinds with nothing found give four 2000 ms waits, the eight seconds in the test's name.
    EXPECT_EQ(waits, std::vector<DWORD>(4, 2000));
    // No list gets a record when no file matches.
    for (const PluginList& list : lists)
        EXPECT_EQ(list.GetSize(), 0);
    EXPECT_TRUE(folder.IsCurrentDirectoryTheProgramDirectory());
}

TEST_F(PluginLoaderTest, BadFilesAreReportedSkippedAndTheNextOneStillLoads)
{
    folder.AddPlugins({"CreateAlpha.dlc", "NullObject.dlc", "NoExport.dlm", "ModifyOne.dlm", "ImportOne.dli",
                       "ExportOne.dle"});
    // Has the create extension but holds plain text, so loading it as a library fails.
    folder.AddFile("Broken.dlc", "this is not a library\n");
    Load();

    // Broken.dlc sorts before CreateAlpha.dlc and still gets its Loading line before its failure
    // line; the loader then goes on to the next file.
    const std::vector<std::string> expected = {
        "Loading Plugin For Create - Broken.dlc",     "Can't Load Plugin - Broken.dlc",
        "Loading Plugin For Create - CreateAlpha.dlc", "Loading Plugin For Create - NullObject.dlc",
        "Can't Load Plugin - NullObject.dlc",          "Loading Plugin For Modify - ModifyOne.dlm",
        "Loading Plugin For Modify - NoExport.dlm",    "Can't Load Plugin - NoExport.dlm",
        "Loading Plugin For Import - ImportOne.dli",   "Loading Plugin For Export - ExportOne.dle",
    };
    EXPECT_EQ(statusLines, expected);
    // Each Loading line is followed by a 50 ms wait and each failure line by a 2000 ms one, so the
    // ten waits follow the ten expected lines.
    EXPECT_EQ(waits, (std::vector<DWORD>{50, 2000, 50, 50, 2000, 50, 50, 2000, 50, 50}));
    // Only files that loaded fully reach the lists; the failed ones leave no record.
    EXPECT_EQ(NamesOf(lists[PLUGIN_CREATE]), (std::vector<std::string>{"CreateAlpha"}));
    EXPECT_EQ(NamesOf(lists[PLUGIN_MODIFY]), (std::vector<std::string>{"ModifyOne"}));
}

TEST_F(PluginLoaderTest, WithoutPluginsFolderTheProgramFolderIsSearched)
{
    // With no plug-ins folder, the one built library is copied into the program folder itself.
    folder.RemovePluginsFolder();
    folder.AddFileToProgramDirectory("CreateAlpha.dlc", folder.BuiltPlugin("CreateAlpha.dlc"));
    Load();
    EXPECT_EQ(NamesOf(lists[PLUGIN_CREATE]), (std::vector<std::string>{"CreateAlpha"}));
    // One Loading line for the create plug-in plus three warnings for the kinds with nothing found
    // make four.
    EXPECT_EQ(statusLines.size(), 4u);
    EXPECT_TRUE(folder.IsCurrentDirectoryTheProgramDirectory());
}

TEST_F(PluginLoaderTest, SingleLibraryFailuresLeaveTheRecordEmpty)
{
    folder.AddPlugins({"NullObject.dlc", "NoExport.dlm", "CreateAlpha.dlc"});
    // LoadPlugin is given bare file names, so the current directory has to be the plug-ins folder
    // first.
    folder.EnterPluginsFolder();

    // One record is reused across the calls, so each failure has to leave it empty for the next.
    PluginRecord record;
    EXPECT_FALSE(cPluginHost::LoadPlugin("NullObject.dlc", record));
    EXPECT_EQ(record.plugin, nullptr);
    EXPECT_EQ(record.hModule, nullptr);
    EXPECT_FALSE(cPluginHost::LoadPlugin("NoExport.dlm", record));
    EXPECT_EQ(record.hModule, nullptr);
    // A file that does not exist fails the same way as one that loads but lacks the export.
    EXPECT_FALSE(cPluginHost::LoadPlugin("Missing.dlc", record));
    EXPECT_EQ(record.hModule, nullptr);

    ASSERT_TRUE(cPluginHost::LoadPlugin("CreateAlpha.dlc", record));
    ASSERT_NE(record.plugin, nullptr);
    EXPECT_STREQ(record.plugin->GetName(), "CreateAlpha");
    // Putting the record in a list lets TearDown's ReleasePlugins free it.
    lists[PLUGIN_CREATE].Add(record);
}

TEST_F(PluginLoaderTest, ReleaseEndsPluginsKindByKindInLoadOrder)
{
    folder.AddPlugins({"ExportOne.dle", "ImportOne.dli", "ModifyTwo.dlm", "ModifyOne.dlm", "CreateBeta.dlc",
                       "CreateAlpha.dlc"});
    Load();
    for (PluginList& list : lists)
        for (INT_PTR i = 0; i < list.GetSize(); ++i) {
            using SetLog = void (*)(void (*)(const char*));
            // The setter is looked up by name in each loaded module and cast in two steps, through
            // a plain void() pointer, to its real type.
            auto exported = reinterpret_cast<void (*)()>(::GetProcAddress(list[i].hModule, "TestPluginSetReleaseLog"));
            auto setLog = reinterpret_cast<SetLog>(exported);
            ASSERT_NE(setLog, nullptr);
            setLog(&RecordRelease);
        }

    // Cleared after setup so only the calls made by ReleasePlugins are compared.
    g_released.clear();
    ReleasePlugins(lists);
    // Create first, then Modify, Import, Export, each kind in its load (name) order, although the
    // files were added in reverse.
    const std::vector<std::string> expected = {"CreateAlpha", "CreateBeta", "ModifyOne",
                                               "ModifyTwo",   "ImportOne",  "ExportOne"};
    EXPECT_EQ(g_released, expected);
    // ReleasePlugins also empties every list, so TearDown's second release finds nothing left.
    for (const PluginList& list : lists)
        EXPECT_EQ(list.GetSize(), 0);
}

}  // namespace
