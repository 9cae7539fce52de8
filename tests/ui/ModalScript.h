#pragma once
// Drives modal windows from a test: every time a modal window is open, the next step of the
// script runs on it. A step acts on the window (types, clicks, presses keys) and checks it with
// the QTest macros; a step that leaves the window open gets the next step on the same window.
//
// Steps run from the event loop of the modal window itself, one posted event each, so a step may
// wait for its effect (QTRY_...) or open a further modal window (a file dialog from a button):
// the script goes on inside it, with the next step, on that window.
// A modal window that opens when the script is used up is counted and rejected, so that a test
// whose program asks more than expected fails instead of hanging.

#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <utility>

namespace korvane::test {

class ModalScript : public QObject {
public:
    using Step = std::function<void(QWidget* modal)>;

    explicit ModalScript(std::deque<Step> steps) : steps_(std::move(steps)) {
        poll_.setInterval(10);
        connect(&poll_, &QTimer::timeout, this, &ModalScript::Poll);
        poll_.start();
    }

    // Steps that never found their window.
    std::size_t Remaining() const { return steps_.size(); }
    // Modal windows that opened after the last step.
    int Unexpected() const { return unexpected_; }

private:
    void Poll() {
        if (pending_)
            return;
        QWidget* modal = QApplication::activeModalWidget();
        // A window whose step is still at work (waiting for its effect) is left to it.
        if (!modal || !modal->isVisible() || busy_.contains(modal))
            return;
        pending_ = true;
        QTimer::singleShot(0, this, [this, window = QPointer<QWidget>(modal)] {
            pending_ = false;
            if (!window || !window->isVisible())
                return;
            if (steps_.empty()) {
                ++unexpected_;
                if (auto* dialog = qobject_cast<QDialog*>(window.data()))
                    dialog->reject();
                else
                    window->close();
                return;
            }
            Step step = std::move(steps_.front());
            steps_.pop_front();
            busy_.insert(window.data());
            step(window);
            busy_.remove(window.data());
        });
    }

    std::deque<Step> steps_;
    QTimer poll_;
    bool pending_ = false;
    QSet<QWidget*> busy_;
    int unexpected_ = 0;
};

} // namespace korvane::test
