#pragma once
// frmAbout: the About box. A small borderless window with the program's name, description,
// version and legal notice, an OK button (Enter and Escape press it) and a button that starts
// the system information program.
//
// AboutBox keeps the one window: an About press shows the open box again, with the texts of its
// load, or loads a new one after OK.

#include "AppState.h"
#include "Artwork.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <array>

class QLabel;
class QPushButton;

namespace korvane::ui {

// "Version " and the major, minor and revision numbers of a version text: "1.0.0" reads
// Version 1.0.0, "2.1" reads Version 2.1.0.
QString VersionLabel(const QString& version);

class frmAbout : public QDialog {
    Q_OBJECT

public:
    // Creating the box runs its load: caption, colours and texts (built in state.MsgText, which
    // holds the notice text afterwards).
    explicit frmAbout(AppState& state, QWidget* owner = nullptr);
    ~frmAbout() override;
    frmAbout(const frmAbout&) = delete;
    frmAbout& operator=(const frmAbout&) = delete;

    QLabel* lblTitle(int index) const { return lblTitle_.at(static_cast<std::size_t>(index)); }
    QLabel* lblDescription() const { return lblDescription_; }
    QLabel* lblDisclaimer() const { return lblDisclaimer_; }
    QLabel* lblVersion() const { return lblVersion_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdSysInfo() const { return cmdSysInfo_; }

    // Escape presses OK.
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Load();
    static void PaintPlate(QPainter& painter, const QRect& area);

    AppState& state_;
    art::CachedBackground background_{&frmAbout::PaintPlate};
    std::array<QLabel*, 1> lblTitle_{};
    QLabel* programPicture_ = nullptr;
    QLabel* lblDescription_ = nullptr;
    QLabel* lblDisclaimer_ = nullptr;
    QLabel* lblVersion_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdSysInfo_ = nullptr;
};

// The one About box of the program, opened by the About button.
class AboutBox {
public:
    explicit AboutBox(AppState& state, QWidget* owner = nullptr);
    ~AboutBox();
    AboutBox(const AboutBox&) = delete;
    AboutBox& operator=(const AboutBox&) = delete;

    // The window the next opened one belongs to (the main window, once it exists); it stays on
    // top of its owner and out of the task bar.
    void SetOwner(QWidget* owner) { owner_ = owner; }

    // The About button: shows the open box again as it is, or loads a new one.
    void Show();
    // The open box, or null.
    frmAbout* Window() const { return window_.data(); }

private:
    AppState& state_;
    QPointer<QWidget> owner_;
    QPointer<frmAbout> window_;
};

} // namespace korvane::ui
