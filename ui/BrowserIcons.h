#pragma once
// The six pictures of the help viewer's toolbar, 24 x 24 on a light grey ground, drawn with
// QPainter so that they stay sharp at any screen scale.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace korvane::ui {

// The picture of the toolbar button with this key ("Back", "Forward", "Stop", "Refresh",
// "Home", "Search"); an unknown key gets the ground alone.
QPixmap BrowserPicture(const QString& key, qreal devicePixelRatio = 1.0);
QIcon BrowserIcon(const QString& key);

} // namespace korvane::ui
