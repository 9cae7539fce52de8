#pragma once
// PctForm: the small window that shows the pictures of one aircraft folder, one at a time, with
// "<" and ">" to page through them and "x" to close it. PictureViewer opens it on a double-click
// on an aircraft and keeps the one that is open.
//
// Every picture is decoded before the window is shown, so paging only changes which element is
// visible. Pictures are decoded at most at screen size, which is as large as the window can
// show them.

#include "AppState.h"

#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QLabel;
class QPushButton;

namespace korvane::ui {

class PctForm : public QWidget {
    Q_OBJECT

public:
    // Creating the window runs its load: it is placed at 100, 100 twips, hidden, holding the
    // placeholder in Img(0).
    explicit PctForm(QWidget* owner = nullptr);
    ~PctForm() override;
    PctForm(const PctForm&) = delete;
    PctForm& operator=(const PctForm&) = delete;

    // Picture number count goes into Img(0) when it is the first, else into a new element that
    // takes Img(0)'s settings and starts hidden.
    void SetPicture(int count, QImage picture);
    // Img(0) takes the placeholder held by Image2.
    void ShowPlaceholder();
    // Shows or hides both ImgCmd buttons.
    void ShowNavigation(bool visible);

    int ImgCount() const { return static_cast<int>(img_.size()); }
    QLabel* Img(int index) const { return img_.at(static_cast<std::size_t>(index)); }
    // 0 is next (">"), 1 previous ("<").
    QPushButton* ImgCmd(int index) const { return imgCmd_.at(static_cast<std::size_t>(index)); }
    QPushButton* ExitBtn() const { return exitBtn_; }
    std::int16_t CurrentPicture() const { return currentPicture_; }

    // The placeholder: a crossed-out picture frame with NO PICTURE written across it in red,
    // 167 x 113 logical pixels.
    static QPixmap PlaceholderPicture(qreal devicePixelRatio);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ImgCmdClick(int index);
    void FirstActivation();
    void ApplySizes();
    QLabel* NewImage(const QString& name);

    std::array<QPushButton*, 2> imgCmd_{};
    QPushButton* exitBtn_ = nullptr;
    std::vector<QLabel*> img_;
    QLabel* placeholder_ = nullptr;
    std::int16_t currentPicture_ = 0;
    bool activated_ = false;
};

// The one picture viewer of the program.
class PictureViewer {
public:
    // owner may be null: the viewer is a tool window of its own either way.
    explicit PictureViewer(AppState& state, QWidget* owner = nullptr);
    ~PictureViewer();
    PictureViewer(const PictureViewer&) = delete;
    PictureViewer& operator=(const PictureViewer&) = delete;

    // The window the next opened one belongs to (the main window, once it exists); it stays on
    // top of its owner and out of the task bar.
    void SetOwner(QWidget* owner) { owner_ = owner; }

    // The DblClick of PlanesLst(pane): closes the viewer that is open and shows the pictures of
    // the aircraft on the list's current line in a new one. A folder that cannot be listed and
    // files that are named like pictures but cannot be shown are told through the message
    // dialog; such files are left out.
    void PlanesLstDblClick(int pane);

    // Closes the viewer if it is open, discarding its pictures.
    void Close();

    // The open viewer, or null.
    PctForm* Window() const { return window_.data(); }

private:
    void ReportSkipped(const std::vector<std::string>& skipped);

    AppState& state_;
    QPointer<QWidget> owner_;
    QPointer<PctForm> window_;
};

} // namespace korvane::ui
