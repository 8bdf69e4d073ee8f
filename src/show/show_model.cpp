/*
 * Reads and writes a show description as sectioned profile text through the model's `profile`.
 * Read opens the profile on the entry's bytes and hands it every section and key name at once. It
 * then reads the show-wide values, and each sheet from its own section or from the shared
 * defaults. Write and BuildText put the same values back, leaving out sheets that have no image
 * file. The sheet helpers below copy, shift and spread transitions and text styles across the
 * fixed `sheets` array; each one returns at once when given an index out of range.
 */
#include "show/show_model.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "show/path_rules.h"

namespace zelba {
namespace {

// Two digits: sheet 7 gives "SHEET07", and the sheets in use (0 to 19) give "SHEET00" to
// "SHEET19".
std::string SheetSection(int sheet)
{
    char name[16];
    std::snprintf(name, sizeof name, "SHEET%02d", sheet);
    return name;
}

// Writes the text number's tens and units into positions 4 and 5, so text 7 with "X" gives
// "TEXT07_X". Only numbers 0 to 99 come out right; callers pass 0 to 19.
std::string TextKey(int text, const char* key)
{
    std::string name = "TEXT00_";
    name[4] = static_cast<char>('0' + text / 10);
    name[5] = static_cast<char>('0' + text % 10);
    return name.append(key);
}

// The keys of a text after its "TEXTmm_" prefix, in the order Read reads them.
enum TextKeyField {
    kKeyX, kKeyY, kKeyText, kKeyFontName, kKeyFontSize, kKeyFontWeight,
    kKeyItalic, kKeyUnderline, kKeyColor, kKeyEffect, kKeyDelay, kKeyAnimation, kTextKeyCount
};
// Indexed by TextKeyField, so each name must stay at the position of its enum value.
constexpr const char* kTextKeyNames[kTextKeyCount] = {
    "X", "Y", "TEXT", "FONTNAME", "FONTSIZE", "FONTWEIGHT",
    "ITALIC", "UNDERLINE", "COLOR", "EFFECT", "DELAY", "ANIMATION"};

// Every section and key Read asks for, made once a read. The profile text is told them
// all, so that it finds them in one pass: a show description may be a large crafted text.
struct ShowNames {
    // The number of show-wide names at the front of `sections`. Sheet(n) finds a sheet's section
    // just past them: sheet 3 is sections[9], "SHEET03".
    static constexpr std::size_t kShowWideSections = 6;

    ShowNames()
    {
        sections = {"SHOW", "BACKGROUND", "WINDOW", "SOUND", "TERMINATION", "CONTACT"};
        keys = {"VERSION", "COLOR", "WIDTH", "HEIGHT", "FILE", "AUTOEXIT", "LOOP", "ENABLE",
                "INTERNET", "EMAIL", "IMAGE-FILE", "FADE_IN", "FADE_OUT", "DELAY", "FADESPEED"};
        // The contact keys LINE1 to LINE6.
        for (int i = 1; i <= 6; ++i) {
            keys.push_back("LINE" + std::to_string(i));
        }
        for (int n = 0; n < kSheetCount; ++n) {
            sections.push_back(SheetSection(n));
        }
        // Every text gets all 12 field keys, 240 in all. Each key goes into the flat list for
        // PrepareLookups and into `textKeys`, so ReadSheet takes them ready-made instead of
        // building them 240 times per sheet.
        for (int m = 0; m < kTextsPerSheet; ++m) {
            for (int field = 0; field < kTextKeyCount; ++field) {
                std::string key = TextKey(m, kTextKeyNames[field]);
                keys.push_back(key);
                textKeys[static_cast<std::size_t>(m)][static_cast<std::size_t>(field)] = std::move(key);
            }
        }
    }
    const std::string& Sheet(int sheet) const
    {
        return sections[kShowWideSections + static_cast<std::size_t>(sheet)];
    }
    // The key of text `text`'s field.
    const std::string& Text(int text, TextKeyField field) const
    {
        return textKeys[static_cast<std::size_t>(text)][static_cast<std::size_t>(field)];
    }

    std::vector<std::string> sections;  // the show-wide ones, then the sheets'
    std::vector<std::string> keys;
    std::array<std::array<std::string, kTextKeyCount>, kTextsPerSheet> textKeys;
};

// Reads one sheet from its section, every key with its read default.
void ReadSheet(const ProfileText& profile, const std::string& section, const ShowNames& names, SheetRecord& sheet)
{
    // The defaults here are what a missing key reads as. They are not TextRecord::Reset's values:
    // position 0,0 and size 20 here, against 10,10 and 22 there.
    sheet.imageFile = profile.GetString(section, "IMAGE-FILE", "");
    sheet.fadeIn.SelectBy('I', profile.GetString(section, "FADE_IN", "NONE"));
    sheet.fadeOut.SelectBy('I', profile.GetString(section, "FADE_OUT", "NONE"));
    sheet.delay = profile.GetInt(section, "DELAY", 3000);
    sheet.fadeSpeed = profile.GetInt(section, "FADESPEED", 1);
    for (int m = 0; m < kTextsPerSheet; ++m) {
        TextRecord& text = sheet.texts[static_cast<std::size_t>(m)];
        text.x = profile.GetInt(section, names.Text(m, kKeyX), 0);
        text.y = profile.GetInt(section, names.Text(m, kKeyY), 0);
        text.text = profile.GetString(section, names.Text(m, kKeyText), "");
        text.fontName = profile.GetString(section, names.Text(m, kKeyFontName), "ARIAL");
        text.fontSize = profile.GetInt(section, names.Text(m, kKeyFontSize), 20);
        text.fontWeight = profile.GetString(section, names.Text(m, kKeyFontWeight), "BOLD");
        text.italic = profile.GetInt(section, names.Text(m, kKeyItalic), 0);
        text.underline = profile.GetInt(section, names.Text(m, kKeyUnderline), 0);
        text.colour = profile.GetColour(section, names.Text(m, kKeyColor), 0);
        text.effect = profile.GetInt(section, names.Text(m, kKeyEffect), 0);
        text.delay = profile.GetInt(section, names.Text(m, kKeyDelay), 1000);
        text.animation.SelectBy('I', profile.GetString(section, names.Text(m, kKeyAnimation), "NONE"));
    }
}

// Half-open range: valid when 0 <= index < count. A count of 0 admits no index.
bool ValidIndex(int index, int count)
{
    return index >= 0 && index < count;
}

// The image file without the project folder in front, when it lies in that folder.
// Only a whole folder name is cut: "/shows/demo" does not cut "/shows/demo2/x.jpg".
void StripProjectFolder(std::string& imageFile, std::string_view folder)
{
    // With folder "/shows/demo", "/shows/demo/x.jpg" becomes "x.jpg". With "/shows/demo/", only
    // the folder text itself is cut. An image path equal to the folder, or not starting with it,
    // is left unchanged.
    if (folder.empty() || !std::string_view(imageFile).starts_with(folder)) {
        return;
    }
    if (IsPathSeparator(folder.back())) {
        imageFile.erase(0, folder.size());
    } else if (imageFile.size() > folder.size() && IsPathSeparator(imageFile[folder.size()])) {
        imageFile.erase(0, folder.size() + 1);
    }
}

}  // namespace

// The defaults for a new text. The animation is not touched.
void TextRecord::Reset()
{
    x = 10;
    y = 10;
    text.clear();
    fontSize = 22;
    fontWeight = "BOLD";
    fontName = "ARIAL";
    underline = 0;
    italic = 0;
    effect = 0;
    colour = 0;
    delay = 1000;
}

void TextRecord::CopyFrom(const TextRecord& other)
{
    *this = other;
}

// The fades are left as they are; only the image, timing and texts go back to their defaults.
void SheetRecord::Reset()
{
    imageFile.clear();
    delay = 3000;
    fadeSpeed = 1;
    for (TextRecord& text : texts) {
        text.Reset();
    }
}

void SheetRecord::CopyFrom(const SheetRecord& other)
{
    *this = other;
}

void SheetRecord::ApplyTextStyleToSheet(int textIndex)
{
    if (!ValidIndex(textIndex, kTextsPerSheet)) {
        return;
    }
    // A copy of the chosen text. The loop also writes that text, and it then gets back the values
    // it already had.
    const TextRecord source = texts[static_cast<std::size_t>(textIndex)];
    // Only the style fields are copied. Each text keeps its own position and wording.
    for (TextRecord& text : texts) {
        text.fontSize = source.fontSize;
        text.fontWeight = source.fontWeight;
        text.fontName = source.fontName;
        text.underline = source.underline;
        text.italic = source.italic;
        text.effect = source.effect;
        text.colour = source.colour;
        text.delay = source.delay;
        text.animation = source.animation;
    }
}

ShowModel::ShowModel()
{
    Reset();
}

// Clears the version, the sound file and every sheet. The other show-wide values are not reset
// here.
void ShowModel::Reset()
{
    version.clear();
    soundFile.clear();
    for (SheetRecord& sheet : sheets) {
        sheet.Reset();
    }
}

// Begin must come before the lookups and reads, and End after them. All names are prepared before
// the first Get, so the text is scanned once instead of once per key.
void ShowModel::Read(std::string_view entryName, const void* data, std::size_t length)
{
    profile.Begin(entryName, false, data, length);
    const ShowNames names;
    profile.PrepareLookups(names.sections, names.keys);
    version = profile.GetString("SHOW", "VERSION", "");
    backgroundColour = profile.GetColour("BACKGROUND", "COLOR", 0);
    windowWidth = profile.GetInt("WINDOW", "WIDTH", 0);
    windowHeight = profile.GetInt("WINDOW", "HEIGHT", 0);
    soundFile = profile.GetString("SOUND", "FILE", "");
    termination = profile.GetInt("TERMINATION", "AUTOEXIT", 0);
    loop = profile.GetInt("TERMINATION", "LOOP", 0);
    // Clamping comes after both reads. A missing WIDTH reads as 0 and so ends up at least
    // kMinWindowWidth.
    windowWidth = std::clamp(windowWidth, kMinWindowWidth, kMaxWindowWidth);
    windowHeight = std::clamp(windowHeight, kMinWindowHeight, kMaxWindowHeight);

    contactEnabled = profile.GetInt("CONTACT", "ENABLE", 0);
    for (std::size_t i = 0; i < contactLines.size(); ++i) {
        contactLines[i] = profile.GetString("CONTACT", "LINE" + std::to_string(i + 1), "");
    }
    contactInternet = profile.GetString("CONTACT", "INTERNET", "");
    contactEmail = profile.GetString("CONTACT", "EMAIL", "");

    // A sheet whose section is missing reads every key's default. All such sheets read
    // alike (each default keyword is in its list, so no earlier choice shows through):
    // that sheet is read once, from a text without sections, and copied.
    std::optional<SheetRecord> missing;
    for (int n = 0; n < kSheetCount; ++n) {
        SheetRecord& sheet = sheets[static_cast<std::size_t>(n)];
        const std::string& section = names.Sheet(n);
        if (profile.HasSection(section)) {
            ReadSheet(profile, section, names, sheet);
            continue;
        }
        // Only the first sheet without a section pays for a read. The profile is an empty
        // ProfileText, so every key returns its default. Every later such sheet is a plain copy.
        if (!missing) {
            missing.emplace();
            ReadSheet(ProfileText(), section, names, *missing);
        }
        sheet = *missing;
    }
    profile.End();
}

// Write changes the model: the project folder is cut from each sheet's image path before the text
// is built, and stays cut afterwards.
void ShowModel::Write(std::string_view entryName, std::string_view projectFolder)
{
    profile.Begin(entryName, true);
    profile.PutString("SHOW", "VERSION", version);
    profile.PutString("SHOW", "INTERNET-1", kMakerInternet1);
    profile.PutString("SHOW", "INTERNET-2", kMakerInternet2);
    profile.PutString("SHOW", "EMAIL", kMakerEmail);
    profile.PutInt("WINDOW", "WIDTH", windowWidth);
    profile.PutInt("WINDOW", "HEIGHT", windowHeight);
    profile.PutColour("BACKGROUND", "COLOR", backgroundColour);
    profile.PutString("SOUND", "FILE", soundFile);
    profile.PutInt("TERMINATION", "AUTOEXIT", termination);
    profile.PutInt("TERMINATION", "LOOP", loop);
    profile.PutInt("CONTACT", "ENABLE", contactEnabled);
    for (std::size_t i = 0; i < contactLines.size(); ++i) {
        profile.PutString("CONTACT", "LINE" + std::to_string(i + 1), contactLines[i]);
    }
    profile.PutString("CONTACT", "INTERNET", contactInternet);
    profile.PutString("CONTACT", "EMAIL", contactEmail);

    for (SheetRecord& sheet : sheets) {
        StripProjectFolder(sheet.imageFile, projectFolder);
    }
    for (int n = 0; n < kSheetCount; ++n) {
        const SheetRecord& sheet = sheets[static_cast<std::size_t>(n)];
        // Such a sheet has no section in the text. Read later gives it every default, just as it
        // would for a sheet that was never written.
        if (sheet.imageFile.empty()) {
            continue;  // unused sheets are left out but keep their numbers
        }
        // The section is named by the sheet's position, not by a count of written sheets. Writing
        // sheets 0 and 2 gives SHEET00 and SHEET02.
        const std::string section = SheetSection(n);
        profile.PutString(section, "IMAGE-FILE", sheet.imageFile);
        profile.PutString(section, "FADE_IN", sheet.fadeIn.TextOf('I'));
        profile.PutString(section, "FADE_OUT", sheet.fadeOut.TextOf('I'));
        profile.PutInt(section, "DELAY", sheet.delay);
        profile.PutInt(section, "FADESPEED", sheet.fadeSpeed);
        for (int m = 0; m < kTextsPerSheet; ++m) {
            const TextRecord& text = sheet.texts[static_cast<std::size_t>(m)];
            // Keys are built again here, one by one, rather than taken from ShowNames; their
            // spelling matches TextKey with kTextKeyNames.
            profile.PutInt(section, TextKey(m, "X"), text.x);
            profile.PutInt(section, TextKey(m, "Y"), text.y);
            profile.PutString(section, TextKey(m, "TEXT"), text.text);
            profile.PutString(section, TextKey(m, "FONTNAME"), text.fontName);
            profile.PutInt(section, TextKey(m, "FONTSIZE"), text.fontSize);
            profile.PutString(section, TextKey(m, "FONTWEIGHT"), text.fontWeight);
            profile.PutInt(section, TextKey(m, "ITALIC"), text.italic);
            profile.PutInt(section, TextKey(m, "UNDERLINE"), text.underline);
            profile.PutColour(section, TextKey(m, "COLOR"), text.colour);
            profile.PutInt(section, TextKey(m, "EFFECT"), text.effect);
            profile.PutInt(section, TextKey(m, "DELAY"), text.delay);
            profile.PutString(section, TextKey(m, "ANIMATION"), text.animation.TextOf('I'));
        }
    }
    profile.End();
}

// Builds the whole text by calling Write, so the image paths are stripped here too. It then
// returns the profile's text, with its length in `length`.
const char* ShowModel::BuildText(std::string_view entryName, std::string_view projectFolder, std::size_t& length)
{
    Write(entryName, projectFolder);
    return profile.GetText(length);
}

// Moves each later sheet one place down: deleting sheet 5 of 20 moves sheets 6 to 19 into 5 to 18.
// The last place keeps its old content, but its image is cleared, so Write leaves it out.
void ShowModel::DeleteSheet(int sheetIndex)
{
    if (!ValidIndex(sheetIndex, kSheetCount)) {
        return;
    }
    for (int i = sheetIndex; i + 1 < kSheetCount; ++i) {
        sheets[static_cast<std::size_t>(i)].CopyFrom(sheets[static_cast<std::size_t>(i + 1)]);
    }
    sheets[kSheetCount - 1].imageFile.clear();
}

// Copies the fades, the delay and the fade speed of one sheet to every sheet, itself included.
// Images and texts stay as they are.
void ShowModel::ApplyTransitionToAllSheets(int sheetIndex)
{
    if (!ValidIndex(sheetIndex, kSheetCount)) {
        return;
    }
    const SheetRecord source = sheets[static_cast<std::size_t>(sheetIndex)];
    for (SheetRecord& sheet : sheets) {
        sheet.fadeIn = source.fadeIn;
        sheet.fadeOut = source.fadeOut;
        sheet.delay = source.delay;
        sheet.fadeSpeed = source.fadeSpeed;
    }
}

// For each sheet, the text at `textIndex` takes the source text's whole record but keeps its own
// position and wording. ApplyTextStyleToSheet then spreads that style to every text on the sheet.
// In the end, every text on every sheet carries the source style.
void ShowModel::ApplyTextStyleToAllSheets(int sheetIndex, int textIndex)
{
    if (!ValidIndex(sheetIndex, kSheetCount) || !ValidIndex(textIndex, kTextsPerSheet)) {
        return;
    }
    const TextRecord source =
        sheets[static_cast<std::size_t>(sheetIndex)].texts[static_cast<std::size_t>(textIndex)];
    for (SheetRecord& sheet : sheets) {
        TextRecord& target = sheet.texts[static_cast<std::size_t>(textIndex)];
        const int keepX = target.x;
        const int keepY = target.y;
        const std::string keepText = target.text;
        target = source;
        target.x = keepX;
        target.y = keepY;
        target.text = keepText;
        sheet.ApplyTextStyleToSheet(textIndex);
    }
}

}  // namespace zelba
