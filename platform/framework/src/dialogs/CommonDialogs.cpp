/*
 * Provides file and colour dialogs behind Win32-style OPENFILENAME and CHOOSECOLOR structures. A
 * modal hook answers them when one is installed, otherwise a Qt dialog does, and when nobody can
 * answer they cancel. CFileDialog::DoModal reads m_ofn into a FileDialogQuestion, gets a
 * FileDialogAnswer, and writes the path, offsets and filter index back into m_ofn's buffers, where
 * the getters later read them. A filter string takes three forms: '|'-separated from the caller,
 * NUL-separated inside m_ofn, and Qt labels built by parseFilter and labelOf. The last folder used
 * is remembered per filter string for the run, and all colour dialogs share one static set of
 * sixteen custom colours.
 */
#include <framework/CommonDialogs.h>

#include <framework/ModalHook.h>
#include <framework/WindowAccess.h>
#include <framework/Wnd.h>
#include <win32/MessageBoxCodes.h>
#include <win32/Paths.h>

#include "HeadlessModals.h"
#include "QtWidgetsSupport.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// The dialog's inputs, copied out of m_ofn so the hook and the Qt dialog see the same question.
struct FileDialogQuestion {
    bool open = true;
    std::string filter;  // "Desc|pattern|...||"
    std::string defaultExt;
    std::string fileName;
    std::string initialDir;  // program form; empty: none given
    std::string title;
    // OFN_ bits. showRealFileDialog reads only OFN_FILEMUSTEXIST and OFN_OVERWRITEPROMPT.
    DWORD flags = 0;
    // 1-based, as in OPENFILENAME. Out-of-range values are clamped only when the real dialog is
    // shown.
    int filterIndex = 1;
};

// The chosen path, plus the 1-based index of the filter that was active when the dialog was
// accepted.
struct FileDialogAnswer {
    std::string path;  // '/' or '\' separators
    int filterIndex = 1;
};

struct FilterEntry {
    std::string description;
    std::string patterns;  // "*.bmp;*.jpg"
};

// "Desc|pat|Desc|pat||" -> pairs; a trailing description without patterns is dropped.
std::vector<FilterEntry> parseFilter(const std::string& filter) {
    // Trace of "Img|*.bmp|All|*.*||": the parts are Img, *.bmp, All, *.* and a final empty part.
    // The loop stops at i = 4 because no partner follows, which yields two entries.
    std::vector<std::string> parts;
    std::string part;
    for (char c : filter) {
        if (c == '|') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // Text after the last '|' still counts as a part, so a filter without the closing "||" parses
    // the same way.
    if (!part.empty()) parts.push_back(part);
    std::vector<FilterEntry> entries;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        // A pair with both halves empty ends the list, so in "A|a|||B|b" nothing after the empty
        // pair is read.
        if (parts[i].empty() && parts[i + 1].empty()) break;
        entries.push_back({parts[i], parts[i + 1]});
    }
    return entries;
}

std::string trimmed(const std::string& text) {
    // Only spaces and tabs are stripped. An all-blank or empty text gives an empty string.
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "*.bmp;*.jpg" or "*.bmp *.jpg" -> "*.bmp *.jpg".
std::string blankSeparated(const std::string& patterns) {
    // gap becomes true only once something has been written, so leading separators vanish,
    // trailing ones add nothing, and runs collapse to one blank: ";*.bmp;;*.jpg " gives "*.bmp
    // *.jpg".
    std::string joined;
    bool gap = false;
    for (char c : patterns) {
        if (c == ';' || c == ' ' || c == '\t') {
            gap = !joined.empty();
            continue;
        }
        if (gap) joined += ' ';
        gap = false;
        joined += c;
    }
    return joined;
}

// Compares after normalising separators and ignoring case, so "*.BMP;*.jpg" matches "*.bmp *.jpg".
// The order of the patterns still matters.
bool samePatterns(const std::string& one, const std::string& two) {
    const std::string a = blankSeparated(one), b = blankSeparated(two);
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The toolkit's dialog filters by the blank-separated patterns in the last
// parentheses of a label, so they go there exactly once: a description that
// already ends with them loses that ending first.
std::string labelOf(const FilterEntry& e) {
    // For "Bitmaps (*.BMP)" with the patterns "*.bmp", the parenthesised tail matches, so the
    // description becomes "Bitmaps" and the label "Bitmaps (*.bmp)". A tail that does not match is
    // kept, and the patterns are appended after it.
    std::string description = trimmed(e.description);
    const size_t open = description.rfind('(');
    if (!description.empty() && description.back() == ')' && open != std::string::npos &&
        samePatterns(description.substr(open + 1, description.size() - open - 2), e.patterns))
        description = trimmed(description.substr(0, open));
    const std::string patterns = "(" + blankSeparated(e.patterns) + ")";
    // An empty or all-blank description gives only the parenthesised patterns, such as "(*.bmp)".
    return description.empty() ? patterns : description + " " + patterns;
}

// The folder the last dialog of each filter was answered in, this run.
std::map<std::string, QString>& lastFolderByFilter() {
    // Keyed by the whole '|'-separated filter string. It lives in a function-local static, so it
    // is created on first use and lasts for the process.
    static std::map<std::string, QString> folders;
    return folders;
}

// Where the dialog starts when the name it is given names no folder: the
// folder it is asked to start in, else where the last dialog for the same
// kind of files was answered, else the current folder. A dialog for other
// files (an image to render) never moves where scenes are looked for.
QString startFolder(const FileDialogQuestion& q) {
    // An explicit start folder wins and is converted to the native path form before Qt sees it.
    if (!q.initialDir.empty()) return QString::fromUtf8(orbel::ToNativePath(q.initialDir).c_str());
    const auto remembered = lastFolderByFilter().find(q.filter);
    if (remembered != lastFolderByFilter().end()) return remembered->second;
    return QDir::currentPath();
}

// Runs a QFileDialog built from the question. It returns nullopt on cancel, and on acceptance it
// records the folder for this filter.
std::optional<FileDialogAnswer> showRealFileDialog(const FileDialogQuestion& q, HWND owner) {
    // Qt widgets need an application object, so one is ensured before the dialog is constructed.
    orbel::EnsureQtApplication();
    QStringList filters;
    // Uses the same label builder that callers can query, so the indexes line up with the entries
    // from parseFilter.
    for (const auto& label : orbel::FileDialogFilterLabels(q.filter)) filters << QString::fromUtf8(label.c_str());
    QFileDialog dialog(orbel::DialogParentOf(owner));
    dialog.setIconProvider(orbel::window::FileDialogIcons());
    dialog.setAcceptMode(q.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Only an open dialog with OFN_FILEMUSTEXIST insists on an existing file. Save dialogs and
    // other opens accept any name.
    dialog.setFileMode(q.open && (q.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt confirms overwriting by default, so the check is turned off unless the caller asked for
    // the prompt.
    if (!(q.flags & OFN_OVERWRITEPROMPT)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The 1-based index is clamped into range and made 0-based. With 3 filters, 0 selects the
        // first and 5 selects the third.
        const int index = std::clamp(q.filterIndex, 1, static_cast<int>(filters.size())) - 1;
        dialog.selectNameFilter(filters[index]);
    }
    if (!q.defaultExt.empty()) dialog.setDefaultSuffix(QString::fromUtf8(q.defaultExt.c_str()));
    dialog.setDirectory(startFolder(q));
    // Selected after setDirectory, so a name that carries its own folder can still take the dialog
    // elsewhere.
    if (!q.fileName.empty()) dialog.selectFile(QString::fromUtf8(orbel::ToNativePath(q.fileName).c_str()));
    if (!q.title.empty()) dialog.setWindowTitle(QString::fromUtf8(q.title.c_str()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    FileDialogAnswer answer;
    answer.path = dialog.selectedFiles().first().toStdString();
    // Remembers the absolute folder of the chosen file under this filter string, for startFolder
    // next time.
    lastFolderByFilter()[q.filter] = QFileInfo(dialog.selectedFiles().first()).absolutePath();
    // indexOf gives -1 for a filter it cannot find, which turns into 0 here, so the question's own
    // index is kept.
    answer.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (answer.filterIndex < 1) answer.filterIndex = q.filterIndex;
    return answer;
}

// Alpha is dropped both ways. Only the red, green and blue channels cross between COLORREF and
// QColor.
COLORREF fromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }
QColor toQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// custom must hold 16 entries. They are copied into Qt's process-wide custom colours first, and
// copied back only when the user accepts, so a cancel leaves the array as it was.
std::optional<COLORREF> showRealColorDialog(COLORREF initial, HWND owner, COLORREF* custom) {
    orbel::EnsureQtApplication();
    for (int i = 0; i < 16 && i < QColorDialog::customCount(); ++i) QColorDialog::setCustomColor(i, toQColor(custom[i]));
    QColorDialog dialog(toQColor(initial), orbel::DialogParentOf(owner));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    for (int i = 0; i < 16 && i < QColorDialog::customCount(); ++i) custom[i] = fromQColor(QColorDialog::customColor(i));
    return fromQColor(dialog.selectedColor());
}

// Without a parent window, the dialog is owned by whatever orbel::ActiveOwnerWindow returns.
HWND ownerOf(CWnd* parent) {
    return parent ? parent->GetSafeHwnd() : orbel::ActiveOwnerWindow();
}

}  // namespace

// One label per filter pair that parseFilter keeps, in the same order, so label i matches filter
// index i + 1.
std::vector<std::string> orbel::FileDialogFilterLabels(const std::string& filter) {
    std::vector<std::string> labels;
    for (const auto& e : parseFilter(filter)) labels.push_back(labelOf(e));
    return labels;
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : m_ofn{}, m_bOpenFileDialog(bOpenFileDialog), m_fileBuffer{}, m_titleBuffer{} {
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.hwndOwner = ownerOf(pParentWnd);
    // OFN_EXPLORER is always added on top of the caller's flags.
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrFile = m_fileBuffer;
    // Both buffers are members, and their limits come from sizeof, so m_ofn points into this
    // object and is valid only while it lives.
    m_ofn.nMaxFile = sizeof m_fileBuffer;
    m_ofn.lpstrFileTitle = m_titleBuffer;
    m_ofn.nMaxFileTitle = sizeof m_titleBuffer;
    if (lpszDefExt) {
        // Copied into a member so the pointer stored in m_ofn stays valid after the caller's
        // string goes away.
        m_defExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_defExt.c_str();
    }
    // The buffer was zero-initialised and at most size - 1 bytes are copied, so the name stays
    // NUL-terminated even when truncated.
    if (lpszFileName) std::strncpy(m_fileBuffer, lpszFileName, sizeof m_fileBuffer - 1);
    if (lpszFilter) {
        // Windows wants the pairs separated by NULs.
        m_filter = lpszFilter;
        std::replace(m_filter.begin(), m_filter.end(), '|', '\0');
        // The extra NUL, together with c_str's own terminator, ends the list with two NULs even
        // when the caller left out the closing "||": "A|*.a" becomes "A\0*.a\0\0".
        m_filter.push_back('\0');
        m_ofn.lpstrFilter = m_filter.c_str();
    }
}

CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal() {
    FileDialogQuestion q;
    q.open = m_bOpenFileDialog != FALSE;
    if (m_ofn.lpstrFilter) {
        // Back from the NUL-separated form, which also sees edits of m_ofn.
        const char* p = m_ofn.lpstrFilter;
        // Rebuilds "A|*.a|" one string at a time and stops at the first empty string. The final
        // '|' below yields "A|*.a||", the same key that lastFolderByFilter uses.
        while (*p) {
            q.filter += p;
            q.filter += '|';
            p += std::strlen(p) + 1;
        }
        q.filter += '|';
    }
    q.defaultExt = m_ofn.lpstrDefExt ? m_ofn.lpstrDefExt : "";
    q.fileName = m_ofn.lpstrFile ? m_ofn.lpstrFile : "";
    q.initialDir = m_ofn.lpstrInitialDir ? m_ofn.lpstrInitialDir : "";
    q.title = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : "";
    q.flags = m_ofn.Flags;
    q.filterIndex = static_cast<int>(m_ofn.nFilterIndex);

    std::optional<FileDialogAnswer> answer;
    // A hook takes priority over any real dialog. It is asked with a description such as "Open:
    // A|*.a||".
    if (orbel::modal::HasHook()) {
        // Described by the filter, so a test can tell open from save dialogs.
        const auto scripted = orbel::modal::Ask(orbel::modal::kFileDialog, (q.open ? "Open: " : "Save: ") + q.filter)
                                  .value_or(orbel::modal::Answer{});
        // Only IDOK with a non-empty path counts. A missing answer, which value_or defaults, and
        // any other result count as Cancel. A scripted index of 0 or less keeps the question's
        // index.
        if (scripted.result == IDOK && !scripted.text.empty())
            answer = FileDialogAnswer{scripted.text, scripted.filterIndex > 0 ? scripted.filterIndex : q.filterIndex};
    } else if (!orbel::NobodyToAnswerModals()) {
        answer = showRealFileDialog(q, m_ofn.hwndOwner);
    }
    if (!answer) return IDCANCEL;

    // The code below splits the name at '\\', so the path is first converted to the program's
    // form.
    std::string path = orbel::ToProgramPath(answer->path);
    // A name typed without an extension gets the default one, as Windows does.
    const size_t nameAt = path.find_last_of('\\');
    const std::string typedName = path.substr(nameAt == std::string::npos ? 0 : nameAt + 1);
    // "C:\\scenes\\room" with the extension "pov" becomes "room.pov". "room.v2" is left alone, and
    // a path ending in a separator has an empty name, so nothing is appended.
    if (!q.defaultExt.empty() && !typedName.empty() && typedName.find('.') == std::string::npos)
        path += "." + q.defaultExt;
    // A path that does not fit, terminator included, is treated as a cancel, and the buffer is
    // left untouched.
    if (!m_ofn.lpstrFile || path.size() + 1 > m_ofn.nMaxFile) return IDCANCEL;
    std::memcpy(m_ofn.lpstrFile, path.c_str(), path.size() + 1);
    const size_t slash = path.find_last_of('\\');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = path.find_last_of('.');
    m_ofn.nFileOffset = static_cast<WORD>(nameStart);
    // nFileExtension points past the last dot of the name itself. For "C:\\a.b\\file" the dot at 3
    // lies before the name at 7, so it points at the terminating NUL (path.size()).
    m_ofn.nFileExtension = static_cast<WORD>(dot != std::string::npos && dot >= nameStart ? dot + 1 : path.size());
    if (m_ofn.lpstrFileTitle && m_ofn.nMaxFileTitle > 0) {
        // The title buffer receives the name with its extension, truncated to fit, and is always
        // terminated.
        std::strncpy(m_ofn.lpstrFileTitle, path.c_str() + nameStart, m_ofn.nMaxFileTitle - 1);
        m_ofn.lpstrFileTitle[m_ofn.nMaxFileTitle - 1] = '\0';
    }
    // A reported index is never below 1.
    m_ofn.nFilterIndex = static_cast<DWORD>(std::max(answer->filterIndex, 1));
    return IDOK;
}

CString CFileDialog::GetPathName() const {
    // This reads lpstrFile, so before DoModal succeeds it returns the constructor's initial name.
    return CString(m_ofn.lpstrFile ? m_ofn.lpstrFile : "");
}

CString CFileDialog::GetFileName() const {
    const std::string path = m_ofn.lpstrFile ? m_ofn.lpstrFile : "";
    const size_t slash = path.find_last_of('\\');
    // Only '\\' separates folders here. For "C:\\x\\a.txt" the result is "a.txt".
    return CString(path.substr(slash == std::string::npos ? 0 : slash + 1).c_str());
}

CString CFileDialog::GetFileTitle() const {
    const std::string name = GetFileName().GetString();
    const size_t dot = name.find_last_of('.');
    // Cut at the last dot: "a.b.c" gives "a.b". A name without a dot comes back whole, since
    // substr(0, npos) keeps everything.
    return CString(name.substr(0, dot).c_str());
}

CString CFileDialog::GetFileExt() const {
    const std::string name = GetFileName().GetString();
    const size_t dot = name.find_last_of('.');
    // "a.b.c" gives "c". A name without a dot gives an empty extension.
    return CString(dot == std::string::npos ? "" : name.substr(dot + 1).c_str());
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : m_cc{} {
    m_cc.lStructSize = sizeof m_cc;
    m_cc.hwndOwner = ownerOf(pParentWnd);
    m_cc.Flags = dwFlags;
    // Points at the shared static array, so custom colours chosen in one dialog appear in every
    // later one this run.
    m_cc.lpCustColors = GetSavedCustomColors();
    // Sets CC_RGBINIT as well, so DoModal starts from clrInit.
    SetCurrentColor(clrInit);
}

CColorDialog::~CColorDialog() = default;

void CColorDialog::SetCurrentColor(COLORREF clr) {
    m_cc.rgbResult = clr;
    m_cc.Flags |= CC_RGBINIT;
}

COLORREF* CColorDialog::GetSavedCustomColors() {
    // Sixteen entries shared by every CColorDialog that keeps the default pointer. All are white
    // until a dialog is accepted.
    static COLORREF colors[16] = {
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
    return colors;
}

INT_PTR CColorDialog::DoModal() {
    // Without CC_RGBINIT the dialog starts at black.
    const COLORREF initial = (m_cc.Flags & CC_RGBINIT) ? m_cc.rgbResult : RGB(0, 0, 0);
    std::optional<COLORREF> chosen;
    if (orbel::modal::HasHook()) {
        char description[32];
        // This gives, for example, "RGB(255, 0, 0)". Each component is at most 255, so the text
        // fits in 32 bytes.
        std::snprintf(description, sizeof description, "RGB(%u, %u, %u)", GetRValue(initial), GetGValue(initial),
                      GetBValue(initial));
        const auto scripted =
            orbel::modal::Ask(orbel::modal::kColorDialog, description).value_or(orbel::modal::Answer{});
        // Only IDOK counts, and the scripted colour is then used as given, masked below like any
        // other.
        if (scripted.result == IDOK) chosen = scripted.color;
    } else if (!orbel::NobodyToAnswerModals()) {
        chosen = showRealColorDialog(initial, m_cc.hwndOwner,
                                     m_cc.lpCustColors ? m_cc.lpCustColors : GetSavedCustomColors());
    }
    if (!chosen) return IDCANCEL;
    // The top byte is cleared, so only the three colour channels are stored in rgbResult.
    m_cc.rgbResult = *chosen & 0x00FFFFFFu;
    return IDOK;
}
