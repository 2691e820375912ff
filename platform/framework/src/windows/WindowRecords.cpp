// Window records, handle lookups and the registry of window classes.
#include "WindowState.h"
#include "drawing/WindowImage.h"

#include <QApplication>
#include <QMenuBar>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace orbel::window {

namespace {
// Class names are keyed in upper case so registering and finding a class ignores letter case; the
// cast to unsigned char keeps std::toupper defined for bytes above 127.
std::string UpperCase(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
} // namespace

State& GetState() {
    static State* state = new State;  // outlives static destructors of plug-ins and tests
    return *state;
}

// A handle is the address of its own record, so a live handle is returned unchanged; null, unknown
// or destroyed handles give null even though a destroyed record's memory is still kept.
HWND__* Record(HWND hWnd) {
    State& s = GetState();
    if (hWnd == nullptr || s.live.count(hWnd) == 0)
        return nullptr;
    return hWnd;
}

// Records are held by unique_ptr, so a handle stays a valid address when the vector grows;
// sequence numbers start at 1 and only increase, which makes liveInOrder iterate in creation
// order.
HWND NewRecord() {
    State& s = GetState();
    s.records.push_back(std::make_unique<HWND__>());
    HWND h = s.records.back().get();
    h->sequence = s.nextSequence++;
    s.live.insert(h);
    s.liveInOrder.emplace(h->sequence, h);
    return h;
}

// hWnd must be non-null, since its sequence is read without a liveness check; the record is
// dropped from every index and from focus, capture and active, but its memory stays in records so
// stale handles still point at valid storage.
void ForgetRecord(HWND hWnd) {
    State& s = GetState();
    s.live.erase(hWnd);
    s.liveInOrder.erase(hWnd->sequence);
    s.topLevels.erase(std::remove(s.topLevels.begin(), s.topLevels.end(), hWnd), s.topLevels.end());
    // byWidget is keyed by widget, so the handle's entries are found by scanning values.
    for (auto it = s.byWidget.begin(); it != s.byWidget.end();) {
        if (it->second == hWnd)
            it = s.byWidget.erase(it);
        else
            ++it;
    }
    if (s.focus == hWnd)
        s.focus = nullptr;
    if (s.capture == hWnd)
        s.capture = nullptr;
    if (s.active == hWnd)
        s.active = nullptr;
    // The image, its store, the pending-image flag and the overlay are released here, so a
    // destroyed window holds no pixel data.
    hWnd->image = QImage();
    hWnd->imageStore.reset();
    hWnd->imageComing = false;
    hWnd->overlay.clear();
    hWnd->overlayArea = QRegion();
    hWnd->updateRegion = QRegion();
}

// When an application already exists, the key filter and present target are installed on the first
// call only; otherwise one is created here and both hooks are installed right away.
void EnsureQtApp() {
    static bool hooked = false;
    if (QCoreApplication::instance() != nullptr) {
        if (!hooked) {
            hooked = true;
            InstallKeyFilter();
            RegisterPresentTarget();
        }
        return;
    }
    // QApplication keeps references to argc and argv, so they are statics that live as long as the
    // process.
    static int argc = 1;
    static char name[] = "Orbel";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    hooked = true;
    InstallKeyFilter();
    RegisterPresentTarget();
}

// A name that differs only in letter case replaces the earlier registration.
void RegisterWindowClassImpl(WindowClassImpl windowClass) {
    std::string key = UpperCase(windowClass.name);
    GetState().classes[key] = std::move(windowClass);
}

// The pointer refers into the registry entry, so registering the same name again changes what it
// points at.
const WindowClassImpl* FindWindowClassImpl(const std::string& name) {
    auto& classes = GetState().classes;
    auto it = classes.find(UpperCase(name));
    return it == classes.end() ? nullptr : &it->second;
}

bool IsLive(HWND hWnd) { return Record(hWnd) != nullptr; }

QWidget* WidgetOf(HWND hWnd) {
    HWND__* r = Record(hWnd);
    return r ? r->widget : nullptr;
}

// Walks up the Qt parent chain, so a widget nested inside a window's widget resolves to the
// nearest window that owns one.
HWND HwndOf(const QWidget* widget) {
    auto& map = GetState().byWidget;
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        auto it = map.find(w);
        if (it != map.end())
            return it->second;
    }
    return nullptr;
}

// Climbs only while a record is WS_CHILD with a parent; if a parent on the way is no longer live,
// Record gives null and so does this.
HWND TopLevelOf(HWND hWnd) {
    HWND__* r = Record(hWnd);
    while (r != nullptr && r->parent != nullptr && (r->style & WS_CHILD))
        r = Record(r->parent);
    return r;
}

// Returns a copy, so callers may create or destroy windows while iterating it.
std::vector<HWND> TopLevelWindows() { return GetState().topLevels; }

// Lands any pending presented image first, so the caller sees the current pixels.
QImage* ImageOf(HWND hWnd) {
    HWND__* r = Record(hWnd);
    SettleImage(r);
    return r ? &r->image : nullptr;
}

void ShowImage(HWND hWnd, const QRect* area) {
    HWND__* r = Record(hWnd);
    if (r == nullptr || r->widget == nullptr)
        return;
    if (area != nullptr)
        r->widget->update(*area);
    else
        r->widget->update();
}

void ResizeImage(HWND__* r) {
    // Negative widths or heights are clamped to 0; an unchanged size returns early without
    // touching the pixels.
    QSize size(std::max(0, r->rect.width()), std::max(0, r->rect.height()));
    if (r->image.size() == size)
        return;
    SettleImage(r);
    ResizeRetainedImage(r->image, r->imageStore, size, r->background);
    // The frame of bordered windows lives in the image too.
    const WindowInsets& in = r->insets;
    const int menuHeight = r->menuBar ? r->menuBar->height() : 0;
    // The menu bar sits in the top inset, so a top band is drawn only for rows below it; with a
    // 20-pixel menu and top inset 20 no top band appears.
    if (in.left > 0 || in.right > 0 || in.bottom > 0 || in.top - menuHeight > 0) {
        // Example: border 3 draws the top rows and left columns dark grey and the bottom rows and
        // right columns white; border 1 draws all four edges dark grey.
        const QRgb dark = 0xFF808080, light = 0xFFFFFFFF;
        const int w = r->image.width(), h = r->image.height();
        for (int x = 0; x < w; ++x) {
            for (int t = menuHeight; t < in.top && t < h; ++t)
                r->image.setPixel(x, t, dark);
            for (int b = 0; b < in.bottom && b < h; ++b)
                r->image.setPixel(x, h - 1 - b, in.bottom > 1 ? light : dark);
        }
        // Side columns start below the menu bar so they never paint over it.
        for (int y = menuHeight; y < h; ++y) {
            for (int l = 0; l < in.left && l < w; ++l)
                r->image.setPixel(l, y, dark);
            for (int rr = 0; rr < in.right && rr < w; ++rr)
                r->image.setPixel(w - 1 - rr, y, in.right > 1 ? light : dark);
        }
    }
}

// Captioned top-level windows get no border inset; child or caption-less windows add their frame
// styles, e.g. WS_BORDER with WS_EX_CLIENTEDGE gives 1 + 2 = 3 on every side.
void UpdateInsets(HWND__* r) {
    WindowInsets in;
    const bool child = (r->style & WS_CHILD) != 0;
    const bool caption = (r->style & WS_CAPTION) == WS_CAPTION;
    if (child || !caption) {
        int border = 0;
        if (r->style & WS_DLGFRAME)
            border = 3;
        else if (r->style & WS_BORDER)
            border = 1;
        if (r->exStyle & WS_EX_CLIENTEDGE)
            border += 2;
        if (r->exStyle & WS_EX_STATICEDGE)
            border += 1;
        in = {border, border, border, border};
    }
    // The menu bar's preferred height is added on top of any border, and the bar is laid across
    // the full window width at the top.
    if (r->menuBar != nullptr)
        in.top += r->menuBar->sizeHint().height();
    r->insets = in;
    if (r->menuBar != nullptr)
        r->menuBar->setGeometry(0, 0, std::max(0, r->rect.width()), r->menuBar->sizeHint().height());
}

// With a widget the client origin is mapped to screen coordinates by Qt; without one it is the
// record's rect origin plus the insets.
QPoint ClientOrigin(HWND__* r) {
    QPoint p(r->insets.left, r->insets.top);
    if (r->widget != nullptr)
        return r->widget->mapToGlobal(p);
    return r->rect.topLeft() + p;
}

// A child's rect is relative to its parent's client area while the parent widget includes its
// frame, so the rect is shifted by the parent's insets: a child at (10,10) in a parent with border
// 3 lands at (13,13).
void ApplyGeometry(HWND__* r) {
    if (r->widget == nullptr)
        return;
    QRect g = r->rect;
    if ((r->style & WS_CHILD) && r->parent != nullptr) {
        if (HWND__* p = Record(r->parent))
            g.translate(p->insets.left, p->insets.top);
    }
    r->widget->setGeometry(g);
    if (r->menuBar != nullptr)
        r->menuBar->setGeometry(0, 0, std::max(0, g.width()), r->menuBar->sizeHint().height());
}

} // namespace orbel::window

// In window coordinates and never negative: a 100x50 window with insets of 3 gives (3,3) sized
// 94x44.
QRect HWND__::clientRect() const {
    return QRect(insets.left, insets.top, std::max(0, rect.width() - insets.left - insets.right),
                 std::max(0, rect.height() - insets.top - insets.bottom));
}
