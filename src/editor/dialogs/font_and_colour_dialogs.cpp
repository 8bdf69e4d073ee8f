/*
 * Bridges the show's colours and fonts and Qt's colour and font dialogs. Colours convert channel
 * by channel. Fonts, which the show sizes by pixel cell height, are offered to QFontDialog in
 * whole points at 96 dots per inch, and the answer is turned back into a show font.
 */
#include "editor/dialogs/font_and_colour_dialogs.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

#include "show/gui/show_font.h"
#include "show/gui/show_text.h"

namespace zelba {
namespace {

constexpr double kShowDotsPerInch = 96.0;
constexpr double kPointsPerInch = 72.0;

bool IsBold(const QFont& font)
{
    // Any weight above Normal, Medium included, counts as bold.
    return font.weight() > QFont::Normal;
}

// The family a font name resolves to on this system.
QString ResolvedFamily(const QFont& font)
{
    return QFontInfo(font).family();
}

}  // namespace

QColor ShowColourToQColor(Colour colour)
{
    return QColor(ColourRed(colour), ColourGreen(colour), ColourBlue(colour));
}

Colour QColorToShowColour(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return MakeColour(rgb.red(), rgb.green(), rgb.blue());
}

int DialogPointSize(const QFont& showFont)
{
    if (showFont.pixelSize() <= 0) {
        // A font sized in points keeps its size; an unset point size of -1 becomes 1.
        return std::max(1, showFont.pointSize());
    }
    // Pixels to points as px * 72 / 96, rounded: 16 px gives 12 pt, and 13 px gives 9.75 and so
    // 10.
    return std::max(1, static_cast<int>(std::lround(showFont.pixelSize() * kPointsPerInch /
                                                    kShowDotsPerInch)));
}

QFont ShowFontOfDialogAnswer(const QFont& answer, const QFont& initial)
{
    const bool sameFamily =
        ResolvedFamily(answer).compare(ResolvedFamily(initial), Qt::CaseInsensitive) == 0;
    // An answer in pixels is compared in pixels; one in points is compared with the initial font's
    // size as the dialog was shown it.
    const bool sameSize = answer.pixelSize() > 0 ? answer.pixelSize() == initial.pixelSize()
                                                 : answer.pointSize() == DialogPointSize(initial);
    // Nothing that affects the cell changed, so the initial font is kept with its exact height and
    // only italic and underline are taken over.
    if (sameFamily && sameSize && IsBold(answer) == IsBold(initial)) {
        QFont same = initial;
        same.setItalic(answer.italic());
        same.setUnderline(answer.underline());
        return same;
    }

    // Measured as the player will draw it: upright, not underlined, normal or bold.
    QFont measured = answer;
    measured.setItalic(false);
    measured.setUnderline(false);
    measured.setStrikeOut(false);
    measured.setWeight(IsBold(answer) ? QFont::Bold : QFont::Normal);
    // When only the boldness changed, the initial pixel size is measured rather than the dialog's
    // rounded point size.
    if (sameSize && initial.pixelSize() > 0) {
        measured.setPixelSize(initial.pixelSize());
    }
    const QFontMetrics metrics = ShowFontMetrics(measured);
    // ascent + descent, at least 1, is the cell height MakeShowFont receives; strike-out is not
    // copied from the answer.
    const int cellHeight = std::max(1, metrics.ascent() + metrics.descent());
    const QString family = sameFamily ? initial.family() : answer.family();
    QFont font = MakeShowFont(QStringToShowText(family), IsBold(answer) ? "BOLD" : "NORMAL", cellHeight);
    font.setItalic(answer.italic());
    font.setUnderline(answer.underline());
    return font;
}

std::optional<QFont> RunShowFontDialog(QWidget* parent, const QFont& initial)
{
    // The dialog lists families by their own names and sizes in whole points.
    QFont start(ResolvedFamily(initial));
    start.setPointSize(DialogPointSize(initial));
    start.setWeight(IsBold(initial) ? QFont::Bold : QFont::Normal);
    start.setItalic(initial.italic());
    start.setUnderline(initial.underline());

    QFontDialog dialog(parent);
    dialog.setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::ScalableFonts);
    dialog.setCurrentFont(start);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return ShowFontOfDialogAnswer(dialog.selectedFont(), initial);
}

std::optional<Colour> RunShowColourDialog(QWidget* parent, Colour initial)
{
    QColorDialog dialog(ShowColourToQColor(initial), parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return QColorToShowColour(dialog.selectedColor());
}

}  // namespace zelba
