#pragma once
// The program's artwork, drawn with QPainter so that it stays sharp at any screen scale: the
// metal plates behind the windows, the icons and the arrows.
//
// Positions and sizes of the windows are given in twips (1/1440 inch); 15 twips make one
// logical pixel.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

class QPainter;

namespace korvane::art {

// Twips to logical pixels.
constexpr int Px(int twips) { return (twips + 7) / 15; }
inline QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

// A colour stored as &H00BBGGRR.
QColor FromBgr(std::int32_t bgr);

// The bold label font of the windows ("MS Sans Serif" 8.25 pt bold, or the closest one here).
QFont LabelFont();

// A grey brushed-metal plate filling area, with a screw head in each corner.
void PaintMetalPlate(QPainter& painter, const QRect& area);
// A dark panel sunk into the plate.
void PaintRecessedPanel(QPainter& painter, const QRect& area, const QColor& fill);
void PaintScrew(QPainter& painter, const QPointF& centre, qreal radius);

// The plate of the small dialogs (message, category name, FS2000 folder, options): the plate
// with one large black panel over the upper two thirds.
void PaintDialogPlate(QPainter& painter, const QRect& area);

enum class Picture {
    Question,     // white question mark on a green disc
    Information,  // black letter i on a yellow disc
    Warning,      // black cross on a yellow disc
    Error,        // white cross on a red disc
    Airliner,     // the window icon: a small airliner
    ArrowRight,   // blue arrow pointing right (59 x 32)
    ArrowLeft,    // blue arrow pointing left (59 x 32)
    TrashRestore, // grey bin with a green arrow coming out of it
    TrashDelete,  // grey bin with a red arrow going into it
    Help,         // green disc with a white question mark
    Options,      // yellow folder with tools
    About,        // dark-blue disc with a white letter i
    Exit,         // red disc with a white cross
    NoPicture,    // the picture viewer's placeholder
};

// The picture at its natural logical size (32 x 32, the arrows 59 x 32) for a device pixel ratio.
QPixmap PicturePixmap(Picture picture, qreal devicePixelRatio = 1.0);
QPixmap PicturePixmap(Picture picture, QSize logicalSize, qreal devicePixelRatio);
QIcon PictureIcon(Picture picture);

} // namespace korvane::art
