// Scratch folders for tests, harnesses and benchmarks (the one way any of
// them gets a folder of its own), and a file's bytes read and written whole.
//
// Test processes run side by side and may start in the same millisecond with
// the same addresses (the sanitizers make heaps repeatable), so names built
// from clocks, seeds or pointers can meet; only create_directory tells "made
// it" from "someone else's".
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace orbel::test {

using Bytes = std::vector<unsigned char>;

inline Bytes ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const Bytes& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A new, empty folder under the system's temporary folder, named stem + a
// random number, removed with everything in it when the object ends. The
// current directory, which a test may move into the folder, is put back
// first.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& stem = "orbel-test-")
    {
        std::error_code ignored;
        m_previous = std::filesystem::current_path(ignored);
        static std::random_device random;
        do {
            m_path = std::filesystem::temp_directory_path() /
                     (stem + std::to_string(random()) + std::to_string(random()));
        } while (!std::filesystem::create_directories(m_path));
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        if (!m_previous.empty())
            std::filesystem::current_path(m_previous, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return m_path / relative; }
    std::string Native(const std::string& relative = "") const { return (m_path / relative).string(); }
    // The same path with backslashes, as the program writes it.
    std::string Backslashed(const std::string& relative = "") const
    {
        std::string path = Native(relative);
        for (char& c : path)
            if (c == '/')
                c = '\\';
        return path;
    }
    // The folder as the program keeps its own folder: backslashes, one at
    // the end.
    std::string ProgramDirectory() const
    {
        std::string directory = Backslashed();
        if (!directory.ends_with('\\'))
            directory += '\\';
        return directory;
    }

    void WriteFile(const std::string& relative, const std::string& contents) const
    {
        std::filesystem::create_directories((m_path / relative).parent_path());
        std::ofstream(m_path / relative, std::ios::binary) << contents;
    }
    std::string ReadFile(const std::string& relative) const
    {
        std::ifstream in(m_path / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path m_path;
    std::filesystem::path m_previous;
};

}  // namespace orbel::test
