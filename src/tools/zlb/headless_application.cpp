/*
 * Makes the QGuiApplication that frame-composing commands need, choosing the offscreen platform
 * unless QT_QPA_PLATFORM is already set.
 */
#include "tools/zlb/headless_application.h"

#include <cstdlib>

namespace zelba {

std::unique_ptr<QGuiApplication> MakeHeadlessApplication()
{
    if (QGuiApplication::instance() != nullptr) {
        return nullptr;
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // Static, because the application keeps argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "zlb";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace zelba
