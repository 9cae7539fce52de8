#include "Fs2kPathDlg.h"
#include "DialogKeys.h"

#include "DialogParts.h"

#include "AppState.h"
#include "DialogWindow.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace korvane::ui {

namespace {

constexpr std::int32_t kTitleRed = 0x000000FF;
constexpr std::int32_t kFrameCyan = 0x00FFFF00;

QPushButton* MakeButton(QWidget* parent, const char* name, QRect geometry, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setFont(art::ControlFont());
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

} // namespace

Fs2kPathDlg::Fs2kPathDlg(QWidget* owner) : QDialog(owner, BorderlessDialogFlags(owner)) {
    setObjectName(QStringLiteral("Fs2kPathDlg"));
    setFixedSize(art::Px(7155), art::Px(2595));

    const QString title = QString::fromUtf8(kAppTitle) + QStringLiteral(" - START-UP PROCEDURE.");
    setWindowTitle(title);
    setAccessibleName(title);

    lblTitle_ =
        MakeDialogLabel(this, "lblTitle", art::TwipsRect(405, 375, 6345, 255), kTitleRed, title);
    pathPrompt_ = MakeDialogLabel(this, "Label1", art::TwipsRect(525, 765, 6105, 240), kFrameCyan,
                                  QStringLiteral("Enter the path for FS2000:"));

    auto* shape = new RoundedShape(this, art::FromBgr(kFrameCyan), RoundedShape::Outline::None);
    shape->setObjectName(QStringLiteral("Shape1"));
    shape->setGeometry(art::TwipsRect(435, 1080, 6285, 495));

    // Created in the order of the keyboard tab chain, the text box first.
    PathTxt_ = new QLineEdit(DefaultFolderText(), this);
    PathTxt_->setObjectName(QStringLiteral("PathTxt"));
    PathTxt_->setGeometry(art::TwipsRect(570, 1230, 4515, 270));
    PathTxt_->setFrame(false);
    PathTxt_->setFont(art::ControlFont());
    {
        // Dark text whatever the desktop's theme: the box is always cyan.
        QPalette palette = PathTxt_->palette();
        palette.setColor(QPalette::Base, art::FromBgr(kFrameCyan));
        palette.setColor(QPalette::Window, art::FromBgr(kFrameCyan));
        palette.setColor(QPalette::Text, Qt::black);
        PathTxt_->setPalette(palette);
    }
    PathTxt_->setAccessibleName(QStringLiteral("FS2000 folder"));
    pathPrompt_->setBuddy(PathTxt_);

    PathCmd_ = MakeButton(this, "PathCmd", art::TwipsRect(5145, 1140, 1515, 390),
                          QStringLiteral("Select Path >>>"));
    PathCmd_->setAccessibleName(QStringLiteral("Select Path"));
    PathCmd_->setAccessibleDescription(
        QStringLiteral("Pick the FS2000 program file in a file dialog"));
    OKButton_ =
        MakeButton(this, "OKButton", art::TwipsRect(4095, 1995, 1215, 375), QStringLiteral("OK"));
    CancelButton_ = MakeButton(this, "CancelButton", art::TwipsRect(5445, 1995, 1215, 375),
                               QStringLiteral("Cancel"));

    connect(PathCmd_, &QPushButton::clicked, this, &Fs2kPathDlg::OnPathCmdClick);
    connect(OKButton_, &QPushButton::clicked, this, &Fs2kPathDlg::OnOKButtonClick);
    // Cancel, like Escape and closing the window, ends the prompt (and the program) unanswered.
    connect(CancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // Only Escape is bound (to Cancel): Enter in the text box presses nothing, so a half-typed
    // folder is never sent off by accident.
    new NoDefaultButton(this);
}

std::optional<QString> Fs2kPathDlg::Ask() {
    CentreOnScreen(*this, parentWidget());
    // Every try starts in the text box: it holds what is to be corrected.
    PathTxt_->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return tag_;
}

QString Fs2kPathDlg::DefaultFolderText() {
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\Program Files\\Microsoft Games\\FS2000\\");
#else
    QString prefix = qEnvironmentVariable("WINEPREFIX");
    if (prefix.isEmpty())
        prefix = QDir::homePath() + QStringLiteral("/.wine");
    return QDir::cleanPath(prefix +
                           QStringLiteral("/drive_c/Program Files/Microsoft Games/FS2000")) +
           QLatin1Char('/');
#endif
}

QString Fs2kPathDlg::FolderOfFile(const QString& fileName) {
    const QString native = QDir::toNativeSeparators(fileName);
    const qsizetype cut = native.lastIndexOf(QDir::separator());
    return cut < 0 ? QString() : native.left(cut + 1);
}

QString Fs2kPathDlg::ProgramFileFilter() {
#ifdef Q_OS_WIN
    return QStringLiteral("FS2000 Program (fs2000.exe)");
#else
    // The system's file dialogs here match names with their case, and a Wine installation may
    // spell the file FS2000.EXE. The dialog matches the pattern in the last parentheses.
    return QStringLiteral("FS2000 Program (fs2000.exe) ([Ff][Ss]2000.[Ee][Xx][Ee])");
#endif
}

void Fs2kPathDlg::OnPathCmdClick() {
    // Start where the typed folder points, when it exists.
    const QString typed = PathTxt_->text();
    const QString startDir = QDir(typed).exists() && !typed.isEmpty() ? typed : QString();
#ifdef Q_OS_WIN
    const QFileDialog::Options options;
#else
    // The user sees the description alone; the case-blind pattern is for the dialog.
    const QFileDialog::Options options = QFileDialog::HideNameFilterDetails;
#endif
    const QString file =
        QFileDialog::getOpenFileName(this, QStringLiteral("Select the drive path for FS2000"),
                                     startDir, ProgramFileFilter(), nullptr, options);
    if (file.isEmpty())
        return; // cancelled: the text stays
    PathTxt_->setText(FolderOfFile(file));
}

void Fs2kPathDlg::OnOKButtonClick() {
    // No check here: the caller tells the user what is wrong and asks again.
    tag_ = PathTxt_->text();
    accept();
}

void Fs2kPathDlg::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    background_.Draw(painter, *this);
}

} // namespace korvane::ui
