// The texts of the project settings dialog that are not control labels: its title, what
// it hands the folder chooser, and the messages of its OK button in both editions.
#pragma once

#include <QString>

#include "editor/shared/edition_text.h"

namespace zelba {

struct ProjectSettingsTexts {
    // The same title for a new project and for an open one.
    static QString Title(Edition edition)
    {
        return EditionText(edition, "Create New Project", "Neues Projekt erstellen");
    }
    static QString FolderChooserTitle(Edition edition)
    {
        return EditionText(edition, "Select Project Folder", "Projektordner auswählen");
    }
    static QString FolderChooserPrompt(Edition edition)
    {
        return EditionText(edition, "Create or select folder in which the Zelba project should be produced. \n",
                           "Erstellen oder wählen Sie den Ordner, in dem das Zelba-Projekt erstellt werden soll. \n");
    }
    static QString NoFolder(Edition edition)
    {
        return EditionText(edition, "Please specify a project folder !",
                           "Es muss ein Projekt Ordner angegeben werden !");
    }
    static QString FolderMissing(Edition edition)
    {
        return EditionText(edition,
                           "Folder does not exist !\nPlease click button \"Browse...\", to select or create a folder",
                           "Ordner existiert nicht !\nBitte Button \"Suchen...\" klicken, um Ordner zu wählen oder zu erstellen");
    }
    static QString FolderReadOnly(Edition edition, const QString& folder)
    {
        return EditionText(edition,
                           "The folder %1 is read-only !\nPlease choose a folder in which files can be created.",
                           "Der Ordner %1 ist schreibgeschützt !\nBitte einen Ordner wählen, in dem Dateien angelegt werden können.")
            .arg(folder);
    }
    static QString FolderNoAccess(Edition edition, const QString& folder)
    {
        return EditionText(edition, "The folder %1 cannot be opened !\nPlease choose another folder.",
                           "Der Ordner %1 kann nicht geöffnet werden !\nBitte einen anderen Ordner wählen.")
            .arg(folder);
    }
};

}  // namespace zelba
