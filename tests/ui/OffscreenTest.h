#pragma once
// The base of the QTest programs that drive windows: they run on the offscreen platform unless
// another one is asked for, so that a test program started by hand needs no display.

#include <QObject>
#include <QtGlobal>

namespace korvane::test {

class OffscreenTest : public QObject {
public:
    // QTEST_MAIN calls it before the application object exists.
    static void initMain() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
};

} // namespace korvane::test
