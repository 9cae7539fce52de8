#pragma once
// The program's own message box: a red title, a prompt in the display colour, an icon that jumps
// between two places, and one to three answer buttons laid out like the Windows message box
// (Ok; Ok and Cancel; Yes, No and Cancel; Yes and No) with the same answer codes.

#include "Artwork.h"

#include <QDialog>
#include <QString>
#include <QTimer>

#include <array>
#include <cstdint>
#include <string>

class QLabel;
class QPushButton;

namespace korvane::ui {

class MsgDialog : public QDialog {
    Q_OBJECT

public:
    // A fresh dialog in its design state: one blank button at the right, the upper icon place
    // showing, the prompt in foreColor (&H00BBGGRR).
    MsgDialog(QWidget* owner, std::int32_t foreColor);

    // Fills in the texts, the icon (0 question, 1 information, 2 warning, 3 error) and the button
    // layout (0 Ok, 1 Ok and Cancel, 3 Yes, No and Cancel, 4 Yes and No).
    void Setup(const QString& title, const QString& prompt, int icon, int buttons);

    // The answer code of the button pressed: 1 Ok, 2 Cancel, 6 Yes, 7 No. A dialog closed in
    // any other way (a window-manager close) answers Cancel, which every caller reads as "no".
    int Answer() const { return answer_; }

    // Shows a fresh dialog modally, centred on the screen, and returns the answer.
    static int ShowMessage(QWidget* owner, const std::string& title, const std::string& prompt,
                           int icon, int buttons, std::int32_t foreColor);

    // Carriage returns, with or without their line feed, become line breaks.
    static QString PromptText(const std::string& prompt);

public slots:
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnDlgBtnClick(int index);
    void OnBlinkTimer();
    void FitPrompt();
    void SetButton(int index, const QString& caption, int answer);

    QLabel* lblTitle_ = nullptr;
    QLabel* lblPrompt_ = nullptr;
    std::array<QLabel*, 2> IconPct_{};
    std::array<QPushButton*, 3> DlgBtn_{};
    std::array<int, 3> btnAnswer_{}; // the answer each button gives; 0 while it has none
    int cancelIndex_ = -1;           // the button that Escape presses, if any
    int answer_ = 2;
    QTimer blinkTimer_{this};
    art::CachedBackground background_{art::PaintDialogPlate};
};

} // namespace korvane::ui
