// The icons, arrows and the window icon, drawn as vectors in their natural 32 x 32 (59 x 32)
// space and scaled to whatever pixel size a window asks for.

#include "Artwork.h"

#include <QIconEngine>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include <cmath>

namespace korvane::art {

namespace {

constexpr qreal kPi = 3.14159265358979323846;

// A glossy disc filling most of the 32 x 32 square, with a soft drop shadow.
void PaintDisc(QPainter& p, const QColor& colour) {
    // The centre sits half a pixel above the middle to leave room for the shadow below. With r =
    // 13.6, the wider shadow ellipse (radius 14.5, shifted 1.4 down) reaches y = 15.5 + 1.4 + 14.5
    // = 31.4, still inside the 32-pixel square.
    const QPointF centre(16, 15.5);
    const qreal r = 13.6;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawEllipse(centre + QPointF(0.7, 1.4), r + 0.9, r + 0.9);
    p.setBrush(QColor(0, 0, 0, 55));
    p.drawEllipse(centre + QPointF(0.5, 1.0), r, r);

    // The gradient's focus is moved up and to the left and its radius (about 21) exceeds the disc,
    // so the disc is lit from the upper left and only reaches the full dark colour outside its own
    // edge.
    QRadialGradient body(centre - QPointF(4.5, 5.5), r * 1.55);
    body.setColorAt(0.0, colour.lighter(165));
    body.setColorAt(0.45, colour);
    body.setColorAt(1.0, colour.darker(165));
    p.setBrush(body);
    p.setPen(QPen(colour.darker(230), 0.9));
    p.drawEllipse(centre, r, r);

    // The gloss on the upper half.
    QLinearGradient gloss(QPointF(0, centre.y() - r), QPointF(0, centre.y()));
    // The gradient runs from the disc's top to its centre. The highlight ellipse spans about 19.6
    // wide and from y ≈ 2.9 to y ≈ 16.2, so it fades out just below the middle.
    gloss.setColorAt(0.0, QColor(255, 255, 255, 175));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawEllipse(QRectF(centre.x() - r * 0.72, centre.y() - r * 0.93, r * 1.44, r * 0.98));
}

// Glyphs draw with a faint shadow under them so that they stand off the disc.
void StrokeGlyph(QPainter& p, const QPainterPath& path, const QColor& colour, qreal width) {
    // A light glyph gets a dark shadow and a dark one a light shadow. For example, white
    // (lightness 255) gets black at alpha 90, and the near-black (20, 20, 20) gets white at alpha
    // 80.
    const QColor shadow =
        colour.lightness() > 128 ? QColor(0, 0, 0, 90) : QColor(255, 255, 255, 80);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(shadow, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The shadow is drawn first, offset by (0.5, 0.8), so the glyph itself covers all of it except
    // a thin rim on the lower right.
    p.drawPath(path.translated(0.5, 0.8));
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

// The filled counterpart of StrokeGlyph, for solid shapes such as dots: the same shadow choice and
// offset, with no outline.
void FillGlyph(QPainter& p, const QPainterPath& path, const QColor& colour) {
    const QColor shadow =
        colour.lightness() > 128 ? QColor(0, 0, 0, 90) : QColor(255, 255, 255, 80);
    p.setPen(Qt::NoPen);
    p.fillPath(path.translated(0.5, 0.8), shadow);
    p.fillPath(path, colour);
}

void PaintCross(QPainter& p, const QColor& colour) {
    // There are two separate strokes, symmetric about x = 16 and centred on y = 15.5, which is the
    // disc's centre.
    QPainterPath cross;
    cross.moveTo(10.6, 10.1);
    cross.lineTo(21.4, 20.9);
    cross.moveTo(21.4, 10.1);
    cross.lineTo(10.6, 20.9);
    StrokeGlyph(p, cross, colour, 3.7);
}

void PaintLetterI(QPainter& p, const QColor& colour) {
    // The dot and the stem are two subpaths of one path, so a single FillGlyph call gives both
    // their shadow. They do not overlap, because the dot ends at y = 10.9 and the stem starts at
    // 12.6.
    QPainterPath i;
    i.addEllipse(QPointF(16, 8.6), 2.3, 2.3);
    // The stem with small serifs, like the i of an information sign.
    i.moveTo(13.2, 12.6);
    i.lineTo(17.9, 12.6);
    i.lineTo(17.9, 21.2);
    i.lineTo(19.3, 21.2);
    i.lineTo(19.3, 23.4);
    i.lineTo(12.7, 23.4);
    i.lineTo(12.7, 21.2);
    i.lineTo(14.1, 21.2);
    i.lineTo(14.1, 14.8);
    i.lineTo(13.2, 14.8);
    i.closeSubpath();
    FillGlyph(p, i, colour);
}

void PaintQuestionMark(QPainter& p, const QColor& colour) {
    const QPointF hookCentre(16, 11.6);
    const qreal r = 4.6;
    QPainterPath hook;
    // This starts at the arc's own start angle (0.95π = 171°), so arcTo adds no connecting line.
    // The arc then sweeps 231° clockwise to −60°, ending near (18.3, 15.6), and the quad curve
    // carries the stroke down to the stem's foot at (16, 18.9).
    hook.moveTo(hookCentre + QPointF(r * std::cos(kPi * 0.95), -r * std::sin(kPi * 0.95)));
    hook.arcTo(QRectF(hookCentre.x() - r, hookCentre.y() - r, 2 * r, 2 * r), 171, -231);
    hook.quadTo(QPointF(16, 16.6), QPointF(16, 18.9));
    StrokeGlyph(p, hook, colour, 3.3);
    QPainterPath dot;
    dot.addEllipse(QPointF(16, 23.4), 2.05, 2.05);
    FillGlyph(p, dot, colour);
}

// A broad arrow pointing right in the 59 x 32 space, in glossy blue.
void PaintArrow(QPainter& p) {
    // The shaft runs from x = 4 to 33 and is 10 units thick. The head runs from 33 to the tip at
    // 55.5, spanning y = 3.5 to 28.5, and the tip lies on the middle line y = 16.
    QPainterPath arrow;
    arrow.moveTo(4, 11);
    arrow.lineTo(33, 11);
    arrow.lineTo(33, 3.5);
    arrow.lineTo(55.5, 16);
    arrow.lineTo(33, 28.5);
    arrow.lineTo(33, 21);
    arrow.lineTo(4, 21);
    arrow.closeSubpath();

    p.setPen(Qt::NoPen);
    p.fillPath(arrow.translated(1.2, 1.8), QColor(0, 0, 0, 70));

    // The gradient spans exactly the head's height, so the shaft shows only its middle bands.
    QLinearGradient body(QPointF(0, 3.5), QPointF(0, 28.5));
    body.setColorAt(0.0, QColor(150, 200, 255));
    body.setColorAt(0.42, QColor(46, 120, 230));
    body.setColorAt(0.58, QColor(22, 88, 200));
    body.setColorAt(1.0, QColor(14, 52, 140));
    p.setBrush(body);
    p.setPen(QPen(QColor(8, 34, 96), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(arrow);

    // Light on the upper half only.
    p.save();
    // Clipping to the arrow keeps the gloss rectangle (the upper 15.5 units) inside the arrow's
    // outline. The save/restore drops the clip again for the caller.
    p.setClipPath(arrow);
    QLinearGradient gloss(QPointF(0, 3.5), QPointF(0, 16));
    gloss.setColorAt(0.0, QColor(255, 255, 255, 150));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 15));
    p.fillRect(QRectF(0, 0, 59, 15.5), gloss);
    p.restore();
}

// An open grey bin, seen a little from above, standing on the left of the square.
void PaintBin(QPainter& p) {
    // The mouth is an ellipse centred at (12.25, 13). The body starts at its two ends and tapers
    // to x = 6.3–18.2 at the rounded foot.
    const QRectF mouth(3.5, 10.5, 17.5, 5.0);
    QPainterPath body;
    body.moveTo(mouth.left(), mouth.center().y());
    body.lineTo(6.3, 28.3);
    body.quadTo(6.6, 30.2, 8.6, 30.2);
    body.lineTo(15.9, 30.2);
    body.quadTo(17.9, 30.2, 18.2, 28.3);
    body.lineTo(mouth.right(), mouth.center().y());
    body.closeSubpath();

    p.setPen(Qt::NoPen);
    p.fillPath(body.translated(0.8, 1.0), QColor(0, 0, 0, 60));
    QLinearGradient metal(QPointF(mouth.left(), 0), QPointF(mouth.right(), 0));
    metal.setColorAt(0.0, QColor(110, 115, 122));
    metal.setColorAt(0.3, QColor(226, 229, 233));
    metal.setColorAt(0.55, QColor(176, 181, 188));
    metal.setColorAt(1.0, QColor(92, 97, 104));
    p.setBrush(metal);
    p.setPen(QPen(QColor(58, 62, 68), 0.9));
    p.drawPath(body);

    // Ribs.
    p.setPen(QPen(QColor(80, 84, 90, 200), 0.9, Qt::SolidLine, Qt::RoundCap));
    for (qreal x : {8.6, 12.25, 15.9}) {
        // Each rib leans outward at the top in step with the body's taper. For example, the rib at
        // x = 8.6 starts at 8.6 − 0.58 ≈ 8.0 and ends at 8.6; the middle rib stays vertical.
        const qreal spread = (x - 12.25) * 0.16;
        p.drawLine(QPointF(x + spread, 16.6), QPointF(x, 27.6));
    }

    // The rim and the dark inside.
    QLinearGradient inside(mouth.topLeft(), mouth.bottomLeft());
    // The mouth is painted last so that it covers the top of the body and the ribs. A bright inner
    // rim and a thin dark outer ring follow.
    inside.setColorAt(0.0, QColor(40, 42, 46));
    inside.setColorAt(1.0, QColor(84, 88, 94));
    p.setBrush(inside);
    p.setPen(QPen(QColor(235, 237, 240), 1.1));
    p.drawEllipse(mouth);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(58, 62, 68), 0.7));
    p.drawEllipse(mouth.adjusted(-0.6, -0.6, 0.6, 0.6));
}

// A thick curved arrow along a cubic from start to end, with its head at end.
void PaintCurvedArrow(QPainter& p, const QPointF& start, const QPointF& c1, const QPointF& c2,
                      const QPointF& end, const QColor& colour) {
    // The direction from the last control point to the end is the curve's tangent at its end, so
    // the head points along the curve.
    const QPointF dir = end - c2;
    const qreal len = std::hypot(dir.x(), dir.y());
    const QPointF unit = dir / len;
    const QPointF normal(-unit.y(), unit.x());
    const qreal headLength = 7.4;
    const qreal headHalf = 5.4;
    // The shaft stops 0.8 past the head's base, inside the head, so no gap shows between the two.
    const QPointF headBase = end - unit * headLength;

    QPainterPath shaft;
    shaft.moveTo(start);
    shaft.cubicTo(c1, c2, headBase + unit * 0.8);
    QPolygonF head;
    head << end << headBase + normal * headHalf << headBase - normal * headHalf;
    QPainterPath headPath;
    headPath.addPolygon(head);
    headPath.closeSubpath();

    const QColor edge = colour.darker(210);
    // Outline first (wider, dark), then the colour on top, so shaft and head join seamlessly.
    p.setBrush(Qt::NoBrush);
    // The dark pass is 5.6 wide and the coloured pass 3.4, which leaves a 1.1-unit edge on each
    // side of the shaft. The head's 1.6 pen gives it a matching 0.8-unit edge.
    p.setPen(QPen(edge, 5.6, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(shaft);
    p.setPen(QPen(edge, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(edge);
    p.drawPath(headPath);
    // The gradient is fixed to the whole 32-unit square rather than to the arrow, so an arrow gets
    // lighter the higher its part stands.
    QLinearGradient fill(QPointF(0, 0), QPointF(0, 32));
    fill.setColorAt(0.0, colour.lighter(150));
    fill.setColorAt(1.0, colour);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(fill), 3.4, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(shaft);
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(fill));
    p.drawPath(headPath);
}

void PaintTrashRestore(QPainter& p) {
    // The bin is drawn first, so the arrow passes over its rim. The arrow starts at about the
    // mouth's centre (12.25, 13) and its head points down to the right.
    PaintBin(p);
    // Out of the bin's mouth, up and over to the right.
    PaintCurvedArrow(p, QPointF(12.5, 13.0), QPointF(12.0, 2.0), QPointF(24.5, 0.5),
                     QPointF(28.2, 12.8), QColor(30, 160, 50));
}

void PaintTrashDelete(QPainter& p) {
    // The last control point lies above and right of the end, so the head points down into the
    // mouth at about its centre.
    PaintBin(p);
    // From the upper right, down into the bin's mouth.
    PaintCurvedArrow(p, QPointF(29.0, 15.0), QPointF(29.5, 2.0), QPointF(15.0, -0.5),
                     QPointF(12.6, 12.6), QColor(215, 35, 30));
}

void PaintWrench(QPainter& p) {
    // Both tools are centred on (16, 18) and turned by −42° and 42°, so they cross over the
    // folder.
    p.save();
    p.translate(16, 18);
    p.rotate(-42);
    QPainterPath wrench;
    wrench.addRoundedRect(QRectF(-10.5, -1.6, 17, 3.2), 1.6, 1.6);
    QPainterPath jaw;
    jaw.addEllipse(QPointF(8.0, 0), 4.4, 4.4);
    QPainterPath notch;
    notch.addRect(QRectF(8.0, -1.7, 6, 3.4));
    // The jaw circle is joined to the handle, and the rectangle cut from its far side leaves the
    // open mouth of the wrench.
    wrench = wrench.united(jaw).subtracted(notch);
    QLinearGradient steel(QPointF(0, -4.4), QPointF(0, 4.4));
    steel.setColorAt(0.0, QColor(236, 239, 242));
    steel.setColorAt(0.5, QColor(160, 166, 173));
    steel.setColorAt(1.0, QColor(96, 101, 108));
    p.setBrush(steel);
    p.setPen(QPen(QColor(52, 56, 62), 0.9));
    p.drawPath(wrench);
    p.restore();
}

void PaintScrewdriver(QPainter& p) {
    p.save();
    p.translate(16, 18);
    p.rotate(42);
    p.setPen(QPen(QColor(52, 56, 62), 0.8));
    QLinearGradient shaft(QPointF(0, -1), QPointF(0, 1));
    shaft.setColorAt(0.0, QColor(235, 238, 241));
    shaft.setColorAt(1.0, QColor(120, 126, 133));
    p.setBrush(shaft);
    // The shaft starts at −2, under the handle drawn next, which begins at −1.5, so the two join
    // without a seam.
    p.drawRect(QRectF(-2.0, -0.95, 12.5, 1.9));
    QLinearGradient handle(QPointF(0, -2.6), QPointF(0, 2.6));
    handle.setColorAt(0.0, QColor(255, 120, 100));
    handle.setColorAt(0.5, QColor(210, 30, 24));
    handle.setColorAt(1.0, QColor(130, 14, 10));
    p.setBrush(handle);
    p.setPen(QPen(QColor(90, 10, 8), 0.9));
    p.drawRoundedRect(QRectF(-12.0, -2.6, 10.5, 5.2), 2.2, 2.2);
    p.restore();
}

void PaintOptions(QPainter& p) {
    // The folder: a back sheet with a tab, and a front sheet leaning forward.
    QPainterPath back;
    back.moveTo(2.5, 8.5);
    back.lineTo(11.5, 8.5);
    back.lineTo(13.5, 6.0);
    back.lineTo(25.5, 6.0);
    back.quadTo(26.8, 6.0, 26.8, 7.3);
    back.lineTo(26.8, 27.0);
    back.lineTo(2.5, 27.0);
    back.closeSubpath();
    p.setPen(Qt::NoPen);
    // The shadow is the back sheet shifted down and right, drawn before the sheet so that only its
    // lower-right edge shows.
    p.fillPath(back.translated(0.8, 1.2), QColor(0, 0, 0, 60));
    QLinearGradient backFill(QPointF(0, 6), QPointF(0, 27));
    backFill.setColorAt(0.0, QColor(240, 190, 60));
    backFill.setColorAt(1.0, QColor(196, 132, 10));
    p.setBrush(backFill);
    p.setPen(QPen(QColor(130, 86, 0), 0.9));
    p.drawPath(back);

    QPainterPath front;
    // The front sheet's top is shifted right to 30 while its foot stays between 2.5 and 26.8, so
    // it leans forward. It keeps the back sheet's pen.
    front.moveTo(5.8, 12.5);
    front.lineTo(30.0, 12.5);
    front.lineTo(26.8, 27.0);
    front.lineTo(2.5, 27.0);
    front.closeSubpath();
    QLinearGradient frontFill(QPointF(0, 12.5), QPointF(0, 27));
    frontFill.setColorAt(0.0, QColor(255, 236, 140));
    frontFill.setColorAt(0.5, QColor(252, 206, 70));
    frontFill.setColorAt(1.0, QColor(228, 164, 20));
    p.setBrush(frontFill);
    p.drawPath(front);

    // The screwdriver is drawn first, so the wrench lies over it.
    PaintScrewdriver(p);
    PaintWrench(p);
}

// The outline of a small airliner seen from above, nose up, centred on the origin.
struct AirlinerShape {
    // Plane is the single outline of fuselage, wings and tail, used for the fill, the stroke and
    // the shadow. Tail is kept apart for its blue overlay, and Engines is drawn on its own in a
    // darker colour.
    QPainterPath Plane;
    QPainterPath Tail;
    QPainterPath Engines;
};

AirlinerShape MakeAirliner() {
    QPainterPath fuselage;
    // The fuselage runs from the nose at y = −14.5 to the tail at y = 15. The wings reach ±14.6,
    // so the whole shape fits the 32 × 32 square once centred.
    fuselage.moveTo(0, -14.5);
    fuselage.cubicTo(2.3, -14.0, 2.4, -10.5, 2.4, -8.0);
    fuselage.lineTo(2.2, 9.5);
    fuselage.cubicTo(2.0, 12.5, 1.0, 14.5, 0, 15.0);
    fuselage.cubicTo(-1.0, 14.5, -2.0, 12.5, -2.2, 9.5);
    fuselage.lineTo(-2.4, -8.0);
    fuselage.cubicTo(-2.4, -10.5, -2.3, -14.0, 0, -14.5);

    QPainterPath wings;
    wings.moveTo(2.0, -3.0);
    wings.lineTo(14.6, 4.6);
    wings.lineTo(14.6, 6.6);
    wings.lineTo(2.0, 3.4);
    wings.lineTo(-2.0, 3.4);
    wings.lineTo(-14.6, 6.6);
    wings.lineTo(-14.6, 4.6);
    wings.lineTo(-2.0, -3.0);
    wings.closeSubpath();

    QPainterPath tail;
    tail.moveTo(1.6, 9.2);
    tail.lineTo(6.8, 13.0);
    tail.lineTo(6.8, 14.4);
    tail.lineTo(1.4, 13.0);
    tail.lineTo(-1.4, 13.0);
    tail.lineTo(-6.8, 14.4);
    tail.lineTo(-6.8, 13.0);
    tail.lineTo(-1.6, 9.2);
    tail.closeSubpath();

    AirlinerShape shape;
    shape.Engines.addRoundedRect(QRectF(5.3, -0.9, 2.2, 5.0), 1.0, 1.0);
    shape.Engines.addRoundedRect(QRectF(-7.5, -0.9, 2.2, 5.0), 1.0, 1.0);
    // Uniting the parts means the stroke traces only the outer silhouette, with no lines where
    // wings or tail cross the fuselage.
    shape.Plane = wings.united(tail).united(fuselage);
    shape.Tail = tail;
    return shape;
}

// The window icon: the airliner flying to the upper right, its shadow on the ground below.
void PaintAirliner(QPainter& p) {
    const AirlinerShape shape = MakeAirliner();
    p.setPen(Qt::NoPen);
    p.save();
    // The offset is applied before the rotation, so the shadow falls down and to the right on
    // screen whatever the plane's angle.
    p.translate(16 + 1.4, 16 + 1.6);
    // A positive rotation turns clockwise on screen, so the nose swings from straight up to the
    // upper right.
    p.rotate(45);
    p.fillPath(shape.Plane.united(shape.Engines), QColor(0, 0, 0, 70));
    p.restore();

    p.save();
    p.translate(16, 16);
    p.rotate(45);
    const QColor outline(28, 44, 78);
    // In the rotated coordinates this gradient runs across the wingspan, so the middle of the
    // plane is brightest.
    QLinearGradient skin(QPointF(-14, 0), QPointF(14, 0));
    skin.setColorAt(0.0, QColor(200, 208, 220));
    skin.setColorAt(0.45, QColor(255, 255, 255));
    skin.setColorAt(1.0, QColor(170, 180, 196));
    p.setBrush(skin);
    p.setPen(QPen(outline, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(shape.Plane);
    p.setBrush(QColor(90, 100, 118));
    p.drawPath(shape.Engines);

    // A blue tail and cheat line, as airliners wear them.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 95, 210));
    p.drawPath(shape.Tail);
    p.setPen(QPen(QColor(30, 95, 210), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, -9.0), QPointF(0, 8.5));
    // Cockpit windows.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 36, 70));
    p.drawEllipse(QRectF(-1.4, -12.4, 2.8, 1.9));
    p.restore();
}

// The picture viewer's placeholder: an empty picture frame, struck through.
void PaintNoPicture(QPainter& p) {
    // The frame spans x = 3.5–28.5 and y = 6.5–25.5. The picture inside is inset by 2.5 on every
    // side.
    const QRectF frame(3.5, 6.5, 25, 19);
    p.setPen(Qt::NoPen);
    p.fillRect(frame.translated(0.8, 1.0), QColor(0, 0, 0, 60));
    p.setBrush(QColor(246, 247, 249));
    p.setPen(QPen(QColor(90, 94, 100), 1.0));
    p.drawRect(frame);
    const QRectF inner = frame.adjusted(2.5, 2.5, -2.5, -2.5);
    QLinearGradient sky(inner.topLeft(), inner.bottomLeft());
    sky.setColorAt(0.0, QColor(150, 196, 240));
    sky.setColorAt(1.0, QColor(220, 236, 250));
    p.setPen(Qt::NoPen);
    p.fillRect(inner, sky);
    p.setBrush(QColor(255, 214, 60));
    p.drawEllipse(QPointF(inner.right() - 4.5, inner.top() + 3.8), 2.2, 2.2);
    QPainterPath hills;
    hills.moveTo(inner.left(), inner.bottom());
    hills.lineTo(inner.left() + 6, inner.top() + 6);
    hills.lineTo(inner.left() + 10, inner.top() + 10);
    hills.lineTo(inner.left() + 14, inner.top() + 5);
    hills.lineTo(inner.right(), inner.bottom());
    hills.closeSubpath();
    p.fillPath(hills, QColor(70, 140, 80));
    p.setPen(QPen(QColor(200, 30, 30), 3.0, Qt::SolidLine, Qt::RoundCap));
    // The strike runs corner to corner, from the lower left to the upper right, past the frame's
    // edges.
    p.drawLine(QPointF(5, 27.5), QPointF(27, 4.5));
}

void PaintNatural(QPainter& p, Picture picture) {
    // Help shares Question's drawing and Exit shares Error's. The transforms set here are undone
    // by PaintPicture's save/restore.
    switch (picture) {
    case Picture::Question:
    case Picture::Help:
        PaintDisc(p, QColor(34, 150, 52));
        PaintQuestionMark(p, Qt::white);
        break;
    case Picture::Information:
        PaintDisc(p, QColor(246, 200, 20));
        PaintLetterI(p, QColor(20, 20, 20));
        break;
    case Picture::Warning:
        PaintDisc(p, QColor(246, 200, 20));
        PaintCross(p, QColor(20, 20, 20));
        break;
    case Picture::Error:
    case Picture::Exit:
        PaintDisc(p, QColor(212, 30, 26));
        PaintCross(p, Qt::white);
        break;
    case Picture::About:
        PaintDisc(p, QColor(22, 48, 140));
        PaintLetterI(p, Qt::white);
        break;
    case Picture::Airliner:
        PaintAirliner(p);
        break;
    case Picture::ArrowRight:
        PaintArrow(p);
        break;
    case Picture::ArrowLeft:
        // The translate and mirror map x to 59 − x, so the right arrow is reflected about its own
        // centre. Its vertical gradients are unchanged.
        p.translate(59, 0);
        p.scale(-1, 1);
        PaintArrow(p);
        break;
    case Picture::TrashRestore:
        PaintTrashRestore(p);
        break;
    case Picture::TrashDelete:
        PaintTrashDelete(p);
        break;
    case Picture::Options:
        PaintOptions(p);
        break;
    case Picture::NoPicture:
        PaintNoPicture(p);
        break;
    }
}

// The disabled form: grey, and faded into the button face.
QPixmap Disabled(const QPixmap& pixmap) {
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            // The grey keeps the picture's light and dark but is squeezed into 96–223. The alpha
            // is cut to 45%, so full opacity becomes 114.
            const int grey = 96 + qGray(c) / 2;
            line[x] = qRgba(grey, grey, grey, qAlpha(c) * 45 / 100);
        }
    }
    QPixmap result = QPixmap::fromImage(image);
    // The device pixel ratio is set from the source pixmap, so the disabled form draws at the same
    // logical size.
    result.setDevicePixelRatio(pixmap.devicePixelRatio());
    return result;
}

class PictureIconEngine final : public QIconEngine {
public:
    explicit PictureIconEngine(Picture picture) : picture_(picture) {}

    // The picture is drawn afresh at the target rectangle's size and the painter's device pixel
    // ratio, rather than scaled from a stored image.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pm = PicturePixmap(picture_, rect.size(), ratio);
        if (mode == QIcon::Disabled)
            pm = Disabled(pm);
        painter->drawPixmap(rect.topLeft(), pm);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        // A ratio of 1 makes size the pixmap's pixel size.
        QPixmap pm = PicturePixmap(picture_, size, 1.0);
        return mode == QIcon::Disabled ? Disabled(pm) : pm;
    }

    // The scale argument is ignored. The pixmap is made at size at a ratio of 1, as pixmap() does.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override {
        return pixmap(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        // What window managers and task bars pick from.
        return {QSize(16, 16), QSize(24, 24),   QSize(32, 32),  QSize(48, 48),
                QSize(64, 64), QSize(128, 128), QSize(256, 256)};
    }

    // The only state is the picture, so a copy needs nothing else.
    QIconEngine* clone() const override { return new PictureIconEngine(picture_); }
    QString key() const override { return QStringLiteral("korvane-picture"); }

private:
    Picture picture_;
};

} // namespace

QSize PictureSize(Picture picture) {
    return picture == Picture::ArrowLeft || picture == Picture::ArrowRight ? QSize(59, 32)
                                                                           : QSize(32, 32);
}

void PaintPicture(QPainter& painter, Picture picture, const QRectF& area) {
    const QSizeF natural = PictureSize(picture);
    // The smaller of the two ratios makes the picture fit whole. For example, an arrow (59 × 32)
    // in a 32 × 32 area gets scale ≈ 0.542: it is 32 wide and about 17.4 high, moved down (32 −
    // 17.4) / 2 ≈ 7.3 to centre it.
    const qreal scale = std::min(area.width() / natural.width(), area.height() / natural.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(area.left() + (area.width() - natural.width() * scale) / 2,
                      area.top() + (area.height() - natural.height() * scale) / 2);
    painter.scale(scale, scale);
    PaintNatural(painter, picture);
    painter.restore();
}

QPixmap PicturePixmap(Picture picture, qreal devicePixelRatio) {
    return PicturePixmap(picture, PictureSize(picture), devicePixelRatio);
}

QPixmap PicturePixmap(Picture picture, QSize logicalSize, qreal devicePixelRatio) {
    // A zero or negative ratio falls back to 1.
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // The pixel size is rounded up. A 32 × 32 picture at ratio 1.5 gets 48 × 48 pixels, and an
    // arrow at ratio 1.25 gets ⌈73.75⌉ = 74 pixels across.
    QPixmap pm(QSize(static_cast<int>(std::ceil(logicalSize.width() * ratio)),
                     static_cast<int>(std::ceil(logicalSize.height() * ratio))));
    pm.setDevicePixelRatio(ratio);
    // The fill makes everything outside the drawing transparent, since the new pixmap's contents
    // are not set.
    pm.fill(Qt::transparent);
    QPainter painter(&pm);
    PaintPicture(painter, picture, QRectF(QPointF(0, 0), QSizeF(logicalSize)));
    return pm;
}

QIcon PictureIcon(Picture picture) {
    // The QIcon takes ownership of the engine and copies it through clone().
    return QIcon(new PictureIconEngine(picture));
}

} // namespace korvane::art
