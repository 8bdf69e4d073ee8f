/*
 * Writes the plain-text report of zlb info: first the show-wide settings, then one block for each
 * sheet that names a picture, then notes about sheets the player will never reach. Every line goes
 * through Line, which pads the label so values share one column. Names and texts from the show
 * pass through DisplayText or QuotedDisplayText before they are printed. Stored pictures are
 * looked up in the archive by name and measured from their bytes, using the metafile parser for
 * WMF and EMF and Qt's image reader for other formats.
 */
#include "tools/zlb/show_report.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <cstdio>
#include <string>

#include "show/effect_catalogue.h"
#include "show/metafile/metafile.h"
#include "show/path_rules.h"
#include "show/picture_format.h"
#include "show/show_area.h"
#include "tools/zlb/display_text.h"

namespace zelba {
namespace {

// Labels start in column 14, like "Background:  #1a2b3c".
void Line(std::ostream& out, std::string_view label, std::string_view value)
{
    std::string head(label);
    if (!head.empty()) {
        head += ':';
    }
    // The label and its colon are padded to 13 characters, so "Sound:" gets seven spaces; a longer
    // label gets just one space and pushes its value right. An empty label gives 13 spaces, which
    // indents a continuation line.
    if (head.size() < 13) {
        head.resize(13, ' ');
    } else {
        head += ' ';
    }
    out << head << value << '\n';
}

std::string SheetSection(int index)
{
    char name[16];
    std::snprintf(name, sizeof name, "SHEET%02d", index);
    return name;
}

std::string TextKey(int index)
{
    char name[16];
    std::snprintf(name, sizeof name, "TEXT%02d", index);
    return name;
}

std::string EffectText(const char* label, const char* keyword, int index)
{
    // When the catalogue gives null for the label or the keyword, the raw index is shown instead.
    if (label == nullptr || keyword == nullptr) {
        return "unknown (" + std::to_string(index) + ")";
    }
    return DisplayText(label) + " (" + DisplayText(keyword) + ")";
}

std::string TransitionText(const TransitionChoice& choice)
{
    // The catalogue's 'E' text becomes the label and its 'I' text the keyword in parentheses.
    return EffectText(EffectCatalogue::TransitionText(choice.Index(), 'E'),
                      EffectCatalogue::TransitionText(choice.Index(), 'I'), choice.Index());
}

std::string AnimationText(const AnimationChoice& choice)
{
    return EffectText(EffectCatalogue::AnimationText(choice.Index(), 'E'),
                      EffectCatalogue::AnimationText(choice.Index(), 'I'), choice.Index());
}

std::string FadeSpeedText(int speed)
{
    switch (speed) {
    case 0:
        return "quick (about 0.5 s)";
    case 1:
        return "medium (about 1 s)";
    case 2:
        return "slow (about 1.5 s)";
    default:
        // Values outside 0 to 2 are shown with their key name and number, with no meaning guessed.
        return "FADESPEED " + std::to_string(speed);
    }
}

std::string EndRuleText(int termination)
{
    switch (termination) {
    case 0:
        return "after the last sheet";
    case 1:
        return "when the sound is over";
    case 2:
        return "when the user closes it";
    default:
        return "by the unknown rule AUTOEXIT " + std::to_string(termination);
    }
}

std::string TextStyle(const TextRecord& text)
{
    // Clauses are separated by semicolons; italic, underlined and raised appear only when their
    // fields are nonzero.
    std::string style = "at " + std::to_string(text.x) + ", " + std::to_string(text.y) + "; " +
                        DisplayText(text.fontName) + " " + std::to_string(text.fontSize) +
                        " px " + DisplayText(text.fontWeight);
    if (text.italic != 0) {
        style += " italic";
    }
    if (text.underline != 0) {
        style += " underlined";
    }
    style += "; colour " + ColourText(text.colour);
    if (text.effect != 0) {
        style += ", raised";
    }
    style += "; after " + std::to_string(text.delay) + " ms, " + AnimationText(text.animation);
    return style;
}

void WriteShowWide(const ShowModel& show, const ShowArchive& archive, std::string_view path,
                   std::ostream& out)
{
    // The singular "entry" is used only when there is exactly one entry.
    Line(out, "Archive", std::string(path) + " (" + std::to_string(archive.Count()) +
                             (archive.Count() == 1 ? " entry)" : " entries)"));
    Line(out, "Version", show.version.empty()
                             ? "none: no player opens a show without a version"
                             : DisplayText(show.version));
    const ShowAreaSize area = ShowAreaForWindow(show.windowWidth, show.windowHeight);
    Line(out, "Window", std::to_string(show.windowWidth) + " x " +
                            std::to_string(show.windowHeight) + " pixels, show area " +
                            std::to_string(area.width) + " x " + std::to_string(area.height));
    Line(out, "Background", ColourText(show.backgroundColour));
    // Either way the report says the sound is not stored in the archive; IsInProjectFolder only
    // chooses which of the two reasons is given.
    Line(out, "Sound", show.soundFile.empty()
                           ? std::string("none")
                           : QuotedDisplayText(show.soundFile) +
                                 (IsInProjectFolder(show.soundFile)
                                      ? " (a file beside the archive, not stored in it)"
                                      : " (a file outside the project folder, not stored in the "
                                        "archive: a copied show lacks it)"));
    Line(out, "Loop", show.loop == 0 ? "no, the show runs once" : "yes, the show repeats");
    Line(out, "Ends", EndRuleText(show.termination));
    Line(out, "Contact", show.contactEnabled != 0 ? "offered by the player"
                                                  : "not offered by the player");
    for (std::size_t i = 0; i < show.contactLines.size(); ++i) {
        if (!show.contactLines[i].empty()) {
            Line(out, "  Line " + std::to_string(i + 1), DisplayText(show.contactLines[i]));
        }
    }
    if (!show.contactInternet.empty()) {
        Line(out, "  Web", DisplayText(show.contactInternet));
    }
    if (!show.contactEmail.empty()) {
        Line(out, "  E-mail", DisplayText(show.contactEmail));
    }
}

// A stored picture's kind by its content and its natural size in pixels, as "PNG, 640 x
// 480 pixels"; the size is "?" where the header gives none.
std::string PictureText(const std::uint8_t* data, std::uint32_t size)
{
    // The format is taken from the bytes, not from the entry's name.
    const PictureFormat format = DetectPictureFormat(data, size);
    std::string text(PictureFormatName(format));
    if (format == PictureFormat::Unknown) {
        return text + " format";
    }
    QSize natural;
    // Metafiles are sized by the metafile parser; if parsing fails, natural stays invalid and the
    // result is "size ?".
    if (format == PictureFormat::Wmf || format == PictureFormat::Emf) {
        if (const auto parsed = metafile::ParseMetafile(data, size)) {
            natural = QSize(parsed->width, parsed->height);
        }
    } else {
        // fromRawData wraps the archive's bytes without copying them, and size() reads only the
        // header, so the whole picture is never decoded.
        QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data),
                                                   static_cast<qsizetype>(size));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        reader.setDecideFormatFromContent(true);
        natural = reader.size();
    }
    // An invalid or zero-area size is reported as unknown rather than as 0 x 0.
    if (!natural.isValid() || natural.isEmpty()) {
        return text + ", size ?";
    }
    return text + ", " + std::to_string(natural.width()) + " x " + std::to_string(natural.height()) +
           " pixels";
}

void WriteSheet(const SheetRecord& sheet, int index, const ShowArchive& archive,
                std::ostream& out)
{
    std::uint32_t storedSize = 0;
    // storedSize is filled in only when GetData finds an entry of that name; null is reported as a
    // missing picture.
    const auto* data = static_cast<const std::uint8_t*>(archive.GetData(sheet.imageFile, storedSize));
    out << '\n';
    Line(out, SheetSection(index),
         "picture " + QuotedDisplayText(sheet.imageFile) +
             (data != nullptr ? " (" + std::to_string(storedSize) + " bytes stored; " +
                                    PictureText(data, storedSize) + ")"
                              : std::string(" (missing from the archive)")));
    Line(out, "  Fade in", TransitionText(sheet.fadeIn));
    Line(out, "  Fade out", TransitionText(sheet.fadeOut));
    Line(out, "  Speed", FadeSpeedText(sheet.fadeSpeed));
    Line(out, "  Hold", std::to_string(sheet.delay) + " ms after its last text");

    // The player shows texts in order up to the first empty one.
    int shown = 0;
    // With TEXT00 and TEXT02 filled and TEXT01 empty, only TEXT00 is listed here, and TEXT02 is
    // counted as hidden below.
    while (shown < kTextsPerSheet && !sheet.texts[shown].text.empty()) {
        const TextRecord& text = sheet.texts[shown];
        Line(out, "  " + TextKey(shown), QuotedDisplayText(text.text));
        Line(out, "", TextStyle(text));
        ++shown;
    }
    int hidden = 0;
    // Counts every non-empty text that comes after the first empty one.
    for (int i = shown; i < kTextsPerSheet; ++i) {
        hidden += sheet.texts[i].text.empty() ? 0 : 1;
    }
    if (hidden > 0) {
        out << "  (" << hidden
            << (hidden == 1 ? " text follows an empty one and is never shown)\n"
                            : " texts follow an empty one and are never shown)\n");
    }
}

}  // namespace

void WriteShowReport(const ShowModel& show, const ShowArchive& archive,
                     std::string_view archivePath, std::ostream& out)
{
    WriteShowWide(show, archive, archivePath, out);

    // named counts the sheets with a picture; lastNamed is the highest such index and shows
    // whether those sheets leave a gap.
    int named = 0;
    int lastNamed = -1;
    for (int i = 0; i < kSheetCount; ++i) {
        if (!show.sheets[i].imageFile.empty()) {
            ++named;
            lastNamed = i;
        }
    }
    Line(out, "Sheets", std::to_string(named));
    // Sheets are written in index order, and those without a picture are skipped, so each section
    // keeps its own number.
    for (int i = 0; i < kSheetCount; ++i) {
        if (!show.sheets[i].imageFile.empty()) {
            WriteSheet(show.sheets[i], i, archive, out);
        }
    }

    // The player counts the sheets with a picture and plays that many from SHEET00 on.
    if (named == 0) {
        out << "\nNote: no sheet has a picture, so the player shows nothing.\n";
    } else if (show.sheets[0].imageFile.empty()) {
        out << "\nNote: SHEET00 has no picture, so the player shows nothing.\n";
    } else if (lastNamed >= named) {
        out << "\nNote: the sheets with pictures do not follow each other from SHEET00; the "
               "player plays SHEET00 to "
            << SheetSection(named - 1) << " only.\n";
    }
}

}  // namespace zelba
