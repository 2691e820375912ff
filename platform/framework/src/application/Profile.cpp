// The profile file.
#include "Profile.h"

#include <filesystem>
#include <fstream>

namespace orbel::profile {

namespace {

// Strips spaces, tabs and carriage returns at both ends; for example, "  a=b \r" gives "a=b". A
// blank line becomes empty.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos)
        return "";
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

} // namespace

// A file that cannot be opened yields no sections. Lines starting with ';' are skipped, and so are
// key=value lines that come before any header. The whole line is trimmed, and then the key on its
// own, but the value is not; for example, " k = v " gives key "k" and value " v".
std::vector<std::pair<std::string, IniFile::Section>> IniFile::Load() const {
    std::vector<std::pair<std::string, Section>> data;
    std::ifstream in(m_path);
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            // Repeated section names become separate entries. Get and Set both act on the first
            // one with a matching name.
            data.emplace_back(line.substr(1, line.size() - 2), Section{});
            continue;
        }
        const auto eq = line.find('=');
        if (eq == std::string::npos || data.empty())
            continue;
        data.back().second.emplace_back(Trim(line.substr(0, eq)), line.substr(eq + 1));
    }
    return data;
}

// Writes a sibling ".new" file and renames it over the profile, so a write that fails before the
// rename leaves the old file untouched. A missing directory is created first.
bool IniFile::Save(const std::vector<std::pair<std::string, Section>>& data) const {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(m_path).parent_path(), ec);
    const std::string temp = m_path + ".new";
    {
        std::ofstream out(temp, std::ios::trunc);
        if (!out)
            return false;
        for (const auto& [name, entries] : data) {
            out << '[' << name << "]\n";
            for (const auto& [key, value] : entries)
                out << key << '=' << value << '\n';
        }
        if (!out.flush())
            return false;
    }
    std::filesystem::rename(temp, m_path, ec);
    return !ec;
}

bool IniFile::Get(const std::string& section, const std::string& key, std::string& value) const {
    for (const auto& [name, entries] : Load())
        if (name == section)
            for (const auto& [k, v] : entries)
                if (k == key) {
                    value = v;
                    return true;
                }
    return false;
}

// Each call reloads and rewrites the whole file. An unknown key is appended to the first section
// with that name, and an unknown section is appended at the end.
bool IniFile::Set(const std::string& section, const std::string& key, const std::string& value) {
    // Values are one line each.
    std::string clean = value;
    for (char& c : clean)
        if (c == '\n' || c == '\r')
            c = ' ';
    auto data = Load();
    for (auto& [name, entries] : data) {
        if (name != section)
            continue;
        for (auto& [k, v] : entries)
            if (k == key) {
                v = clean;
                return Save(data);
            }
        entries.emplace_back(key, clean);
        return Save(data);
    }
    data.emplace_back(section, Section{{key, clean}});
    return Save(data);
}

bool IniFile::Remove(const std::string& section, const std::string& key) {
    auto data = Load();
    for (auto& [name, entries] : data)
        if (name == section)
            for (auto it = entries.begin(); it != entries.end(); ++it)
                if (it->first == key) {
                    entries.erase(it);
                    return Save(data);
                }
    // A key or section that is absent counts as success, and the file is not rewritten.
    return true;
}

} // namespace orbel::profile
