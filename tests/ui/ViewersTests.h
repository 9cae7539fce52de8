#pragma once
// The QTest objects of the viewers' test program, and what they share.

#include <QColor>
#include <QImage>
#include <QObject>
#include <QSize>

#include <memory>
#include <string>

namespace korvane::test {

std::unique_ptr<QObject> MakePctFormTest();
std::unique_ptr<QObject> MakeFrmBrowserTest();
std::unique_ptr<QObject> MakeFrmAboutTest();

// A picture file of one colour, in a format Qt writes ("BMP", "JPG", "PNG").
std::string SolidPicture(QColor colour, QSize size, const char* format);

} // namespace korvane::test
