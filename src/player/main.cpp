// The player program: plays one show archive in its own window, then ends.
#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "player/mixer_thread.h"
#include "player/player_dialog.h"
#include "player/player_paths.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QString archivePath = zelba::ArchivePathFromArguments(QCoreApplication::arguments());
    {
        zelba::PlayerDialog dialog(archivePath);
        dialog.exec();
    }
    if (zelba::MixerThread::ProcessShouldSkipCleanup()) {
        // A sound decoder never returned: leave without the library clean-up it may use.
        std::fflush(nullptr);
        std::_Exit(0);
    }
    return 0;
}
