// The file dialogs' icons and type names come from each listed name alone.
// The toolkit's own provider asks the MIME database about the file, which
// reads the contents of a file whose name says nothing; in "/proc" one such
// file (kmsg) never answers, and the dialog with the program waits for good.
#include <framework/WindowAccess.h>

#include <QAbstractFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>

namespace {

class NameOnlyFileIcons : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QAbstractFileIconProvider::icon(type); }

    QIcon icon(const QFileInfo& info) const override
    {
        if (!info.isFile()) return QAbstractFileIconProvider::icon(info.isDir() ? Folder : File);
        const QMimeType type = TypeOfName(info);
        return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), icon(File)));
    }

    QString type(const QFileInfo& info) const override
    {
        if (!info.isFile()) return QAbstractFileIconProvider::type(info);
        const QMimeType type = TypeOfName(info);
        return type.comment().isEmpty() ? type.name() : type.comment();
    }

private:
    QMimeType TypeOfName(const QFileInfo& info) const
    {
        return m_Types.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }

    QMimeDatabase m_Types;
};

} // namespace

namespace orbel::window {

QAbstractFileIconProvider* FileDialogIcons()
{
    static NameOnlyFileIcons icons;
    return &icons;
}

} // namespace orbel::window
