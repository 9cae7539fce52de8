#pragma once
// The start-up prompt for the FS2000 folder. The user types the folder or picks FS2000's program
// file in the system's file dialog. The dialog only collects the text; the caller checks it and
// shows the same dialog again, with the text the user left in it, until the folder is right.

#include "Artwork.h"

#include <QDialog>
#include <QString>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvane::ui {

class Fs2kPathDlg : public QDialog {
    Q_OBJECT

public:
    explicit Fs2kPathDlg(QWidget* owner = nullptr);

    // Shows the dialog modally, centred on the screen. The text of PathTxt after OK, nothing
    // after Cancel.
    std::optional<QString> Ask();

    // The text that the last OK handed back.
    const QString& Tag() const { return tag_; }

    // Where FS2000 usually is: its default Windows folder, or on other systems that folder in
    // the user's Wine prefix ($WINEPREFIX, else ~/.wine). Ends with the separator.
    static QString DefaultFolderText();

    // The folder of a file, in the system's notation and with its trailing separator; empty
    // text for a name without a separator.
    static QString FolderOfFile(const QString& fileName);

    // The file dialog's filter: FS2000's program file, whatever the case of its name.
    static QString ProgramFileFilter();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnPathCmdClick();
    void OnOKButtonClick();

    QLabel* lblTitle_ = nullptr;
    QLabel* pathPrompt_ = nullptr;
    QLineEdit* PathTxt_ = nullptr;
    QPushButton* PathCmd_ = nullptr;
    QPushButton* OKButton_ = nullptr;
    QPushButton* CancelButton_ = nullptr;
    QString tag_;
    art::CachedBackground background_{art::PaintDialogPlate};
};

} // namespace korvane::ui
