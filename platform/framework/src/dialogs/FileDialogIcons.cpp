// The file dialogs' icons and type names come from each listed name alone.
// The toolkit's own provider asks the MIME database about the file, which
// reads the contents of a file whose name says nothing; in "/proc" one such
// file (kmsg) never answers, and the dialog with the program waits for good.
#include <framework/WindowAccess.h>

#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>

namespace {

class NameOnlyFileIcons : public QFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QFileIconProvider::icon(type); }

    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isRoot()) return icon(Drive);
        if (info.isDir()) return icon(Folder);
        if (!info.isFile()) return icon(File);
        const QMimeType type = TypeOfName(info);
        const QIcon themed = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
        return themed.isNull() ? icon(File) : themed;
    }

    QString type(const QFileInfo& info) const override
    {
        if (!info.isFile()) return QFileIconProvider::type(info);
        const QMimeType type = TypeOfName(info);
        // A name the database does not know is called by its extension, as
        // the desktop the program comes from does ("X File").
        if (type.isDefault()) return info.suffix().isEmpty() ? QString("File") : info.suffix().toUpper() + " File";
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
