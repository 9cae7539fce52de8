#pragma once
// MainForm: the program's one main window, two panes of a category list and an aircraft list
// with the command buttons between them.
//
// The window draws the core's controls (AppState::Controls) and forwards button presses to the
// handlers given by the program. It runs no logic of its own: the lists report their clicks to
// their models, the buttons to MainFormActions. The only things it does itself are Exit and
// closing, which end the program.

#include "AppState.h"
#include "Artwork.h"
#include "ListBoxView.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;

namespace korvane::ui {

// The handlers of the buttons, by the button's index. An empty handler leaves the button
// without effect (the window it opens is not part of this build).
struct MainFormActions {
    std::function<void(int)> CatCmd;   // 0 create, 1 rename, 2 delete, 3 set as FS active
    std::function<void(int)> TrfBtn;   // 0 left to right, 1 right to left
    std::function<void(int)> TrashBtn; // 0 restore, 1 send to the trash
    std::function<void(int)> PrgCmd;   // 1 help, 2 about, 3 options (0, Exit, is the window's)
    std::function<void(int)> PlanesDblClick; // pane
    std::function<void()> Unload;            // the program ends: close the picture viewer first
};

// "Korvane - ver. 1.00 - " and the legal notice: the minor version with at least two digits.
QString MainCaption(const QString& appTitle, int major, int minor, const QString& legalNotice);

// The legal notice of the program's version information.
QString LegalNotice();

class MainForm : public QWidget {
    Q_OBJECT

public:
    MainForm(MainControls& controls, MainFormActions actions, const QString& appTitle,
             QWidget* parent = nullptr);
    ~MainForm() override;
    MainForm(const MainForm&) = delete;
    MainForm& operator=(const MainForm&) = delete;

    // Gives the prompt labels, the category lists and the aircraft lists the display colour.
    void ApplyForeColor(std::int32_t bgr);

    // Ends the program: closes every other window and leaves the event loop.
    void EndProgram();

    ListBoxView* CatLst(int pane) const { return catLst_.at(static_cast<std::size_t>(pane)); }
    ListBoxView* PlanesLst(int pane) const { return planesLst_.at(static_cast<std::size_t>(pane)); }
    QLabel* PrmLbl(int pane) const { return prmLbl_.at(static_cast<std::size_t>(pane)); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildLabels();
    void BuildControls();
    void BindControls();
    void ShowCaption(int pane);
    void ShowEnabled();
    static void PaintPlate(QPainter& painter, const QRect& area);

    MainControls& controls_;
    MainFormActions actions_;
    art::CachedBackground background_;
    std::array<QLabel*, 2> prmLbl_{};
    std::array<QLabel*, 4> lblCat_{};
    std::array<ListBoxView*, 2> catLst_{};
    std::array<ListBoxView*, 2> planesLst_{};
    std::array<QPushButton*, 4> catCmd_{};
    std::array<QPushButton*, 2> trfBtn_{};
    std::array<QPushButton*, 2> trashBtn_{};
    std::array<QPushButton*, 4> prgCmd_{};
    bool ending_ = false;
};

} // namespace korvane::ui
