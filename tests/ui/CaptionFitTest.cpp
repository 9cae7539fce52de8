// Every caption and label of every window fits its box, in the dialog font the program chooses,
// at device-pixel ratios 1, 1.5 and 2. The boxes are the windows' own (set in twips); the text is
// measured with the metrics of the font as it is drawn at each ratio: hinting and rounding
// differ from one pixel size to the next, so a caption that just fits at one scale can be cut
// at another.

#include "AppState.h"
#include "Artwork.h"
#include "CatDialog.h"
#include "DialogFont.h"
#include "FileSystem.h"
#include "Fs2kPathDlg.h"
#include "MainForm.h"
#include "MsgDialog.h"
#include "OptFrm.h"
#include "PctForm.h"
#include "PictureButton.h"
#include "ScriptedUi.h"
#include "SettingsStore.h"
#include "TempDir.h"
#include "Trash.h"
#include "TrashDialogModel.h"
#include "TrashFrm.h"
#include "frmAbout.h"
#include "frmBrowser.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace korvane;

namespace {

// The font as it is drawn at ratio: its pixel size times ratio, measured back in logical pixels.
struct ScaledMetrics {
    QFont Font;
    qreal Ratio;

    ScaledMetrics(const QFont& font, qreal ratio) : Font(font), Ratio(ratio) {
        const qreal pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96 / 72;
        // Point sizes at the 96 dpi the metrics below use: a fractional pixel size.
        Font.setPointSizeF(pixels * ratio * 72.0 / 96.0);
    }
    QFontMetricsF Metrics() const { return QFontMetricsF(Font); }
    qreal Width(const QString& text) const {
        qreal widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            widest = std::max(widest, Metrics().horizontalAdvance(line));
        return widest / Ratio;
    }
    qreal LineHeight() const { return Metrics().height() / Ratio; }
    // The size text takes when laid out in width (logical pixels) with flags.
    QSizeF Layout(const QString& text, qreal width, int flags) const {
        const QRectF box = Metrics().boundingRect(QRectF(0, 0, width * Ratio, 1e6), flags, text);
        return box.size() / Ratio;
    }
};

QString Shown(QString text) {
    // "&&" shows one ampersand; a single one marks the access key and takes no room.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

QString Describe(const QWidget* control, const QString& text, QSizeF needed, QSize box) {
    return QStringLiteral("%1 \"%2\" needs %3 x %4, its box is %5 x %6")
        .arg(control->objectName(), QString(text).replace(QLatin1Char('\n'), QLatin1Char('|')))
        .arg(needed.width(), 0, 'f', 1)
        .arg(needed.height(), 0, 'f', 1)
        .arg(box.width())
        .arg(box.height());
}

// What does not fit in window at ratio, one line per control.
QStringList Misfits(QWidget& window, qreal ratio) {
    QStringList misfits;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        const QString text = label->text();
        if (text.isEmpty() || !label->pixmap().isNull())
            continue;
        const ScaledMetrics font(label->font(), ratio);
        const QRect box = label->contentsRect();
        int flags = int(label->alignment());
        if (label->wordWrap())
            flags |= Qt::TextWordWrap;
        // With a buddy, "&" marks the access key and is not drawn.
        if (label->buddy())
            flags |= Qt::TextShowMnemonic;
        const QSizeF needed = font.Layout(text, box.width(), flags);
        // Word wrap cannot break a word: a word wider than the box shows as a wider layout.
        if (needed.width() > box.width() + 0.01 || needed.height() > box.height() + 0.01)
            misfits << Describe(label, text, needed, box.size());
    }
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        const QString text = Shown(button->text());
        if (text.trimmed().isEmpty())
            continue;
        const ScaledMetrics font(button->font(), ratio);
        const QSizeF needed(font.Width(text), font.LineHeight());
        QRect box;
        if (auto* picture = qobject_cast<ui::PictureButton*>(button)) {
            // The caption goes under the picture, inside a 3-pixel border, and moves one pixel
            // when the button is down.
            const QRect inner = button->rect().adjusted(3, 3, -4, -4);
            box = QRect(0, 0, inner.width(), inner.height() - picture->iconSize().height() - 1);
        } else {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            box = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        }
        if (needed.width() > box.width() + 0.01 || needed.height() > box.height() + 0.01)
            misfits << Describe(button, text, needed, box.size());
    }
    return misfits;
}

// The program's state, enough for the windows that read it.
struct Program {
    test::TempDir Dir;
    std::unique_ptr<FileSystem> Fso = CreateDiskFileSystem();
    MemorySettingsStore Settings;
    test::ScriptedUi Ui;
    AppState State{*Fso, Ui, Settings, Dir.str()};
    Program() { State.AppTitle = "Korvane"; }
};

using WindowMaker = std::function<std::unique_ptr<QWidget>(Program&)>;

} // namespace

Q_DECLARE_METATYPE(WindowMaker)

class CaptionFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The program's own choice of font, as its main() makes it; with
        // KORVANE_FALLBACK_FONT=1, the face the system offers without it.
        if (qEnvironmentVariableIntValue("KORVANE_FALLBACK_FONT") == 0) {
            auto fso = CreateDiskFileSystem();
            ui::InstallDialogFont(*fso);
        }
        qInfo("dialog font: %s %dpx, labels %s %dpx bold",
              qPrintable(QFontInfo(art::ControlFont()).family()), art::ControlFont().pixelSize(),
              qPrintable(QFontInfo(art::LabelFont()).family()), art::LabelFont().pixelSize());
    }

    void everyCaptionFitsItsBox_data() {
        QTest::addColumn<WindowMaker>("make");
        QTest::addColumn<qreal>("ratio");
        static MainControls mainControls;
        static TrashDialogModel trash[2];
        const std::vector<std::pair<const char*, WindowMaker>> windows{
            {"main window",
             [](Program&) -> std::unique_ptr<QWidget> {
                 mainControls.PrmLbl[0].SetCaption("FS Aircraft (FS active)\r\n1234 aircraft");
                 mainControls.PrmLbl[1].SetCaption("Jets\r\n56 aircraft");
                 return std::make_unique<ui::MainForm>(mainControls, ui::MainFormActions{},
                                                       QStringLiteral("Korvane"));
             }},
            {"message, Ok and Cancel",
             [](Program&) -> std::unique_ptr<QWidget> {
                 auto dialog = std::make_unique<ui::MsgDialog>(nullptr, kCyan);
                 dialog->Setup(QStringLiteral("Korvane - BE EXTREMELY CAREFUL !"),
                               QStringLiteral("OK for deleting Jets ?"), 0, 1);
                 return dialog;
             }},
            {"message, Yes No Cancel",
             [](Program&) -> std::unique_ptr<QWidget> {
                 auto dialog = std::make_unique<ui::MsgDialog>(nullptr, kCyan);
                 dialog->Setup(QStringLiteral("Korvane - Carefull !"), QStringLiteral("?"), 0, 3);
                 return dialog;
             }},
            {"message, Yes and No",
             [](Program&) -> std::unique_ptr<QWidget> {
                 auto dialog = std::make_unique<ui::MsgDialog>(nullptr, kCyan);
                 dialog->Setup(QStringLiteral("Korvane"), QStringLiteral("?"), 0, 4);
                 return dialog;
             }},
            {"options",
             [](Program& p) -> std::unique_ptr<QWidget> {
                 return std::make_unique<ui::OptFrm>(nullptr, p.State, [](std::int32_t) {});
             }},
            {"category name, create",
             [](Program& p) -> std::unique_ptr<QWidget> {
                 auto dialog = std::make_unique<ui::CatDialog>(nullptr, p.Ui, kCyan);
                 dialog->SetMode(-1, "");
                 return dialog;
             }},
            {"category name, rename",
             [](Program& p) -> std::unique_ptr<QWidget> {
                 auto dialog = std::make_unique<ui::CatDialog>(nullptr, p.Ui, kCyan);
                 dialog->SetMode(0, "Jets");
                 return dialog;
             }},
            {"FS2000 folder",
             [](Program&) -> std::unique_ptr<QWidget> {
                 return std::make_unique<ui::Fs2kPathDlg>(nullptr);
             }},
            {"trash, deleting",
             [](Program& p) -> std::unique_ptr<QWidget> {
                 p.State.TrashDeleting = kTrue;
                 SetTrashForm(p.State, trash[0]);
                 return std::make_unique<ui::TrashFrm>(nullptr, trash[0], kCyan);
             }},
            {"trash, restoring, everything selected",
             [](Program& p) -> std::unique_ptr<QWidget> {
                 p.State.TrashDeleting = kFalse;
                 SetTrashForm(p.State, trash[1]);
                 trash[1].Command1 = kUnselectAllCaption;
                 return std::make_unique<ui::TrashFrm>(nullptr, trash[1], kCyan);
             }},
            {"About box",
             [](Program& p) -> std::unique_ptr<QWidget> {
                 return std::make_unique<ui::frmAbout>(p.State);
             }},
            {"picture viewer",
             [](Program&) -> std::unique_ptr<QWidget> { return std::make_unique<ui::PctForm>(); }},
            {"help viewer",
             [](Program& p) -> std::unique_ptr<QWidget> {
                 return std::make_unique<ui::frmBrowser>(*p.Fso, QString(),
                                                         QStringLiteral("Korvane"));
             }},
        };
        for (const auto& [name, make] : windows)
            for (qreal ratio : {1.0, 1.5, 2.0})
                QTest::addRow("%s at %.1f", name, ratio) << make << ratio;
    }

    void everyCaptionFitsItsBox() {
        QFETCH(WindowMaker, make);
        QFETCH(qreal, ratio);
        Program program;
        std::unique_ptr<QWidget> window = make(program);
        QVERIFY(window);
        const QStringList misfits = Misfits(*window, ratio);
        if (!misfits.isEmpty())
            QFAIL(
                qPrintable(QStringLiteral("cut off:\n  ") + misfits.join(QStringLiteral("\n  "))));
    }
};

QTEST_MAIN(CaptionFitTest)
#include "CaptionFitTest.moc"
