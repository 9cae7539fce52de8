/*
 * Draws a push button whose picture sits above its caption, both centred in the button. The
 * constructor makes the picture the button's icon at its own size. sizeHint and paintEvent use
 * that icon size and the font's line height to measure the same block: the picture, plus a gap and
 * one text line when there is a caption. paintEvent lets the style draw only the face and focus
 * frame, then places the picture and caption itself.
 */
#include "PictureButton.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace korvane::ui {

namespace {

constexpr int kGap = 1; // between the picture and the caption

} // namespace

PictureButton::PictureButton(art::Picture picture, const QString& caption, QWidget* parent)
    : QPushButton(caption, parent), picture_(picture) {
    setIcon(art::PictureIcon(picture));
    setIconSize(art::PictureSize(picture));
}

QSize PictureButton::sizeHint() const {
    const QSize picture = iconSize();
    const QFontMetrics metrics(font());
    const int captionHeight = text().isEmpty() ? 0 : metrics.height() + kGap;
    // Width is the wider of picture and caption; height stacks them; 12 pixels go round both. A
    // 32x32 picture, a 50-pixel caption and a 16-pixel line give 62x61.
    return QSize(std::max(picture.width(), metrics.horizontalAdvance(text())) + 12,
                 picture.height() + captionHeight + 12);
}

void PictureButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws the face and the focus; the picture and the caption are placed here.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }

    const QRect inner = rect().adjusted(3, 3, -3, -3);
    // Pressed buttons push their content down and right, as on Windows.
    const QPoint shift = isDown() || isChecked() ? QPoint(1, 1) : QPoint(0, 0);
    const QFontMetrics metrics(font());
    const int captionHeight = text().isEmpty() ? 0 : metrics.height();
    const QSize picture = iconSize();
    const int blockHeight = picture.height() + (captionHeight ? captionHeight + kGap : 0);
    // Centres the block vertically, but a block taller than the inner area starts at its top
    // rather than above it.
    const int top = inner.top() + std::max(0, (inner.height() - blockHeight) / 2);
    const QRect pictureRect(QPoint(inner.left() + (inner.width() - picture.width()) / 2, top),
                            picture);
    // A disabled button draws the icon's disabled pixmap.
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    painter.drawPixmap(pictureRect.topLeft() + shift,
                       icon().pixmap(picture, devicePixelRatioF(), mode));
    if (captionHeight) {
        // QRect::bottom is the picture's last row, hence the +1 before the gap.
        const QRect captionRect(inner.left(), pictureRect.bottom() + 1 + kGap, inner.width(),
                                captionHeight);
        style()->drawItemText(&painter, captionRect.translated(shift),
                              Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, palette(),
                              isEnabled(), text(), QPalette::ButtonText);
    }
}

} // namespace korvane::ui
