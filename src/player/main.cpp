// The player program: plays one show archive in its own window, then ends.
#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "player/exit_signals.h"
#include "player/mixer_thread.h"
#include "player/player_dialog.h"
#include "player/player_paths.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Installed first: a signal that arrives while the window is made waits for it.
    zelba::ExitSignalRelay exitSignals;
    const QString archivePath = zelba::ArchivePathFromArguments(QCoreApplication::arguments());
    {
        zelba::PlayerDialog dialog(archivePath);
        QObject::connect(&exitSignals, &zelba::ExitSignalRelay::ExitRequested, &dialog,
                         &zelba::PlayerDialog::EndFromOutside);
        dialog.exec();
    }
    if (zelba::MixerThread::ProcessShouldSkipCleanup()) {
        // A sound decoder never returned: leave without the library clean-up it may use.
        std::fflush(nullptr);
        std::_Exit(0);
    }
    return 0;
}
