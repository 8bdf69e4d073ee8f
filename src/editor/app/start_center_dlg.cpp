/*
 * Lays out the Start Center in dialog units as four rows, each with a toolbar image and a push
 * button, and records the choice in choice_. Create and Close both reject the dialog, and only
 * Open accepts it, so callers must read Chosen() rather than the result of exec to tell a new
 * project from closing. Read documentation emits HelpRequested and leaves the dialog open.
 */
#include "editor/app/start_center_dlg.h"

#include <QLabel>
#include <QPushButton>

#include "editor/shared/help_pages.h"
#include "editor/shared/edition_text.h"
#include "editor/app/frame_commands.h"
#include "editor/app/toolbar_images.h"
#include "show/widgets/dialog_units.h"

namespace zelba {

CStartCenterDlg::CStartCenterDlg(Edition edition, QWidget* parent) : QDialog(parent)
{
    PrepareDialogTemplate(*this, EditionText(edition, "ZelbaMaker Start Center", "ZelbaMaker-Startcenter"),
                          kWidthUnits, kHeightUnits);
    struct Row {
        int icon;
        const char* caption;
        const char* german;
        const char* name;
    };
    // The icon field reuses command ids only to pick a toolbar image; the image for kAbout stands
    // beside Read documentation.
    const Row rows[] = {{command::kNewProject, "Create a new project", "Neues Projekt erstellen", "button1011"},
                        {command::kFileOpen, "Open an existing project", "Vorhandenes Projekt öffnen", "button1010"},
                        {command::kAbout, "Read documentation", "Dokumentation lesen", "button1006"},
                        {command::kExit, "Close window", "Fenster schließen", "button2"}};
    QPushButton* buttons[4] = {};
    // Rows are 25 units apart: for index 2, the icon sits at y 58 and its button at y 60.
    for (int index = 0; index < 4; ++index) {
        auto* icon = new QLabel(this);
        icon->setPixmap(ToolbarImage(rows[index].icon).scaled(
            DialogUnitsX(20), DialogUnitsY(18), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        icon->setGeometry(UnitsRect(14, 8 + 25 * index, 22, 20));
        buttons[index] = new QPushButton(EditionText(edition, rows[index].caption, rows[index].german), this);
        buttons[index]->setObjectName(QString::fromUtf8(rows[index].name));
        buttons[index]->setGeometry(UnitsRect(44, 10 + 25 * index, 150, 16));
    }
    // Enter chooses Create a new project.
    buttons[0]->setDefault(true);
    connect(buttons[0], &QPushButton::clicked, this, [this] {
        choice_ = kNewProject;
        reject();
    });
    connect(buttons[1], &QPushButton::clicked, this, [this] {
        choice_ = kOpenProject;
        accept();
    });
    connect(buttons[2], &QPushButton::clicked, this,
            [this] { emit HelpRequested(HelpPages::ContentsPage()); });
    connect(buttons[3], &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace zelba
