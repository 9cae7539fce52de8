/*
 * Draws the help viewer's toolbar pictures in code on a 24 by 24 logical grid. BrowserPicture
 * makes a transparent pixmap at the requested device pixel ratio, paints the shared grey ground,
 * then paints the picture chosen by key through one of the file-local painters. BrowserIcon
 * bundles the 1x and 2x renderings into one QIcon. Each painter sets its own pen and brush,
 * because they all draw in turn on one QPainter.
 */
#include "BrowserIcons.h"

#include "Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace korvane::ui {

namespace {

// The side of every picture in logical pixels. The pixmap itself holds kSize times the device
// pixel ratio pixels per side, so 48 at ratio 2.
constexpr int kSize = 24;

void PaintGround(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 214, 214));
    // Inset by half a pixel on every side, the square runs from 0.5 to 23.5 with corners of radius
    // 3, so antialiasing keeps its soft edge inside the pixmap.
    p.drawRoundedRect(QRectF(0.5, 0.5, kSize - 1, kSize - 1), 3, 3);
}

// A fat arrow pointing right, in cyan with a dark teal edge; mirrored for Back.
void PaintArrow(QPainter& p, bool left) {
    QPainterPath arrow;
    arrow.moveTo(3, 9);
    arrow.lineTo(12, 9);
    arrow.lineTo(12, 4);
    arrow.lineTo(21, 12);
    arrow.lineTo(12, 20);
    arrow.lineTo(12, 15);
    arrow.lineTo(3, 15);
    arrow.closeSubpath();
    // The matrix maps x to 24 - x and keeps y, so the tip at x 21 lands at x 3 and the tail at x 3
    // lands at x 21.
    if (left)
        arrow = QTransform(-1, 0, 0, 1, kSize, 0).map(arrow);
    QLinearGradient body(0, 4, 0, 20);
    body.setColorAt(0.0, QColor(150, 250, 255));
    body.setColorAt(0.5, QColor(0, 210, 235));
    body.setColorAt(1.0, QColor(0, 140, 170));
    p.setBrush(body);
    p.setPen(QPen(QColor(0, 80, 100), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(arrow);
}

// A sheet of paper with a folded corner and a few lines of text.
void PaintPage(QPainter& p) {
    QPainterPath sheet;
    sheet.moveTo(5, 2.5);
    sheet.lineTo(15, 2.5);
    sheet.lineTo(19.5, 7);
    sheet.lineTo(19.5, 21.5);
    sheet.lineTo(5, 21.5);
    sheet.closeSubpath();
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(110, 110, 120), 1.0));
    p.drawPath(sheet);
    p.setBrush(QColor(225, 225, 230));
    p.drawPolygon(QPolygonF({QPointF(15, 2.5), QPointF(15, 7), QPointF(19.5, 7)}));
    p.setPen(QPen(QColor(170, 175, 190), 1.0));
    for (qreal y : {6.5, 9.0, 11.5})
        p.drawLine(QPointF(7, y), QPointF(13, y));
}

// Two green arrows chasing each other round a circle.
void PaintCirclingArrows(QPainter& p) {
    const QPointF centre(13, 14.5);
    const qreal r = 5.2;
    const QRectF circle(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    const QColor green(20, 150, 40);
    p.setBrush(Qt::NoBrush);
    for (int half = 0; half < 2; ++half) {
        // The two arcs start 180 degrees apart and each sweeps 140, which leaves two 40-degree
        // gaps for the heads.
        const qreal start = half == 0 ? 100 : 280;
        QPainterPath arc;
        arc.arcMoveTo(circle, start);
        arc.arcTo(circle, start, 140);
        p.setPen(QPen(green, 2.2, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(arc);
        // The head at the arc's end, pointing along it.
        const QPointF tip = arc.currentPosition();
        const qreal angle = start + 140;
        QTransform turn;
        turn.translate(tip.x(), tip.y());
        // Arc angles turn counterclockwise on screen, while QTransform::rotate turns clockwise
        // with y pointing down. The negative angle therefore lays the head's base, which runs
        // along local x, on the radius through the arc's end, and puts its apex along the arc.
        turn.rotate(-angle);
        QPolygonF head({QPointF(-3.2, 0), QPointF(3.2, 0), QPointF(0, 3.6)});
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        p.drawPolygon(turn.map(head));
        // Reset so that the next arc is only stroked; an open path drawn with a brush would also
        // be filled.
        p.setBrush(Qt::NoBrush);
    }
}

void PaintHouse(QPainter& p) {
    // Walls, door and window.
    p.setPen(QPen(QColor(90, 70, 50), 1.0));
    p.setBrush(QColor(250, 235, 200));
    p.drawRect(QRectF(6, 11, 12, 10));
    p.setBrush(QColor(140, 90, 50));
    p.drawRect(QRectF(10.5, 15, 3.5, 6));
    p.setBrush(QColor(150, 200, 245));
    p.drawRect(QRectF(14.8, 13, 2.2, 2.2));
    // Chimney, then the roof over it.
    p.setBrush(QColor(150, 60, 40));
    // The chimney is drawn before the roof, still with the wall pen, so the roof covers its foot.
    p.drawRect(QRectF(15, 4.5, 2.5, 5));
    QPainterPath roof;
    roof.moveTo(3, 12.5);
    roof.lineTo(12, 3.5);
    roof.lineTo(21, 12.5);
    roof.closeSubpath();
    QLinearGradient tiles(0, 3.5, 0, 12.5);
    tiles.setColorAt(0.0, QColor(225, 80, 55));
    tiles.setColorAt(1.0, QColor(165, 40, 25));
    p.setBrush(tiles);
    p.setPen(QPen(QColor(110, 30, 20), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(roof);
}

void PaintGlobeAndLens(QPainter& p) {
    const QPointF centre(10, 10);
    const qreal r = 7.5;
    // The gradient's centre sits 2.5 up and left of the globe's centre and reaches 1.5 times its
    // radius, which lights the upper left.
    QRadialGradient sea(centre - QPointF(2.5, 2.5), r * 1.5);
    sea.setColorAt(0.0, QColor(140, 200, 255));
    sea.setColorAt(1.0, QColor(20, 80, 180));
    p.setBrush(sea);
    p.setPen(QPen(QColor(15, 50, 120), 1.0));
    p.drawEllipse(centre, r, r);
    // Land, then the lines of the globe.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 170, 70));
    QPainterPath land;
    land.moveTo(6, 5.5);
    land.cubicTo(9, 4, 11, 6.5, 9.5, 8.5);
    land.cubicTo(8, 10.5, 10, 12.5, 8, 15);
    land.cubicTo(5, 14, 3.5, 11, 4, 8.5);
    land.closeSubpath();
    land.moveTo(12.5, 10.5);
    land.cubicTo(15, 10, 16.5, 12, 15, 14.5);
    land.cubicTo(13.5, 15.5, 12, 13.5, 12.5, 10.5);
    p.drawPath(land);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 110), 0.8));
    p.drawEllipse(centre, r * 0.45, r);
    p.drawLine(QPointF(centre.x() - r, centre.y()), QPointF(centre.x() + r, centre.y()));
    // The magnifying glass over the lower right.
    const QPointF lens(15.5, 15.5);
    p.setPen(QPen(QColor(60, 40, 30), 3.0, Qt::SolidLine, Qt::RoundCap));
    // The handle goes in first so that the lens ring, drawn last, covers its inner end; the
    // half-transparent fill lets the globe show beneath.
    p.drawLine(lens + QPointF(3, 3), QPointF(22, 22));
    p.setBrush(QColor(230, 245, 255, 150));
    p.setPen(QPen(QColor(70, 70, 80), 1.8));
    p.drawEllipse(lens, 4.2, 4.2);
}

} // namespace

QPixmap BrowserPicture(const QString& key, qreal devicePixelRatio) {
    QPixmap pixmap(QSize(kSize, kSize) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // Cleared first because a new QPixmap's contents are undefined; the ground's rounded corners
    // then stay transparent.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    PaintGround(p);
    // Back and Forward share one painter: Back passes true and gets the mirrored arrow.
    if (key == QLatin1String("Back") || key == QLatin1String("Forward")) {
        PaintArrow(p, key == QLatin1String("Back"));
    } else if (key == QLatin1String("Stop")) {
        // The program's white cross on a red disc.
        art::PaintPicture(p, art::Picture::Error, QRectF(0.5, 0.5, kSize - 1, kSize - 1));
    } else if (key == QLatin1String("Refresh")) {
        PaintPage(p);
        PaintCirclingArrows(p);
    } else if (key == QLatin1String("Home")) {
        PaintHouse(p);
    } else if (key == QLatin1String("Search")) {
        PaintGlobeAndLens(p);
    }
    return pixmap;
}

QIcon BrowserIcon(const QString& key) {
    QIcon icon;
    for (qreal ratio : {1.0, 2.0})
        icon.addPixmap(BrowserPicture(key, ratio));
    return icon;
}

} // namespace korvane::ui
