// The picture viewer, the help viewer and the About box on the offscreen platform, one QTest
// object each in one program.

#include "ViewersTests.h"

#include <QApplication>
#include <QTest>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int failed = 0;
    for (auto make : {&korvane::test::MakePctFormTest, &korvane::test::MakeFrmBrowserTest,
                      &korvane::test::MakeFrmAboutTest}) {
        std::unique_ptr<QObject> test = make();
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
