// zelbamaker: the slide-show editor.
#include <QApplication>

#include "editor/app/zelba_maker_app.h"
#include "show/widgets/qt_standard_texts.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZelbaMaker"));
    zelba::AppEnvironment environment;
    const zelba::QtStandardTexts qtTexts(environment.edition);
    environment.editorFolder = QCoreApplication::applicationDirPath();
    zelba::CZelbaMakerApp editor(std::move(environment));
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    if (!editor.InitInstance(arguments)) {
        return 1;
    }
    return QApplication::exec();
}
