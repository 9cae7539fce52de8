// korvane_bench_trashdialog: the trash dialog with 10,000 lines, as a user meets it. Run by hand,
// on a display or under a virtual one (xvfb-run -a):
//
//   korvane_bench_trashdialog [--lines N]
//
// Prints one line per step, each the longest the window stays without answering:
//
//   trashdialog n=<N> fill_ms=<t>       the lines added and the window shown and painted
//   trashdialog n=<N> selectall_ms=<t>  Select All clicked, every line ticked and painted
//   trashdialog n=<N> scroll_ms=<t>     the slowest of End, Home and twenty Page Downs, each
//                                       key to the list followed by its repaint
//
// A step that takes longer than about 100 ms is a pause the user sees.

#include "ListModel.h"
#include "TrashDialogModel.h"
#include "TrashFrm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

using namespace korvane;
using korvane::ui::TrashFrm;

namespace {

double MillisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Lets every pending event run, paints included.
void Settle(QWidget& window) {
    QApplication::processEvents();
    window.repaint();
    QApplication::processEvents();
}

} // namespace

int main(int argc, char** argv) {
    int lines = 10000;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--lines" && i + 1 < argc) {
            lines = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: korvane_bench_trashdialog [--lines N]\n");
            return 2;
        }
    }
    QApplication app(argc, argv);

    TrashDialogModel model;
    TrashFrm* dialog = nullptr;
    const double fillMs = MillisecondsOf([&] {
        {
            ListModel::UpdateGuard batch(model.TrashLst);
            for (int i = 0; i < lines; ++i)
                model.TrashLst.AddItem("Aircraft number " + std::to_string(i) + " in the trash " +
                                           std::to_string(i % 100),
                                       i);
        }
        dialog = new TrashFrm(nullptr, model, 0x00FFFF00);
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog))
            std::fprintf(stderr, "the dialog was never shown\n");
        Settle(*dialog);
    });
    std::printf("trashdialog n=%d fill_ms=%.1f\n", lines, fillMs);

    auto* list = dialog->findChild<QListView*>();
    QPushButton* selectAll = nullptr;
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->objectName() == "Command1")
            selectAll = button;
    if (list == nullptr || selectAll == nullptr) {
        std::fprintf(stderr, "the dialog has no list or no Select All button\n");
        return 1;
    }
    const double selectMs = MillisecondsOf([&] {
        QTest::mouseClick(selectAll, Qt::LeftButton);
        Settle(*dialog);
    });
    if (model.TrashLst.SelectedCount() != lines)
        std::fprintf(stderr, "Select All ticked %d of %d lines\n", model.TrashLst.SelectedCount(),
                     lines);
    std::printf("trashdialog n=%d selectall_ms=%.1f\n", lines, selectMs);

    list->setFocus();
    double slowest = 0;
    auto key = [&](Qt::Key k) {
        slowest = std::max(slowest, MillisecondsOf([&] {
                               QTest::keyClick(list, k);
                               Settle(*dialog);
                           }));
    };
    key(Qt::Key_End);
    key(Qt::Key_Home);
    for (int i = 0; i < 20; ++i)
        key(Qt::Key_PageDown);
    std::printf("trashdialog n=%d scroll_ms=%.1f\n", lines, slowest);
    delete dialog;
    return 0;
}
