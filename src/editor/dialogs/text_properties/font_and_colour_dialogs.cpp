#include "editor/dialogs/text_properties/font_and_colour_dialogs.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <string>

#include "editor/dialogs/text_properties/show_font_dlg.h"
#include "show/gui/show_font.h"
#include "show/gui/show_text.h"
#include "editor/shared/edition.h"

namespace zelba {
namespace {

constexpr double kShowDotsPerInch = 96.0;
constexpr double kPointsPerInch = 72.0;

bool IsBold(const QFont& font)
{
    return font.weight() > QFont::Normal;
}

// The family a font name resolves to on this system.
QString ResolvedFamily(const QFont& font)
{
    return QFontInfo(font).family();
}

// The font the player makes from a cell height whose pixel size is nearest `pixels`: some
// pixel sizes share their cell height with the next one, and the player's rule then makes
// the larger of the two.
QFont NearestShowFont(const std::string& face, const char* weightName, double pixels)
{
    QFont probe = MakeShowFont(face, weightName, 0);
    const int nearest = std::max(1, static_cast<int>(std::lround(pixels)));
    QFont best;
    double bestDistance = -1;
    for (int size = std::max(1, nearest - 2); size <= nearest + 2; ++size) {
        probe.setPixelSize(size);
        const QFontMetrics metrics = ShowFontMetrics(probe);
        const QFont made = MakeShowFont(face, weightName, metrics.ascent() + metrics.descent());
        const double distance = std::abs(made.pixelSize() - pixels);
        if (bestDistance < 0 || distance < bestDistance) {
            best = made;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

int DialogPointSize(const QFont& showFont)
{
    if (showFont.pixelSize() <= 0) {
        return std::max(1, showFont.pointSize());
    }
    return std::max(1, static_cast<int>(std::lround(showFont.pixelSize() * kPointsPerInch /
                                                    kShowDotsPerInch)));
}

QFont ShowFontOfDialogAnswer(const QFont& answer, const QFont& initial)
{
    const bool sameFamily =
        ResolvedFamily(answer).compare(ResolvedFamily(initial), Qt::CaseInsensitive) == 0;
    const bool sameSize = answer.pixelSize() > 0 ? answer.pixelSize() == initial.pixelSize()
                                                 : answer.pointSize() == DialogPointSize(initial);
    if (sameFamily && sameSize && IsBold(answer) == IsBold(initial)) {
        return initial;
    }

    double pixels = answer.pixelSize();
    if (sameSize && initial.pixelSize() > 0) {
        pixels = initial.pixelSize();
    } else if (answer.pixelSize() <= 0) {
        pixels = answer.pointSizeF() * kShowDotsPerInch / kPointsPerInch;
    }
    return NearestShowFont(QStringToShowText(sameFamily ? initial.family() : answer.family()),
                           IsBold(answer) ? "BOLD" : "NORMAL", pixels);
}

QFont DialogStartFont(const QFont& initial)
{
    // The dialog lists families by their own names and sizes in whole points.
    QFont start(ResolvedFamily(initial));
    start.setPointSize(DialogPointSize(initial));
    start.setWeight(IsBold(initial) ? QFont::Bold : QFont::Normal);
    return start;
}

std::optional<QFont> RunShowFontDialog(QWidget* parent, const QFont& initial, Edition edition)
{
    CShowFontDlg dialog(DialogStartFont(initial), edition, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return ShowFontOfDialogAnswer(dialog.SelectedFont(), initial);
}

}  // namespace zelba
