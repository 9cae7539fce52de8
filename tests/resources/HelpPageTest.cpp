// The help page against its pictures: every picture it shows is a file of resources/help with
// the size the page gives it (pictures retaken by tools/help-screenshots.sh change size when a
// window does), and every picture there is shown.

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

class HelpPageTest : public QObject {
    Q_OBJECT

private slots:
    void everyPictureIsShownAtItsOwnSize() {
        const QDir resources(QStringLiteral(KORVANE_RESOURCES_DIR));
        QFile page(resources.filePath(QStringLiteral("qor.htm")));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        const QRegularExpression tag(
            QStringLiteral("<img src=\"([^\"]+)\" width=\"(\\d+)\" height=\"(\\d+)\""));
        QSet<QString> shown;
        for (const QRegularExpressionMatch& img : tag.globalMatch(html)) {
            const QString file = img.captured(1);
            shown.insert(file);
            QImageReader picture(resources.filePath(file));
            const QSize size = picture.size();
            QVERIFY2(size.isValid(),
                     qPrintable(file + QStringLiteral(": ") + picture.errorString()));
            QCOMPARE(QSize(img.captured(2).toInt(), img.captured(3).toInt()), size);
        }
        QVERIFY(!shown.isEmpty());
        const QStringList files =
            QDir(resources.filePath(QStringLiteral("help"))).entryList({QStringLiteral("*.png")});
        for (const QString& file : files)
            QVERIFY2(shown.contains(QStringLiteral("help/") + file), qPrintable(file));
    }
};

QTEST_GUILESS_MAIN(HelpPageTest)
#include "HelpPageTest.moc"
