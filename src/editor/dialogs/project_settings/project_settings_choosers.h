// The dialogs the project settings dialog opens from its buttons, each behind a function
// so that a caller (or a test) can answer in place of the user: the folder chooser, the
// sound file dialog, the colour dialog (RunShowColourDialog) and the contact dialog.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "editor/document/project_settings_fields.h"
#include "editor/widgets/colour_dialog.h"
#include "editor/dialogs/project_settings/project_settings_logic.h"
#include "editor/shared/edition.h"

class QWidget;

namespace zelba {

class SettingsStore;

// Each answers nothing when the user cancels.
using FolderChooser = std::function<std::optional<QString>(QWidget* parent, const FolderChooserRequest& request)>;
using SoundFileChooser = std::function<std::optional<QString>(QWidget* parent, const QString& startFolder)>;
using ColourChooser = std::function<std::optional<Colour>(QWidget* parent, Colour initial)>;
using ContactEditor = std::function<std::optional<ContactFields>(QWidget* parent, const ContactFields& fields)>;

// The name filters of a filter list written as "name|patterns|name|patterns||" (patterns
// separated by ";"), in the form the file dialog takes: "name (pattern pattern)".
QStringList NameFiltersFromList(const QString& list);
// The sound file dialog's filters, named in `edition`'s language: all sounds the player
// plays first, then one for each kind.
QStringList SoundFileNameFilters(Edition edition);

// The folder chooser with the request's title and prompt, opened at its start folder.
std::optional<QString> ChooseProjectFolder(QWidget* parent, const FolderChooserRequest& request);
// The file dialog with the sound filters, in `startFolder`, no file name preset.
std::optional<QString> ChooseSoundFile(QWidget* parent, const QString& startFolder, Edition edition);
// The contact dialog over `store`, in `edition`.
ContactEditor ContactDialogOn(SettingsStore& store, Edition edition);

}  // namespace zelba
