// The names of the author's undoable steps, as the Edit menu shows them after "Undo" and
// "Redo" ("Undo Delete Slide 3", "Rückgängig: Folie 3 löschen").
#pragma once

#include <QString>

#include "editor/shared/edition.h"

namespace zelba {

enum class EditStepKind {
    kAddSlide,
    kEditSlide,
    kDeleteSlide,
    kPasteSlide,
    kSlideOrder,
    kDropPictures,
    kTransitionToAll,
    kTextStyleToAll,
    kTextStyleToSlide,
    kProjectSettings,
    kAddPicture,
};

// The step's name; `slide` counts from 1 (steps on one slide name it).
QString EditStepName(EditStepKind kind, Edition edition, int slide = 0);
// The Edit menu's "Undo ..." and "Redo ..." for a step of that name (empty: none).
QString UndoText(const QString& stepName, Edition edition);
QString RedoText(const QString& stepName, Edition edition);

}  // namespace zelba
