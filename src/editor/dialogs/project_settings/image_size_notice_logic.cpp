/*
 * Builds the image-size notice in the edition's language from the window size and from the show
 * area that ShowAreaForWindow derives from it.
 */
#include "editor/dialogs/project_settings/image_size_notice_logic.h"

#include "editor/shared/edition_text.h"
#include "show/show_area.h"

namespace zelba {

QString ImageSizeNotice::Message(Edition edition, int width, int height)
{
    const QString text = EditionText(
        edition,
        "Selected size for the Player window: %1 x %2 pixels.\n\n"
        "The size of the image files used for the slides should be exactly %3 x %4.\n\n"
        "Deviations from this size can detrimentally affect reproduction quality!",
        "Gewählte Größe für das Player-Window: %1 x %2 Pixel.\n\n"
        "Die verwendeten Bilddateien für die Folien sollten exakt die Größe %3 x %4 aufweisen.\n\n"
        "Abweichungen davon können die Wiedergabe-Qualität verringern !");
    const ShowAreaSize picture = ShowAreaForWindow(width, height);
    // The four arguments fill %1 to %4 in order: window width, window height, then the picture's
    // width and height.
    return text.arg(width).arg(height).arg(picture.width).arg(picture.height);
}

}  // namespace zelba
