#pragma once
// The options dialog: three pages chosen by toggle buttons along its top. The first changes the
// display colour of the program's texts, the second merges every category back into FS2000's
// AIRCRAFT folder, the third empties the aircraft trash. The dialog only forwards the last two
// to the logic; it touches no file itself.

#include "AppState.h"
#include "StartUp.h"

#include <QDialog>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;
class QWidget;

namespace korvane::ui {

class OptFrm : public QDialog {
    Q_OBJECT

public:
    // Gives the main window the new display colour (already in state.ForeColor).
    using ApplyForeColorFn = std::function<void(std::int32_t)>;

    // The colours of ColCmd(0) to ColCmd(7), &H00BBGGRR: white, light grey, red, orange, yellow,
    // green, cyan, magenta.
    static constexpr std::array<std::int32_t, 8> kColors{0x00FFFFFF, 0x00E0E0E0, 0x000000FF,
                                                         0x000080FF, 0x0000FFFF, 0x0000FF00,
                                                         0x00FFFF00, 0x00FF00FF};

    // A fresh dialog on the colour page, with the current colour marked. Without applyForeColor
    // the colour goes to the main window's list models and to state.Ui.ApplyForeColor.
    OptFrm(QWidget* owner, AppState& state, ApplyForeColorFn applyForeColor = {});

    // Shows a fresh dialog modally and returns when it is closed. Returns Ready, or what start-up
    // returned after a restore when it could not go on; the program must then end.
    static StartUpResult Show(QWidget* owner, AppState& state,
                              ApplyForeColorFn applyForeColor = {});

    // Ready unless a restore's start-up could not go on (the dialog then closed itself).
    StartUpResult RestartResult() const { return restartResult_; }

    // The text colour lblWarning shows now.
    std::int32_t WarningColor() const { return warningColor_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The constructor's parts, in the order they are called: the page buttons along the top,
    // the three pages, what each page holds, then the dialog's own controls.
    void BuildPageButtons();
    void BuildPages();
    void BuildColorPage();
    void BuildRestorePage(qreal ratio);
    void BuildTrashPage(qreal ratio);
    void BuildColorMark(qreal ratio);
    void BuildCloseButton();
    void BuildBlinkTimer();

    void Load();
    void SetOptColor();
    void MarkColor(int index);
    void OnOptOptClick(int index);
    void OnColCmdClick(int index);
    void OnAFBtnClick(int index);
    void OnEmptyCmdClick();
    void OnBlinkTimer();

    AppState& state_;
    ApplyForeColorFn applyForeColor_;
    StartUpResult restartResult_ = StartUpResult::Ready;
    std::int32_t warningColor_ = 0;

    std::array<QPushButton*, 3> OptOpt_{};
    // The colour, restore and empty-trash pages, shown one at a time.
    std::array<QWidget*, 3> pages_{};
    std::array<QPushButton*, 8> ColCmd_{};
    std::array<QPushButton*, 2> AFBtn_{};
    std::array<QLabel*, 3> AFlbl_{};
    QLabel* FColorlbl_ = nullptr;
    QLabel* Trashlbl_ = nullptr;
    QLabel* lblWarning_ = nullptr;
    // The line between the restore page's two halves.
    QWidget* restoreDivider_ = nullptr;
    // Holds the cross that marks the current colour's button.
    QLabel* colorMark_ = nullptr;
    QPushButton* EmptyCmd_ = nullptr;
    QPushButton* CancelButton_ = nullptr;
    // Blinks lblWarning.
    QTimer blinkTimer_;
};

} // namespace korvane::ui
