#pragma once
// A push button that shows a picture with its caption below it, like the graphical command
// buttons of the original windows. Without a caption the picture is centred.

#include "Artwork.h"

#include <QPushButton>

namespace korvane::ui {

class PictureButton : public QPushButton {
    Q_OBJECT

public:
    PictureButton(art::Picture picture, const QString& caption, QWidget* parent = nullptr);

    art::Picture Picture() const { return picture_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    art::Picture picture_;
};

} // namespace korvane::ui
