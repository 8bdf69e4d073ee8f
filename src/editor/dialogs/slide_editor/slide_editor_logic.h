// The slide editor's rules apart from its widgets: the working copy of one sheet, where its
// texts are drawn and hit, selecting, dragging and dropping with the grid, inserting with
// proposed positions, deleting, the text order mode and which buttons are enabled.
// Positions given here are client pixels of the dialog, whose canvas starts at (145, 5).
#pragma once

#include <QSize>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "show/effect_catalogue.h"
#include "show/gui/picture.h"
#include "show/show_area.h"
#include "show/show_limits.h"
#include "show/show_model.h"

namespace zelba {

// What pressing "Text Order" leads to.
enum class TextOrderStart { kTooFewTexts, kStarted };

// The text properties dialog's answer after OK.
struct TextDialogAnswer {
    TextRecord text;
    bool applyToThisSlide = false;
    bool applyToAllSlides = false;
};

class SlideEditorLogic {
public:
    static constexpr int kCanvasLeft = 145;
    static constexpr int kCanvasTop = 5;
    static constexpr int kDefaultGridSize = 10;
    static constexpr int kMinGridSize = 1;
    static constexpr int kMaxGridSize = 20;

    explicit SlideEditorLogic(ShowAreaSize showArea = {}, int gridSize = kDefaultGridSize);

    // What the caller hands in before opening.
    void SetShowArea(ShowAreaSize showArea) { showArea_ = showArea; }
    void SetSheet(const SheetRecord& sheet) { sheet_ = sheet; }
    void SetPicturePath(const QString& path) { picturePath_ = path; }

    // Opening, after the picture was looked for: the buttons' states, nothing selected, no
    // order mode, no drag.
    void Open(bool pictureLoaded);

    // Whether the grid field's text is still being typed (empty, or only a sign so far):
    // no message until the author has typed more, the grid size stays as it was.
    static bool GridTextUnfinished(const QString& text);
    // The grid size; a value outside 1..20 is brought into that range.
    void SetGridSize(int gridSize);
    int GridSize() const { return gridSize_; }
    // A position moved to the grid line at or below it (toward zero for negative ones).
    int Snap(int position) const;

    // The canvas in client pixels.
    PictureRectangle Canvas() const;
    ShowAreaSize ShowArea() const { return showArea_; }

    // How large a text is drawn: its advance width and cell height in its font. By default
    // measured with the shared font code, as the player draws it; tests give their own.
    using TextMeasure = std::function<QSize(const TextRecord& text)>;
    void SetTextMeasure(TextMeasure measure);
    // Text `index`'s extent framed by one pixel at its place on the canvas; empty for a
    // slot without text.
    PictureRectangle HitRectangle(int index) const;
    bool Selected(int index) const;
    int SelectedIndex() const { return selectedIndex_; }
    // The number painted on text `index` in order mode (1 for the first), or 0.
    int OrderNumber(int index) const;

    // The mouse, in client pixels.
    void LeftPressed(int x, int y);
    // A move while the left button is down.
    void MovedWithLeftButton(int x, int y);
    void LeftReleased(int x, int y);
    bool Dragging() const { return dragIndex_ >= 0; }
    // A right-button release edits this text, if any.
    std::optional<int> RightReleaseTarget() const;

    // The keyboard on the canvas. Tab (forward) and Shift+Tab select the next or previous
    // text in index order, also one outside the show area that the mouse cannot reach;
    // false when there is none left that way (the selection is then cleared and the focus
    // moves on). Not in order mode.
    bool SelectNextText(bool forward);
    // An arrow key: the selected text moves `columns` and `rows` grid steps, snapped to the
    // grid and kept in the show area as a dropped text is. False when nothing is selected.
    bool MoveSelectedText(int columns, int rows);

    // "Insert Text...": the index it fills and the text the dialog opens on (with its
    // proposed position), or nothing when all texts are used.
    std::optional<int> InsertIndex() const;
    TextRecord ProposedText(int index) const;
    void FinishInsert(int index, const TextDialogAnswer& answer);

    // "Edit Text...": the text it edits, or nothing.
    std::optional<int> EditIndex() const;
    void FinishEdit(int index, const TextDialogAnswer& answer);

    // "Delete Text": removes the lowest selected text and closes the gap.
    void DeleteSelected();

    // "Text Order": starts the mode when there are at least two texts.
    TextOrderStart StartTextOrder();
    bool OrderMode() const { return orderMode_; }

    // A picture became the sheet's (chosen in the image dialog or dropped): the new path,
    // the picture's own size, and the empty texts' positions spread over it.
    void PictureTaken(const QString& path, QSize pictureSize);
    // The image dialog ended with OK: its sheet and its apply flag.
    void TakeImageDialogSheet(const SheetRecord& sheet) { sheet_ = sheet; }
    void SetApplyPictureToAllSheets(bool apply) { applyPictureToAllSheets_ = apply; }

    int TextCount() const;

    // Results for the caller after OK.
    const SheetRecord& Sheet() const { return sheet_; }
    const QString& PicturePath() const { return picturePath_; }
    bool ApplyPictureToAllSheets() const { return applyPictureToAllSheets_; }
    bool ApplyTextToAllSlides() const { return applyTextToAllSlides_; }
    bool ApplyTextToThisSlide() const { return applyTextToThisSlide_; }

    // Which buttons are enabled.
    bool InsertEnabled() const { return insertEnabled_; }
    bool EditEnabled() const { return editDeleteEnabled_; }
    bool DeleteEnabled() const { return editDeleteEnabled_; }
    bool OrderEnabled() const { return orderEnabled_; }

private:
    TextRecord& Text(int index);
    const TextRecord& Text(int index) const;
    bool Hittable(int index) const;
    void ClearSelection();
    // The text's extent, measured again only when its text or font changed.
    QSize Extent(int index) const;
    void EndOrderMode();
    void TakeTextAnswer(int index, const TextDialogAnswer& answer);
    void Reorder();

    ShowAreaSize showArea_;
    int gridSize_;
    SheetRecord sheet_;
    QString picturePath_;

    struct MeasuredText {
        std::string text;
        std::string fontName;
        std::string fontWeight;
        int fontSize = 0;
        QSize extent;
        bool valid = false;
    };
    TextMeasure measure_;
    mutable std::array<MeasuredText, kTextsPerSheet> measured_{};
    std::array<bool, kTextsPerSheet> selected_{};
    int selectedIndex_ = -1;

    int dragIndex_ = -1;
    int lastX_ = 0;
    int lastY_ = 0;

    bool orderMode_ = false;
    std::array<int, kTextsPerSheet> orderList_{};
    int orderPosition_ = 0;
    int orderCount_ = 0;

    bool applyPictureToAllSheets_ = false;
    bool applyTextToAllSlides_ = false;
    bool applyTextToThisSlide_ = false;

    bool insertEnabled_ = false;
    bool editDeleteEnabled_ = false;
    bool orderEnabled_ = false;
};

}  // namespace zelba
