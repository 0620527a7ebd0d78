// The only place that needs the widget library: the file icon provider asks
// the application style for its icons, so there is no icon without a
// QApplication (a plain QGuiApplication, as in the fuzz runner, gets none).
#include "markup/ShellIcon.h"

#include "markup/MarkupImageCache.h"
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
    const int size = Large ? 32 : 16;
    // Asking the desktop for an icon touches the file system; markup asks
    // for the same few icons on every pass and paint, so they are kept with
    // the markup pictures (a kept null image: there is no icon).
    const QString key = (Large ? QStringLiteral("icon:L:") : QStringLiteral("icon:S:")) + Path;
    MarkupImageCache& cache = MarkupImageCache::Instance();
    QImage image;
    if (!cache.Find(key, image)) {
        cache.CountIconLookup();
        const QIcon icon = iconFor(Path);
        if (!icon.isNull()) {
            image = icon.pixmap(size, size).toImage();
            if (!image.isNull() && image.size() != QSize(size, size))
                image = image.scaled(size, size);
            if (image.isNull()) {
                // An icon without pixels still takes its room.
                image = QImage(size, size, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::transparent);
            }
        }
        cache.Insert(key, image);
    }
    if (image.isNull())
        return {};
    if (Draw && Canvas)
        Canvas->DrawImage(X, Y, image);
    return {size, size};
}
