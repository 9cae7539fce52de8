// The picture viewer: which files it shows, the placeholder, paging, the resize rule, the files
// it cannot show and the folders it cannot list; on the generated FS2000 folder too.

#include "PctForm.h"
#include "Artwork.h"
#include "Fs2000Fixture.h"
#include "Fs2000TreeGenerator.h"
#include "PictureGenerator.h"
#include "ViewersTests.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdint>

#include <filesystem>
#include <utility>
#include <vector>

namespace korvane::test {

// Qt's writer encodes the image in memory in the given format, so the bytes form a complete file.
// JPG is lossy, which is why the tests compare colours with Near.
std::string SolidPicture(QColor colour, QSize size, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

namespace {

using korvane::ui::PctForm;
using korvane::ui::PictureViewer;

using Files = std::vector<std::pair<std::string, std::string>>; // name, bytes

// The colour in the middle of what an image element shows.
QColor ShownColour(const QLabel* image) {
    // Samples the centre of the pixmap itself, not of the window, so the label's scaling does not
    // change the result.
    const QImage shown = image->pixmap().toImage();
    return shown.pixelColor(shown.width() / 2, shown.height() / 2);
}

// Each channel may be off by up to 11, enough for JPEG loss and 5-bit BMP rounding; for example,
// red 255 kept in 5 bits as 31 may be read back as 248.
bool Near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 &&
           std::abs(a.blue() - b.blue()) < 12;
}

// An FS2000 folder whose aircraft folders are laid out by each test, listed in pane 0 or 1
// as the aircraft lists list them.
struct ViewerWorld {
    Fs2000Harness H;
    // Declared after H because it is built from H.State, and members are built in declaration
    // order.
    PictureViewer Viewer{H.State};

    std::string AddAircraft(int pane, const std::string& name, const Files& files) {
        const auto folder = H.Fs.MakeDir("AIRCRAFT/" + name);
        H.Fs.WriteFile("AIRCRAFT/" + name + "/aircraft.cfg", AircraftCfg(name));
        for (const auto& [file, bytes] : files)
            H.Fs.WriteFile("AIRCRAFT/" + name + "/" + file, bytes);
        // The new line's data is the row's size before the push, which is the index of the entry
        // in PaneAircraft; the second aircraft in a pane gets data 1.
        auto& row = H.State.PaneAircraft[static_cast<std::size_t>(pane)];
        AircraftEntry entry;
        entry.Title = name;
        entry.FullPath = folder.string();
        H.State.Controls.PlanesLst[static_cast<std::size_t>(pane)].AddItem(
            name, static_cast<std::int32_t>(row.size()));
        row.push_back(entry);
        // The folder's full path, so a test can delete the folder or write into it directly.
        return entry.FullPath;
    }

    // The double-click on the aircraft's line.
    PctForm* DoubleClick(int pane, const std::string& name) {
        auto& list = H.State.Controls.PlanesLst[static_cast<std::size_t>(pane)];
        // The last line with that name becomes current. When nothing matches, the current line
        // stays as it was.
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.Text(i) == name)
                list.SetListIndex(i);
        Viewer.PlanesLstDblClick(pane);
        // Null when the double-click opened no viewer.
        return Viewer.Window();
    }
};

// The indexes of the image elements shown; the tests expect exactly one of them, the current
// picture.
std::vector<int> VisibleImages(const PctForm* form) {
    std::vector<int> visible;
    for (int i = 0; i < form->ImgCount(); ++i)
        if (form->Img(i)->isVisible())
            visible.push_back(i);
    return visible;
}

// The layouts a BMP file may have, as old paint programs and scanners wrote them.
struct BmpKind {
    const char* Name;
    int Bits;     // per pixel: 1, 4 and 8 with a palette, 16, 24 or 32
    bool TopDown; // rows from the top (a negative height)
    bool Masks;   // colour masks after the header (16 bits: 5-6-5, 32 bits: 8-8-8)
};

// BMP fields are little-endian: 0x1234 is written as 0x34 and then 0x12.
void PutU16(std::string& out, std::size_t at, std::uint32_t v) {
    out[at] = static_cast<char>(v & 0xFF);
    out[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void PutU32(std::string& out, std::size_t at, std::uint32_t v) {
    PutU16(out, at, v & 0xFFFF);
    PutU16(out, at + 2, v >> 16);
}

// The headers of a BMP of width x height in kind; the palette holds colours.
std::string BmpHeaders(int width, int height, const BmpKind& kind,
                       const std::vector<QRgb>& colours = {}) {
    const std::size_t masks = kind.Masks ? 12 : 0;
    const std::size_t palette = kind.Bits <= 8 ? 4 * colours.size() : 0;
    std::string out(14 + 40 + masks + palette, '\0');
    // Rows are padded to whole 4-byte words: 10 pixels at 24 bits are 240 bits, (240 + 31) / 32 =
    // 8 words, so 32 bytes per row.
    const std::uint64_t stride = (std::uint64_t(width) * kind.Bits + 31) / 32 * 4;
    out[0] = 'B';
    out[1] = 'M';
    // The file size in the header counts the headers plus every padded row. stride is 64-bit, so
    // the product does not overflow before the cast for large pictures.
    PutU32(out, 2, static_cast<std::uint32_t>(out.size() + stride * height));
    // The pixel data start right after the masks and the palette.
    PutU32(out, 10, static_cast<std::uint32_t>(out.size()));
    PutU32(out, 14, 40);
    PutU32(out, 18, static_cast<std::uint32_t>(width));
    // A negative height tells a reader that the rows run from the top.
    PutU32(out, 22, static_cast<std::uint32_t>(kind.TopDown ? -height : height));
    PutU16(out, 26, 1);
    PutU16(out, 28, static_cast<std::uint32_t>(kind.Bits));
    // Compression 3 means the three masks after the 40-byte header give the channel positions; 0
    // means there are no masks.
    PutU32(out, 30, kind.Masks ? 3 : 0);
    // The palette length goes into the header, so a reader takes only that many entries rather
    // than 2 to the power of the bits.
    PutU32(out, 46, static_cast<std::uint32_t>(kind.Bits <= 8 ? colours.size() : 0));
    if (kind.Masks) {
        const bool five6five = kind.Bits == 16;
        // 5-6-5 for 16 bits and 8-8-8 for 32 bits, with red in the highest bits in both.
        PutU32(out, 54, five6five ? 0xF800 : 0xFF0000);
        PutU32(out, 58, five6five ? 0x07E0 : 0x00FF00);
        PutU32(out, 62, five6five ? 0x001F : 0x0000FF);
    }
    for (std::size_t i = 0; i < palette / 4; ++i)
        PutU32(out, 54 + masks + 4 * i, colours[i] & 0xFFFFFF);
    return out;
}

// A BMP file of picture in kind. Its colours must fit the kind: pure colours, and no more than
// the palette holds.
std::string BmpFile(const QImage& picture, const BmpKind& kind) {
    std::vector<QRgb> colours;
    // The palette holds the distinct colours in the order they are first met. Alpha is forced
    // opaque so that the lookups below compare alike, and the count must fit 2 to the power of the
    // bits, which the caller ensures.
    if (kind.Bits <= 8)
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (std::find(colours.begin(), colours.end(), picture.pixel(x, y) | 0xFF000000) ==
                    colours.end())
                    colours.push_back(picture.pixel(x, y) | 0xFF000000);
    std::string out = BmpHeaders(picture.width(), picture.height(), kind, colours);
    const std::size_t stride = (std::size_t(picture.width()) * kind.Bits + 31) / 32 * 4;
    for (int stored = 0; stored < picture.height(); ++stored) {
        // A bottom-up file stores the last row first: stored row 0 is y = height - 1.
        const int y = kind.TopDown ? stored : picture.height() - 1 - stored;
        std::string row(stride, '\0');
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            switch (kind.Bits) {
            case 1:
            case 4:
            case 8: {
                const auto index = static_cast<unsigned>(
                    std::find(colours.begin(), colours.end(), c | 0xFF000000) - colours.begin());
                // Several pixels share a byte, the leftmost in the highest bits. At 1 bit, x = 3
                // goes into byte 0 shifted by 4; at 4 bits, x = 3 goes into byte 1 as its low
                // nibble.
                const int perByte = 8 / kind.Bits;
                row[x / perByte] =
                    static_cast<char>(static_cast<unsigned char>(row[x / perByte]) |
                                      index << ((perByte - 1 - x % perByte) * kind.Bits));
                break;
            }
            case 16:
                // Without masks, 16 bits are 5-5-5 with the top bit unused; with masks they are
                // 5-6-5, and green keeps one more bit.
                PutU16(row, 2 * std::size_t(x),
                       kind.Masks ? (qRed(c) >> 3) << 11 | (qGreen(c) >> 2) << 5 | qBlue(c) >> 3
                                  : (qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | qBlue(c) >> 3);
                break;
            case 24:
                // 24-bit pixels are stored as blue, green, red.
                row[3 * x] = static_cast<char>(qBlue(c));
                row[3 * x + 1] = static_cast<char>(qGreen(c));
                row[3 * x + 2] = static_cast<char>(qRed(c));
                break;
            case 32:
                // 0x00RRGGBB written little-endian gives blue, green, red and a zero byte.
                PutU32(row, 4 * std::size_t(x), c & 0xFFFFFF);
                break;
            }
        }
        out += row;
    }
    return out;
}

// A picture in four quarters: top left, top right, bottom left, bottom right.
QImage Quarters(QSize size, const std::array<QColor, 4>& colours) {
    // The quarter index is 0 or 2 by the row's half plus 0 or 1 by the column's half. With an odd
    // size, the extra row or column goes to the bottom or right.
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixelColor(
                x, y, colours[(y < size.height() / 2 ? 0 : 2) + (x < size.width() / 2 ? 0 : 1)]);
    return picture;
}

// The colours shown at the middle of each quarter.
std::array<QColor, 4> ShownQuarters(const QLabel* image) {
    const QImage shown = image->pixmap().toImage();
    // Sampling at one quarter and three quarters of each side hits the middle of each quarter at
    // any scale.
    const int w = shown.width(), h = shown.height();
    return {shown.pixelColor(w / 4, h / 4), shown.pixelColor(3 * w / 4, h / 4),
            shown.pixelColor(w / 4, 3 * h / 4), shown.pixelColor(3 * w / 4, 3 * h / 4)};
}

QSize ScreenPixels() {
    // Device pixels: a screen of 1920 × 1080 logical pixels with ratio 2 means 3840 × 2160 pixels
    // to decode.
    return QGuiApplication::primaryScreen()->size() *
           QGuiApplication::primaryScreen()->devicePixelRatio();
}

} // namespace

// Each slot builds its own ViewerWorld, so no folder, message or window carries over from one test
// to the next.
class PctFormTest : public QObject {
    Q_OBJECT

private slots:
    void noPictureShowsThePlaceholderWithoutButtons() {
        ViewerWorld world;
        // A folder holding only a text file has no picture to show.
        world.AddAircraft(0, "Bare", {{"readme.txt", "no pictures here"}});
        PctForm* form = world.DoubleClick(0, "Bare");
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QCOMPARE(form->ImgCount(), 1);
        QCOMPARE(VisibleImages(form), std::vector<int>{0});
        const QLabel* image2 = form->findChild<QLabel*>(QStringLiteral("Image2"));
        QVERIFY(image2 && !image2->isVisible());
        // The placeholder shown is the hidden Image2's own picture.
        QCOMPARE(form->Img(0)->pixmap().toImage(), image2->pixmap().toImage());
        QVERIFY(!form->ImgCmd(0)->isVisible());
        QVERIFY(!form->ImgCmd(1)->isVisible());
        // Having no pictures is not reported to the user.
        QVERIFY(world.H.Ui.Messages.empty());
    }

    void onePictureIsShownWithoutButtons() {
        ViewerWorld world;
        // A single picture needs no paging, so both buttons stay hidden.
        world.AddAircraft(1, "Single", {{"view.bmp", SolidPicture(Qt::red, {40, 30}, "BMP")}});
        PctForm* form = world.DoubleClick(1, "Single");
        QVERIFY(form);
        QCOMPARE(form->ImgCount(), 1);
        QCOMPARE(VisibleImages(form), std::vector<int>{0});
        QVERIFY(Near(ShownColour(form->Img(0)), Qt::red));
        QVERIFY(!form->ImgCmd(0)->isVisible());
        QVERIFY(!form->ImgCmd(1)->isVisible());
    }

    void twoPicturesPageWithNextAndPrevious() {
        ViewerWorld world;
        world.AddAircraft(0, "Pair",
                          {{"a.jpg", SolidPicture(Qt::blue, {64, 48}, "JPG")},
                           {"b.bmp", SolidPicture(Qt::green, {64, 48}, "BMP")}});
        PctForm* form = world.DoubleClick(0, "Pair");
        QVERIFY(form);
        QCOMPARE(form->ImgCount(), 2);
        QPushButton* next = form->ImgCmd(0);
        QPushButton* previous = form->ImgCmd(1);
        QVERIFY(next->isVisible() && previous->isVisible());
        QCOMPARE(next->text(), QStringLiteral(">"));
        QCOMPARE(previous->text(), QStringLiteral("<"));
        QCOMPARE(next->toolTip(), QStringLiteral("Next Picture"));
        QCOMPARE(previous->toolTip(), QStringLiteral("Previous Picture"));

        // At the start: the first picture, previous disabled, next enabled.
        QCOMPARE(form->CurrentPicture(), 0);
        QCOMPARE(VisibleImages(form), std::vector<int>{0});
        QVERIFY(!previous->isEnabled());
        QVERIFY(next->isEnabled());
        const QColor first = ShownColour(form->Img(0));

        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(form->CurrentPicture(), 1);
        QCOMPARE(VisibleImages(form), std::vector<int>{1});
        QVERIFY(!next->isEnabled());
        QVERIFY(previous->isEnabled());
        const QColor second = ShownColour(form->Img(1));
        // The listing decides which comes first; the two are the two pictures.
        QVERIFY((Near(first, Qt::blue) && Near(second, Qt::green)) ||
                (Near(first, Qt::green) && Near(second, Qt::blue)));

        QTest::mouseClick(previous, Qt::LeftButton);
        QCOMPARE(form->CurrentPicture(), 0);
        QCOMPARE(VisibleImages(form), std::vector<int>{0});
        QVERIFY(!previous->isEnabled());
        QVERIFY(next->isEnabled());
    }

    void threePicturesEnableBothInTheMiddle() {
        ViewerWorld world;
        world.AddAircraft(0, "Three",
                          {{"1.bmp", SolidPicture(Qt::red, {8, 8}, "BMP")},
                           {"2.bmp", SolidPicture(Qt::green, {8, 8}, "BMP")},
                           {"3.bmp", SolidPicture(Qt::blue, {8, 8}, "BMP")}});
        PctForm* form = world.DoubleClick(0, "Three");
        QCOMPARE(form->ImgCount(), 3);
        // One Next from the first of three pictures reaches the middle one, where both buttons are
        // enabled; a second reaches the last, where Next is disabled.
        QTest::mouseClick(form->ImgCmd(0), Qt::LeftButton);
        QVERIFY(form->ImgCmd(0)->isEnabled() && form->ImgCmd(1)->isEnabled());
        QTest::mouseClick(form->ImgCmd(0), Qt::LeftButton);
        QCOMPARE(form->CurrentPicture(), 2);
        QVERIFY(!form->ImgCmd(0)->isEnabled());
        QCOMPARE(VisibleImages(form), std::vector<int>{2});
    }

    void namesDecideWhichFilesAreShown() {
        ViewerWorld world;
        world.AddAircraft(0, "Names",
                          {{"paint.bmp.old", SolidPicture(Qt::magenta, {20, 20}, "BMP")},
                           {"photo.jpeg", SolidPicture(Qt::red, {20, 20}, "JPG")},
                           {"shot.png", SolidPicture(Qt::red, {20, 20}, "PNG")},
                           {"texture/wing.bmp", SolidPicture(Qt::red, {20, 20}, "BMP")}});
        PctForm* form = world.DoubleClick(0, "Names");
        // paint.bmp.old alone: .JPEG, .PNG and the texture subfolder do not count.
        QCOMPARE(form->ImgCount(), 1);
        QVERIFY(Near(ShownColour(form->Img(0)), Qt::magenta));
        QVERIFY(!form->ImgCmd(0)->isVisible());
    }

    void aFileThatIsNoPictureIsLeftOutAndTold() {
        ViewerWorld world;
        world.AddAircraft(0, "Broken",
                          {{"broken.jpg", "this is not a picture at all"},
                           {"good.bmp", SolidPicture(Qt::cyan, {16, 16}, "BMP")}});
        PctForm* form = world.DoubleClick(0, "Broken");
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->ImgCount(), 1);
        QVERIFY(Near(ShownColour(form->Img(0)), Qt::cyan));
        QVERIFY(!form->ImgCmd(0)->isVisible());
        QCOMPARE(world.H.Ui.Messages.size(), std::size_t{1});
        const ShownMessage& message = world.H.Ui.Messages.front();
        QCOMPARE(message.Icon, int(kIconInformation));
        QCOMPARE(message.Buttons, int(kButtonsOk));
        // The message names the file that was left out and not the one that is shown.
        QVERIFY(message.Prompt.find("broken.jpg") != std::string::npos);
        QVERIFY(message.Prompt.find("good.bmp") == std::string::npos);
    }

    void onlyUnreadablePicturesShowThePlaceholder() {
        ViewerWorld world;
        // Neither file decodes, the empty BMP included, so the viewer falls back to the
        // placeholder.
        world.AddAircraft(0, "AllBroken", {{"a.gif", "GIF89a but cut short"}, {"b.bmp", ""}});
        PctForm* form = world.DoubleClick(0, "AllBroken");
        QVERIFY(form);
        QCOMPARE(form->ImgCount(), 1);
        const QLabel* image2 = form->findChild<QLabel*>(QStringLiteral("Image2"));
        QCOMPARE(form->Img(0)->pixmap().toImage(), image2->pixmap().toImage());
        QCOMPARE(world.H.Ui.Messages.size(), std::size_t{1});
        // Both unreadable files are counted in one message rather than reported in one message
        // each.
        QVERIFY(world.H.Ui.Messages.front().Prompt.find("2 files") != std::string::npos);
    }

    void largePicturesAreDecodedAtMostAtScreenSize() {
        ViewerWorld world;
        const QSize screen = QGuiApplication::primaryScreen()->size() *
                             QGuiApplication::primaryScreen()->devicePixelRatio();
        // Three screens in each direction, so the picture is beyond the screen on both sides.
        const QSize huge = screen * 3;
        world.AddAircraft(0, "Huge", {{"huge.jpg", SolidPicture(Qt::darkBlue, huge, "JPG")}});
        PctForm* form = world.DoubleClick(0, "Huge");
        const QSize decoded = form->Img(0)->pixmap().size();
        QVERIFY2(decoded.width() <= screen.width() && decoded.height() <= screen.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(decoded.width()).arg(decoded.height())));
        // Scaled down, not cut: the proportions stay.
        QVERIFY(std::abs(decoded.width() * huge.height() - decoded.height() * huge.width()) <=
                huge.width());
        QVERIFY(Near(ShownColour(form->Img(0)), Qt::darkBlue));
    }

    // Qt's own reader refuses a picture that needs more than 256 MB decoded; the viewer reads a
    // BMP row by row into the size it shows, so a 10,000 x 8,000 scan opens. The file is mostly
    // a hole in the disk (black), its bottom eighth blue.
    void aHugeBmpIsShownAtMostAtScreenSize() {
        ViewerWorld world;
        const std::string folder = world.AddAircraft(0, "Scanned", {});
        // At 24 bits a row is 30000 bytes, already a multiple of 4, so the pixel data are
        // 240,000,000 bytes with no padding.
        const int width = 10000, height = 8000;
        const BmpKind kind{"24 bits", 24, false, false};
        std::string start = BmpHeaders(width, height, kind);
        const std::size_t headers = start.size();
        std::string blueRow;
        for (int x = 0; x < width; ++x)
            blueRow += std::string("\xFF\x00\x00", 3); // blue, green, red
        // 1000 rows of blue; the first rows written are the bottom of the picture.
        for (int row = 0; row < height / 8; ++row)     // stored from the bottom
            start += blueRow;
        const std::filesystem::path file = std::filesystem::path(folder) / "scan.bmp";
        world.H.Fs.WriteFile("AIRCRAFT/Scanned/scan.bmp", start);
        // resize_file pads the file with zero bytes to the full length the header states: the
        // headers plus 8000 rows of 30000 bytes.
        std::filesystem::resize_file(file, headers + std::uintmax_t(width) * 3 * height);

        PctForm* form = world.DoubleClick(0, "Scanned");
        QVERIFY(form);
        QVERIFY2(world.H.Ui.Messages.empty(), world.H.Ui.AllPrompts().c_str());
        QCOMPARE(form->ImgCount(), 1);
        const QImage shown = form->Img(0)->pixmap().toImage();
        const QSize screen = ScreenPixels();
        QVERIFY2(shown.width() <= screen.width() && shown.height() <= screen.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height())));
        // The picture fills the screen on at least one side, within a pixel, rather than merely
        // being smaller than it.
        QVERIFY(shown.width() >= screen.width() - 1 || shown.height() >= screen.height() - 1);
        QVERIFY(std::abs(shown.width() * height - shown.height() * width) <= width);
        // Two rows above the bottom edge lies in the blue eighth; three quarters down and the
        // top-left corner lie in the zeroed part.
        QVERIFY(Near(shown.pixelColor(shown.width() / 2, shown.height() - 2), Qt::blue));
        QVERIFY(Near(shown.pixelColor(shown.width() / 2, shown.height() * 3 / 4), Qt::black));
        QVERIFY(Near(shown.pixelColor(2, 2), Qt::black));
    }

    // Every layout of BMP that is larger than the screen is scaled down with its colours in
    // their places: rows from the bottom or the top, palettes of 1, 4 and 8 bits, masks.
    void largeBmpsOfEveryKindKeepTheirColoursInPlace() {
        const QSize screen = ScreenPixels();
        // A quarter wider than the screen and half as high, so only its width forces the shrink.
        const QSize size(screen.width() + screen.width() / 4, screen.height() / 2);
        const std::array<QColor, 4> four = {Qt::red, Qt::green, Qt::blue, Qt::white};
        const std::array<QColor, 4> two = {Qt::white, Qt::black, Qt::black, Qt::white};
        const BmpKind kinds[] = {
            {"1 bit", 1, false, false},          {"4 bits", 4, false, false},
            {"8 bits", 8, false, false},         {"8 bits from the top", 8, true, false},
            {"16 bits 5-5-5", 16, false, false}, {"16 bits 5-6-5", 16, false, true},
            {"24 bits", 24, false, false},       {"24 bits from the top", 24, true, false},
            {"32 bits", 32, false, false},       {"32 bits with masks", 32, false, true},
        };
        for (const BmpKind& kind : kinds) {
            // A 1-bit palette holds two colours, so that kind uses a black-and-white chequer for
            // its quarters.
            const std::array<QColor, 4>& colours = kind.Bits == 1 ? two : four;
            // A fresh world for each kind, so its one picture and its messages belong to that kind
            // alone.
            ViewerWorld world;
            world.AddAircraft(0, "Kind", {{"kind.bmp", BmpFile(Quarters(size, colours), kind)}});
            PctForm* form = world.DoubleClick(0, "Kind");
            QVERIFY2(form && world.H.Ui.Messages.empty(), kind.Name);
            const QSize shown = form->Img(0)->pixmap().size();
            QVERIFY2(shown.width() <= screen.width() && shown.height() <= screen.height(),
                     kind.Name);
            const std::array<QColor, 4> seen = ShownQuarters(form->Img(0));
            for (std::size_t q = 0; q < 4; ++q)
                QVERIFY2(Near(seen[q], colours[q]), qPrintable(QStringLiteral("%1, quarter %2: %3")
                                                                   .arg(QLatin1String(kind.Name))
                                                                   .arg(q)
                                                                   .arg(seen[q].name())));
        }
    }

    // A picture cut short (a download that stopped) decodes into grey or black below the cut;
    // the viewer leaves it out and tells it, as it does with other damaged files.
    void aPictureCutShortIsLeftOutAndTold() {
        const QSize screen = ScreenPixels();
        // Quarters, so that the scan data are most of the file and the cut falls in them.
        QByteArray encoded;
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        Quarters({320, 240}, {Qt::red, Qt::green, Qt::blue, Qt::white}).save(&buffer, "JPG");
        const std::string jpeg = encoded.toStdString();
        const std::string smallBmp = SolidPicture(Qt::darkGreen, {64, 48}, "BMP");
        const std::string gif = generator::MakeGif(320, 240, 1);
        // Twice the screen in each direction, so the half that is cut away falls in a picture the
        // viewer must shrink to show.
        const std::string largeBmp =
            BmpFile(Quarters(screen * 2, {Qt::red, Qt::green, Qt::blue, Qt::white}),
                    BmpKind{"24 bits", 24, false, false});
        const struct {
            const char* File;
            std::string Bytes;
        } cut[] = {
            {"cut.jpg", jpeg.substr(0, jpeg.size() - 100)},
            {"cut.bmp", smallBmp.substr(0, smallBmp.size() - 200)},
            {"large.bmp", largeBmp.substr(0, largeBmp.size() / 2)},
            {"cut.gif", gif.substr(0, gif.size() / 2)},
        };
        for (const auto& file : cut) {
            ViewerWorld world;
            world.AddAircraft(
                0, "Cut", {{file.File, file.Bytes}, {"whole.jpg", jpeg}, {"whole.bmp", smallBmp}});
            PctForm* form = world.DoubleClick(0, "Cut");
            QVERIFY(form);
            // The two whole files are shown and the cut one is left out.
            QCOMPARE(form->ImgCount(), 2);
            QCOMPARE(world.H.Ui.Messages.size(), std::size_t{1});
            const std::string& told = world.H.Ui.Messages.front().Prompt;
            QVERIFY2(told.find(std::string(file.File) +
                               ": it could not be decoded (the file ends before the picture "
                               "does).") != std::string::npos,
                     told.c_str());
            QVERIFY2(told.find("whole") == std::string::npos, told.c_str());
        }
    }

    void anotherDoubleClickReplacesTheViewer() {
        ViewerWorld world;
        world.AddAircraft(0, "First",
                          {{"1.bmp", SolidPicture(Qt::red, {8, 8}, "BMP")},
                           {"2.bmp", SolidPicture(Qt::red, {8, 8}, "BMP")}});
        // only.gif holds BMP bytes and still shows blue, so the content, not the extension,
        // decides how it is decoded.
        world.AddAircraft(1, "Second", {{"only.gif", SolidPicture(Qt::blue, {8, 8}, "BMP")}});
        // A QPointer becomes null once its window is deleted, which is how the test sees the old
        // viewer go.
        QPointer<PctForm> first = world.DoubleClick(0, "First");
        // Moving the first viewer to its second picture shows that the new viewer does not inherit
        // the page.
        QTest::mouseClick(first->ImgCmd(0), Qt::LeftButton);
        QPointer<PctForm> second = world.DoubleClick(1, "Second");
        QVERIFY(second && second != first);
        // The replaced window is deleted later; flushing the deferred deletes makes that happen
        // before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        // A fresh window: the new aircraft's one picture, from its start.
        QCOMPARE(second->ImgCount(), 1);
        QCOMPARE(second->CurrentPicture(), 0);
        QVERIFY(Near(ShownColour(second->Img(0)), Qt::blue));
        QCOMPARE(world.Viewer.Window(), second.data());
    }

    void closeAndExitButtonEndTheViewer() {
        ViewerWorld world;
        world.AddAircraft(0, "Closing", {});
        QPointer<PctForm> form = world.DoubleClick(0, "Closing");
        QCOMPARE(form->ExitBtn()->text(), QStringLiteral("x"));
        QCOMPARE(form->ExitBtn()->toolTip(), QStringLiteral("Close the picture"));
        // Clicking x closes the viewer; Window is null at once, and the form itself goes with the
        // deferred deletes.
        QTest::mouseClick(form->ExitBtn(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form);
        QVERIFY(!world.Viewer.Window());

        // The main window's unload closes an open viewer.
        form = world.DoubleClick(0, "Closing");
        QVERIFY(form && form->isVisible());
        // Close clears Window at once, while the form is destroyed only when the deferred deletes
        // run.
        world.Viewer.Close();
        QVERIFY(!world.Viewer.Window());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form);
    }

    void aFolderThatIsGoneIsToldAndOpensNoViewer() {
        ViewerWorld world;
        // The path is kept so the folder can be deleted after the viewer for "Here" is open.
        const std::string folder = world.AddAircraft(0, "Gone", {});
        world.AddAircraft(0, "Here", {});
        QPointer<PctForm> old = world.DoubleClick(0, "Here");
        std::filesystem::remove_all(folder);
        // A folder that has vanished opens no viewer and also closes the viewer that was already
        // open.
        QVERIFY(!world.DoubleClick(0, "Gone"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!old);
        QCOMPARE(world.H.Ui.Messages.size(), std::size_t{1});
        // Reported once, as an error that names the missing folder.
        QCOMPARE(world.H.Ui.Messages.front().Icon, int(kIconError));
        QVERIFY(world.H.Ui.Messages.front().Prompt.find(folder) != std::string::npos);
    }

    void noCurrentLineDoesNothing() {
        ViewerWorld world;
        world.AddAircraft(0, "Idle", {});
        // No line has been made current, so the double-click has nothing to open.
        world.Viewer.PlanesLstDblClick(0);
        QVERIFY(!world.Viewer.Window());
        QVERIFY(world.H.Ui.Messages.empty());
    }

    void placeSizeAndResizeRule() {
        ViewerWorld world;
        world.AddAircraft(0, "Sizes",
                          {{"a.bmp", SolidPicture(Qt::red, {300, 100}, "BMP")},
                           {"b.bmp", SolidPicture(Qt::red, {50, 200}, "BMP")}});
        PctForm* form = world.DoubleClick(0, "Sizes");
        // Size and place come from fixed art::Px values, not from the pictures' sizes.
        QCOMPARE(form->geometry().size(), QSize(art::Px(2520), art::Px(1680)));
        QCOMPARE(form->pos(), QPoint(art::Px(100), art::Px(100)));
        QVERIFY(form->windowTitle().isEmpty());
        QVERIFY(form->windowFlags().testFlag(Qt::Tool));
        QVERIFY(!form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));

        // 400 × 250 has neither picture's proportions, 300 × 100 and 50 × 200, so stretching is
        // the only way to cover it.
        form->resize(400, 250);
        QCoreApplication::processEvents();
        for (int i = 0; i < form->ImgCount(); ++i) {
            // Every picture is stretched over the whole window, whatever its proportions.
            const QRect place = form->Img(i)->geometry();
            QVERIFY(place.contains(QRect(0, 0, 400, 250)));
            QVERIFY(form->Img(i)->hasScaledContents());
        }
        // The exit button is pinned to the right edge, whose right() is the width minus 1.
        QCOMPARE(form->ExitBtn()->geometry().right(), 400 - 1);
        // The buttons lie above the pictures.
        QCOMPARE(form->childAt(form->ExitBtn()->geometry().center()), form->ExitBtn());
        QCOMPARE(form->childAt(form->ImgCmd(0)->geometry().center()), form->ImgCmd(0));
    }

    // Every aircraft of a generated FS2000 folder shows exactly its real pictures.
    void generatedFoldersShowTheirPictures() {
        ViewerWorld world;
        generator::Fs2000TreeOptions options;
        // A fixed seed gives the same tree on every run, so the cases counted below are always
        // there.
        options.AircraftCount = 30;
        options.Seed = 7;
        const auto tree = generator::GenerateFs2000Tree(world.H.Fs.path() / "gen", options);
        int withPictures = 0;
        int withBroken = 0;
        for (const auto& aircraft : tree.Aircraft) {
            world.H.Ui.Messages.clear();
            world.H.State.PaneAircraft[0].clear();
            world.H.State.Controls.PlanesLst[0].Clear();
            AircraftEntry entry;
            entry.FullPath = (tree.Root / aircraft.Folder).string();
            world.H.State.PaneAircraft[0].push_back(entry);
            world.H.State.Controls.PlanesLst[0].AddItem("line", 0);
            world.H.State.Controls.PlanesLst[0].SetListIndex(0);
            world.Viewer.PlanesLstDblClick(0);
            PctForm* form = world.Viewer.Window();
            QVERIFY(form);
            const int pictures = static_cast<int>(aircraft.Pictures.size());
            // When there are no pictures, the placeholder counts as one image.
            QCOMPARE(form->ImgCount(), std::max(1, pictures));
            QCOMPARE(form->ImgCmd(0)->isVisible(), pictures > 1);
            // All the broken pictures of one aircraft are reported in a single message.
            QCOMPARE(world.H.Ui.Messages.size(), aircraft.BrokenPictures.empty() ? 0u : 1u);
            for (const std::string& broken : aircraft.BrokenPictures)
                QVERIFY(world.H.Ui.AllPrompts().find(broken) != std::string::npos);
            withPictures += pictures > 1;
            withBroken += !aircraft.BrokenPictures.empty();
        }
        // The tree holds the cases worth seeing.
        QVERIFY(withPictures > 0);
        QVERIFY(withBroken > 0);
    }
};

// Hands out a new test object; the caller owns it.
std::unique_ptr<QObject> MakePctFormTest() {
    return std::make_unique<PctFormTest>();
}

} // namespace korvane::test

#include "PctFormTest.moc"
