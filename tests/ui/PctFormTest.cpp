// The picture viewer: which files it shows, the placeholder, paging, the resize rule, the files
// it cannot show and the folders it cannot list; on the generated FS2000 folder too.

#include "PctForm.h"
#include "Artwork.h"
#include "FixtureTree.h"
#include "Fs2000Fixture.h"
#include "ViewersTests.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <filesystem>
#include <utility>
#include <vector>

namespace korvane::test {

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
    const QImage shown = image->pixmap().toImage();
    return shown.pixelColor(shown.width() / 2, shown.height() / 2);
}

bool Near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 &&
           std::abs(a.blue() - b.blue()) < 12;
}

// An FS2000 folder whose aircraft folders are laid out by each test, listed in pane 0 or 1
// as the aircraft lists list them.
struct ViewerWorld {
    Fs2000Harness H;
    PictureViewer Viewer{H.State};

    std::string AddAircraft(int pane, const std::string& name, const Files& files) {
        const auto folder = H.Fs.MakeDir("AIRCRAFT/" + name);
        H.Fs.WriteFile("AIRCRAFT/" + name + "/aircraft.cfg", AircraftCfg(name));
        for (const auto& [file, bytes] : files)
            H.Fs.WriteFile("AIRCRAFT/" + name + "/" + file, bytes);
        auto& row = H.State.PaneAircraft[static_cast<std::size_t>(pane)];
        AircraftEntry entry;
        entry.Title = name;
        entry.FullPath = folder.string();
        entry.Path = entry.FullPath;
        H.State.Controls.PlanesLst[static_cast<std::size_t>(pane)].AddItem(
            name, static_cast<std::int32_t>(row.size()));
        row.push_back(entry);
        return entry.FullPath;
    }

    // The double-click on the aircraft's line.
    PctForm* DoubleClick(int pane, const std::string& name) {
        auto& list = H.State.Controls.PlanesLst[static_cast<std::size_t>(pane)];
        for (int i = 0; i < list.ListCount(); ++i)
            if (list.Text(i) == name)
                list.SetListIndex(i);
        Viewer.PlanesLstDblClick(pane);
        return Viewer.Window();
    }
};

std::vector<int> VisibleImages(const PctForm* form) {
    std::vector<int> visible;
    for (int i = 0; i < form->ImgCount(); ++i)
        if (form->Img(i)->isVisible())
            visible.push_back(i);
    return visible;
}

} // namespace

class PctFormTest : public QObject {
    Q_OBJECT

private slots:
    void noPictureShowsThePlaceholderWithoutButtons() {
        ViewerWorld world;
        world.AddAircraft(0, "Bare", {{"readme.txt", "no pictures here"}});
        PctForm* form = world.DoubleClick(0, "Bare");
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QCOMPARE(form->ImgCount(), 1);
        QCOMPARE(VisibleImages(form), std::vector<int>{0});
        const QLabel* image2 = form->findChild<QLabel*>(QStringLiteral("Image2"));
        QVERIFY(image2 && !image2->isVisible());
        QCOMPARE(form->Img(0)->pixmap().toImage(), image2->pixmap().toImage());
        QVERIFY(!form->ImgCmd(0)->isVisible());
        QVERIFY(!form->ImgCmd(1)->isVisible());
        QVERIFY(world.H.Ui.Messages.empty());
    }

    void onePictureIsShownWithoutButtons() {
        ViewerWorld world;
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
        QVERIFY(message.Prompt.find("broken.jpg") != std::string::npos);
        QVERIFY(message.Prompt.find("good.bmp") == std::string::npos);
    }

    void onlyUnreadablePicturesShowThePlaceholder() {
        ViewerWorld world;
        world.AddAircraft(0, "AllBroken", {{"a.gif", "GIF89a but cut short"}, {"b.bmp", ""}});
        PctForm* form = world.DoubleClick(0, "AllBroken");
        QVERIFY(form);
        QCOMPARE(form->ImgCount(), 1);
        const QLabel* image2 = form->findChild<QLabel*>(QStringLiteral("Image2"));
        QCOMPARE(form->Img(0)->pixmap().toImage(), image2->pixmap().toImage());
        QCOMPARE(world.H.Ui.Messages.size(), std::size_t{1});
        QVERIFY(world.H.Ui.Messages.front().Prompt.find("2 files") != std::string::npos);
    }

    void largePicturesAreDecodedAtMostAtScreenSize() {
        ViewerWorld world;
        const QSize screen = QGuiApplication::primaryScreen()->size() *
                             QGuiApplication::primaryScreen()->devicePixelRatio();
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

    void anotherDoubleClickReplacesTheViewer() {
        ViewerWorld world;
        world.AddAircraft(0, "First",
                          {{"1.bmp", SolidPicture(Qt::red, {8, 8}, "BMP")},
                           {"2.bmp", SolidPicture(Qt::red, {8, 8}, "BMP")}});
        world.AddAircraft(1, "Second", {{"only.gif", SolidPicture(Qt::blue, {8, 8}, "BMP")}});
        QPointer<PctForm> first = world.DoubleClick(0, "First");
        QTest::mouseClick(first->ImgCmd(0), Qt::LeftButton);
        QPointer<PctForm> second = world.DoubleClick(1, "Second");
        QVERIFY(second && second != first);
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
        QTest::mouseClick(form->ExitBtn(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form);
        QVERIFY(!world.Viewer.Window());

        // The main window's unload closes an open viewer.
        form = world.DoubleClick(0, "Closing");
        QVERIFY(form && form->isVisible());
        world.Viewer.Close();
        QVERIFY(!world.Viewer.Window());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form);
    }

    void aFolderThatIsGoneIsToldAndOpensNoViewer() {
        ViewerWorld world;
        const std::string folder = world.AddAircraft(0, "Gone", {});
        world.AddAircraft(0, "Here", {});
        QPointer<PctForm> old = world.DoubleClick(0, "Here");
        std::filesystem::remove_all(folder);
        QVERIFY(!world.DoubleClick(0, "Gone"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!old);
        QCOMPARE(world.H.Ui.Messages.size(), std::size_t{1});
        QCOMPARE(world.H.Ui.Messages.front().Icon, int(kIconError));
        QVERIFY(world.H.Ui.Messages.front().Prompt.find(folder) != std::string::npos);
    }

    void noCurrentLineDoesNothing() {
        ViewerWorld world;
        world.AddAircraft(0, "Idle", {});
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
        QCOMPARE(form->geometry().size(), QSize(art::Px(2520), art::Px(1680)));
        QCOMPARE(form->pos(), QPoint(art::Px(100), art::Px(100)));
        QVERIFY(form->windowTitle().isEmpty());
        QVERIFY(form->windowFlags().testFlag(Qt::Tool));
        QVERIFY(!form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));

        form->resize(400, 250);
        QCoreApplication::processEvents();
        for (int i = 0; i < form->ImgCount(); ++i) {
            // Every picture is stretched over the whole window, whatever its proportions.
            const QRect place = form->Img(i)->geometry();
            QVERIFY(place.contains(QRect(0, 0, 400, 250)));
            QVERIFY(form->Img(i)->hasScaledContents());
        }
        QCOMPARE(form->ExitBtn()->geometry().right(), 400 - 1);
        // The buttons lie above the pictures.
        QCOMPARE(form->childAt(form->ExitBtn()->geometry().center()), form->ExitBtn());
        QCOMPARE(form->childAt(form->ImgCmd(0)->geometry().center()), form->ImgCmd(0));
    }

    // Every aircraft of a generated FS2000 folder shows exactly its real pictures.
    void generatedFoldersShowTheirPictures() {
        ViewerWorld world;
        fixture::Fs2000TreeOptions options;
        options.AircraftCount = 30;
        options.Seed = 7;
        const auto tree = fixture::GenerateFs2000Tree(world.H.Fs.path() / "gen", options);
        int withPictures = 0;
        int withBroken = 0;
        for (const auto& aircraft : tree.Aircraft) {
            world.H.Ui.Messages.clear();
            world.H.State.PaneAircraft[0].clear();
            world.H.State.Controls.PlanesLst[0].Clear();
            AircraftEntry entry;
            entry.FullPath = (tree.Root / aircraft.Folder).string();
            entry.Path = entry.FullPath;
            world.H.State.PaneAircraft[0].push_back(entry);
            world.H.State.Controls.PlanesLst[0].AddItem("line", 0);
            world.H.State.Controls.PlanesLst[0].SetListIndex(0);
            world.Viewer.PlanesLstDblClick(0);
            PctForm* form = world.Viewer.Window();
            QVERIFY(form);
            const int pictures = static_cast<int>(aircraft.Pictures.size());
            QCOMPARE(form->ImgCount(), std::max(1, pictures));
            QCOMPARE(form->ImgCmd(0)->isVisible(), pictures > 1);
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

std::unique_ptr<QObject> MakePctFormTest() {
    return std::make_unique<PctFormTest>();
}

} // namespace korvane::test

#include "PctFormTest.moc"
