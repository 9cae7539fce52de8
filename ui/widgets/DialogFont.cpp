#include "DialogFont.h"

#include "FileSystem.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QString>
#include <QtGlobal>

#include <array>
#include <string>

namespace korvane::ui {

namespace {

// Where Wine installations keep their fonts: the distributions' packages and WineHQ's builds.
constexpr std::array<const char*, 7> kWineFontFolders{
    "/usr/share/wine/fonts/",
    "/usr/lib/wine/fonts/",
    "/usr/local/share/wine/fonts/",
    "/opt/wine-stable/share/wine/fonts/",
    "/opt/wine-staging/share/wine/fonts/",
    "/opt/wine-devel/share/wine/fonts/",
    "/usr/share/fonts/wine-tahoma-fonts/",
};

// Tahoma and its bold face: the labels are bold, and a bold made up from the plain face is both
// wider and blurred.
constexpr std::array<const char*, 2> kFaces{"tahoma.ttf", "tahomabd.ttf"};

constexpr std::uint64_t kMaxFontBytes = 4u << 20;

} // namespace

void InstallDialogFont(FileSystem& fso) {
    for (const char* family : {"Microsoft Sans Serif", "Tahoma"})
        if (QFontDatabase::hasFamily(QString::fromLatin1(family)) &&
            QFontDatabase::isSmoothlyScalable(QString::fromLatin1(family)))
            return;
    for (const char* folder : kWineFontFolders) {
        int added = 0;
        for (const char* face : kFaces) {
            const std::string path = std::string(folder) + face;
            if (!fso.FileExists(path))
                continue;
            auto bytes = fso.ReadFile(path, kMaxFontBytes);
            if (!bytes) {
                // The windows still fit in another face; say why they look different.
                qWarning("korvane: cannot read the font %s", path.c_str());
                continue;
            }
            if (QFontDatabase::addApplicationFontFromData(
                    QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()))) >= 0)
                ++added;
            else
                qWarning("korvane: %s is not a font this program can use", path.c_str());
        }
        if (added > 0)
            return;
    }
}

} // namespace korvane::ui
