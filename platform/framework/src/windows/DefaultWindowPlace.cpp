#include "DefaultWindowPlace.h"

#include <framework/WinUser.h>

#include <QDir>
#include <QGuiApplication>
#include <QLockFile>
#include <QScreen>
#include <QStandardPaths>

#include <algorithm>
#include <memory>

namespace orbel::window {
namespace {

// Without a screen (no desktop yet), the size a small one would have.
const QRect kNoScreenArea(0, 0, 1024, 768);

QRect workArea() {
    const QScreen* screen = QGuiApplication::instance() != nullptr ? QGuiApplication::primaryScreen() : nullptr;
    return screen != nullptr ? screen->availableGeometry() : kNoScreenArea;
}

// How far one program's window starts from the one before: a title bar.
int cascadeStep() { return ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYFRAME); }

// How many places the cascade has before it starts again at the corner: the
// last still leaves the window half the work area.
int cascadePlaces(const QRect& area) {
    const int room = std::min(area.width(), area.height()) / 4;
    return std::max(1, room / std::max(1, cascadeStep()));
}

// The cascade place this program holds: the first one no running program
// holds, kept by a lock file for as long as the program runs. Every
// program of the layer on the desktop shares the folder.
int claimedPlace(int places) {
    static int claimed = -1;
    static std::unique_ptr<QLockFile> lock;
    if (claimed >= 0) return claimed % places;
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/orbel-window-places");
    claimed = 0;
    if (!QDir().mkpath(folder)) return claimed;
    for (int place = 0; place < places; ++place) {
        auto candidate = std::make_unique<QLockFile>(folder + QStringLiteral("/place-%1.lock").arg(place));
        // A place whose program ended without letting go is free again.
        if (candidate->tryLock(0)) {
            claimed = place;
            lock = std::move(candidate);
            break;
        }
    }
    return claimed;
}

}  // namespace

QRect DefaultWindowPlace(const QRect& asked, bool placeIsDefault, bool sizeIsDefault) {
    const QRect area = workArea();
    QPoint corner = asked.topLeft();
    if (placeIsDefault) {
        const int offset = claimedPlace(cascadePlaces(area)) * cascadeStep();
        corner = area.topLeft() + QPoint(offset, offset);
    }
    QSize size = asked.size();
    if (sizeIsDefault) {
        const QPoint farCorner = area.topLeft() + QPoint(area.width() * 3 / 4, area.height() * 3 / 4);
        size = QSize(std::max(1, farCorner.x() - corner.x()), std::max(1, farCorner.y() - corner.y()));
    }
    return QRect(corner, size);
}

}  // namespace orbel::window
