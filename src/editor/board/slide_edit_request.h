// What the slide board hands the slide editor for one slide and what it takes back on OK;
// the editor itself is reached through a function so the board does not depend on it.
#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "show/show_model.h"

namespace zelba {

class BoardDocument;

struct SlideEditRequest {
    QString projectFolder;
    int sheetIndex = 0;
    int slideCount = 0;
    QString picturePath;  // the slide's picture name as the board knows it
    int areaWidth = 0;    // the player window's picture area
    int areaHeight = 0;
    SheetRecord sheet;    // a copy; the original changes only on OK
    const BoardDocument* document = nullptr;  // to show pictures from the archive
};

// Where the edited text style goes after OK.
enum class TextStyleScope { ThisText, AllTextsOfSlide, AllTextsOfAllSlides };

struct SlideEditResult {
    SheetRecord sheet;
    QString picturePath;
    bool imageSettingsToAllSlides = false;
    TextStyleScope textStyleScope = TextStyleScope::ThisText;
};

// Runs the slide editor modally: the result on OK, nothing on Cancel.
using SlideEditorRunner =
    std::function<std::optional<SlideEditResult>(const SlideEditRequest&)>;

}  // namespace zelba
