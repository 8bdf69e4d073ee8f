// The show in memory: show-wide settings, 20 sheets of 20 text objects each, read from
// and written to the show description text ("ZELBA.INI").
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "show/colour.h"
#include "show/effect_catalogue.h"
#include "show/profile_text.h"
#include "show/show_limits.h"

namespace zelba {

// One text object of a sheet. Texts are Windows-1252 bytes.
struct TextRecord {
    int x = 10;
    int y = 10;
    std::string text;
    int fontSize = 22;
    std::string fontWeight = "BOLD";
    std::string fontName = "ARIAL";
    int underline = 0;
    int italic = 0;
    int effect = 0;
    Colour colour = 0;
    int delay = 1000;
    AnimationChoice animation;

    // Reset values; the animation keeps its choice.
    void Reset();
    void CopyFrom(const TextRecord& other);
    bool operator==(const TextRecord&) const = default;
};

// One sheet (slide): its picture, transitions, timing and texts.
struct SheetRecord {
    std::string imageFile;  // entry name in the archive; empty = sheet not in use
    TransitionChoice fadeIn;
    TransitionChoice fadeOut;
    int delay = 3000;
    int fadeSpeed = 1;
    std::array<TextRecord, kTextsPerSheet> texts;

    // Empties the image, delay 3000, fade speed 1, resets every text; transitions stay.
    void Reset();
    void CopyFrom(const SheetRecord& other);
    // Copies the style (not x, y, text) of text `textIndex` to all texts of this sheet.
    void ApplyTextStyleToSheet(int textIndex);
    bool operator==(const SheetRecord&) const = default;
};

class ShowModel {
public:
    // Fixed addresses of the maker, written into every show and read by nobody.
    static constexpr const char* kMakerInternet1 = "http://www.zelba.example/";
    static constexpr const char* kMakerInternet2 = "http://www.halvorsoft.example/";
    static constexpr const char* kMakerEmail = "info@zelba.example";

    static constexpr int kMinWindowWidth = 40;
    static constexpr int kMaxWindowWidth = 640;
    static constexpr int kMinWindowHeight = 30;
    static constexpr int kMaxWindowHeight = 480;

    ShowModel();

    std::string version;
    int termination = 0;  // 0 after the last sheet, 1 when the sound is over, 2 by the user
    int loop = 0;         // 0 once, 1 endless
    Colour backgroundColour = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    std::string soundFile;
    std::array<SheetRecord, kSheetCount> sheets;
    std::array<std::string, 6> contactLines;
    std::string contactEmail;
    std::string contactInternet;
    int contactEnabled = 0;
    ProfileText profile;

    // Empties version and sound file and resets every sheet.
    void Reset();
    // Fills the model from a show description in a buffer (an archive entry's data and
    // stored size). `entryName` must not be empty. The window size is clamped.
    void Read(std::string_view entryName, const void* data, std::size_t length);
    // Writes the model into `profile`, begun anew. Image files that start with the
    // project folder and a separator lose that prefix in the model itself.
    void Write(std::string_view entryName, std::string_view projectFolder);
    // Write, then the text's characters and length.
    const char* BuildText(std::string_view entryName, std::string_view projectFolder,
                          std::size_t& length);

    // Moves sheets after `sheetIndex` down one place; sheet 19's image file is emptied.
    void DeleteSheet(int sheetIndex);
    // Copies fade-in, fade-out, delay and fade speed of that sheet to all sheets.
    void ApplyTransitionToAllSheets(int sheetIndex);
    // Applies the style of that sheet's text `textIndex` to every text of every sheet.
    void ApplyTextStyleToAllSheets(int sheetIndex, int textIndex);
};

}  // namespace zelba
