// korvane-mkicons: writes the program's icon files (the PNG sizes and the Windows .ico) into a
// folder, drawn by the program's own artwork. Run by hand after the airliner's drawing changes:
//
//   korvane-mkicons resources/icons

#include "ProgramIcon.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        std::fprintf(stderr, "korvane-mkicons: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvane-mkicons FOLDER\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "korvane-mkicons: cannot create %s\n", argv[1]);
        return 1;
    }
    using namespace korvane::art;
    for (int size : ThemeIconSizes()) {
        const QString path = folder.filePath(QStringLiteral("korvane-%1.png").arg(size));
        if (!ProgramIconImage(size).save(path, "PNG")) {
            std::fprintf(stderr, "korvane-mkicons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    QList<QImage> images;
    for (int size : WindowsIconSizes())
        images.append(ProgramIconImage(size));
    return WriteFile(folder.filePath(QStringLiteral("korvane.ico")), IcoFile(images)) ? 0 : 1;
}
