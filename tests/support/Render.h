#pragma once
// Helpers for pixel tests: render a widget into an image, count pixels of a
// colour, and save what a test saw so that a failure can be looked at.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

class QWidget;

namespace testsupport {

// Renders the widget (and its children) into an ARGB32 image of its size.
QImage renderWidget(QWidget& widget);

// Number of pixels inside `area` (the whole image when empty) whose RGB equals `color`.
int countPixels(const QImage& image, QColor color, QRect area = {});

// Bounding rectangle of the pixels of `color`; empty when there are none.
QRect boundsOf(const QImage& image, QColor color);

// RGB of a pixel, without alpha, for readable assertions.
QColor pixel(const QImage& image, int x, int y);

// Writes the image to $TEST_ARTIFACTS_DIR/<name>.png (or the working
// directory) and returns the path.
QString saveArtifact(const QImage& image, const QString& name);

} // namespace testsupport
