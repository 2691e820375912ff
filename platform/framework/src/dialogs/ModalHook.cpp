// The installed modal hook, and whether anybody could answer a modal.
#include <framework/ModalHook.h>

#include "HeadlessModals.h"
#include "QtWidgetsSupport.h"

#include <QGuiApplication>

#include <utility>

namespace orbel::modal {
namespace {

// The hook lives on the heap and is never deleted, so calls made while other statics are being
// destroyed still find a valid object.
Hook& Installed() {
    static Hook* hook = new Hook;
    return *hook;
}

}  // namespace

// Returns the previous hook so the caller can put it back later; installing an empty Hook makes
// HasHook false again.
Hook SetHook(Hook hook) { return std::exchange(Installed(), std::move(hook)); }

bool HasHook() { return static_cast<bool>(Installed()); }

std::optional<Answer> Ask(const std::string& kind, const std::string& description) {
    // With no hook installed there is no answer, and the empty hook is never called.
    if (!Installed()) return std::nullopt;
    return Installed()(kind, description);
}

}  // namespace orbel::modal

// The Qt application must exist before its platform name can be read; only the offscreen and
// minimal platforms count as having nobody on screen.
bool orbel::NobodyToAnswerModals() {
    orbel::EnsureQtApplication();
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}
