// The widget behind every window that draws for itself: it shows the
// retained image and turns Qt input into queued window messages.
#include "dialogs/DialogNavigation.h"
#include "WindowState.h"

#include <win32/Paths.h>

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QUrl>
#include <QWheelEvent>

namespace orbel::window {

namespace {

// Each instance stands for one window handle and looks its record up through Record on every
// event, so after the record is gone the handlers return early. Input is not handled here: the
// modifiers, buttons and cursor are noted into the shared state and the event goes on as a queued
// window message.
class HostWidget : public QWidget {
public:
    HostWidget(HWND hWnd, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), m_hWnd(hWnd) {
        setMouseTracking(true);  // moves without buttons reach the window too
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        // The widget never takes keyboard focus by its own policy; focus follows SetFocus on the
        // window.
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        HWND__* r = Record(m_hWnd);
        SettleImage(r);
        if (r == nullptr || r->image.isNull())
            return;
        QPainter painter(this);
        // Only the damaged rectangle is copied, from the same coordinates of the retained image,
        // so image pixels and widget pixels line up one to one.
        painter.drawImage(e->rect(), r->image, e->rect());
    }

    void resizeEvent(QResizeEvent*) override {
        HWND__* r = Record(m_hWnd);
        // Child windows are skipped, and so is any resize whose size the record already holds, so
        // only a size the record does not know yet produces WM_SIZE.
        if (r == nullptr || (r->style & WS_CHILD) || r->rect.size() == size())
            return;
        // The user or the desktop resized a top-level window.
        r->rect.setSize(size());
        // Insets are updated before clientRect is read below, so WM_SIZE carries the client size,
        // not the frame size.
        UpdateInsets(r);
        ResizeImage(r);
        Invalidate(r, QRegion(), true);
        QRect c = r->clientRect();
        ::SendMessage(m_hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.width(), c.height()));
    }

    void moveEvent(QMoveEvent*) override {
        HWND__* r = Record(m_hWnd);
        // Only top-level windows take their position from the widget; a child's rect is left as
        // the program set it.
        if (r != nullptr && !(r->style & WS_CHILD))
            r->rect.moveTo(pos());
    }

    void mousePressEvent(QMouseEvent* e) override { PostMouse(e, ButtonMessage(e->button(), 0)); }
    void mouseReleaseEvent(QMouseEvent* e) override { PostMouse(e, ButtonMessage(e->button(), 1)); }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        HWND__* r = Record(m_hWnd);
        // Without the class style the second press of a double click arrives as a plain button
        // down (kind 0).
        const bool dblClks = r != nullptr && (r->classStyle & 0x0008 /* CS_DBLCLKS */);
        PostMouse(e, ButtonMessage(e->button(), dblClks ? 2 : 0));
    }
    void mouseMoveEvent(QMouseEvent* e) override { PostMouse(e, WM_MOUSEMOVE); }
    void leaveEvent(QEvent*) override {
        if (Record(m_hWnd) != nullptr)
            ::PostMessage(m_hWnd, WM_MOUSELEAVE, 0, 0);
    }

    void wheelEvent(QWheelEvent* e) override {
        NoteModifiers(e->modifiers());
        NoteMouseButtons(e->buttons());
        const QPoint global = e->globalPosition().toPoint();
        NoteCursor(global);
        // The wheel goes to the window with the focus, as on Windows.
        HWND target = Record(GetState().focus) ? GetState().focus : m_hWnd;
        // Only the vertical delta is used; a purely horizontal scroll gives 0 and posts nothing. A
        // delta of -120 goes through short to WORD as 0xFF88 in the high word.
        const int delta = e->angleDelta().y();
        if (delta == 0)
            return;
        PostInput(target, WM_MOUSEWHEEL, MAKEWPARAM(MouseKeyFlags(), static_cast<WORD>(static_cast<short>(delta))),
                  MAKELPARAM(global.x(), global.y()));
        e->accept();
    }

    void keyPressEvent(QKeyEvent* e) override { PostKey(e, true); }
    void keyReleaseEvent(QKeyEvent* e) override { PostKey(e, false); }

    void focusInEvent(QFocusEvent* e) override {
        // Only a click or Tab turns into a window focus change; other reasons, such as the window
        // being activated, change nothing here.
        if (e->reason() == Qt::MouseFocusReason || e->reason() == Qt::TabFocusReason)
            ::SetFocus(m_hWnd);
        if (e->reason() == Qt::MouseFocusReason)
            orbel::dialogs::FocusArrived(m_hWnd);
    }

    // Tab is a key for the window (a dialog walks its controls with it), not
    // the toolkit's own walk through every widget of the window.
    bool focusNextPrevChild(bool) override { return false; }

    void closeEvent(QCloseEvent* e) override {
        // The window decides itself whether and how it closes.
        e->ignore();
        ::PostMessage(m_hWnd, WM_CLOSE, 0, 0);
    }

    // Drops are offered only once DragAcceptFiles has set WS_EX_ACCEPTFILES, and only for data
    // that carries URLs.
    void dragEnterEvent(QDragEnterEvent* e) override {
        HWND__* r = Record(m_hWnd);
        if (r != nullptr && (r->exStyle & WS_EX_ACCEPTFILES) && e->mimeData()->hasUrls())
            e->acceptProposedAction();
    }

    void dropEvent(QDropEvent* e) override {
        HWND__* r = Record(m_hWnd);
        if (r == nullptr || !(r->exStyle & WS_EX_ACCEPTFILES))
            return;
        std::vector<std::string> files;
        for (const QUrl& url : e->mimeData()->urls())
            if (url.isLocalFile())
                files.push_back(orbel::ToProgramPath(url.toLocalFile().toStdString()));
        if (files.empty())
            return;
        // The point is made client-relative by subtracting the frame insets: a drop at (10,40)
        // with insets left 4 and top 30 becomes (6,10).
        const QPoint p = e->position().toPoint() - QPoint(r->insets.left, r->insets.top);
        ::PostMessage(m_hWnd, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(std::move(files), POINT{p.x(), p.y()})), 0);
        e->acceptProposedAction();
    }

private:
    // kind 0 is down, 1 up, 2 double click; with WM_RBUTTONDOWN as base, kind 1 gives
    // WM_RBUTTONUP. Any other button gives 0, which PostMouse drops.
    static UINT ButtonMessage(Qt::MouseButton button, int kind) {
        UINT base = WM_LBUTTONDOWN;
        if (button == Qt::RightButton)
            base = WM_RBUTTONDOWN;
        else if (button == Qt::MiddleButton)
            base = WM_MBUTTONDOWN;
        else if (button != Qt::LeftButton)
            return 0;
        return base + static_cast<UINT>(kind);  // DOWN, UP, DBLCLK follow each other
    }

    void PostMouse(QMouseEvent* e, UINT message) {
        if (message == 0)
            return;
        NoteModifiers(e->modifiers());
        NoteMouseButtons(e->buttons());
        const QPoint global = e->globalPosition().toPoint();
        NoteCursor(global);
        State& s = GetState();
        // A captured mouse sends every mouse message to the capturing window, even while it is
        // disabled; without capture a disabled window gets nothing.
        HWND target = Record(s.capture) ? s.capture : m_hWnd;
        HWND__* r = Record(target);
        if (r == nullptr || (!r->enabled && target != s.capture))
            return;
        // With capture the client point can be negative; the short cast keeps it in 16 bits, so x
        // = -5 is packed as 0xFFFB.
        const QPoint client = global - ClientOrigin(r);
        PostInput(target, message, MouseKeyFlags(),
                      MAKELPARAM(static_cast<WORD>(static_cast<short>(client.x())), static_cast<WORD>(static_cast<short>(client.y()))));
        e->accept();
    }

    void PostKey(QKeyEvent* e, bool down) {
        NoteModifiers(e->modifiers());
        const UINT vk = VirtualKeyOf(e->key());
        if (vk == 0)
            return;
        State& s = GetState();
        // keysDown is updated before the enabled check, so GetKeyState stays right for keys that
        // are not delivered.
        s.keysDown[vk] = down;
        HWND target = Record(s.focus) ? s.focus : m_hWnd;
        HWND__* r = Record(target);
        if (r == nullptr || !r->enabled)
            return;
        const bool alt = e->modifiers() & Qt::AltModifier;
        UINT message = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
        // Repeat count 1; bit 30 set for auto-repeat, and both bits 30 and 31 set on key up.
        LPARAM lParam = 1 | (e->isAutoRepeat() ? (1L << 30) : 0) | (down ? 0 : (3L << 30));
        // ch stays 0 for key ups and for keys without text, and TranslateMessage makes no WM_CHAR
        // when it is 0.
        unsigned ch = 0;
        const QString text = e->text();
        if (down && !text.isEmpty()) {
            const QByteArray bytes = text.toLatin1();
            ch = bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes[0]);
        }
        PostInput(target, message, vk, lParam, ch);
        e->accept();
    }

    HWND m_hWnd;
};

} // namespace

QWidget* MakeHostWidget(HWND hWnd, QWidget* parent, bool topLevel, DWORD style) {
    Qt::WindowFlags flags;
    if (topLevel) {
        flags = Qt::Window;
        // WS_CAPTION is two style bits; a window with only one of them still gets no frame.
        if ((style & WS_CAPTION) != WS_CAPTION)
            flags |= Qt::FramelessWindowHint;
        // An owned popup becomes a tool window of its parent.
        if (parent != nullptr && (style & WS_POPUP))
            flags |= Qt::Tool;
    }
    return new HostWidget(hWnd, parent, flags);
}

} // namespace orbel::window
