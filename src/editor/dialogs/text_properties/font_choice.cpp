#include "editor/dialogs/text_properties/font_choice.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "show/gui/show_font.h"
#include "show/gui/show_text.h"
#include "show/windows1252.h"

namespace zelba {
namespace {

const char* WeightNameOf(int weight)
{
    return weight > CFontChoice::kNormalWeight ? "BOLD" : "NORMAL";
}

// Whether two fonts come out in the same family once the font names are resolved, so
// that "ARIAL" and the face fontconfig stands in for it count as one.
bool SameFamily(const QFont& a, const QFont& b)
{
    return QFontInfo(a).family().compare(QFontInfo(b).family(), Qt::CaseInsensitive) == 0;
}

}  // namespace

void CFontChoice::SetFrom(const std::string& faceName, int size, std::string& weightText,
                          int underline, int italic, Colour colour)
{
    const std::size_t kept = weightText.find_first_not_of(" \t\n\v\f\r");
    weightText = kept == std::string::npos
                     ? std::string()
                     : UpperCase1252(std::string_view(weightText).substr(kept));
    weight_ = !weightText.empty() && weightText.front() == 'B' ? kBoldWeight : kNormalWeight;
    weightText_ = weightText;

    faceName_ = faceName.empty() ? std::string("Arial") : faceName;
    size_ = std::clamp(size, kMinSize, kMaxSize);
    // The player draws neither underline nor italic: the dialog does not offer them, and
    // they go back as they came.
    underline_ = underline;
    italic_ = italic;
    colour_ = colour;
}

bool CFontChoice::RunDialog(const FontDialogFunction& fontDialog)
{
    if (!fontDialog) {
        return false;
    }
    const std::optional<QFont> chosen = fontDialog(DialogFont());
    if (!chosen) {
        return false;
    }
    TakeChosenFont(*chosen);
    return true;
}

void CFontChoice::GetInto(std::string& faceName, int& size, std::string& weightText,
                          int& underline, int& italic, Colour& colour) const
{
    faceName = faceName_;
    size = size_;
    weightText = weightText_;
    underline = underline_;
    italic = italic_;
    colour = colour_;
}

QFont CFontChoice::DialogFont() const
{
    return MakeShowFont(faceName_.substr(0, kMaxFaceNameLength), WeightNameOf(weight_), size_);
}

void CFontChoice::TakeChosenFont(const QFont& chosen)
{
    if (!SameFamily(chosen, DialogFont())) {
        faceName_ = QStringToShowText(chosen.family());
    }
    weight_ = chosen.weight() > kNormalWeight ? kBoldWeight : kNormalWeight;
    weightText_ = WeightNameOf(weight_);

    // The player draws neither italic nor underline and knows only two weights: the cell
    // height is the one of the font as it will be drawn.
    QFont drawn = chosen;
    drawn.setItalic(false);
    drawn.setUnderline(false);
    drawn.setStrikeOut(false);
    drawn.setWeight(weight_ == kBoldWeight ? QFont::Bold : QFont::Normal);
    const QFontMetrics metrics = ShowFontMetrics(drawn);
    const int cellHeight = std::max(1, metrics.ascent() + metrics.descent());

    // Whole pixel sizes only come in a few cell heights twice or not at all: the size is the
    // cell height that makes exactly the chosen pixel size, so the text draws as chosen.
    int size = cellHeight;
    if (chosen.pixelSize() > 0) {
        for (const int candidate : {size_, cellHeight, cellHeight - 1, cellHeight + 1,
                                    cellHeight - 2, cellHeight + 2}) {
            if (candidate > 0 &&
                MakeShowFont(faceName_, weightText_, candidate).pixelSize() == chosen.pixelSize()) {
                size = candidate;
                break;
            }
        }
    }
    size_ = size;
}

}  // namespace zelba
