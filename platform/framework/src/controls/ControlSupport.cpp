/*
 * Shared helpers for the standard controls. They build parent notifications by hand as WM_COMMAND
 * and WM_NOTIFY, convert text between UTF-8 std::string and QString, copy text the WM_GETTEXT way,
 * and read or write a window record's style and text. The style and text helpers do nothing for a
 * handle that window::IsLive rejects. The file also registers every control class once, both when
 * the library is loaded and again on each control creation.
 */
#include "ControlSupport.h"

#include "windows/WindowImpl.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>

namespace orbel::controls {

void NotifyCommand(HWND control, UINT code) {
    HWND parent = ::GetParent(control);
    if (!parent) return;
    // The control's id goes in the low word and the notice code in the high word; lParam carries
    // the control's handle.
    const int id = ::GetDlgCtrlID(control);
    ::SendMessage(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
}

LRESULT NotifyParent(HWND control, NMHDR& hdr) {
    HWND parent = ::GetParent(control);
    if (!parent) return 0;
    hdr.hwndFrom = control;
    hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(control));
    return ::SendMessage(parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

QString ToQt(const char* text) { return QString::fromUtf8(text ? text : ""); }
QString ToQt(const std::string& text) { return QString::fromUtf8(text.c_str()); }
std::string FromQt(const QString& text) { return text.toUtf8().toStdString(); }

LRESULT CopyText(const std::string& text, WPARAM max, LPARAM buffer) {
    auto* out = reinterpret_cast<char*>(buffer);
    if (!out || max == 0) return 0;
    // One byte is kept for the terminator. With max 5 and the text "hello", 4 bytes are copied
    // ("hell") and 4 is returned. A null buffer or a max of 0 returns 0 and writes nothing.
    const size_t n = std::min(text.size(), static_cast<size_t>(max) - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

DWORD StyleOf(HWND control) {
    return window::IsLive(control) ? control->style : 0;
}

void StoreText(HWND control, const std::string& text) {
    if (window::IsLive(control)) control->text = text;
}

void FollowEnabledFlag(HWND control, QWidget* widget, bool initiallyEnabled) {
    // A control has no child windows of its own, so disabling its widget
    // touches nothing but itself; parents are never disabled in Qt.
    control->applyEnabled = [widget](bool enabled) { widget->setEnabled(enabled); };
    widget->setEnabled(initiallyEnabled);
}

void Guard(const std::function<void()>& reaction) {
    // window::Guarded expects a callable that returns LRESULT, so the reaction is wrapped and the
    // 0 is thrown away.
    window::Guarded([&]() -> LRESULT {
        reaction();
        return 0;
    });
}

void RegisterStandardControls() {
    static std::once_flag once;
    // call_once makes later calls, from createControl or from the static initialiser below,
    // register nothing again.
    std::call_once(once, [] {
        RegisterButtonClass();
        RegisterEditClass();
        RegisterStaticClass();
        RegisterListBoxClass();
        RegisterComboBoxClass();
        RegisterUpDownClass();
        RegisterTabControlClass();
    });
}

namespace {
// The classes exist as soon as the framework is loaded.
const bool registered = (RegisterStandardControls(), true);
}  // namespace

}  // namespace orbel::controls
