#pragma once
// The user interface of the logic, with the program's real windows.

#include "UserInterface.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QWidget;

namespace korvane::ui {

class Fs2kPathDlg;
class StickyProgressDialog;

class QtUserInterface final : public UserInterface {
public:
    QtUserInterface();
    ~QtUserInterface() override;
    QtUserInterface(const QtUserInterface&) = delete;
    QtUserInterface& operator=(const QtUserInterface&) = delete;

    // The window that owns the modal dialogs (the main window once it exists); may give null.
    void SetOwner(std::function<QWidget*()> owner);
    // The display colour the dialogs draw their texts in; cyan while none is set.
    void SetForeColorSource(std::function<std::int32_t()> source);
    // Colours the main window; the program creates the main window on the first call.
    void SetApplyForeColor(std::function<void(std::int32_t)> apply);

    int ShowMessage(const std::string& title, const std::string& prompt, int icon,
                    int buttons) override;
    std::optional<std::string> AskFsPathText() override;
    void ApplyForeColor(std::int32_t color) override;
    std::string AskCategoryName(int mode, const std::string& currentName) override;
    bool ShowTrashDialog(TrashDialogModel& dialog) override;
    void Progress(const std::string& what, long done, long total) override;
    void Repaint() override;

    // The folder dialog, once it has been asked for (it stays, hidden, between tries).
    Fs2kPathDlg* PathDialog() const { return pathDlg_.get(); }

private:
    QWidget* Owner() const;
    QWidget* ModalOwner() const;
    std::int32_t ForeColor() const;

    std::function<QWidget*()> owner_;
    std::function<std::int32_t()> foreColor_;
    std::function<void(std::int32_t)> applyForeColor_;
    std::unique_ptr<Fs2kPathDlg> pathDlg_;
    // Watched rather than owned: it is a child of the owner window, which may go first.
    QPointer<StickyProgressDialog> progress_;
};

} // namespace korvane::ui
