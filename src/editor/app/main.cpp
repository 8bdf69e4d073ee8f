// zelbamaker: the slide-show editor.
#include <QApplication>

#include <iostream>

#include "editor/app/zelba_maker_app.h"
#include "show/effect_catalogue.h"
#include "show/program_info_switches.h"
#include "show/widgets/qt_standard_texts.h"

namespace {

// The usage and help text in both editions, which AnswerProgramInfo uses below.
constexpr zelba::ProgramUsage kEditorUsage{
    "zelbamaker", "[PROJECT]", "[PROJEKT]",
    "The Zelba slide-show editor. PROJECT is a show archive (ZELBA.ZLB) in its project\n"
    "folder; without it the Start Center offers a new or a recent project.\n"
    "\n"
    "  --help     show this text and end\n"
    "  --version  show the version and end\n",
    "Der Zelba-Editor f\u00fcr Diashows. PROJEKT ist ein Show-Archiv (ZELBA.ZLB) in\n"
    "seinem Projektordner; ohne es bietet das Startcenter ein neues oder ein\n"
    "zuletzt ge\u00f6ffnetes Projekt an.\n"
    "\n"
    "  --help     diesen Text zeigen und enden\n"
    "  --version  die Version zeigen und enden\n"};

}  // namespace

int main(int argc, char* argv[])
{
    // Answered before the application connects to a display.
    if (const auto status = zelba::AnswerProgramInfo(argc, argv, kEditorUsage,
                                                     zelba::kEditionCharacter, std::cout)) {
        // A status means the arguments asked for program information; the program ends with that
        // status and opens no window.
        return *status;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZelbaMaker"));
    zelba::AppEnvironment environment;
    // This object lives until main returns, and so through the whole event loop.
    const zelba::QtStandardTexts qtTexts(zelba::EditionCharacter(environment.edition));
    environment.editorFolder = QCoreApplication::applicationDirPath();
    // The environment is moved into the editor, so editorFolder has to be set before this line.
    zelba::CZelbaMakerApp editor(std::move(environment));
    QStringList arguments = QCoreApplication::arguments();
    // The first argument is the program itself; InitInstance sees only what follows it.
    arguments.removeFirst();
    if (!editor.InitInstance(arguments)) {
        // A failed start-up ends the program with status 1 before the event loop runs.
        return 1;
    }
    return QApplication::exec();
}
