// The Qt application a benchmark of drawing needs, made once on the offscreen platform.
#pragma once

#include <QGuiApplication>

#include <cstdlib>
#include <memory>

inline void EnsureBenchApplication()
{
    static std::unique_ptr<QGuiApplication> application;
    if (QGuiApplication::instance() == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "zelba_bench";
        static char* argv[] = {name, nullptr};
        application = std::make_unique<QGuiApplication>(argc, argv);
    }
}
