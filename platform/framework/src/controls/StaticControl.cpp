// "STATIC": labels, frames and pictures. They take no input and send nothing.
#include "ControlSupport.h"

#include <framework/Resources.h>

#include "drawing/GdiObjects.h"
#include "windows/WindowImpl.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>

#include <cstdlib>

namespace orbel::controls {
namespace {

// Holds the handle last given by STM_SETIMAGE or STM_SETICON, only to hand it back.
class StaticLabel : public QLabel {
public:
    StaticLabel(QWidget* parent) : QLabel(parent) {}
    HANDLE image = nullptr;  // STM_SETIMAGE keeps it for STM_GETIMAGE
};

// A bitmap static names its picture by resource id: "145" or "#145".
QImage resourcePicture(const char* name) {
    // A null name gives an empty image, which showPicture turns into a cleared label.
    if (!name) return {};
    if (*name == '#') ++name;
    char* end = nullptr;
    const long id = std::strtol(name, &end, 10);
    // Both "145" and "#145" give id 145; "12a" is rejected because characters follow the number.
    if (end == name || *end != '\0') return {};
    const BitmapResource* bitmap = AfxFindBitmap(nullptr, static_cast<UINT>(id));
    // Refuses a missing bitmap, a non-positive width or height, or fewer pixels than width times
    // height.
    if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0 ||
        bitmap->pixels.size() < static_cast<size_t>(bitmap->width) * static_cast<size_t>(bitmap->height))
        return {};
    // Pixels are read row by row: pixel (x, y) comes from index y * width + x.
    QImage image(bitmap->width, bitmap->height, QImage::Format_ARGB32);
    for (int y = 0; y < bitmap->height; ++y)
        for (int x = 0; x < bitmap->width; ++x)
            image.setPixel(x, y, bitmap->pixels[static_cast<size_t>(y) * bitmap->width + x]);
    return image;
}

void showPicture(StaticLabel& label, const QImage& image) {
    if (image.isNull()) label.clear();
    else label.setPixmap(QPixmap::fromImage(image));
}

QWidget* makeStatic(HWND h, QWidget* parent, const CREATESTRUCT& cs) {
    const DWORD style = static_cast<DWORD>(cs.style);
    const DWORD type = style & SS_TYPEMASK;
    auto* label = new StaticLabel(parent);
    // Mouse input passes through the label unless SS_NOTIFY is set.
    label->setAttribute(Qt::WA_TransparentForMouseEvents, !(style & SS_NOTIFY));
    switch (type) {
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        break;
    case SS_ETCHEDFRAME:
        label->setFrameStyle(QFrame::Box | QFrame::Sunken);
        break;
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT:
        // These types show only a background, filled from the palette.
        label->setAutoFillBackground(true);
        break;
    case SS_BITMAP:
        showPicture(*label, resourcePicture(cs.lpszName));
        // SS_CENTERIMAGE centres the picture; otherwise it sits top left.
        label->setAlignment((style & SS_CENTERIMAGE) ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
        break;
    case SS_ICON:
        // Icon statics show nothing at creation; STM_SETICON later only stores its handle.
        break;
    default:
        // Plain text format shows markup literally. Only SS_LEFT, SS_CENTER and SS_RIGHT wrap, and
        // SS_CENTERIMAGE centres the text vertically.
        label->setText(ToQt(cs.lpszName));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
        label->setAlignment((type == SS_CENTER ? Qt::AlignHCenter : type == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft) |
                            ((style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop));
        break;
    }
    // SS_SUNKEN replaces any frame style chosen above.
    if (style & SS_SUNKEN) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    FollowEnabledFlag(h, label, !(style & WS_DISABLED));
    return label;
}

LRESULT staticProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
    // The label may be missing; WM_SETTEXT still reaches the default procedure, so the window's
    // text is stored either way.
    auto* label = dynamic_cast<StaticLabel*>(window::WidgetOf(h));
    switch (message) {
    case WM_SETTEXT: {
        const DWORD type = StyleOf(h) & SS_TYPEMASK;
        // Bitmap and icon statics keep their picture and ignore new text.
        if (label && type != SS_BITMAP && type != SS_ICON) label->setText(ToQt(reinterpret_cast<const char*>(lParam)));
        return ::DefWindowProc(h, message, wParam, lParam);
    }
    case WM_CREATE: {
        // A picture static takes the size of its picture, as on Windows.
        const LRESULT result = ::DefWindowProc(h, message, wParam, lParam);
        // The default handling runs first. Then a bitmap static without SS_CENTERIMAGE is resized
        // to its pixmap, keeping its position.
        if (label && (StyleOf(h) & SS_TYPEMASK) == SS_BITMAP && !(StyleOf(h) & SS_CENTERIMAGE)) {
            const QPixmap picture = label->pixmap();
            if (!picture.isNull())
                ::SetWindowPos(h, nullptr, 0, 0, picture.width(), picture.height(),
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return result;
    }
    case STM_SETIMAGE:
    case STM_SETICON: {
        if (!label) return 0;
        // Answers the previous handle. STM_SETICON passes its handle in wParam, STM_SETIMAGE in
        // lParam.
        HANDLE previous = label->image;
        label->image = reinterpret_cast<HANDLE>(message == STM_SETICON ? wParam : static_cast<WPARAM>(lParam));
        // Only an IMAGE_BITMAP changes the picture. A handle that is not a bitmap clears it; other
        // image types are only stored.
        if (message == STM_SETIMAGE && wParam == IMAGE_BITMAP) {
            const gdi::Object* bitmap = gdi::FromHandle(reinterpret_cast<HGDIOBJ>(lParam));
            showPicture(*label, bitmap && bitmap->kind == gdi::Kind::Bitmap ? bitmap->image : QImage());
        }
        return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETIMAGE:
    case STM_GETICON:
        return label ? reinterpret_cast<LRESULT>(label->image) : 0;
    default:
        return ::DefWindowProc(h, message, wParam, lParam);
    }
}

}  // namespace

void RegisterStaticClass() {
    window::RegisterWindowClassImpl({"STATIC", makeStatic, staticProc, 0});
}

}  // namespace orbel::controls
