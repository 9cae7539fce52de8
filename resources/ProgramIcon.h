#pragma once
// The program's icon as files for desktops and installers: PNG images of the window icon's
// airliner at the sizes icon themes ask for, and a Windows .ico holding several of them. The
// committed files under resources/icons are made by korvane-mkicons from this drawing, so the
// icon a desktop shows is the one the program's windows carry.

#include <QByteArray>
#include <QImage>
#include <QList>

namespace korvane::art {

// The square sizes, in pixels, of the PNG icons installed into the hicolor theme.
QList<int> ThemeIconSizes();
// The sizes the Windows .ico holds.
QList<int> WindowsIconSizes();

// The window icon drawn on a transparent square of pixels x pixels.
QImage ProgramIconImage(int pixels);

// A Windows icon file holding the images, each square and at most 256 pixels wide: 32-bit
// bitmaps below 256 pixels (every Windows version and resource compiler reads them), PNG at 256
// (the only form that size has). Empty when an image does not fit.
QByteArray IcoFile(const QList<QImage>& images);

} // namespace korvane::art
