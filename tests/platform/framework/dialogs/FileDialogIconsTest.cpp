// The file dialogs tell the files they list apart by name alone: a file is
// never opened to choose its icon or type, so a listed file that never
// answers (/proc/kmsg) cannot hold the dialog up.
#include <framework/WindowAccess.h>

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <QAbstractFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>

namespace {

TEST(FileDialogIcons, TheTypeOfAListedFileComesFromItsNameNotItsContents)
{
    orbel::window::EnsureApplication();
    orbel::test::ScratchFolder folder;
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    folder.WriteFile("picture", png);
    folder.WriteFile("notes.txt", png);
    const QString picture = QString::fromStdString(folder.Native("picture"));
    const QString notes = QString::fromStdString(folder.Native("notes.txt"));

    const QMimeDatabase types;
    const QMimeType byContents = types.mimeTypeForFile(picture, QMimeDatabase::MatchContent);
    const QMimeType byName = types.mimeTypeForFile(picture, QMimeDatabase::MatchExtension);
    if (byContents == byName) GTEST_SKIP() << "this machine's type database cannot tell the two apart";

    QAbstractFileIconProvider* icons = orbel::window::FileDialogIcons();
    ASSERT_NE(icons, nullptr);
    auto typeOf = [icons](const QString& file) { return icons->type(QFileInfo(file)).toStdString(); };
    EXPECT_EQ(typeOf(picture), "File") << "a name that says nothing gives a plain file";
    EXPECT_NE(typeOf(picture), byContents.comment().toStdString());
    EXPECT_EQ(typeOf(notes), types.mimeTypeForFile(notes, QMimeDatabase::MatchExtension).comment().toStdString());
}

}  // namespace
