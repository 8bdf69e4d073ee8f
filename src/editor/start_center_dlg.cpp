/*
 * Builds the start dialog: four rows, each an icon and a button, laid out in dialog units. The
 * buttons record the user's choice in choice_ and close the dialog, or ask for the help contents.
 * The connections below rely on the order of the rows table.
 */
#include "editor/start_center_dlg.h"

#include <QLabel>
#include <QPushButton>

#include "editor/frame_commands.h"
#include "editor/toolbar_images.h"
#include "show/widgets/dialog_units.h"

namespace zelba {

CStartCenterDlg::CStartCenterDlg(QWidget* parent) : QDialog(parent)
{
    PrepareDialogTemplate(*this, QStringLiteral("ZelbaMaker Start Center"), kWidthUnits,
                          kHeightUnits);
    struct Row {
        int icon;
        const char* caption;
        const char* name;
    };
    // Each row pairs a toolbar image index with a caption and an object name.
    const Row rows[] = {{command::kNewProject, "Create a new project", "button1011"},
                        {command::kFileOpen, "Open an existing project", "button1010"},
                        {command::kAbout, "Read documentation", "button1006"},
                        {command::kExit, "Close window", "button2"}};
    QPushButton* buttons[4] = {};
    for (int index = 0; index < 4; ++index) {
        auto* icon = new QLabel(this);
        icon->setPixmap(ToolbarImage(rows[index].icon).scaled(
            DialogUnitsX(20), DialogUnitsY(18), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        // Rows are 25 units apart, with the button 2 units below its icon: the third row has its
        // icon at 58 and its button at 60.
        icon->setGeometry(UnitsRect(14, 8 + 25 * index, 22, 20));
        buttons[index] = new QPushButton(QString::fromUtf8(rows[index].caption), this);
        buttons[index]->setObjectName(QString::fromUtf8(rows[index].name));
        buttons[index]->setGeometry(UnitsRect(44, 10 + 25 * index, 150, 16));
    }
    // The "new project" button is the default, so Enter chooses it.
    buttons[0]->setDefault(true);
    connect(buttons[0], &QPushButton::clicked, this, [this] {
        // choice_ is set before the dialog closes, so it is already there when exec returns.
        choice_ = kNewProject;
        reject();
    });
    connect(buttons[1], &QPushButton::clicked, this, [this] {
        choice_ = kOpenProject;
        accept();
    });
    connect(buttons[2], &QPushButton::clicked, this,
            [this] { emit HelpRequested(QStringLiteral("index.htm")); });
    connect(buttons[3], &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace zelba
