// Test hooks: input through Qt events, images read back from the window
// records, scripted modals, recorded waits, temporary user folders.
#include <testsupport/TestSupport.h>

#include <framework/WindowAccess.h>
#include <win32/Paths.h>
#include <win32/SleepHook.h>

#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <QWheelEvent>

#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace orbel::test {

namespace {

// Buttons pressed by MouseDown and not yet released; every mouse and wheel event reports this set,
// so a MouseMove between MouseDown and MouseUp is a drag.
Qt::MouseButtons g_held;

// Maps the MK_SHIFT, MK_CONTROL and kAltHeld bits to Qt modifiers; other bits are ignored, so 0
// gives no modifiers.
Qt::KeyboardModifiers ModifiersOf(UINT mk) {
    Qt::KeyboardModifiers m;
    if (mk & MK_SHIFT)
        m |= Qt::ShiftModifier;
    if (mk & MK_CONTROL)
        m |= Qt::ControlModifier;
    if (mk & kAltHeld)
        m |= Qt::AltModifier;
    return m;
}

// A modal of the toolkit's own (a message box): it has no window record.
QWidget* ToolkitModal() {
    QWidget* modal = QApplication::activeModalWidget();
    // Only widgets without an HWND count, so a modal dialog made through the window records is not
    // taken for a toolkit box.
    return modal != nullptr && window::HwndOf(modal) == nullptr && modal->isVisible() ? modal : nullptr;
}

// Any value other than Right or Middle maps to the left button.
Qt::MouseButton QtButton(Button b) {
    switch (b) {
    case Button::Right: return Qt::RightButton;
    case Button::Middle: return Qt::MiddleButton;
    default: return Qt::LeftButton;
    }
}

// Widget position of a client point.
QPointF WidgetPoint(HWND hWnd, POINT p) {
    // Offsets by the client rect's origin; e.g. a client rect at (2, 20) turns client point (5, 5)
    // into widget point (7, 25).
    const QRect client = window::ClientRectOf(hWnd);
    return QPointF(p.x + client.left(), p.y + client.top());
}

void SendMouse(HWND hWnd, QEvent::Type type, Qt::MouseButton button, POINT point, UINT modifiers) {
    QWidget* w = window::WidgetOf(hWnd);
    if (w == nullptr)
        return;
    const QPointF local = WidgetPoint(hWnd, point);
    const QPointF global = w->mapToGlobal(local);
    // On a release g_held has already lost the button, so the event lists only the buttons still
    // down.
    QMouseEvent event(type, local, global, button, g_held, ModifiersOf(modifiers));
    QCoreApplication::sendEvent(w, &event);
}

// Keys go where the window layer has its focus; with no focus window it falls back to Qt's focus
// widget, which may be null.
QWidget* KeyTarget() {
    if (QWidget* w = window::WidgetOf(::GetFocus())) {
        // A control's own widget may hold the real focus inside it.
        QWidget* inner = QApplication::focusWidget();
        // An inner widget is preferred only if it maps to the same HWND, so focus in an unrelated
        // widget never takes these keys.
        if (inner != nullptr && window::HwndOf(inner) == ::GetFocus())
            return inner;
        return w;
    }
    return QApplication::focusWidget();
}

void SendKey(QEvent::Type type, UINT vk, UINT modifiers, const QString& text) {
    // While a toolkit message box is up, keys bypass the window focus and go through QTest to the
    // box's focus widget, or the box itself.
    if (QWidget* modal = ToolkitModal()) {
        // As from the keyboard: the box's shortcuts (Alt and a letter) first.
        QWidget* target = modal->focusWidget() != nullptr ? modal->focusWidget() : modal;
        const auto key = static_cast<Qt::Key>(window::QtKeyOf(vk));
        if (type == QEvent::KeyPress)
            QTest::keyPress(target, key, ModifiersOf(modifiers));
        else
            QTest::keyRelease(target, key, ModifiersOf(modifiers));
        return;
    }
    QWidget* w = KeyTarget();
    if (w == nullptr)
        return;
    // Carries the character from TextOf so text-reading controls receive it; an empty text makes
    // it a plain key.
    QKeyEvent event(type, window::QtKeyOf(vk), ModifiersOf(modifiers), text);
    QCoreApplication::sendEvent(w, &event);
}

// Control suppresses any character; letters follow Shift, e.g. 'A' without Shift gives "a";
// digits, space, Return, Backspace and Escape give their characters; any other key gives none.
QString TextOf(UINT vk, UINT modifiers) {
    if (modifiers & MK_CONTROL)
        return QString();
    if (vk >= 'A' && vk <= 'Z')
        return QString(QChar((modifiers & MK_SHIFT) ? static_cast<char>(vk) : static_cast<char>(std::tolower(static_cast<int>(vk)))));
    if ((vk >= '0' && vk <= '9') || vk == VK_SPACE)
        return QString(QChar(static_cast<char>(vk)));
    if (vk == VK_RETURN)
        return QStringLiteral("\r");
    if (vk == VK_BACK)
        return QStringLiteral("\b");
    if (vk == VK_ESCAPE)
        return QString(QChar(0x1b));
    return QString();
}

} // namespace

void EnsureApplication() {
    // A test run from a terminal without a desktop still gets its windows.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr &&
        std::getenv("WAYLAND_DISPLAY") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt picks its platform plugin when the application is made, so the variable has to be set
    // before; overwrite 0 keeps any value already there.
    window::EnsureApplication();
    // From here on every modal takes its answer from the script queues.
    modal::SetScripted(true);
}

void RunUntilIdle() { window::RunUntilIdle(); }

void SetProgramArguments(std::vector<std::string> arguments) { window::SetProgramArguments(std::move(arguments)); }

void MouseDown(HWND hWnd, Button button, POINT point, UINT modifiers) {
    // The held set is updated first, so the press event already lists its own button as held.
    g_held |= QtButton(button);
    SendMouse(hWnd, QEvent::MouseButtonPress, QtButton(button), point, modifiers);
}

void MouseUp(HWND hWnd, Button button, POINT point, UINT modifiers) {
    g_held &= ~QtButton(button);
    SendMouse(hWnd, QEvent::MouseButtonRelease, QtButton(button), point, modifiers);
}

void MouseMove(HWND hWnd, POINT point, UINT modifiers) {
    SendMouse(hWnd, QEvent::MouseMove, Qt::NoButton, point, modifiers);
}

void Click(HWND hWnd, Button button, POINT point, UINT modifiers) {
    MouseDown(hWnd, button, point, modifiers);
    MouseUp(hWnd, button, point, modifiers);
}

void Wheel(HWND hWnd, int delta, POINT point, UINT modifiers) {
    QWidget* w = window::WidgetOf(hWnd);
    if (w == nullptr)
        return;
    const QPointF local = WidgetPoint(hWnd, point);
    // Angle delta only, vertical: 120 is one notch, positive turning away from the user; no pixel
    // delta is given.
    QWheelEvent event(local, w->mapToGlobal(local), QPoint(), QPoint(0, delta), g_held, ModifiersOf(modifiers),
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &event);
}

void KeyDown(UINT vk, UINT modifiers) { SendKey(QEvent::KeyPress, vk, modifiers, TextOf(vk, modifiers)); }

void KeyUp(UINT vk, UINT modifiers) { SendKey(QEvent::KeyRelease, vk, modifiers, TextOf(vk, modifiers)); }

void PressKey(UINT vk, UINT modifiers) {
    KeyDown(vk, modifiers);
    KeyUp(vk, modifiers);
}

// Each character becomes a press and release carrying it as text; an upper-case letter gets Shift,
// and the key code is the upper-cased character, so 'a' and 'A' share a key. It stops at the first
// character that finds no focus widget and never routes to a message box.
void TypeText(const std::string& text) {
    for (char c : text) {
        const bool upper = std::isupper(static_cast<unsigned char>(c)) != 0;
        const UINT vk = static_cast<UINT>(std::toupper(static_cast<unsigned char>(c)));
        QWidget* w = KeyTarget();
        if (w == nullptr)
            return;
        QKeyEvent down(QEvent::KeyPress, window::QtKeyOf(vk), upper ? Qt::ShiftModifier : Qt::NoModifier,
                       QString(QChar(c)));
        QCoreApplication::sendEvent(w, &down);
        QKeyEvent up(QEvent::KeyRelease, window::QtKeyOf(vk), upper ? Qt::ShiftModifier : Qt::NoModifier,
                     QString(QChar(c)));
        QCoreApplication::sendEvent(w, &up);
    }
}

void Focus(HWND hWnd) { ::SetFocus(hWnd); }

void PressCloseBox() {
    QWidget* top = ToolkitModal();
    if (top == nullptr)
        top = QApplication::activeWindow();
    if (top != nullptr)
        top->close();
}

void DropFiles(HWND hWnd, const std::vector<std::string>& paths, POINT point) {
    // The drop lands on the nearest window that takes files, as Qt passes
    // drops up to the first widget that accepts them.
    HWND target = hWnd;
    // Climbs the parent chain to the first window with WS_EX_ACCEPTFILES; if none has it, the drop
    // is silently ignored.
    while (target != nullptr && !(::GetWindowLong(target, GWL_EXSTYLE) & WS_EX_ACCEPTFILES))
        target = ::GetParent(target);
    if (target == nullptr)
        return;
    QWidget* w = window::WidgetOf(target);
    QMimeData mime;
    QList<QUrl> urls;
    for (const std::string& p : paths)
        urls.append(QUrl::fromLocalFile(QString::fromStdString(orbel::ToNativePath(p))));
    mime.setUrls(urls);
    const QPointF local = WidgetPoint(target, point);
    // Enter comes first, as in a real drag, so a widget that prepares in its drag-enter handler
    // has done so before the drop arrives.
    QDragEnterEvent enter(local.toPoint(), Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &enter);
    QDropEvent drop(local, Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &drop);
}

std::string ToolTipOf(HWND hWnd) {
    const QWidget* widget = window::WidgetOf(hWnd);
    if (widget == nullptr)
        return "";
    // Encoded with the local 8-bit codec; a widget without a tool tip gives "".
    return widget->toolTip().toLocal8Bit().toStdString();
}

std::vector<HWND> OwnedWindows(HWND owner) {
    std::vector<HWND> owned;
    for (HWND h : window::TopLevelWindows())
        if (window::OwnerOf(h) == owner)
            owned.push_back(h);
    return owned;
}

std::vector<COLORREF> ReadWindowPixels(HWND hWnd, SIZE& size) {
    size = SIZE{0, 0};
    std::vector<COLORREF> pixels;
    const QImage* image = window::ImageOf(hWnd);
    if (image == nullptr)
        return pixels;
    // Clipped to the image, so a client rect larger than the retained image yields only the
    // covered part, and size reports the clipped rect.
    const QRect client = window::ClientRectOf(hWnd).intersected(image->rect());
    size = SIZE{client.width(), client.height()};
    pixels.reserve(static_cast<std::size_t>(size.cx) * size.cy);
    for (int y = client.top(); y < client.top() + client.height(); ++y)
        for (int x = client.left(); x < client.left() + client.width(); ++x) {
            const QRgb c = image->pixel(x, y);
            // Alpha is dropped; RGB packs the three channels as a COLORREF.
            pixels.push_back(RGB(qRed(c), qGreen(c), qBlue(c)));
        }
    return pixels;
}

int PaintCount(HWND hWnd) { return window::PaintCountOf(hWnd); }

void ScriptPopupMenu(UINT command, std::function<void(HMENU)> look) {
    modal::Answer a;
    a.result = static_cast<int>(command);
    a.look = std::move(look);
    modal::Push(modal::kPopupMenu, std::move(a));
}

void ScriptSavePrompt(int answer) {
    modal::Answer a;
    a.result = answer;
    modal::Push(modal::kSavePrompt, std::move(a));
}

SleepRecorder::SleepRecorder() {
    // The hook replaces any earlier one while the recorder lives; the lambda holds this, and with
    // copying deleted the recorder cannot be moved either.
    m_previous = orbel::SetSleepHook([this](DWORD ms) { m_waits.push_back(ms); });
}

// Restores the previous hook, so nested recorders unwind in reverse order.
SleepRecorder::~SleepRecorder() { orbel::SetSleepHook(m_previous); }

TemporaryUserFolders::TemporaryUserFolders() {
    // mkdtemp replaces the six X's with unique characters and creates the folder readable only by
    // its owner.
    std::string pattern = (std::filesystem::temp_directory_path() / "orbel-home-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data()))
        m_root = made;
    std::filesystem::create_directories(ConfigHome());
    std::filesystem::create_directories(DataHome());
    std::filesystem::create_directories(CacheHome());
    // Each old value is saved before it is overwritten, so the destructor can restore it, or unset
    // the variable if it was not set.
    if (const char* c = std::getenv("XDG_CONFIG_HOME")) {
        m_hadConfig = true;
        m_oldConfig = c;
    }
    if (const char* d = std::getenv("XDG_DATA_HOME")) {
        m_hadData = true;
        m_oldData = d;
    }
    setenv("XDG_CONFIG_HOME", ConfigHome().c_str(), 1);
    if (const char* c = std::getenv("XDG_CACHE_HOME")) {
        m_hadCache = true;
        m_oldCache = c;
    }
    setenv("XDG_DATA_HOME", DataHome().c_str(), 1);
    setenv("XDG_CACHE_HOME", CacheHome().c_str(), 1);
}

TemporaryUserFolders::~TemporaryUserFolders() {
    if (m_hadConfig)
        setenv("XDG_CONFIG_HOME", m_oldConfig.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    if (m_hadData)
        setenv("XDG_DATA_HOME", m_oldData.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    if (m_hadCache)
        setenv("XDG_CACHE_HOME", m_oldCache.c_str(), 1);
    else
        unsetenv("XDG_CACHE_HOME");
    // Removal errors are collected in ec and ignored, so the destructor does not throw.
    std::error_code ec;
    if (!m_root.empty())
        std::filesystem::remove_all(m_root, ec);
}

} // namespace orbel::test
