#pragma once
// Pieces the small borderless dialogs are built from.

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>

class QLabel;

namespace korvane::ui {

// A bold label of the dialogs in the given colour (&H00BBGGRR), centred at the top. Its text is
// plain: a "<" in an aircraft title or a path must never turn it into markup.
QLabel* MakeDialogLabel(QWidget* parent, const char* name, QRect geometry, std::int32_t bgrColor,
                        const QString& text = {});

// The rounded frame drawn behind a dialog's text box.
class RoundedShape : public QWidget {
public:
    enum class Outline { None, Black };
    RoundedShape(QWidget* parent, const QColor& fill, Outline outline);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    Outline outline_;
};

} // namespace korvane::ui
