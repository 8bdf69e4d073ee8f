// One Qt application for a whole fuzz run, on the offscreen platform, with Qt's messages
// dropped: decoder warnings about damaged data come by the thousand.
#pragma once

#include <QGuiApplication>

#include <cstdlib>

inline QGuiApplication& OffscreenApplication()
{
    static int argc = 1;
    static char name[] = "fuzzer";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        return new QGuiApplication(argc, argv);
    }();
    return *app;
}
