#pragma once
// What the small borderless dialogs share: their window flags and their place on the screen.

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace korvane::ui {

// A borderless dialog that stays out of the task bar. A dialog with an owner window is kept out
// of it by the system already; one without (the start-up prompts, shown before the main window
// exists) has to be a tool window, the only kind that every desktop leaves out of the task bar.
inline Qt::WindowFlags BorderlessDialogFlags(const QWidget* owner) {
    return (owner ? Qt::Dialog : Qt::Tool) | Qt::FramelessWindowHint;
}

// The screen a dialog opens on: its owner's, else the primary one.
inline QScreen* DialogScreen(const QWidget* owner) {
    QScreen* screen = owner ? owner->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

// Centres the dialog on the work area of its screen.
inline void CentreOnScreen(QWidget& dialog, const QWidget* owner) {
    if (QScreen* screen = DialogScreen(owner)) {
        QRect area = screen->availableGeometry();
        QRect frame(QPoint(0, 0), dialog.size());
        frame.moveCenter(area.center());
        dialog.move(frame.topLeft());
    }
}

} // namespace korvane::ui
