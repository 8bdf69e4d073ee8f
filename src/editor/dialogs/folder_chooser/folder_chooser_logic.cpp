/*
 * Implements the chooser's rules without a window. The title falls back to the edition's template
 * title. OK's path text is checked first for length, then for U+FFFD, before it becomes the
 * folder. Creating a folder joins the name to the chosen folder, hands that path to a
 * FolderSource, and turns the outcome into a message in the edition's language. After
 * construction, only Accept and SelectionChanged change the stored folder; CreateFolder is const
 * and leaves it as it was.
 */
#include "editor/dialogs/folder_chooser/folder_chooser_logic.h"

#include <QFileInfo>

#include <utility>

#include "editor/shared/file_name_bytes.h"
#include "editor/shared/join_path.h"
#include "editor/shared/edition_text.h"
#include "show/widgets/field_checks.h"

namespace zelba {

FolderChooserLogic::FolderChooserLogic(FolderChooserFields fields, Edition edition)
    : fields_(std::move(fields)), edition_(edition)
{
}

QString FolderChooserLogic::WindowTitle() const
{
    // An empty title, including one never set, keeps the edition's template title.
    return fields_.title.isEmpty() ? TemplateTitle(edition_) : fields_.title;
}

std::optional<FieldFailure<FolderChooserControl>> FolderChooserLogic::Accept(const QString& text)
{
    // The length check comes first, so a text over kMaxPathLength (240) fails on length even when
    // it equals the shown folder.
    if (std::optional<QString> failure = CheckTextLength(EditionCharacter(edition_), text, kMaxPathLength)) {
        return FieldFailure<FolderChooserControl>{FolderChooserControl::kPath, *failure};
    }
    // A folder whose name is not UTF-8 text is shown with U+FFFD in place of the bytes it
    // cannot decode: the field showing the folder chosen in the tree stands for that
    // folder, bytes and all; any other such text no longer names a folder on disk.
    if (text == ShownFolder()) {
        // Returning here leaves fields_.folder as the tree gave it, not the displayed text with
        // U+FFFD, so the stored path still names the real folder.
        return std::nullopt;
    }
    // A replacement character passes only when a folder of exactly that text exists, for example
    // one whose name really contains U+FFFD.
    if (text.contains(QChar::ReplacementCharacter) && !QFileInfo(text).isDir()) {
        return FieldFailure<FolderChooserControl>{
            FolderChooserControl::kPath,
            EditionText(edition_,
                        "The name of the folder \"%1\" is not UTF-8 text, so it cannot be used. "
                        "Please rename the folder.",
                        "Der Name des Ordners \"%1\" ist kein UTF-8-Text, daher kann er nicht "
                        "verwendet werden. Bitte benennen Sie den Ordner um.")
                .arg(text)};
    }
    // No existence check is made here, so any other text within the length limit becomes the
    // folder.
    fields_.folder = text;
    return std::nullopt;
}

QString FolderChooserLogic::ShownFolder() const
{
    return ShownFileName(fields_.folder);
}

QString FolderChooserLogic::NewFolderPath(const QString& name) const
{
    return JoinPath(fields_.folder, name);
}

FolderChooserLogic::Creation FolderChooserLogic::CreateFolder(const QString& name,
                                                             FolderSource& source) const
{
    Creation creation;
    // The path is computed before the source is called, so the message names the path that was
    // attempted.
    creation.path = NewFolderPath(name);
    creation.outcome = source.CreateFolder(creation.path);
    creation.message = CreationMessage(creation.outcome, creation.path);
    return creation;
}

QString FolderChooserLogic::CreationMessage(FolderCreation outcome, const QString& path) const
{
    // Every "cannot" message shares one first line naming the path; only the reason on the next
    // line differs.
    const auto cannot = [&](const char* english, const char* german) {
        return EditionText(edition_, "The folder \"%1\" cannot be created:\n",
                           "Der Ordner \"%1\" kann nicht erstellt werden:\n")
                   .arg(path) +
               EditionText(edition_, english, german);
    };
    switch (outcome) {
    case FolderCreation::Created:
        // An empty message is how the header marks success.
        return QString();
    case FolderCreation::AlreadyExists:
        // An existing folder gets a message of its own rather than the "cannot be created" form.
        return EditionText(edition_, "The folder \"%1\" already exists !",
                           "Der Ordner \"%1\" existiert bereits !")
            .arg(path);
    case FolderCreation::AccessDenied:
        return cannot("you have no permission to write there.",
                      "Sie haben dort keine Schreibrechte.");
    case FolderCreation::ReadOnlyFileSystem:
        return cannot("the drive is read-only.", "das Laufwerk ist schreibgeschützt.");
    case FolderCreation::NameTooLong:
        return cannot("the name is too long.", "der Name ist zu lang.");
    case FolderCreation::ParentMissing:
        return cannot("the folder it should go in does not exist.",
                      "der Ordner, in dem er liegen soll, existiert nicht.");
    case FolderCreation::Failed:
        // Failed falls through to the generic reason below, as does any value outside the enum.
        break;
    }
    return cannot("the system refused it.", "das System hat es abgelehnt.");
}

}  // namespace zelba
