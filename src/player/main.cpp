// The player program: plays one show archive in its own window, then ends.
#include <QApplication>

#include <cstdio>
#include <iostream>
#include <cstdlib>
#include <memory>
#include <string>

#include "player/exit_signals.h"
#include "player/full_screen_rules.h"
#include "player/mixer_thread.h"
#include "player/player_dialog.h"
#include "player/player_paths.h"
#include "player/portable_folder.h"
#include "player/tick_trace.h"
#include "show/effect_catalogue.h"
#include "show/program_info_switches.h"
#include "show/widgets/qt_standard_texts.h"

namespace {

constexpr zelba::ProgramUsage kPlayerUsage{
    "zelba", "[ARCHIVE] [--fullscreen]", "[ARCHIV] [--fullscreen]",
    "Plays a Zelba show archive in its own window, then ends. Without ARCHIVE it plays\n"
    "ZELBA.ZLB in the working folder, so a project folder plays when the player is\n"
    "started in it.\n"
    "\n"
    "  --fullscreen  play on the whole screen (Escape returns to the window)\n"
    "  --help        show this text and end\n"
    "  --version     show the version and end\n"
    "\n"
    "Other switches are ignored.\n",
    "Spielt ein Zelba-Show-Archiv in einem eigenen Fenster ab und endet dann. Ohne\n"
    "ARCHIV spielt es ZELBA.ZLB im Arbeitsordner ab; ein Projektordner spielt also,\n"
    "wenn der Player in ihm gestartet wird.\n"
    "\n"
    "  --fullscreen  auf dem ganzen Bildschirm abspielen (Esc kehrt ins Fenster zur\u00fcck)\n"
    "  --help        diesen Text zeigen und enden\n"
    "  --version     die Version zeigen und enden\n"
    "\n"
    "Andere Schalter werden nicht beachtet.\n"};

}  // namespace

int main(int argc, char** argv)
{
    // Answered before the application connects to a display.
    if (const auto status = zelba::AnswerProgramInfo(argc, argv, kPlayerUsage,
                                                     zelba::kEditionCharacter, std::cout)) {
        return *status;
    }
    // A portable player loads the Qt plugins it brought along, not the system's, which may
    // belong to another Qt or be missing.
    if (const std::string plugins = zelba::BundledPluginFolder(zelba::RunningProgramFolder()); !plugins.empty()) {
        QCoreApplication::setLibraryPaths({QString::fromStdString(plugins)});
    }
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
