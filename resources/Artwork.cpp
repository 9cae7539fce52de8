#include "Artwork.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace korvane::art {

namespace {

// Faces tried in turn: the Windows dialog face first, then faces with its narrow metrics. Only
// faces drawn from outlines: a bitmap face (the "MS Sans Serif" of Wine's fonts has strikes of
// 13, 16 and 20 pixels only) cannot be drawn at 1.5 or 2 device pixels per pixel, where it shows
// small letters spread far apart.
QStringList SansFamilies() {
    return {QStringLiteral("Microsoft Sans Serif"),
            QStringLiteral("MS Sans Serif"),
            QStringLiteral("Tahoma"),
            QStringLiteral("Liberation Sans"),
            QStringLiteral("Arimo"),
            QStringLiteral("Nimbus Sans"),
            QStringLiteral("Helvetica"),
            QStringLiteral("Arial"),
            QStringLiteral("DejaVu Sans")};
}

QStringList UsableFamilies() {
    QStringList usable;
    for (const QString& family : SansFamilies())
        if (QFontDatabase::hasFamily(family) && QFontDatabase::isSmoothlyScalable(family))
            usable << family;
    return usable;
}

// 8.25 pt at 96 dpi.
constexpr int kFontPixels = 11;
// Below this a caption is no longer easy to read; a face this wide is not used smaller.
constexpr int kSmallestPixels = 7;
// The caption with the least room to spare, and the room it takes at 11 pixels in Tahoma, the
// metric twin of the Windows dialog face: "Restore FS Aircraft Folder" in its 138-pixel page
// button, and in bold in the 166-pixel labels of the options dialog.
constexpr const char* kReferenceText = "Restore FS Aircraft Folder";
constexpr qreal kReferenceWidth = 124;
constexpr qreal kReferenceBoldWidth = 142;

// A small, fast generator with a fixed sequence, so that the metal looks the same on every run
// and a partly repainted window matches the rest of it.
class RowNoise {
public:
    explicit RowNoise(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    // Uniform in [-1, 1].
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ & 0xFFFFFF) / float(0x7FFFFF) - 1.0f;
    }

private:
    std::uint32_t state_;
};

int Clamp255(float v) {
    return std::clamp(static_cast<int>(std::lround(v)), 0, 255);
}

// The pixel ratio the painter draws at.
qreal PainterRatio(const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    return device ? device->devicePixelRatioF() : 1.0;
}

// One row of brushed metal: long horizontal streaks (white noise smeared along the row) over a
// row brightness that drifts slowly from row to row, plus a fine grain.
void FillMetalRow(QRgb* out, int width, int row, float rowShade, qreal ratio) {
    RowNoise noise(static_cast<std::uint32_t>(row) + 1u);
    const int radius = std::max(4, static_cast<int>(18 * ratio));
    std::vector<float> raw(static_cast<std::size_t>(width + 2 * radius));
    for (float& v : raw)
        v = noise.Next();
    // Running sum over a window of 2 * radius + 1: one streak value per pixel.
    float sum = 0;
    for (int i = 0; i < 2 * radius + 1 && i < static_cast<int>(raw.size()); ++i)
        sum += raw[static_cast<std::size_t>(i)];
    const float scale = 5.5f / std::sqrt(static_cast<float>(2 * radius + 1));
    for (int x = 0; x < width; ++x) {
        const float streak = sum * scale;
        const float grain = noise.Next() * 2.2f;
        const float v = 171.0f + rowShade + streak + grain;
        out[x] = qRgb(Clamp255(v - 2.0f), Clamp255(v), Clamp255(v + 4.0f));
        const auto leave = static_cast<std::size_t>(x);
        const auto enter = static_cast<std::size_t>(x + 2 * radius + 1);
        sum -= raw[leave];
        if (enter < raw.size())
            sum += raw[enter];
    }
}

// The slow drift of the row brightness: a sum of a few long waves and a per-row jitter that
// leaves the fine horizontal hairlines brushed metal has.
float RowShade(int row, qreal ratio) {
    const double y = row / ratio;
    RowNoise noise(static_cast<std::uint32_t>(row) * 7919u + 17u);
    return static_cast<float>(2.2 * std::sin(y * 0.071) + 1.6 * std::sin(y * 0.193 + 1.3) +
                              1.1 * std::sin(y * 0.557 + 0.4)) +
           noise.Next() * 2.4f;
}

void PaintPlateRim(QPainter& painter, const QRectF& r) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // Outer dark edge, then a bright bevel on the lit sides and a soft one on the others.
    painter.setPen(QPen(QColor(70, 73, 78), 1));
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(QColor(255, 255, 255, 150), 1));
    painter.drawLine(QPointF(r.left() + 1, r.top() + 1), QPointF(r.right() - 2, r.top() + 1));
    painter.drawLine(QPointF(r.left() + 1, r.top() + 1), QPointF(r.left() + 1, r.bottom() - 2));
    painter.setPen(QPen(QColor(0, 0, 0, 70), 1));
    painter.drawLine(QPointF(r.left() + 2, r.bottom() - 2), QPointF(r.right() - 2, r.bottom() - 2));
    painter.drawLine(QPointF(r.right() - 2, r.top() + 2), QPointF(r.right() - 2, r.bottom() - 2));
    painter.restore();
}

// Light falls from the upper left: a soft sheen across the plate and a darker lower edge.
void PaintPlateLight(QPainter& painter, const QRectF& r) {
    QLinearGradient sheen(r.topLeft(), r.bottomRight());
    sheen.setColorAt(0.0, QColor(255, 255, 255, 46));
    sheen.setColorAt(0.32, QColor(255, 255, 255, 8));
    sheen.setColorAt(0.45, QColor(255, 255, 255, 34));
    sheen.setColorAt(0.58, QColor(255, 255, 255, 0));
    sheen.setColorAt(1.0, QColor(0, 0, 0, 40));
    painter.fillRect(r, sheen);
}

} // namespace

QColor FromBgr(std::int32_t bgr) {
    const auto v = static_cast<std::uint32_t>(bgr);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

QFont LabelFont() {
    return DialogFont(true);
}

QFont ControlFont() {
    return DialogFont(false);
}

QFont DialogFont(bool bold) {
    QFont font;
    const QStringList families = UsableFamilies();
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setBold(bold);
    font.setPixelSize(kFontPixels);
    // A wider face than the one the windows were laid out for is made smaller, until the widest
    // caption for its box takes no more room than it does in that face. The first usable family
    // is the one drawn, so it is the one measured.
    const QString reference = QString::fromLatin1(kReferenceText);
    const qreal room = bold ? kReferenceBoldWidth : kReferenceWidth;
    for (int pixels = kFontPixels; pixels > kSmallestPixels; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetricsF(font).horizontalAdvance(reference) <= room)
            break;
    }
    return font;
}

void PaintBrushedMetal(QPainter& painter, const QRect& area) {
    if (area.isEmpty())
        return;
    const qreal ratio = PainterRatio(painter);
    const int width = static_cast<int>(std::ceil(area.width() * ratio));
    const int height = static_cast<int>(std::ceil(area.height() * ratio));
    // Only the rows inside the clip are made; each row depends on its number alone, so a part
    // painted later matches what is already on the screen.
    int first = 0;
    int last = height;
    if (painter.hasClipping()) {
        const QRectF clip = painter.clipBoundingRect().intersected(QRectF(area));
        if (clip.isEmpty())
            return;
        first =
            std::clamp(static_cast<int>(std::floor((clip.top() - area.top()) * ratio)), 0, height);
        last = std::clamp(static_cast<int>(std::ceil((clip.bottom() - area.top()) * ratio)), first,
                          height);
    }
    if (first >= last)
        return;
    QImage image(width, last - first, QImage::Format_RGB32);
    for (int y = first; y < last; ++y)
        FillMetalRow(reinterpret_cast<QRgb*>(image.scanLine(y - first)), width, y,
                     RowShade(y, ratio), ratio);
    image.setDevicePixelRatio(ratio);
    painter.drawImage(QPointF(area.left(), area.top() + first / ratio), image);
}

void PaintMetalPlate(QPainter& painter, const QRect& area) {
    PaintBrushedMetal(painter, area);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    PaintPlateLight(painter, area);
    PaintPlateRim(painter, area);
    const qreal inset = 9.5;
    const qreal radius = 4.6;
    PaintScrew(painter, QPointF(area.left() + inset, area.top() + inset), radius);
    PaintScrew(painter, QPointF(area.right() + 1 - inset, area.top() + inset), radius);
    PaintScrew(painter, QPointF(area.left() + inset, area.bottom() + 1 - inset), radius);
    PaintScrew(painter, QPointF(area.right() + 1 - inset, area.bottom() + 1 - inset), radius);
    painter.restore();
}

void PaintScrew(QPainter& painter, const QPointF& centre, qreal radius) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    // The countersunk hole: a dark ring that fades into the plate, lit on its lower right.
    QRadialGradient hole(centre, radius * 1.55);
    hole.setColorAt(0.0, QColor(0, 0, 0, 150));
    hole.setColorAt(0.62, QColor(0, 0, 0, 120));
    hole.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter.setBrush(hole);
    painter.drawEllipse(centre, radius * 1.55, radius * 1.55);
    painter.setBrush(QColor(255, 255, 255, 90));
    painter.drawEllipse(centre + QPointF(0.45, 0.55), radius * 1.08, radius * 1.08);

    // The domed head.
    QRadialGradient head(centre - QPointF(radius * 0.38, radius * 0.42), radius * 1.7);
    head.setColorAt(0.0, QColor(252, 253, 255));
    head.setColorAt(0.38, QColor(196, 200, 206));
    head.setColorAt(0.8, QColor(122, 127, 134));
    head.setColorAt(1.0, QColor(88, 92, 98));
    painter.setBrush(head);
    painter.setPen(QPen(QColor(60, 63, 68), 0.7));
    painter.drawEllipse(centre, radius, radius);

    // The slot, turned differently on each screw as screws are in real plates.
    const double turn = std::fmod(centre.x() * 37.0 + centre.y() * 91.0, 180.0) * M_PI / 180.0;
    const QPointF along(std::cos(turn) * radius * 0.78, std::sin(turn) * radius * 0.78);
    const QPointF across(-std::sin(turn) * 0.75, std::cos(turn) * 0.75);
    painter.setPen(QPen(QColor(255, 255, 255, 170), radius * 0.22, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(centre - along + across, centre + along + across);
    painter.setPen(QPen(QColor(38, 40, 44), radius * 0.34, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(centre - along, centre + along);
    painter.restore();
}

void PaintRecessedPanel(QPainter& painter, const QRect& area, const QColor& fill) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal corner = 4.0;

    // The cut in the plate: shadowed along its upper edge, catching the light along the lower.
    QLinearGradient lip(r.topLeft(), r.bottomLeft());
    lip.setColorAt(0.0, QColor(0, 0, 0, 150));
    lip.setColorAt(0.45, QColor(0, 0, 0, 50));
    lip.setColorAt(0.55, QColor(255, 255, 255, 50));
    lip.setColorAt(1.0, QColor(255, 255, 255, 210));
    painter.setPen(QPen(QBrush(lip), 2.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(r.adjusted(-1.0, -1.0, 1.0, 1.0), corner + 1, corner + 1);

    // The floor of the panel, a little lighter towards the bottom where light reaches it.
    QPainterPath floor;
    floor.addRoundedRect(r, corner, corner);
    QLinearGradient depth(r.topLeft(), r.bottomLeft());
    depth.setColorAt(0.0, fill.darker(135));
    depth.setColorAt(0.25, fill);
    depth.setColorAt(1.0, fill.lighter(118));
    painter.setPen(Qt::NoPen);
    painter.fillPath(floor, depth);

    // The shadow the upper rim casts inside.
    painter.setClipPath(floor, Qt::IntersectClip);
    QLinearGradient topShadow(r.topLeft(), r.topLeft() + QPointF(0, 7));
    topShadow.setColorAt(0.0, QColor(0, 0, 0, 170));
    topShadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter.fillRect(QRectF(r.left(), r.top(), r.width(), 7), topShadow);
    QLinearGradient leftShadow(r.topLeft(), r.topLeft() + QPointF(5, 0));
    leftShadow.setColorAt(0.0, QColor(0, 0, 0, 120));
    leftShadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter.fillRect(QRectF(r.left(), r.top(), 5, r.height()), leftShadow);
    painter.setClipping(false);

    painter.setPen(QPen(QColor(0, 0, 0, 210), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(r, corner, corner);
    painter.restore();
}

void PaintDialogPlate(QPainter& painter, const QRect& area) {
    PaintMetalPlate(painter, area);
    // The black panel over the upper two thirds, clear of the corner screws.
    const int side = std::max(20, area.width() / 24);
    const QRect panel(area.left() + side, area.top() + 12, area.width() - 2 * side,
                      area.height() * 2 / 3 - 12);
    PaintRecessedPanel(painter, panel, PanelBlack());
}

void CachedBackground::Draw(QPainter& painter, const QWidget& widget) {
    const qreal ratio = widget.devicePixelRatioF();
    const QSize pixels = widget.size() * ratio;
    if (cache_.isNull() || cache_.size() != pixels ||
        !qFuzzyCompare(cache_.devicePixelRatio(), ratio)) {
        cache_ = QPixmap(pixels);
        cache_.setDevicePixelRatio(ratio);
        QPainter cachePainter(&cache_);
        paint_(cachePainter, QRect(QPoint(0, 0), widget.size()));
    }
    painter.drawPixmap(QPoint(0, 0), cache_);
}

} // namespace korvane::art
