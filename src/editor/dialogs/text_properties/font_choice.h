// The font of one show text while the font dialog edits it: the text's font fields go in,
// the font the author chooses comes back as those fields, drawn as the player draws them.
#pragma once

#include <QFont>

#include <functional>
#include <optional>
#include <string>

#include "show/colour.h"

namespace zelba {

// Shows a font dialog that starts at `initial`; the font the author chose, or nothing when
// the dialog was cancelled.
using FontDialogFunction = std::function<std::optional<QFont>(const QFont& initial)>;

class CFontChoice {
public:
    static constexpr int kMinSize = 6;
    static constexpr int kMaxSize = 100;
    // Longer face names are cut to this before they go to the dialog.
    static constexpr std::size_t kMaxFaceNameLength = 31;
    static constexpr int kNormalWeight = 400;
    static constexpr int kBoldWeight = 700;

    // Takes a text's FONTNAME, FONTSIZE, FONTWEIGHT, UNDERLINE, ITALIC and COLOR. The
    // weight text is upper-cased and stripped of leading white space in place; the size
    // is kept within kMinSize..kMaxSize for the dialog. UNDERLINE and ITALIC, which the
    // player does not draw, are kept as they are.
    void SetFrom(const std::string& faceName, int size, std::string& weightText, int underline,
                 int italic, Colour colour);
    // Shows the dialog through `fontDialog`, starting at DialogFont(). True when the author
    // chose a font, which the fields then hold (TakeChosenFont).
    bool RunDialog(const FontDialogFunction& fontDialog);
    // Copies the fields out to a text's FONTNAME, FONTSIZE, FONTWEIGHT, UNDERLINE, ITALIC
    // and COLOR.
    void GetInto(std::string& faceName, int& size, std::string& weightText, int& underline,
                 int& italic, Colour& colour) const;

    // The font the dialog starts at: the face and the weight, with the size as the cell
    // height in pixels, made by the player's rule.
    QFont DialogFont() const;
    // Takes a chosen font: weight above normal is "BOLD", else "NORMAL"; the face keeps its
    // name while the chosen family is the one that name stands for; the size is a cell
    // height whose font, made by the player's rule, has the chosen font's pixel size (the
    // size it had when that still does), else the chosen font's cell height. Italic,
    // underline and the colour stay.
    void TakeChosenFont(const QFont& chosen);

    const std::string& FaceName() const { return faceName_; }
    const std::string& WeightText() const { return weightText_; }
    int Weight() const { return weight_; }
    int Underline() const { return underline_; }
    int Italic() const { return italic_; }
    Colour TextColour() const { return colour_; }
    int Size() const { return size_; }

private:
    std::string faceName_ = "Arial";
    std::string weightText_ = "NORMAL";
    int weight_ = kNormalWeight;
    int underline_ = 0;
    int italic_ = 0;
    Colour colour_ = 0;
    int size_ = 16;
};

}  // namespace zelba
