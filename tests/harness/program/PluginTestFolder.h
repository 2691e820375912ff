// A scratch program folder with a "Plugins" folder for tests of plug-in
// loading, filled with copies of the test plug-in libraries built for the
// harness or of the program's own plug-ins.
#pragma once

#include "support/ScratchFolder.h"

#include <framework/Afx.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace orbel::test {

class PluginTestFolder {
public:
    PluginTestFolder() { std::filesystem::create_directories(Root() / "Plugins"); }

    // The folder as the program writes it: backslashes, one at the end.
    CString ProgramDirectory() const { return CString(m_folder.ProgramDirectory().c_str()); }

    // A test plug-in library (CreateAlpha.dlc, NoExport.dlm, ...).
    static std::filesystem::path BuiltPlugin(const std::string& fileName)
    {
        return std::filesystem::path(ORBEL_TEST_PLUGIN_DIR) / fileName;
    }

    void AddPlugins(std::initializer_list<const char*> fileNames)
    {
        for (const char* name : fileNames)
            std::filesystem::copy_file(BuiltPlugin(name), Root() / "Plugins" / name);
    }
    // Plug-ins the program itself loads (Sphere.dlc, ...), as built.
    void AddProgramPlugins(std::initializer_list<const char*> fileNames)
    {
        for (const char* name : fileNames)
            std::filesystem::copy_file(std::filesystem::path(ORBEL_PLUGIN_DIR) / name, Root() / "Plugins" / name);
    }
    void AddFile(const std::string& name, const std::string& content)
    {
        std::ofstream(Root() / "Plugins" / name) << content;
    }
    // A folder beside "Plugins", such as "Temp" for the undo snapshots.
    void AddFolder(const std::string& name) { std::filesystem::create_directories(Root() / name); }
    void AddFileToProgramDirectory(const std::string& name, const std::filesystem::path& source)
    {
        std::filesystem::copy_file(source, Root() / name);
    }
    void RemovePluginsFolder() { std::filesystem::remove_all(Root() / "Plugins"); }
    void EnterPluginsFolder() { std::filesystem::current_path(Root() / "Plugins"); }

    bool IsCurrentDirectoryTheProgramDirectory() const
    {
        return std::filesystem::equivalent(std::filesystem::current_path(), Root());
    }
    const std::filesystem::path& Root() const { return m_folder.Path(); }

private:
    ScratchFolder m_folder{"orbel-plugins-"};
};

}  // namespace orbel::test
