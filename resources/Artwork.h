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
#include <functional>
#include <vector>

class QPainter;
class QWidget;

namespace korvane::art {

// Twips to logical pixels.
constexpr int Px(int twips) {
    return (twips + 7) / 15;
}
inline QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

// A colour stored as &H00BBGGRR.
QColor FromBgr(std::int32_t bgr);

// The bold label font of the windows ("MS Sans Serif" 8.25 pt bold, or the closest one here).
QFont LabelFont();
// The plain font of buttons and lists (the same face, not bold). The windows have fixed pixel
// sizes, so both fonts are given in pixels, like the 8 pt font at 96 dpi they stand for.
QFont ControlFont();
// Either of them: the first face of the list this system has (a narrow one, or Tahoma, which
// ui::InstallDialogFont loads from Wine's fonts), in 11 pixels, or smaller for a wider face so
// that every caption still fits its box.
QFont DialogFont(bool bold);

// A grey brushed-metal plate filling area, with a screw head in each corner.
void PaintMetalPlate(QPainter& painter, const QRect& area);
// The brushed metal alone, without screws or rim.
void PaintBrushedMetal(QPainter& painter, const QRect& area);
// A dark panel sunk into the plate.
void PaintRecessedPanel(QPainter& painter, const QRect& area, const QColor& fill);
void PaintScrew(QPainter& painter, const QPointF& centre, qreal radius);

// The plate of the small dialogs (message, category name, FS2000 folder, options): the plate
// with one large black panel over the upper two thirds.
void PaintDialogPlate(QPainter& painter, const QRect& area);

// The fills of the recessed panels.
inline QColor PanelBlack() {
    return QColor(6, 7, 9);
}
inline QColor PanelBlue() {
    return QColor(12, 30, 62);
}

// A window background painted once for each size and device pixel ratio and then only copied,
// since the brushed metal is drawn pixel by pixel.
class CachedBackground {
public:
    using Painter = std::function<void(QPainter&, const QRect&)>;
    explicit CachedBackground(Painter paint) : paint_(std::move(paint)) {}
    // Draws the background of widget (its whole rectangle) at the widget's pixel ratio.
    void Draw(QPainter& painter, const QWidget& widget);

private:
    Painter paint_;
    QPixmap cache_;
};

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

// The natural logical size of a picture: 32 x 32, the arrows 59 x 32.
QSize PictureSize(Picture picture);

// The picture at its natural logical size (32 x 32, the arrows 59 x 32) for a device pixel ratio.
QPixmap PicturePixmap(Picture picture, qreal devicePixelRatio = 1.0);
// The picture scaled to logicalSize, keeping its proportions, centred.
QPixmap PicturePixmap(Picture picture, QSize logicalSize, qreal devicePixelRatio);
// The picture drawn by the painter into area (logical coordinates), keeping its proportions.
void PaintPicture(QPainter& painter, Picture picture, const QRectF& area);
// An icon that draws the picture afresh at every size it is asked for, so that window icons,
// buttons and high-DPI screens all get sharp pixels. The disabled form is greyed and faded.
QIcon PictureIcon(Picture picture);

} // namespace korvane::art
