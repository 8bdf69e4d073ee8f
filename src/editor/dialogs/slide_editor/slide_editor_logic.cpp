/*
 * Holds the slide editor's working copy of one sheet and the rules that change it, driven by the
 * dialog's mouse, keyboard and button handlers. Hit tests use per-text extents that are cached
 * until a text's string or font changes. A left press either numbers texts in order mode or starts
 * a drag of a text that is already selected. Moves follow the pointer, and the release snaps to
 * the grid and then reselects whatever lies under the pointer. Inserting, deleting and reordering
 * all keep the texts at the low slots and end any order mode that is under way.
 */
#include "editor/dialogs/slide_editor/slide_editor_logic.h"
#include "show/gui/show_font.h"
#include "show/gui/show_text.h"

#include <algorithm>
#include <cstddef>

namespace zelba {
namespace {

// A text's extent as the player draws it: in its own font, through the shared font code.
QSize MeasureShowText(const TextRecord& text)
{
    return ShowTextExtent(MakeShowFont(text.fontName, text.fontWeight, text.fontSize), ShowTextToQString(text.text));
}

// A dropped text keeps this much of itself inside the canvas, and a dragged one this much
// of its way in before it waits for the pointer to come back.
constexpr int kDropRightMargin = 40;
// Example with a show area 640 wide: a dragged text may reach x 619 while the button is down, and
// on release it is held to x 600 at most.
constexpr int kDropBottomMargin = 20;
constexpr int kDragRightMargin = 20;
constexpr int kDragBottomMargin = 10;

// Proposed positions: the first text, the step down to the next, and where a new column
// starts.
constexpr int kFirstProposal = 10;
// Example with a show area 528 by 305: after a text at (10, 280), the next y of 310 is past 280,
// so the new column starts at x = min(10 + 264, 468) = 274 and y = 10.
constexpr int kProposalStep = 30;
constexpr int kColumnBottomMargin = 25;
constexpr int kColumnRightMargin = 60;
// A new picture spreads the empty texts diagonally over it in this many steps.
constexpr int kPictureSpreadSteps = 22;

// Half-open: a point on the right or bottom edge is outside.
bool Contains(const PictureRectangle& rectangle, int x, int y)
{
    return x >= rectangle.left && x < rectangle.right && y >= rectangle.top && y < rectangle.bottom;
}

}  // namespace

// gridSize_ starts at the default so that it always holds a value before SetGridSize clamps the
// argument. An order list filled with -1 has no entries.
SlideEditorLogic::SlideEditorLogic(ShowAreaSize showArea, int gridSize) : showArea_(showArea), gridSize_(kDefaultGridSize)
{
    SetGridSize(gridSize);
    orderList_.fill(-1);
}

// Text Order needs two texts, and Edit and Delete wait until a release selects one.
void SlideEditorLogic::Open(bool pictureLoaded)
{
    insertEnabled_ = pictureLoaded;
    editDeleteEnabled_ = false;
    ClearSelection();
    orderEnabled_ = TextCount() > 1;
    selectedIndex_ = -1;
    orderMode_ = false;
    dragIndex_ = -1;
}

void SlideEditorLogic::SetGridSize(int gridSize)
{
    // Example: 0 becomes 1 and 35 becomes 20, so Snap never divides by zero.
    gridSize_ = std::clamp(gridSize, kMinGridSize, kMaxGridSize);
}

bool SlideEditorLogic::GridTextUnfinished(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() || trimmed == QStringLiteral("-") || trimmed == QStringLiteral("+");
}

int SlideEditorLogic::Snap(int position) const
{
    // Integer division truncates toward zero: with grid 10, 37 gives 30 and -17 gives -10.
    return gridSize_ * (position / gridSize_);
}

PictureRectangle SlideEditorLogic::Canvas() const
{
    return {kCanvasLeft, kCanvasTop, kCanvasLeft + showArea_.width, kCanvasTop + showArea_.height};
}

TextRecord& SlideEditorLogic::Text(int index)
{
    return sheet_.texts[static_cast<std::size_t>(index)];
}

const TextRecord& SlideEditorLogic::Text(int index) const
{
    return sheet_.texts[static_cast<std::size_t>(index)];
}

void SlideEditorLogic::SetTextMeasure(TextMeasure measure)
{
    measure_ = std::move(measure);
    measured_.fill(MeasuredText{});
}

// measured_ is mutable so this const getter can fill the cache. Position is not part of the key
// because the extent does not depend on it, and SetTextMeasure marks every entry invalid.
QSize SlideEditorLogic::Extent(int index) const
{
    const TextRecord& text = Text(index);
    MeasuredText& known = measured_[static_cast<std::size_t>(index)];
    if (!known.valid || known.text != text.text || known.fontName != text.fontName ||
        known.fontWeight != text.fontWeight || known.fontSize != text.fontSize) {
        known = MeasuredText{text.text, text.fontName, text.fontWeight, text.fontSize,
                             measure_ ? measure_(text) : MeasureShowText(text), true};
    }
    return known.extent;
}

PictureRectangle SlideEditorLogic::HitRectangle(int index) const
{
    if (index < 0 || index >= kTextsPerSheet || Text(index).text.empty()) {
        return PictureRectangle{};
    }
    const TextRecord& text = Text(index);
    const QSize extent = Extent(index);
    const int left = kCanvasLeft + PlacedCoordinate(text.x);
    const int top = kCanvasTop + PlacedCoordinate(text.y);
    // One pixel is added on each side, so the rectangle is 2 wider and 2 taller than the text's
    // extent.
    return PictureRectangle{left - 1, top - 1, left + extent.width() + 1, top + extent.height() + 1};
}

bool SlideEditorLogic::Selected(int index) const
{
    // at() is bounds-checked, so an index outside the sheet throws.
    return selected_.at(static_cast<std::size_t>(index));
}

int SlideEditorLogic::OrderNumber(int index) const
{
    if (!orderMode_) {
        return 0;
    }
    // Only positions that have already been filled are searched, and unfilled ones still hold -1.
    for (int position = 0; position < orderPosition_; ++position) {
        if (orderList_[static_cast<std::size_t>(position)] == index) {
            return position + 1;
        }
    }
    return 0;
}

bool SlideEditorLogic::Hittable(int index) const
{
    const PictureRectangle hit = HitRectangle(index);
    return !Text(index).text.empty() && hit.left >= 0 && hit.Width() > 0;
}

void SlideEditorLogic::ClearSelection()
{
    selected_.fill(false);
}

// Every text under the point is visited, so overlapping texts can all be numbered by one press,
// and the drag goes to the highest selected index that was hit.
void SlideEditorLogic::LeftPressed(int x, int y)
{
    for (int index = 0; index < kTextsPerSheet; ++index) {
        if (!Hittable(index) || !Contains(HitRectangle(index), x, y)) {
            continue;
        }
        if (orderMode_) {
            // A text that already has its number keeps it; listing it twice would lose another.
            if (OrderNumber(index) != 0) {
                continue;
            }
            // This stays below orderCount_ because Reorder runs as soon as the count is reached.
            orderList_[static_cast<std::size_t>(orderPosition_++)] = index;
            if (orderPosition_ >= orderCount_) {
                Reorder();
                // The texts have changed places: the rest of this press hit other texts.
                return;
            }
        } else if (selected_[static_cast<std::size_t>(index)]) {
            dragIndex_ = index;
            lastX_ = x;
            lastY_ = y;
        }
    }
}

void SlideEditorLogic::MovedWithLeftButton(int x, int y)
{
    if (dragIndex_ < 0) {
        return;
    }
    TextRecord& text = Text(dragIndex_);
    const int newX = text.x + (x - lastX_);
    const int newY = text.y + (y - lastY_);
    // A step that would leave the area is refused, and lastX_ and lastY_ are left unchanged. The
    // text therefore resumes only when the pointer returns: with width 640 and x 615, a 10 pixel
    // move to 625 is refused.
    if (newX < 0 || newX >= showArea_.width - kDragRightMargin || newY < 0 ||
        newY >= showArea_.height - kDragBottomMargin) {
        return;
    }
    text.x = newX;
    text.y = newY;
    lastX_ = x;
    lastY_ = y;
}

void SlideEditorLogic::LeftReleased(int x, int y)
{
    if (dragIndex_ >= 0) {
        TextRecord& text = Text(dragIndex_);
        // Example with grid 10: a drop at x 613 snaps to 610 and is then held to width 640 minus
        // 40, which is 600.
        int newX = Snap(text.x + (x - lastX_));
        int newY = Snap(text.y + (y - lastY_));
        newX = std::min(std::max(newX, 0), showArea_.width - kDropRightMargin);
        newY = std::min(std::max(newY, 0), showArea_.height - kDropBottomMargin);
        text.x = newX;
        text.y = newY;
        dragIndex_ = -1;
    }
    // The selection is rebuilt at the release point. Every hit text is marked, and selectedIndex_
    // keeps the highest one. A release over nothing clears the selection.
    selectedIndex_ = -1;
    for (int index = 0; index < kTextsPerSheet; ++index) {
        if (!Hittable(index)) {
            continue;
        }
        const bool hit = Contains(HitRectangle(index), x, y);
        selected_[static_cast<std::size_t>(index)] = hit;
        if (hit) {
            selectedIndex_ = index;
        }
    }
    editDeleteEnabled_ = selectedIndex_ >= 0;
}

bool SlideEditorLogic::SelectNextText(bool forward)
{
    const int count = TextCount();
    if (orderMode_ || count == 0) {
        return false;
    }
    // Example: with 3 texts and text 2 selected, forward gives 3. That is out of range, so the
    // selection is cleared and false lets the focus move on.
    const int next = selectedIndex_ < 0 ? (forward ? 0 : count - 1) : selectedIndex_ + (forward ? 1 : -1);
    selected_.fill(false);
    selectedIndex_ = -1;
    if (next >= 0 && next < count) {
        selected_[static_cast<std::size_t>(next)] = true;
        selectedIndex_ = next;
    }
    editDeleteEnabled_ = selectedIndex_ >= 0;
    return selectedIndex_ >= 0;
}

bool SlideEditorLogic::MoveSelectedText(int columns, int rows)
{
    // Keys do nothing while a mouse drag owns the text.
    if (selectedIndex_ < 0 || dragIndex_ >= 0) {
        return false;
    }
    TextRecord& text = Text(selectedIndex_);
    const int newX = Snap(text.x + columns * gridSize_);
    const int newY = Snap(text.y + rows * gridSize_);
    // The std::max keeps the upper bound from falling below zero, as std::clamp requires, when the
    // area is smaller than the margin.
    text.x = std::clamp(newX, 0, std::max(0, showArea_.width - kDropRightMargin));
    text.y = std::clamp(newY, 0, std::max(0, showArea_.height - kDropBottomMargin));
    return true;
}

std::optional<int> SlideEditorLogic::RightReleaseTarget() const
{
    if (selectedIndex_ < 0 || !selected_[static_cast<std::size_t>(selectedIndex_)]) {
        return std::nullopt;
    }
    return selectedIndex_;
}

std::optional<int> SlideEditorLogic::InsertIndex() const
{
    for (int index = 0; index < kTextsPerSheet; ++index) {
        if (Text(index).text.empty()) {
            return index;
        }
    }
    return std::nullopt;
}

TextRecord SlideEditorLogic::ProposedText(int index) const
{
    // The slot is copied so that the proposal keeps that slot's font and colour fields, and only
    // the position is replaced.
    TextRecord text = Text(index);
    if (index == 0) {
        text.x = kFirstProposal;
        text.y = kFirstProposal;
        return text;
    }
    const TextRecord& previous = Text(index - 1);
    text.x = previous.x;
    text.y = previous.y + kProposalStep;
    if (text.y > showArea_.height - kColumnBottomMargin) {
        text.x = std::min(previous.x + showArea_.width / 2, showArea_.width - kColumnRightMargin);
        text.y = kFirstProposal;
    }
    return text;
}

void SlideEditorLogic::TakeTextAnswer(int index, const TextDialogAnswer& answer)
{
    // Each answer overwrites both flags, so the caller sees the most recent dialog's choice.
    applyTextToThisSlide_ = answer.applyToThisSlide;
    applyTextToAllSlides_ = answer.applyToAllSlides;
    TextRecord& text = Text(index);
    text = answer.text;
    text.x = Snap(text.x);
    text.y = Snap(text.y);
}

void SlideEditorLogic::FinishInsert(int index, const TextDialogAnswer& answer)
{
    // The set of texts changes, so a half-built order list would no longer match it.
    EndOrderMode();
    TakeTextAnswer(index, answer);
    const std::optional<int> firstEmpty = InsertIndex();
    insertEnabled_ = firstEmpty.has_value();
    // This is set even with a single text. StartTextOrder still refuses fewer than two.
    orderEnabled_ = true;
    // The empty texts start from the settings and the place of the last one.
    if (firstEmpty && *firstEmpty > 0) {
        // The copies are chained: each empty slot copies the one before it, which was itself just
        // copied. Every later empty slot therefore takes the last filled text's style and
        // position, and ProposedText steps from there.
        for (int k = *firstEmpty; k < kTextsPerSheet; ++k) {
            if (Text(k).text.empty()) {
                Text(k) = Text(k - 1);
                Text(k).text.clear();
            }
        }
    }
    if (applyTextToThisSlide_ || applyTextToAllSlides_) {
        sheet_.ApplyTextStyleToSheet(index);
    }
}

std::optional<int> SlideEditorLogic::EditIndex() const
{
    if (selectedIndex_ < 0) {
        return std::nullopt;
    }
    return selectedIndex_;
}

void SlideEditorLogic::FinishEdit(int index, const TextDialogAnswer& answer)
{
    TakeTextAnswer(index, answer);
    if (applyTextToThisSlide_ || applyTextToAllSlides_) {
        sheet_.ApplyTextStyleToSheet(index);
    }
}

void SlideEditorLogic::DeleteSelected()
{
    // Only the lowest selected text is removed, even when several are marked.
    const auto lowest = std::find(selected_.begin(), selected_.end(), true);
    if (lowest != selected_.end()) {
        EndOrderMode();
        const int index = static_cast<int>(lowest - selected_.begin());
        // Later texts shift down one slot. The last slot then duplicates the one before it until
        // its string is cleared.
        for (int k = index; k < kTextsPerSheet - 1; ++k) {
            Text(k) = Text(k + 1);
        }
        Text(kTextsPerSheet - 1).text.clear();
        ClearSelection();
        selectedIndex_ = -1;
        dragIndex_ = -1;
        editDeleteEnabled_ = false;
        orderEnabled_ = false;
        insertEnabled_ = true;
    }
}

TextOrderStart SlideEditorLogic::StartTextOrder()
{
    // The count is taken now, and order mode ends once that many distinct texts have been pressed.
    orderCount_ = TextCount();
    if (orderCount_ <= 1) {
        return TextOrderStart::kTooFewTexts;
    }
    orderMode_ = true;
    orderList_.fill(-1);
    orderPosition_ = 0;
    return TextOrderStart::kStarted;
}

void SlideEditorLogic::EndOrderMode()
{
    orderMode_ = false;
    orderList_.fill(-1);
    orderPosition_ = 0;
}

void SlideEditorLogic::Reorder()
{
    // The texts are copied out first, because writing in place would overwrite texts not yet
    // moved. Example: a list {2, 0, 1} puts old text 2 in slot 0, old 0 in slot 1 and old 1 in
    // slot 2.
    std::array<TextRecord, kTextsPerSheet> copies;
    for (int position = 0; position < orderCount_; ++position) {
        copies[static_cast<std::size_t>(position)] = Text(orderList_[static_cast<std::size_t>(position)]);
    }
    for (int position = 0; position < orderCount_; ++position) {
        Text(position) = copies[static_cast<std::size_t>(position)];
    }
    EndOrderMode();
}

void SlideEditorLogic::PictureTaken(const QString& path, QSize pictureSize)
{
    picturePath_ = path;
    insertEnabled_ = true;
    // Example: a picture of 440 by 220 gives steps of 20 and 10, so with grid 10 empty slot 0 goes
    // to (20, 10) and slot 1 to (40, 20).
    const int dx = pictureSize.width() / kPictureSpreadSteps;
    const int dy = pictureSize.height() / kPictureSpreadSteps;
    for (int k = 0; k < kTextsPerSheet; ++k) {
        TextRecord& text = Text(k);
        if (text.text.empty()) {
            text.x = Snap((k + 1) * dx);
            text.y = Snap((k + 1) * dy);
        }
    }
}

int SlideEditorLogic::TextCount() const
{
    // Non-empty texts are counted in every slot, wherever they sit.
    return static_cast<int>(std::count_if(sheet_.texts.begin(), sheet_.texts.end(),
                                          [](const TextRecord& text) { return !text.text.empty(); }));
}

}  // namespace zelba
