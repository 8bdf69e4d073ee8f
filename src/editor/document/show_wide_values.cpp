/*
 * Copies the show-wide fields between a ShowModel and a ShowWideValues snapshot in either
 * direction, and tidies the same fields after a show description is read. Of and PutInto handle
 * the same ten fields, so putting back a snapshot taken with Of leaves the model as it was.
 */
#include "editor/document/show_wide_values.h"

#include <algorithm>

#include "show/gui/show_text.h"

namespace zelba {

ShowWideValues ShowWideValues::Of(const ShowModel& show)
{
    ShowWideValues values;
    values.windowWidth = show.windowWidth;
    values.windowHeight = show.windowHeight;
    values.termination = show.termination;
    values.loop = show.loop;
    values.backgroundColour = show.backgroundColour;
    values.soundFile = show.soundFile;
    values.contactLines = show.contactLines;
    values.contactEmail = show.contactEmail;
    values.contactInternet = show.contactInternet;
    values.contactEnabled = show.contactEnabled;
    return values;
}

void ShowWideValues::PutInto(ShowModel& show) const
{
    show.windowWidth = windowWidth;
    show.windowHeight = windowHeight;
    show.termination = termination;
    show.loop = loop;
    show.backgroundColour = backgroundColour;
    show.soundFile = soundFile;
    show.contactLines = contactLines;
    show.contactEmail = contactEmail;
    show.contactInternet = contactInternet;
    show.contactEnabled = contactEnabled;
}

void NormaliseShowWideValues(ShowModel& show)
{
    // Converting each text to a QString and back leaves it in the form the editor's own dialogs
    // would store.
    const auto throughEditorText = [](std::string& text) { text = QStringToShowText(ShowTextToQString(text)); };
    // A termination of 5 becomes 2, and -1 becomes 0.
    show.termination = std::clamp(show.termination, 0, 2);
    // Any non-zero loop, such as 3 or -1, becomes 1.
    show.loop = show.loop == 0 ? 0 : 1;
    // contactEnabled is likewise reduced to 0 or 1, so comparing snapshots sees only these two
    // values.
    show.contactEnabled = show.contactEnabled != 0 ? 1 : 0;
    throughEditorText(show.soundFile);
    for (std::string& line : show.contactLines) {
        throughEditorText(line);
    }
    throughEditorText(show.contactEmail);
    throughEditorText(show.contactInternet);
}

}  // namespace zelba
