/*
 * Helpers for pixel tests. A widget is rendered over a transparent ARGB32 image, and the counting
 * and bounds helpers scan that image one pixel at a time, comparing only the RGB bits so that
 * alpha never affects a match.
 */
#include "tests/support/Render.h"

#include <QDir>
#include <QWidget>
#include <cstdlib>

namespace testsupport {

QImage renderWidget(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

int countPixels(const QImage& image, QColor color, QRect area)
{
    if (area.isEmpty())
        area = image.rect();
    // The area is clipped to the image so pixel() is never asked for a point outside it.
    area &= image.rect();
    const QRgb wanted = color.rgb() & 0xFFFFFF;
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == wanted)
                ++count;
    return count;
}

QRect boundsOf(const QImage& image, QColor color)
{
    const QRgb wanted = color.rgb() & 0xFFFFFF;
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == wanted)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

QColor pixel(const QImage& image, int x, int y)
{
    // Alpha is forced to opaque, so the returned colour holds only the pixel's RGB.
    return QColor(image.pixel(x, y) | 0xFF000000);
}

QString saveArtifact(const QImage& image, const QString& name)
{
    const char* dir = std::getenv("TEST_ARTIFACTS_DIR");
    const QString folder = dir ? QString::fromLocal8Bit(dir) : QDir::currentPath();
    // mkpath creates the folder and any missing parents. The result of save is not checked, and
    // the path is returned either way.
    QDir().mkpath(folder);
    const QString path = folder + "/" + name + ".png";
    image.save(path);
    return path;
}

} // namespace testsupport
