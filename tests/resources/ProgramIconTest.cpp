// The committed icon files against the program's own drawing of its window icon: the PNG sizes
// and every image of the Windows .ico must be that drawing, and the SVG must draw the same
// airliner. A change to the artwork without remaking the files (korvane-mkicons) fails here.

#include "ProgramIcon.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>

namespace {

using namespace korvane::art;

QString IconFile(const QString& name) {
    return QStringLiteral(KORVANE_ICON_DIR "/") + name;
}

struct Difference {
    int Largest = 0;    // the largest difference of one channel of one pixel, 0..255
    double Mean = 0;    // the mean difference over all channels of all pixels
    double Strayed = 0; // the share of pixels with a channel more than 64 off
};

// Compared premultiplied, so that the colour of a fully transparent pixel does not count.
Difference Compare(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Difference d;
    long long sum = 0;
    long long strayed = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int channels[4] = {
                std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                std::abs(qBlue(p[col]) - qBlue(q[col])), std::abs(qAlpha(p[col]) - qAlpha(q[col]))};
            const int worst = *std::max_element(channels, channels + 4);
            d.Largest = std::max(d.Largest, worst);
            sum += channels[0] + channels[1] + channels[2] + channels[3];
            strayed += worst > 64 ? 1 : 0;
        }
    }
    const double pixels = double(x.width()) * x.height();
    d.Mean = sum / (4 * pixels);
    d.Strayed = strayed / pixels;
    return d;
}

// The directory of an .ico: the size of each image, with 0 standing for 256.
QList<int> IcoSizes(const QByteArray& bytes) {
    QList<int> sizes;
    if (bytes.size() < 6 || qFromLittleEndian<quint16>(bytes.constData() + 2) != 1)
        return sizes;
    const int count = qFromLittleEndian<quint16>(bytes.constData() + 4);
    for (int i = 0; i < count && 6 + 16 * (i + 1) <= bytes.size(); ++i) {
        const char* entry = bytes.constData() + 6 + 16 * i;
        const auto width = static_cast<unsigned char>(entry[0]);
        const auto height = static_cast<unsigned char>(entry[1]);
        const quint32 length = qFromLittleEndian<quint32>(entry + 8);
        const quint32 offset = qFromLittleEndian<quint32>(entry + 12);
        // An entry whose image lies outside the file is a broken icon.
        if (width != height || quint64(offset) + length > quint64(bytes.size()))
            return {};
        sizes.append(width == 0 ? 256 : width);
    }
    return sizes;
}

} // namespace

class ProgramIconTest : public QObject {
    Q_OBJECT

private slots:
    void themePngIsTheDrawing_data() {
        QTest::addColumn<int>("size");
        for (int size : ThemeIconSizes())
            QTest::newRow(qPrintable(QString::number(size))) << size;
    }

    void themePngIsTheDrawing() {
        QFETCH(int, size);
        const QImage committed(IconFile(QStringLiteral("korvane-%1.png").arg(size)));
        QVERIFY(!committed.isNull());
        QCOMPARE(committed.size(), QSize(size, size));
        QVERIFY(committed.hasAlphaChannel());
        QVERIFY2(Compare(committed, ProgramIconImage(size)).Largest <= 2,
                 "the PNG is not the program's drawing: remake it with korvane-mkicons");
    }

    void windowsIconHoldsEverySizeOfTheDrawing() {
        QFile file(IconFile(QStringLiteral("korvane.ico")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(IcoSizes(bytes), WindowsIconSizes());

        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer, "ico");
        QCOMPARE(reader.imageCount(), int(WindowsIconSizes().size()));
        for (int size : WindowsIconSizes()) {
            const QImage image = reader.read();
            QCOMPARE(image.size(), QSize(size, size));
            QVERIFY2(Compare(image, ProgramIconImage(size)).Largest <= 2,
                     qPrintable(
                         QStringLiteral("the %1 px image is not the program's drawing").arg(size)));
            reader.jumpToNextImage();
        }
    }

    // What the writer makes is what was given, bitmap and PNG alike, and it refuses what an .ico
    // cannot hold rather than writing a file Windows would reject.
    void icoFileKeepsItsImages() {
        QImage half(40, 40, QImage::Format_ARGB32);
        half.fill(Qt::transparent);
        QPainter(&half).fillRect(0, 0, 40, 20, QColor(200, 30, 20, 160));
        const QList<QImage> images = {half, ProgramIconImage(256)};
        QBuffer buffer;
        buffer.setData(IcoFile(images));
        QImageReader reader(&buffer, "ico");
        QCOMPARE(reader.imageCount(), 2);
        for (const QImage& given : images) {
            QCOMPARE(Compare(reader.read(), given).Largest, 0);
            reader.jumpToNextImage();
        }
        QVERIFY(IcoFile({QImage(32, 16, QImage::Format_ARGB32)}).isEmpty());
        QVERIFY(IcoFile({QImage(512, 512, QImage::Format_ARGB32)}).isEmpty());
    }

    void svgDrawsTheSameAirliner_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("48") << 48;
        QTest::newRow("256") << 256;
    }

    // Two renderers never agree on every edge pixel; the shapes, colours and shadow must.
    void svgDrawsTheSameAirliner() {
        QFETCH(int, size);
        QSvgRenderer svg(IconFile(QStringLiteral("korvane.svg")));
        QVERIFY(svg.isValid());
        QCOMPARE(svg.viewBoxF(), QRectF(0, 0, 32, 32));
        QImage drawn(size, size, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        svg.render(&painter);
        painter.end();
        const Difference d = Compare(drawn, ProgramIconImage(size));
        QVERIFY2(
            d.Mean < 1.0 && d.Strayed < 0.003,
            qPrintable(
                QStringLiteral("mean difference %1, pixels astray %2").arg(d.Mean).arg(d.Strayed)));
    }
};

QTEST_MAIN(ProgramIconTest)
#include "ProgramIconTest.moc"
