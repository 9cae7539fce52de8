/*
 * Builds two pieces the borderless dialogs share. The label sets its font and then a palette whose
 * text colour is converted from a BGR value. RoundedShape paints a filled rounded rectangle, with
 * or without a black outline, and lets mouse clicks pass through to whatever lies on top of it.
 */
#include "DialogParts.h"

#include "Artwork.h"

#include <QLabel>
#include <QPainter>

namespace korvane::ui {

QLabel* MakeDialogLabel(QWidget* parent, const char* name, QRect geometry, std::int32_t bgrColor,
                        const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setFont(art::LabelFont());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, art::FromBgr(bgrColor));
    label->setPalette(palette);
    return label;
}

RoundedShape::RoundedShape(QWidget* parent, const QColor& fill, Outline outline)
    : QWidget(parent), fill_(fill), outline_(outline) {
    // Clicks go to the text box lying on it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RoundedShape::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Corner radius grows with the height: a 24-pixel-high shape gets 6-pixel corners.
    const qreal radius = height() / 4.0;
    if (outline_ == Outline::Black) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(fill_);
        // The half-pixel inset centres the 1-pixel pen on the edge pixels, so the outline is not
        // half clipped at the widget's border.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill_);
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

} // namespace korvane::ui
