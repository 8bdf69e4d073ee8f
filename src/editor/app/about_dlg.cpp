/*
 * Builds the About dialog on a kWidthUnits by kHeightUnits template. Every child is placed by
 * UnitsRect in dialog units, and each text comes from EditionText in the edition's language. The
 * two link addresses come from FirstLink and SecondLink, and each link shows the same address it
 * opens. OK accepts the dialog.
 */
#include "editor/app/about_dlg.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "editor/shared/edition_text.h"
#include "editor/app/toolbar_images.h"
#include "editor/app/frame_commands.h"
#include "show/widgets/dialog_units.h"
#include "show/widgets/static_link.h"

namespace zelba {

namespace {

// The label is parented to the dialog, so Qt deletes it with the dialog. The pointer is returned
// only so callers can set a name or turn on wrapping.
QLabel* Label(QDialog* dialog, const QString& text, QRect place)
{
    auto* label = new QLabel(text, dialog);
    label->setGeometry(place);
    return label;
}

}  // namespace

CAboutDlg::CAboutDlg(const QString& buildName, const QString& versionText,
                     const QString& osText, Edition edition, QWidget* parent)
    : QDialog(parent)
{
    PrepareDialogTemplate(*this, EditionText(edition, "About ZelbaMaker", "Info über ZelbaMaker"), kWidthUnits,
                          kHeightUnits);
    auto* icon = new QLabel(this);
    icon->setPixmap(ToolbarImage(command::kAbout));
    icon->setGeometry(UnitsRect(11, 14, 28, 24));
    Label(this, buildName, UnitsRect(48, 14, 160, 10))->setObjectName(QStringLiteral("label1033"));
    Label(this, EditionText(edition, "Fileversion: ", "Dateiversion: ") + versionText, UnitsRect(48, 30, 160, 10))
        ->setObjectName(QStringLiteral("label1125"));
    Label(this, EditionText(edition, "OS:", "System:"), UnitsRect(11, 52, 32, 10));
    // With word wrap and a 20-unit height, twice that of the other labels, a long system
    // description can take two lines.
    QLabel* os = Label(this, osText, UnitsRect(48, 52, 165, 20));
    os->setObjectName(QStringLiteral("label1126"));
    os->setWordWrap(true);
    Label(this, QStringLiteral("Internet:"), UnitsRect(11, 84, 34, 10));
    auto* first = new CStaticLink(FirstLink(edition), this);
    first->setText(FirstLink(edition));
    first->setObjectName(QStringLiteral("link1031"));
    first->setGeometry(UnitsRect(48, 84, 165, 10));
    auto* second = new CStaticLink(SecondLink(edition), this);
    second->setText(SecondLink(edition));
    second->setObjectName(QStringLiteral("link1030"));
    second->setGeometry(UnitsRect(48, 100, 165, 10));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(UnitsRect(87, 152, 50, 14));
    // As the default button, OK is the one Enter presses.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

QString CAboutDlg::FirstLink(Edition edition)
{
    return EditionText(edition, "http://www.zelba.example/", "http://www.zelba.example/de/");
}

QString CAboutDlg::SecondLink(Edition edition)
{
    return EditionText(edition, "http://www.halvorsoft.example/",
                       "http://www.halvorsoft.example/de/");
}

}  // namespace zelba
