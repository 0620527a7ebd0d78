// The only place that needs the widget library: the file icon provider asks
// the application style for its icons, so there is no icon without a
// QApplication (a plain QGuiApplication, as in the fuzz runner, gets none).
#include "markup/ShellIcon.h"

#include "markup/MarkupStrings.h"
#include "platform/graphics/TCanvas.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QImage>

namespace {

QIcon iconFor(const QString& path)
{
    QFileIconProvider provider;
    bool isNumber = false;
    const int index = path.trimmed().toInt(&isNumber);
    if (isNumber) {
        if (index < QFileIconProvider::Computer || index > QFileIconProvider::File)
            return {};
        return provider.icon(static_cast<QFileIconProvider::IconType>(index));
    }
    // A name that is not there still has a type, told by its extension;
    // when the desktop knows no icon for it, it is shown as a file.
    const QIcon icon = provider.icon(QFileInfo(path));
    return icon.isNull() ? provider.icon(QFileIconProvider::File) : icon;
}

} // namespace

TSize ShellIcon(TCanvas* Canvas, int X, int Y, const QString& Path, bool Large, bool Draw)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || Path.contains(QChar(0)))
        return {};
    const QIcon icon = iconFor(Path);
    if (icon.isNull())
        return {};
    const int size = Large ? 32 : 16;
    if (Draw && Canvas) {
        const QImage image = icon.pixmap(size, size).toImage();
        if (!image.isNull())
            Canvas->DrawImage(X, Y, image.scaled(size, size));
    }
    return {size, size};
}
