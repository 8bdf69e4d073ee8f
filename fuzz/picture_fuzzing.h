// What the picture fuzz targets share: one Qt application for a whole run, and drawing a
// picture stretched, cut at the edges and fitted into a small image.
#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "show/gui/picture.h"

#include <cstdlib>

// On the offscreen platform, with Qt's messages dropped: decoder warnings about damaged data
// come by the thousand.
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

inline void DrawIntoSmallImage(zelba::CPicture& picture)
{
    QImage target(32, 24, QImage::Format_RGB32);
    target.fill(Qt::black);
    QPainter painter(&target);
    picture.Render(&painter, 0, 0, 32, 24);
    picture.Render(&painter, -5, -5, 40, 30);
    picture.DrawFitted(&painter, 0, 0, 32, 24);
}
