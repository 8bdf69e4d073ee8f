// The GUI application that fonts and pictures need, for commands that compose frames:
// made when there is none yet, on the offscreen platform when no other is asked for.
#pragma once

#include <QGuiApplication>

#include <memory>

namespace zelba {

// Null when an application exists already.
std::unique_ptr<QGuiApplication> MakeHeadlessApplication();

}  // namespace zelba
