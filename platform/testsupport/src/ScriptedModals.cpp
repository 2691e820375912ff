/*
 * Turns each test call into one modal::Answer and pushes it onto the queue of its modal kind,
 * where the next modal of that kind takes it, oldest first. A worked message box instead gets a
 * callback that activates the open box, runs the test's actions, and arms a timer that aborts if
 * the box stays up. Dialog answers are queued per template id, and message box texts are read back
 * from the shared appearance record.
 */
#include <testsupport/ScriptedModals.h>

#include <win32/MessageBoxCodes.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace orbel::test {

void ScriptMessageBox(int answer) {
    modal::Answer a;
    a.result = answer;
    modal::Push(modal::kMessageBox, std::move(a));
}

namespace {

// Only a visible QMessageBox that is the active modal widget counts; any other modal widget, or a
// hidden box, yields null.
QMessageBox* OpenMessageBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box != nullptr && box->isVisible() ? box : nullptr;
}

// Long enough for any script's keys to land; only a script that forgot to
// answer the box ever waits for it.
constexpr int kForgottenBoxMilliseconds = 30000;

}  // namespace

void WorkMessageBox(std::function<void()> user) {
    modal::Answer a;
    // Runs once the box is up; the QPointer turns null if the box is deleted while user() runs, so
    // the checks after it never touch a freed box.
    a.user = [user = std::move(user)] {
        QPointer<QMessageBox> box = OpenMessageBox();
        // Keys go to the active window, as on the desktop.
        if (box != nullptr) {
            box->activateWindow();
            // Waits for the box to become active so keys sent by PressKey reach it; the result is
            // ignored and user() runs either way.
            static_cast<void>(QTest::qWaitForWindowActive(box));
        }
        user();
        if (box == nullptr || !box->isVisible()) return;
        // The timer is parented to the box, so it dies with the box; a box still visible after 30
        // s aborts the run, printing its text.
        QTimer::singleShot(kForgottenBoxMilliseconds, box, [box] {
            if (box == nullptr || !box->isVisible()) return;
            std::fprintf(stderr, "A worked message box was left open: %s\n", box->text().toUtf8().constData());
            std::fflush(stderr);
            std::abort();
        });
    };
    modal::Push(modal::kMessageBox, std::move(a));
}

bool MessageBoxIsOpen() { return OpenMessageBox() != nullptr; }

void ScriptFileDialog(const std::string& path, int filterIndex) {
    modal::Answer a;
    a.result = IDOK;
    a.text = path;
    a.filterIndex = filterIndex;
    modal::Push(modal::kFileDialog, std::move(a));
}

void ScriptFileDialogCancel() {
    modal::Answer a;
    a.result = IDCANCEL;
    modal::Push(modal::kFileDialog, std::move(a));
}

void ScriptColorDialog(COLORREF color) {
    modal::Answer a;
    a.result = IDOK;
    a.color = color;
    modal::Push(modal::kColorDialog, std::move(a));
}

void ScriptColorDialogCancel() {
    modal::Answer a;
    a.result = IDCANCEL;
    modal::Push(modal::kColorDialog, std::move(a));
}

void ScriptDialog(UINT id, std::function<void(HWND)> act, int result) {
    modal::Answer a;
    a.result = result;
    a.act = std::move(act);
    // Gives each template its own queue, e.g. "Dialog:101" for id 101, so a dialog of another id
    // does not take this answer.
    modal::Push("Dialog:" + std::to_string(id), std::move(a));
}

std::vector<std::string> MessageBoxTexts() {
    std::vector<std::string> texts;
    // Keeps only message boxes from the shared record, in their original order.
    for (const auto& appearance : modal::Appearances())
        if (appearance.kind == modal::kMessageBox) texts.push_back(appearance.description);
    return texts;
}

}  // namespace orbel::test
