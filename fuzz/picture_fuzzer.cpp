// Fuzz target: the picture decoder on arbitrary bytes (BMP, GIF, JPEG), kept at a small
// display size, then drawn stretched and fitted into a small image.
#include <QGuiApplication>
#include <QImage>
#include <QMessageLogContext>
#include <QPainter>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "show/gui/picture.h"

namespace {

// One application for the whole run, on the offscreen platform.
QGuiApplication& Application()
{
    static int argc = 1;
    static char name[] = "picture_fuzzer";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Decoder warnings about damaged data are expected by the thousand: drop them.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        return new QGuiApplication(argc, argv);
    }();
    return *app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Application();
    zelba::CPicture picture;
    picture.LoadFromMemory(data, static_cast<std::uint32_t>(size), QSize(64, 48));
    QImage target(32, 24, QImage::Format_RGB32);
    target.fill(Qt::black);
    QPainter painter(&target);
    picture.Render(&painter, 0, 0, 32, 24);
    picture.Render(&painter, -5, -5, 40, 30);
    picture.DrawFitted(&painter, 0, 0, 32, 24);
    painter.end();

    // The natural size, as the editor loads a picture for its preview.
    zelba::CPicture natural;
    natural.LoadFromMemory(data, static_cast<std::uint32_t>(size));
    return 0;
}
