// The folder chooser's rules without its window: the folder chosen so far, when "Create
// Folder..." may be used, where a new folder goes and what creating it does on disk, the
// message for a folder that could not be created, and OK's check of the path field.
#pragma once

#include <QString>

#include <optional>

#include "editor/shared/edition_text.h"
#include "editor/shared/field_failure.h"
#include "editor/dialogs/folder_chooser/folder_source.h"
#include "show/effect_catalogue.h"

namespace zelba {

// The chooser's values, in the order of its template (the tree is its own control).
struct FolderChooserFields {
    QString folder;  // the chosen path, shown in the read-only field
    QString label;   // the text above the path field
    QString title;   // the window title; empty keeps the template's
};

enum class FolderChooserControl { kPath };

class FolderChooserLogic {
public:
    static constexpr int kMaxPathLength = 240;
    static QString TemplateTitle(Edition edition)
    {
        return EditionText(edition, "Select Project Folder", "Projektordner auswählen");
    }

    explicit FolderChooserLogic(FolderChooserFields fields, Edition edition);

    const FolderChooserFields& Fields() const { return fields_; }
    QString WindowTitle() const;

    // The selection in the tree moved, or is brought up to date: the folder becomes the
    // path it shows.
    void SelectionChanged(const QString& selectedPath) { fields_.folder = selectedPath; }
    // The chosen folder as the path field shows it (bytes that are not UTF-8 as U+FFFD).
    QString ShownFolder() const;
    // A new folder needs a folder to go in: "Drives", whose path is empty, has none.
    bool CreateFolderEnabled() const { return !fields_.folder.isEmpty(); }

    // OK reads the path field: the text becomes the folder, or the failure says why not
    // (the folder is then unchanged and the dialog stays open).
    std::optional<FieldFailure<FolderChooserControl>> Accept(const QString& pathField);

    // The folder `name` inside the chosen folder.
    QString NewFolderPath(const QString& name) const;

    struct Creation {
        QString path;
        FolderCreation outcome = FolderCreation::Failed;
        QString message;  // empty when the folder was created
    };
    // Creates the folder `name` inside the chosen folder. The process's working folder
    // stays where it is.
    Creation CreateFolder(const QString& name, FolderSource& source) const;
    // What the user is told when `path` could not be created; empty for Created.
    QString CreationMessage(FolderCreation outcome, const QString& path) const;

private:
    FolderChooserFields fields_;
    Edition edition_;
};

}  // namespace zelba
