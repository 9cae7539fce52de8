#include "ProgramIdentity.h"

#include "Artwork.h"

#include <QApplication>

#ifndef KORVANE_VERSION
#error "KORVANE_VERSION comes from the project version"
#endif

namespace korvane::ui {

void SetProgramIdentity() {
    // The name of the per-user folders and of --version.
    QCoreApplication::setApplicationName(QStringLiteral("korvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KORVANE_VERSION));
    // No display name: Qt would append it to every window's caption on X11 (" — Korvane"), and
    // each window sets its whole caption itself.
    QApplication::setWindowIcon(art::PictureIcon(art::Picture::Airliner));
}

} // namespace korvane::ui
