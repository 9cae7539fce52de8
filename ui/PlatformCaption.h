#pragma once
// A window whose frame shows no caption text.

class QWidget;

namespace korvane::ui {

// Clears the caption the window system shows in the window's frame. Qt on X11 puts the program's
// name there when a window's title is empty; the picture viewer's frame is meant to show nothing.
// Call it once the window exists (from its show event); elsewhere an empty title already shows
// nothing and this does nothing.
void ShowNoCaption(QWidget& window);

} // namespace korvane::ui
