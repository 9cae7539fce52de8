#pragma once
// The trash dialog: a borderless plate with a red title, the prompt, a tick-box list of aircraft,
// Select All, OK and Cancel. It draws a TrashDialogModel and writes the user's ticks into it;
// what OK does is the trash logic's business, once the dialog has closed.

#include "TrashDialogModel.h"

#include <QDialog>

#include <cstdint>

class QLabel;
class QPushButton;

namespace korvane::ui {

class ListBoxView;

class TrashFrm : public QDialog {
    Q_OBJECT

public:
    TrashFrm(QWidget* owner, TrashDialogModel& model, std::int32_t foreColor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnSelectAllClick();

    TrashDialogModel& model_;
    QLabel* TrashTitle_ = nullptr;
    QLabel* TrashPrompt_ = nullptr;
    QWidget* VBar_ = nullptr;
    ListBoxView* TrashLst_ = nullptr;
    // Select All / Unselect All: its caption is the model's Command1.
    QPushButton* SelectAllButton_ = nullptr;
    QPushButton* OKButton_ = nullptr;
    QPushButton* CancelButton_ = nullptr;
};

// Shows the dialog modally, centred on the screen, and returns true when the user pressed OK.
// The ticks are in model.TrashLst either way.
bool ShowTrashFrm(QWidget* owner, TrashDialogModel& model, std::int32_t foreColor);

} // namespace korvane::ui
