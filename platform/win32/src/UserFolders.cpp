/*
 * Finds the per-user cache, config and data base folders from the XDG variables, falling back to
 * folders under the home folder. It also makes program-form paths to subfolders, creating them
 * first. UserFolder builds on UserBaseFolder, which builds on the home lookup, and an empty string
 * at any step means no folder and is passed on.
 */
#include <win32/Paths.h>
#include <win32/UserFolders.h>

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace orbel {

namespace {

// HOME counts only when it starts with a slash; otherwise the password entry of the real user id
// is used under the same test, and failing both the result is empty.
std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] == '/')
        return user->pw_dir;
    return {};
}

struct KindNames {
    const char* variable;
    const char* underHome;
};

KindNames NamesOf(UserFolderKind kind)
{
    switch (kind) {
    case UserFolderKind::Cache: return {"XDG_CACHE_HOME", "/.cache"};
    case UserFolderKind::Config: return {"XDG_CONFIG_HOME", "/.config"};
    case UserFolderKind::Data: break;
    }
    // Data and any other value get the data names. The suffix starts with a slash because it is
    // appended straight to the home folder, so home /home/u gives /home/u/.local/share.
    return {"XDG_DATA_HOME", "/.local/share"};
}

} // namespace

std::string UserBaseFolder(UserFolderKind kind)
{
    const KindNames names = NamesOf(kind);
    if (const char* value = std::getenv(names.variable); value != nullptr && value[0] == '/') return value;
    const std::string home = HomeFolder();
    if (home.empty()) return {};
    return home + names.underHome;
}

std::string UserFolder(UserFolderKind kind, const std::string& subfolder)
{
    const std::string base = UserBaseFolder(kind);
    if (base.empty()) return {};
    std::string relative = subfolder;
    // Backslashes become slashes so a subfolder such as a\b becomes the nested levels a/b.
    for (char& c : relative)
        if (c == '\\') c = '/';
    const std::filesystem::path folder = std::filesystem::path(base) / relative;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Creation errors are ignored; this test alone decides, so a folder that already exists passes
    // too.
    if (!std::filesystem::is_directory(folder, error)) return {};
    std::string path = ToProgramPath(folder.lexically_normal().string());
    // A returned folder ends with exactly one backslash.
    if (path.empty() || path.back() != '\\') path += '\\';
    return path;
}

bool IsWritableFolder(const std::string& folder)
{
    const std::string native = ToNativePath(folder);
    std::error_code error;
    return std::filesystem::is_directory(native, error) && ::access(native.c_str(), W_OK | X_OK) == 0;
}

} // namespace orbel
