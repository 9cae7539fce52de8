#pragma once
// Enter in a dialog that has no default button.

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace korvane::ui {

// Enter presses the button that has the focus and nothing else. Qt would otherwise make the
// first button of the tab chain the dialog's default when it opens, and Enter in a text box or
// a list would press it: "Select Path >>>" in the folder prompt, OK in the trash dialog.
class NoDefaultButton : public QObject {
public:
    explicit NoDefaultButton(QDialog* dialog) : QObject(dialog), dialog_(dialog) {
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != dialog_)
            return false;
        if (event->type() == QEvent::KeyPress) {
            // A key reaches the dialog itself only when the focused control left it: a focused
            // button presses itself on Enter and takes the key.
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                event->accept();
                return true;
            }
        } else if (event->type() == QEvent::Show) {
            // Qt picks its default after the show event; take the mark off once it has.
            QTimer::singleShot(0, this, [this] { ClearDefault(); });
        }
        return false;
    }

private:
    void ClearDefault() {
        if (!dialog_)
            return;
        for (QPushButton* button : dialog_->findChildren<QPushButton*>())
            if (button->isDefault() && !button->hasFocus())
                button->setDefault(false);
    }

    QPointer<QDialog> dialog_;
};

} // namespace korvane::ui
