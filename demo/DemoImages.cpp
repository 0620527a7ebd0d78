/*
 * Draws the demo's item pictures in code with QPainter and appends them to an image list. Draw
 * gives each painting function a fresh transparent, antialiased 16 x 16 canvas and returns the
 * result. AddDemoImages runs the five functions in a fixed order, so an item's image index 0 to 4
 * selects the clock, person, telephone, star or flag.
 */
#include "demo/DemoImages.h"

#include "platform/graphics/TImageList.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {

QImage Draw(const std::function<void(QPainter&)>& draw)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return image;
}

void Clock(QPainter& p)
{
    p.setPen(QPen(QColor(30, 30, 120), 1.5));
    p.setBrush(QColor(240, 240, 255));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.drawLine(QPointF(8, 8), QPointF(8, 4));
    p.drawLine(QPointF(8, 8), QPointF(11, 9.5));
}

void Person(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 110, 60));
    p.drawEllipse(QRectF(5, 1, 6, 6));
    p.drawRoundedRect(QRectF(2.5, 8, 11, 7.5), 3, 3);
}

void Telephone(QPainter& p)
{
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(200, 40, 40));
    p.drawRoundedRect(QRectF(1.5, 3, 13, 4), 2, 2);
    p.drawRect(QRectF(4.5, 7, 7, 7.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(6, 8.5, 4, 4));
}

void Star(QPainter& p)
{
    QPainterPath star;
    // Ten points alternate between the outer tips and the inner corners of a five-pointed star;
    // closing the subpath joins the last point back to the first.
    const QPointF points[] = {{8, 0.5}, {10, 6}, {15.5, 6}, {11, 9.5}, {13, 15}, {8, 11.5}, {3, 15}, {5, 9.5}, {0.5, 6}, {6, 6}};
    star.moveTo(points[0]);
    for (const QPointF& point : points)
        star.lineTo(point);
    star.closeSubpath();
    p.setPen(QPen(QColor(150, 110, 0), 1));
    p.setBrush(QColor(255, 200, 0));
    p.drawPath(star);
}

void Flag(QPainter& p)
{
    p.setPen(QPen(QColor(80, 50, 20), 1.5));
    p.drawLine(QPointF(3, 1), QPointF(3, 15.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 90, 220));
    p.drawRect(QRectF(3.5, 2, 10.5, 7));
}

} // namespace

// The list order is the image index order that items refer to.
void AddDemoImages(TImageList& images)
{
    for (const auto& draw : {Clock, Person, Telephone, Star, Flag})
        images.AddImage(Draw(draw));
}
