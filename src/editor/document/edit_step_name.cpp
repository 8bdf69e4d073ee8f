/*
 * Turns each kind of undoable step into its name in English or German, passing both wordings and
 * the edition to EditionText, and wraps such a name in the Edit menu's Undo and Redo captions.
 * Steps on one slide put the slide number into their name. The caller passes EditStepName's result
 * on to UndoText or RedoText.
 */
#include "editor/document/edit_step_name.h"

#include "editor/shared/edition_text.h"

namespace zelba {

QString EditStepName(EditStepKind kind, Edition edition, int slide)
{
    // Only the single-slide steps use `slide`. For example, (kDeleteSlide, English, 3) gives
    // "Delete Slide 3", while the default of 0 would show as "Slide 0".
    switch (kind) {
    case EditStepKind::kAddSlide:
        return EditionText(edition, "Add Slide %1", "Folie %1 hinzufügen").arg(slide);
    case EditStepKind::kEditSlide:
        return EditionText(edition, "Edit Slide %1", "Folie %1 bearbeiten").arg(slide);
    case EditStepKind::kDeleteSlide:
        return EditionText(edition, "Delete Slide %1", "Folie %1 löschen").arg(slide);
    case EditStepKind::kPasteSlide:
        return EditionText(edition, "Paste Slide %1", "Folie %1 einfügen").arg(slide);
    case EditStepKind::kSlideOrder:
        return EditionText(edition, "Slide Order", "Folienreihenfolge ändern");
    case EditStepKind::kDropPictures:
        return EditionText(edition, "Add Dropped Pictures", "Abgelegte Bilder hinzufügen");
    case EditStepKind::kTransitionToAll:
        return EditionText(edition, "Transition for All Slides", "Übergang für alle Folien übernehmen");
    case EditStepKind::kTextStyleToAll:
        return EditionText(edition, "Text Style for All Slides", "Textstil für alle Folien übernehmen");
    case EditStepKind::kTextStyleToSlide:
        return EditionText(edition, "Text Style for Slide %1", "Textstil für Folie %1 übernehmen").arg(slide);
    case EditStepKind::kProjectSettings:
        return EditionText(edition, "Project Properties", "Projekteigenschaften ändern");
    case EditStepKind::kAddPicture:
        return EditionText(edition, "Add Picture", "Bild hinzufügen");
    }
    // Every named kind returns above, so this is reached only for a value outside the enum. The
    // empty name then makes UndoText and RedoText show the plain caption.
    return {};
}

QString UndoText(const QString& stepName, Edition edition)
{
    // An empty name also drops the separator, giving "&Undo" rather than "&Undo " or "&Rückgängig:
    // ". The "&" marks the menu's access key.
    return stepName.isEmpty() ? EditionText(edition, "&Undo", "&Rückgängig")
                              : EditionText(edition, "&Undo %1", "&Rückgängig: %1").arg(stepName);
}

QString RedoText(const QString& stepName, Edition edition)
{
    return stepName.isEmpty() ? EditionText(edition, "&Redo", "&Wiederherstellen")
                              : EditionText(edition, "&Redo %1", "&Wiederherstellen: %1").arg(stepName);
}

}  // namespace zelba
