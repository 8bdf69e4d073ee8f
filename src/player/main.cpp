// The player program: plays one show archive in its own window, then ends.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "player/exit_signals.h"
#include "player/full_screen_rules.h"
#include "player/mixer_thread.h"
#include "player/player_dialog.h"
#include "player/player_paths.h"
#include "player/tick_trace.h"
#include "show/effect_catalogue.h"
#include "show/widgets/qt_standard_texts.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const zelba::QtStandardTexts qtTexts(zelba::kEditionCharacter);
    // Installed first: a signal that arrives while the window is made waits for it.
    zelba::ExitSignalRelay exitSignals;
    const QString archivePath = zelba::ArchivePathFromArguments(QCoreApplication::arguments());
    // ZELBA_TRACE=FILE records every tick and paint; the file is written when the window ends.
    const std::unique_ptr<zelba::TickTrace> trace = zelba::TickTrace::FromEnvironment();
    {
        zelba::PlayerDialog dialog(archivePath);
        dialog.SetTrace(trace.get());
        if (zelba::FullScreenFromArguments(QCoreApplication::arguments())) {
            dialog.EnterFullScreen();
        }
        QObject::connect(&exitSignals, &zelba::ExitSignalRelay::ExitRequested, &dialog,
                         &zelba::PlayerDialog::EndFromOutside);
        dialog.exec();
    }
    if (trace) {
        trace->Flush();
    }
    if (zelba::MixerThread::ProcessShouldSkipCleanup()) {
        // A sound decoder never returned: leave without the library clean-up it may use.
        std::fflush(nullptr);
        std::_Exit(0);
    }
    return 0;
}
