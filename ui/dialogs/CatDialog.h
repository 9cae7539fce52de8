#pragma once
// The category name dialog: a borderless metal plate that asks for the name of a new category,
// or a new name for one, and hands back the text or "CANCELED".

#include <QDialog>

#include <cstdint>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvane {
class UserInterface;
}

namespace korvane::ui {

class CatDialog : public QDialog {
    Q_OBJECT

public:
    // A fresh dialog: empty text box, empty result mark; the prompt, the frame of the text box
    // and the text box's background in foreColor (&H00BBGGRR). Messages go through ui.
    CatDialog(QWidget* owner, UserInterface& ui, std::int32_t foreColor);

    // mode non-zero: create (currentName is ignored); zero: rename, with currentName in the box.
    void SetMode(int mode, const std::string& currentName);

    // "CANCELED" after Cancel, else the text of the box exactly as typed.
    std::string Answer() const;

public slots:
    // Reached only by a close of the window itself (Escape is swallowed): counts as Cancel.
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnOKButtonClick();
    void OnCancelButtonClick();

    UserInterface& ui_;
    QLabel* lblTitle_ = nullptr;
    QLabel* DlgPrompt_ = nullptr;
    QWidget* nameFrame_ = nullptr;
    QLineEdit* CatTxt_ = nullptr;
    QPushButton* OKButton_ = nullptr;
    QPushButton* CancelButton_ = nullptr;
    std::string resultMark_;
};

// Shows a fresh CatDialog modally, centred on owner, and returns the typed name or "CANCELED".
// Ok with an empty name, or with a name that cannot be a file name, shows a message through ui
// and leaves the dialog open.
std::string AskCategoryNameDialog(QWidget* owner, UserInterface& ui, std::int32_t foreColor,
                                  int mode, const std::string& currentName);

} // namespace korvane::ui
