// Telling the desktop about the program's document types, the freedesktop
// way: a shared-mime-info package and a .desktop entry in the user's data
// folder. Failures are ignored: start-up never depends on this.
#include <framework/DocTemplate.h>
#include <framework/WinApp.h>
#include <win32/UserFolders.h>

#include <QCoreApplication>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace {

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Lowercases the type id, turns each dot into a dash and adds the "application/x-" prefix, so a
// type id "Foo.Doc" becomes "application/x-foo-doc".
std::string MimeNameOf(const std::string& typeId) {
    std::string name = Lower(typeId);
    std::replace(name.begin(), name.end(), '.', '-');
    return "application/x-" + name;
}

// Escapes the four characters that matter in element text and double-quoted attributes; single
// quotes pass through unchanged because every attribute written here is double-quoted.
std::string XmlEscaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// Both files are named after the lowercased type id and opened with trunc, so registering the same
// template again overwrites them rather than adding more.
void RegisterTemplate(CDocTemplate* t, const std::string& dataHome, const std::string& appName) {
    CString ext, typeId, filterName;
    t->GetDocString(ext, CDocTemplate::filterExt);
    t->GetDocString(typeId, CDocTemplate::regFileTypeId);
    t->GetDocString(filterName, CDocTemplate::filterName);
    // Without an extension there is no glob, and without a type id there is no MIME name, so such
    // templates get no files at all.
    if (ext.IsEmpty() || typeId.IsEmpty())
        return;
    namespace fs = std::filesystem;
    const std::string mime = MimeNameOf(typeId.GetString());
    const std::string base = Lower(typeId.GetString());
    // One error code absorbs both directory failures; if a folder is missing, the stream below
    // fails to open and writes nothing, with no exception.
    std::error_code ec;
    fs::create_directories(fs::path(dataHome) / "mime" / "packages", ec);
    fs::create_directories(fs::path(dataHome) / "applications", ec);
    std::string comment = filterName.GetString();
    // A filter name such as "Drawing (*.drw)" keeps only "Drawing" as the MIME comment; a name
    // without " (" is kept whole.
    if (const auto paren = comment.find(" ("); paren != std::string::npos)
        comment.resize(paren);
    {
        std::ofstream xml(fs::path(dataHome) / "mime" / "packages" / (base + ".xml"), std::ios::trunc);
        // The extension already begins with its dot, so ".drw" gives the glob "*.drw"; matching is
        // declared case-insensitive.
        xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            << "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
            << "  <mime-type type=\"" << mime << "\">\n"
            << "    <comment>" << XmlEscaped(comment) << "</comment>\n"
            << "    <glob pattern=\"*" << XmlEscaped(ext.GetString()) << "\" case-sensitive=\"false\"/>\n"
            << "  </mime-type>\n"
            << "</mime-info>\n";
    }
    // With no running QCoreApplication there is no executable path for Exec=, so only the .desktop
    // entry is skipped; the MIME package stays written.
    std::string exe = QCoreApplication::instance() ? QCoreApplication::applicationFilePath().toStdString() : "";
    if (exe.empty())
        return;
    std::ofstream desktop(fs::path(dataHome) / "applications" / (base + ".desktop"), std::ios::trunc);
    // The quotes keep an executable path with spaces as one word, and %f asks the desktop to pass
    // a single local file path.
    desktop << "[Desktop Entry]\n"
            << "Type=Application\n"
            << "Name=" << appName << "\n"
            << "Exec=\"" << exe << "\" %f\n"
            << "MimeType=" << mime << ";\n"
            << "Terminal=false\n";
}

} // namespace

// The BOOL argument is ignored, and the templates are registered in list order; any exception from
// the file writes is swallowed below.
void CWinApp::RegisterShellFileTypes(BOOL) {
    try {
        const std::string dataHome = orbel::UserBaseFolder(orbel::UserFolderKind::Data);
        if (dataHome.empty())
            return;
        POSITION pos = GetFirstDocTemplatePosition();
        while (pos != nullptr)
            if (CDocTemplate* t = GetNextDocTemplate(pos))
                RegisterTemplate(t, dataHome, m_pszAppName ? m_pszAppName : "Orbel");
    } catch (...) {
        // The desktop registration is a convenience, never a reason to stop.
    }
}
