// The slide editor's rules without a window: snapping, dropping and dragging in range,
// selection by hit rectangles, proposed positions, insertion carrying the last text's
// settings, deletion, the text order mode and a new picture's spread of empty texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/dialogs/slide_editor/slide_editor_logic.h"
#include "show/gui/show_font.h"
#include "show/gui/show_text.h"

namespace zelba {
namespace {

// The tests press and release in window coordinates, so every pointer position is a sheet position
// plus kLeft and kTop; the canvas test below expects the canvas to start at 145, 5.
constexpr int kLeft = SlideEditorLogic::kCanvasLeft;
constexpr int kTop = SlideEditorLogic::kCanvasTop;
// Unless a test passes another area, it opens this 638 by 466 show area. Drops are clamped to it:
// x at most 598 (638 - 40) and y at most 446 (466 - 20).
constexpr ShowAreaSize kLargest{638, 466};

// Text i goes into slot i at x 20 + 100 * i and y 40, so slot 2 lands at 220, 40. Slots past the
// list keep the defaults of SheetRecord. Callers pass at most kTextsPerSheet strings.
SheetRecord SheetWithTexts(const std::vector<std::string>& texts)
{
    SheetRecord sheet;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        sheet.texts[i].text = texts[i];
        sheet.texts[i].x = 20 + 100 * static_cast<int>(i);
        sheet.texts[i].y = 40;
    }
    return sheet;
}

// A logic opened on `sheet` whose texts all measure 50 x 20 pixels.
SlideEditorLogic OpenedOn(const SheetRecord& sheet, int grid = 10, ShowAreaSize area = kLargest)
{
    // The grid is passed through unchecked because the constructor keeps it within 1 to 20.
    SlideEditorLogic logic(area, grid);
    // With a fixed 50 x 20 extent, every hit rectangle is 52 x 22 once it is framed by a pixel on
    // each side.
    logic.SetTextMeasure([](const TextRecord&) { return QSize(50, 20); });
    logic.SetSheet(sheet);
    // Passing true opens with a picture, which enables Insert and Text order. With false both stay
    // disabled.
    logic.Open(true);
    return logic;
}

// Selection happens on the release, so a click is a press and a release at the same point.
void Click(SlideEditorLogic& logic, int x, int y)
{
    logic.LeftPressed(x, y);
    logic.LeftReleased(x, y);
}

// A point inside text `index` as OpenedOn lays the texts out.
int TextX(const SlideEditorLogic& logic, int index)
{
    // The hit rectangle starts one pixel before the text, so 5 pixels in is well inside the 52 x
    // 22 rectangle. Text 0 at 20, 40 is clicked at kLeft + 25, kTop + 45.
    return kLeft + logic.Sheet().texts[static_cast<std::size_t>(index)].x + 5;
}
int TextY(const SlideEditorLogic& logic, int index)
{
    return kTop + logic.Sheet().texts[static_cast<std::size_t>(index)].y + 5;
}

TEST(SlideEditorLogicTest, SnapsTowardZeroOnTheGrid)
{
    struct Case {
        int grid;
        int position;
        int snapped;
    };
    // Each case is {grid, position, snapped}. For example 39 on grid 20 becomes 20 and -13 on grid
    // 10 becomes -10: positions snap toward zero, not down.
    const Case cases[] = {{10, 57, 50}, {10, 123, 120}, {1, 57, 57}, {10, -7, 0}, {10, -13, -10}, {20, 39, 20}};
    for (const Case& c : cases) {
        SlideEditorLogic logic(kLargest, c.grid);
        EXPECT_EQ(logic.Snap(c.position), c.snapped) << c.grid << " " << c.position;
    }
}

TEST(SlideEditorLogicTest, GridSizeIsKeptWithinOneToTwenty)
{
    // A grid of 0 or below becomes 1, and one above 20 becomes 20.
    EXPECT_EQ(SlideEditorLogic(kLargest, 0).GridSize(), 1);
    EXPECT_EQ(SlideEditorLogic(kLargest, -5).GridSize(), 1);
    EXPECT_EQ(SlideEditorLogic(kLargest, 35).GridSize(), 20);
    EXPECT_EQ(SlideEditorLogic(kLargest, 7).GridSize(), 7);
}

TEST(SlideEditorLogicTest, OpeningSetsTheButtonsAndTheCanvas)
{
    SlideEditorLogic withPicture = OpenedOn(SheetWithTexts({"a", "b"}));
    EXPECT_TRUE(withPicture.InsertEnabled());
    EXPECT_TRUE(withPicture.OrderEnabled());
    EXPECT_FALSE(withPicture.EditEnabled());
    EXPECT_EQ(withPicture.SelectedIndex(), -1);
    // The canvas is the show area placed at the canvas origin, from 145, 5 to 145 + 638, 5 + 466.
    EXPECT_EQ(withPicture.Canvas(), (PictureRectangle{145, 5, 145 + 638, 5 + 466}));

    SlideEditorLogic noPicture(kLargest);
    noPicture.SetSheet(SheetWithTexts({"a"}));
    noPicture.Open(false);
    EXPECT_FALSE(noPicture.InsertEnabled());
    EXPECT_FALSE(noPicture.OrderEnabled());
}

TEST(SlideEditorLogicTest, HitRectangleFramesTheTextExtentByOnePixel)
{
    SheetRecord sheet = SheetWithTexts({"Hello"});
    sheet.texts[0].x = 30;
    sheet.texts[0].y = 12;
    SlideEditorLogic logic(kLargest);
    // The measure gives 25 pixels of height only for "Hello" and 30 for anything else. A height of
    // 25 therefore proves that the text itself was measured.
    logic.SetTextMeasure([](const TextRecord& text) { return QSize(61, text.text == "Hello" ? 25 : 30); });
    logic.SetSheet(sheet);
    logic.Open(true);
    // The text at 30, 12 has an extent of 61 x 25, so its rectangle runs from 145 + 29, 5 + 11 to
    // 145 + 92, 5 + 38.
    EXPECT_EQ(logic.HitRectangle(0), (PictureRectangle{145 + 30 - 1, 5 + 12 - 1, 145 + 30 + 61 + 1, 5 + 12 + 25 + 1}));
    // Slot 1 holds no text, so its rectangle is the empty default whatever the measure returns.
    EXPECT_EQ(logic.HitRectangle(1), PictureRectangle{}) << "no text, no rectangle";
}

// Without a measure of its own the logic measures a text as the player draws it, and
// again when the text or its font changes.
TEST(SlideEditorLogicTest, HitRectangleIsTheTextAsDrawnInItsOwnFont)
{
    SheetRecord sheet = SheetWithTexts({"Hello"});
    sheet.texts[0].fontSize = 16;
    SlideEditorLogic logic(kLargest);
    logic.SetSheet(sheet);
    logic.Open(true);
    // The expected extent uses the same font and extent functions as the player, from the text's
    // own name, weight and size.
    const auto expected = [](const TextRecord& text) {
        return ShowTextExtent(MakeShowFont(text.fontName, text.fontWeight, text.fontSize),
                              ShowTextToQString(text.text));
    };
    const QSize small = expected(logic.Sheet().texts[0]);
    EXPECT_EQ(logic.HitRectangle(0).Width(), small.width() + 2);
    EXPECT_EQ(logic.HitRectangle(0).Height(), small.height() + 2);

    // The answer starts as a copy of text 0, so only the size and the words change.
    TextDialogAnswer answer{logic.Sheet().texts[0]};
    answer.text.fontSize = 40;
    answer.text.text = "Hello, world";
    // Text 0 is selected by a click before the edit is finished.
    Click(logic, TextX(logic, 0), TextY(logic, 0));
    logic.FinishEdit(0, answer);
    const QSize large = expected(logic.Sheet().texts[0]);
    // The larger size must really change the height; otherwise the check below could not tell a
    // new measure from a stale one.
    EXPECT_GT(large.height(), small.height());
    EXPECT_EQ(logic.HitRectangle(0).Width(), large.width() + 2);
    EXPECT_EQ(logic.HitRectangle(0).Height(), large.height() + 2);
}

TEST(SlideEditorLogicTest, ReleaseSelectsEveryTextHitAndTheHighestBecomesTheSelectedOne)
{
    SheetRecord sheet = SheetWithTexts({"low", "high", "apart"});
    // Text 1 at x 30 overlaps text 0, which spans x 20 to 70.
    sheet.texts[1].x = sheet.texts[0].x + 10;  // overlaps text 0
    SlideEditorLogic logic = OpenedOn(sheet);
    // The point is at sheet x 32, y 42. It lies inside text 0's rectangle (19 to 71) and text 1's
    // (29 to 81), but not text 2's, which starts at 219.
    const int x = kLeft + sheet.texts[1].x + 2;
    const int y = kTop + sheet.texts[1].y + 2;
    Click(logic, x, y);
    EXPECT_TRUE(logic.Selected(0));
    EXPECT_TRUE(logic.Selected(1));
    EXPECT_FALSE(logic.Selected(2));
    // Of the texts hit, the one with the higher index is the selected one, and editing follows it.
    EXPECT_EQ(logic.SelectedIndex(), 1);
    EXPECT_EQ(logic.EditIndex(), 1);
    EXPECT_TRUE(logic.EditEnabled());
    EXPECT_TRUE(logic.DeleteEnabled());

    // Right and bottom edges are outside, left and top inside.
    const PictureRectangle hit = logic.HitRectangle(2);
    // A click exactly on the right edge hits nothing. It clears the selection, disables Edit and
    // leaves no target for a right release.
    Click(logic, hit.right, hit.top);
    EXPECT_EQ(logic.SelectedIndex(), -1);
    EXPECT_FALSE(logic.EditEnabled());
    EXPECT_FALSE(logic.RightReleaseTarget().has_value());
    // The left and top edges are inside, so this click selects text 2, which also becomes the
    // target of a right release.
    Click(logic, hit.left, hit.top);
    EXPECT_EQ(logic.SelectedIndex(), 2);
    EXPECT_EQ(logic.RightReleaseTarget(), 2);
}

TEST(SlideEditorLogicTest, ATextNotYetSelectedDoesNotStartADrag)
{
    SlideEditorLogic logic = OpenedOn(SheetWithTexts({"one"}));
    const int x = TextX(logic, 0);
    const int y = TextY(logic, 0);
    // The first press on an unselected text only leads to selecting it on release. A drag starts
    // only when a press lands on a text that is already selected.
    logic.LeftPressed(x, y);
    EXPECT_FALSE(logic.Dragging());
    logic.LeftReleased(x, y);
    logic.LeftPressed(x, y);
    EXPECT_TRUE(logic.Dragging());
}

// Drops text 0 (at 20, 40) by the pointer offset (dx, dy) after it was selected.
SlideEditorLogic DroppedBy(int dx, int dy, int grid)
{
    SlideEditorLogic logic = OpenedOn(SheetWithTexts({"one"}), grid);
    const int x = TextX(logic, 0);
    const int y = TextY(logic, 0);
    Click(logic, x, y);
    logic.LeftPressed(x, y);
    logic.LeftReleased(x + dx, y + dy);
    return logic;
}

TEST(SlideEditorLogicTest, DropSnapsAndClampsIntoTheCanvas)
{
    struct Case {
        int dx;
        int dy;
        int grid;
        int x;
        int y;
    };
    // Each case is {dx, dy, grid, x, y}. Text 0 starts at 20, 40; for instance dx 900 gives 920,
    // which the clamp brings down to 598.
    const Case cases[] = {
        {37, 83, 10, 50, 120},   // lands at 57, 123
        {37, 83, 1, 57, 123},    // grid 1: where released
        {900, 0, 10, 598, 40},   // beyond the right edge: 638 - 40
        {0, 900, 10, 20, 446},   // beyond the bottom: 466 - 20
        {-300, -300, 10, 0, 0},  // beyond the top-left corner
        {-27, 0, 10, 0, 40},     // -7 snaps toward zero to 0
    };
    for (const Case& c : cases) {
        const SlideEditorLogic logic = DroppedBy(c.dx, c.dy, c.grid);
        const TextRecord& text = logic.Sheet().texts[0];
        EXPECT_EQ(text.x, c.x) << c.dx << "," << c.dy << " grid " << c.grid;
        EXPECT_EQ(text.y, c.y) << c.dx << "," << c.dy << " grid " << c.grid;
        EXPECT_FALSE(logic.Dragging());
        // The hit rectangle went with it and kept its size.
        EXPECT_EQ(logic.HitRectangle(0), (PictureRectangle{kLeft + c.x - 1, kTop + c.y - 1, kLeft + c.x - 1 + 52,
                                                            kTop + c.y - 1 + 22}));
    }
}

TEST(SlideEditorLogicTest, DraggingFollowsThePointerOnlyWithinRange)
{
    SlideEditorLogic logic = OpenedOn(SheetWithTexts({"one"}));
    int x = TextX(logic, 0);
    const int y = TextY(logic, 0);
    Click(logic, x, y);
    logic.LeftPressed(x, y);
    // While dragging, the text follows the pointer unsnapped: 20 + 597 = 617.
    logic.MovedWithLeftButton(x + 597, y);  // X 617: still below 618
    EXPECT_EQ(logic.Sheet().texts[0].x, 617);
    // From here on, x is the pointer position that put the text at 617.
    x += 597;
    // A move that would put the text at x 618 is not taken. The text stays where it was instead of
    // being clamped.
    logic.MovedWithLeftButton(x + 1, y);  // X 618: waits
    EXPECT_EQ(logic.Sheet().texts[0].x, 617);
    logic.MovedWithLeftButton(x + 50, y);  // still out of range
    EXPECT_EQ(logic.Sheet().texts[0].x, 617);
    // Once the position is back in range the text follows again, keeping the pointer offset: 617 -
    // 3 = 614 and 40 + 415 = 455.
    logic.MovedWithLeftButton(x - 3, y + 415);  // back in: Y 455 below 456
    EXPECT_EQ(logic.Sheet().texts[0].x, 614);
    EXPECT_EQ(logic.Sheet().texts[0].y, 455);
    logic.MovedWithLeftButton(x - 3, y + 416);  // Y 456: waits
    EXPECT_EQ(logic.Sheet().texts[0].y, 455);
    // Moves are not snapped; the drop is, and it is clamped.
    logic.LeftReleased(x - 3, y + 415);
    EXPECT_EQ(logic.Sheet().texts[0].x, 598);
    EXPECT_EQ(logic.Sheet().texts[0].y, 446);
}

TEST(SlideEditorLogicTest, ProposedPositionsRunDownAColumnThenStartTheNext)
{
    struct Case {
        int previousX;
        int previousY;
        int x;
        int y;
    };
    // 638 x 466: a new column once Y would pass 441; half a canvas is 319, at most 578.
    const Case cases[] = {{10, 10, 10, 40}, {10, 411, 10, 441}, {10, 412, 329, 10}, {300, 430, 578, 10}};
    for (const Case& c : cases) {
        SheetRecord sheet = SheetWithTexts({"first"});
        sheet.texts[0].x = c.previousX;
        sheet.texts[0].y = c.previousY;
        SlideEditorLogic logic = OpenedOn(sheet);
        // The insert index is the first empty slot, here 1 because slot 0 holds "first".
        ASSERT_EQ(logic.InsertIndex(), 1);
        const TextRecord proposed = logic.ProposedText(1);
        EXPECT_EQ(proposed.x, c.x) << c.previousX << "," << c.previousY;
        EXPECT_EQ(proposed.y, c.y) << c.previousX << "," << c.previousY;
    }
    SlideEditorLogic empty = OpenedOn(SheetRecord{});
    ASSERT_EQ(empty.InsertIndex(), 0);
    // With no previous text the proposal is 10, 10.
    EXPECT_EQ(empty.ProposedText(0).x, 10);
    EXPECT_EQ(empty.ProposedText(0).y, 10);
}

TEST(SlideEditorLogicTest, InsertSnapsTheTextAndLetsTheEmptyOnesCarryItsSettings)
{
    SlideEditorLogic logic = OpenedOn(SheetRecord{});
    TextDialogAnswer answer;
    answer.text = logic.ProposedText(0);
    answer.text.text = "Title";
    answer.text.x = 33;
    answer.text.y = 47;
    answer.text.fontName = "DEJAVU SERIF";
    answer.text.fontSize = 40;
    answer.text.colour = 0x0000ff;
    // The answer's position 33, 47 is snapped on grid 10 to 30, 40.
    logic.FinishInsert(0, answer);

    const SheetRecord& sheet = logic.Sheet();
    EXPECT_EQ(sheet.texts[0].text, "Title");
    EXPECT_EQ(sheet.texts[0].x, 30);
    EXPECT_EQ(sheet.texts[0].y, 40);
    // Each empty slot after the new text takes its face, size and x, so a later proposal starts in
    // the same settings.
    for (int k = 1; k < kTextsPerSheet; ++k) {
        const TextRecord& empty = sheet.texts[static_cast<std::size_t>(k)];
        EXPECT_TRUE(empty.text.empty());
        EXPECT_EQ(empty.fontName, "DEJAVU SERIF") << k;
        EXPECT_EQ(empty.fontSize, 40) << k;
        EXPECT_EQ(empty.x, 30) << k;
    }
    EXPECT_TRUE(logic.OrderEnabled());
    EXPECT_TRUE(logic.InsertEnabled());
    // The next proposal starts below it, in its settings.
    EXPECT_EQ(logic.ProposedText(1).y, 70);
    EXPECT_EQ(logic.ProposedText(1).colour, 0x0000ffu);
}

TEST(SlideEditorLogicTest, InsertWithAnApplyFlagStylesTheWholeSheetAndKeepsTheFlags)
{
    SheetRecord sheet = SheetWithTexts({"a", "b"});
    SlideEditorLogic logic = OpenedOn(sheet);
    // The second field of the answer is the one later reported as ApplyTextToThisSlide.
    TextDialogAnswer answer{logic.ProposedText(2), true, false};
    answer.text.text = "c";
    answer.text.fontSize = 55;
    logic.FinishInsert(2, answer);
    // The size reaches all slots, both the texts in use and the empty ones.
    for (const TextRecord& text : logic.Sheet().texts) {
        EXPECT_EQ(text.fontSize, 55);
    }
    // Only the settings spread over the sheet; the words of "a" stay.
    EXPECT_EQ(logic.Sheet().texts[0].text, "a");
    EXPECT_TRUE(logic.ApplyTextToThisSlide());
    EXPECT_FALSE(logic.ApplyTextToAllSlides());
}

TEST(SlideEditorLogicTest, TheTwentiethInsertDisablesInsert)
{
    std::vector<std::string> texts(19, "t");
    // Nineteen texts fill slots 0 to 18, so the only free slot is 19.
    SlideEditorLogic logic = OpenedOn(SheetWithTexts(texts));
    ASSERT_EQ(logic.InsertIndex(), 19);
    TextDialogAnswer answer{logic.ProposedText(19), false, false};
    answer.text.text = "last";
    logic.FinishInsert(19, answer);
    // With all 20 slots in use there is no insert index, and Insert is disabled.
    EXPECT_FALSE(logic.InsertIndex().has_value());
    EXPECT_FALSE(logic.InsertEnabled());
}

TEST(SlideEditorLogicTest, EditReplacesTheSelectedTextSnapped)
{
    SlideEditorLogic logic = OpenedOn(SheetWithTexts({"a", "b"}));
    Click(logic, TextX(logic, 1), TextY(logic, 1));
    ASSERT_EQ(logic.EditIndex(), 1);
    TextDialogAnswer answer{logic.Sheet().texts[1], false, false};
    answer.text.text = "changed";
    answer.text.x = 99;
    logic.FinishEdit(1, answer);
    EXPECT_EQ(logic.Sheet().texts[1].text, "changed");
    // The edited x of 99 is snapped to 90 on grid 10.
    EXPECT_EQ(logic.Sheet().texts[1].x, 90);
    EXPECT_EQ(logic.Sheet().texts[0].text, "a");
}

TEST(SlideEditorLogicTest, DeleteClosesTheGapAndDisablesTextOrder)
{
    SlideEditorLogic logic = OpenedOn(SheetWithTexts({"t0", "t1", "t2", "t3", "t4"}));
    Click(logic, TextX(logic, 2), TextY(logic, 2));
    // Text 2 is selected, so t3 and t4 each move down one slot and the last slot used is cleared.
    logic.DeleteSelected();
    const SheetRecord& sheet = logic.Sheet();
    const char* expected[] = {"t0", "t1", "t3", "t4", ""};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(sheet.texts[static_cast<std::size_t>(i)].text, expected[i]) << i;
    }
    EXPECT_EQ(logic.TextCount(), 4);
    // After a delete Text order is disabled, while Insert stays enabled because a slot is free
    // again.
    EXPECT_FALSE(logic.OrderEnabled());
    EXPECT_FALSE(logic.EditEnabled());
    EXPECT_TRUE(logic.InsertEnabled());
    // The text that moved into the first slot is hit where it is drawn.
    EXPECT_EQ(logic.HitRectangle(0), (PictureRectangle{kLeft + 20 - 1, kTop + 40 - 1, kLeft + 20 + 50 + 1, kTop + 40 + 20 + 1}));
    // Slot 4, now empty, has no rectangle, and the selection did not pass on to t3, which moved
    // into slot 2.
    EXPECT_EQ(logic.HitRectangle(4), PictureRectangle{});
    EXPECT_FALSE(logic.Selected(2));
}

TEST(SlideEditorLogicTest, DeleteTakesTheLowestOfOverlappingSelectedTexts)
{
    SheetRecord sheet = SheetWithTexts({"low", "high"});
    // Both texts are at 20, 40, so one click selects both.
    sheet.texts[1].x = sheet.texts[0].x;
    SlideEditorLogic logic = OpenedOn(sheet);
    Click(logic, TextX(logic, 0), TextY(logic, 0));
    logic.DeleteSelected();
    // Deleting removes the lowest selected slot, so "high" moves into slot 0, even though
    // SelectedIndex reports the highest.
    EXPECT_EQ(logic.Sheet().texts[0].text, "high");
}

TEST(SlideEditorLogicTest, DeletingTheLastOfTwentyEmptiesIt)
{
    std::vector<std::string> texts(20, "t");
    texts[19] = "last";
    SheetRecord sheet = SheetWithTexts(texts);
    sheet.texts[19].y = 300;
    SlideEditorLogic logic = OpenedOn(sheet);
    Click(logic, TextX(logic, 19), TextY(logic, 19));
    ASSERT_EQ(logic.SelectedIndex(), 19);
    // Slot 19 has no later slot to shift down, so it is only emptied, leaving 19 texts.
    logic.DeleteSelected();
    EXPECT_TRUE(logic.Sheet().texts[19].text.empty());
    EXPECT_EQ(logic.TextCount(), 19);
}

TEST(SlideEditorLogicTest, TextOrderReordersByTheClicks)
{
    SlideEditorLogic logic = OpenedOn(SheetWithTexts({"zero", "one", "two"}));
    const SheetRecord before = logic.Sheet();
    // In order mode a press alone numbers a text; no release is needed.
    ASSERT_EQ(logic.StartTextOrder(), TextOrderStart::kStarted);
    logic.LeftPressed(TextX(logic, 2), TextY(logic, 2));
    EXPECT_EQ(logic.OrderNumber(2), 1);
    logic.LeftPressed(TextX(logic, 0), TextY(logic, 0));
    EXPECT_EQ(logic.OrderNumber(0), 2);
    EXPECT_TRUE(logic.OrderMode());
    // Clicking the last unnumbered text ends the mode, reorders the slots by number and clears the
    // numbers. The new order is two, zero, one.
    logic.LeftPressed(TextX(logic, 1), TextY(logic, 1));
    EXPECT_FALSE(logic.OrderMode());
    EXPECT_EQ(logic.OrderNumber(1), 0);
    // Whole texts move, positions included.
    EXPECT_EQ(logic.Sheet().texts[0], before.texts[2]);
    EXPECT_EQ(logic.Sheet().texts[1], before.texts[0]);
    EXPECT_EQ(logic.Sheet().texts[2], before.texts[1]);
}

TEST(SlideEditorLogicTest, ASecondClickOnANumberedTextIsIgnored)
{
    SlideEditorLogic logic = OpenedOn(SheetWithTexts({"zero", "one", "two"}));
    const SheetRecord before = logic.Sheet();
    logic.StartTextOrder();
    // Only the first press numbers text 1; the repeated presses on it change nothing and the mode
    // continues.
    logic.LeftPressed(TextX(logic, 1), TextY(logic, 1));
    logic.LeftPressed(TextX(logic, 1), TextY(logic, 1));
    logic.LeftPressed(TextX(logic, 1), TextY(logic, 1));
    EXPECT_TRUE(logic.OrderMode());
    logic.LeftPressed(TextX(logic, 0), TextY(logic, 0));
    logic.LeftPressed(TextX(logic, 2), TextY(logic, 2));
    EXPECT_FALSE(logic.OrderMode());
    EXPECT_EQ(logic.Sheet().texts[0], before.texts[1]);
    EXPECT_EQ(logic.Sheet().texts[1], before.texts[0]);
    // The texts end up numbered 1, 0, 2, so text 2 keeps its slot.
    EXPECT_EQ(logic.Sheet().texts[2], before.texts[2]);
}

TEST(SlideEditorLogicTest, TextOrderWithOneTextDoesNothing)
{
    SlideEditorLogic logic = OpenedOn(SheetWithTexts({"only"}));
    // With fewer than two texts there is nothing to order, and the mode is not entered.
    EXPECT_EQ(logic.StartTextOrder(), TextOrderStart::kTooFewTexts);
    EXPECT_FALSE(logic.OrderMode());
}

TEST(SlideEditorLogicTest, InsertOrDeleteEndsOrderMode)
{
    SlideEditorLogic inserting = OpenedOn(SheetWithTexts({"a", "b"}));
    inserting.StartTextOrder();
    // Text 1 is numbered, and then an insert comes in while the mode is running.
    inserting.LeftPressed(TextX(inserting, 1), TextY(inserting, 1));
    TextDialogAnswer answer{inserting.ProposedText(2), false, false};
    answer.text.text = "c";
    inserting.FinishInsert(2, answer);
    EXPECT_FALSE(inserting.OrderMode());
    // The insert ends the mode, drops the numbers and leaves the order as it was.
    EXPECT_EQ(inserting.OrderNumber(1), 0);
    EXPECT_EQ(inserting.Sheet().texts[0].text, "a");

    SlideEditorLogic deleting = OpenedOn(SheetWithTexts({"a", "b", "c"}));
    // Text 2 is selected before order mode starts, and a delete during the mode still removes a
    // text and ends the mode.
    Click(deleting, TextX(deleting, 2), TextY(deleting, 2));
    deleting.StartTextOrder();
    deleting.LeftPressed(TextX(deleting, 0), TextY(deleting, 0));
    deleting.DeleteSelected();
    EXPECT_FALSE(deleting.OrderMode());
    EXPECT_EQ(deleting.TextCount(), 2);
}

TEST(SlideEditorLogicTest, ANewPictureSpreadsTheEmptyTextsOverIt)
{
    // Grid 1 lets the spread positions be checked unsnapped.
    SlideEditorLogic logic = OpenedOn(SheetWithTexts({"kept"}), 1);
    logic.PictureTaken(QStringLiteral("beach.jpg"), QSize(320, 240));
    const SheetRecord& sheet = logic.Sheet();
    // Only empty slots are spread over the 320 x 240 picture. Slot 1 lands at 28, 20 and slot 19
    // at 280, 200.
    EXPECT_EQ(sheet.texts[0].x, 20);  // a text in use keeps its place
    EXPECT_EQ(sheet.texts[1].x, 28);
    EXPECT_EQ(sheet.texts[1].y, 20);
    EXPECT_EQ(sheet.texts[19].x, 280);
    EXPECT_EQ(sheet.texts[19].y, 200);
    EXPECT_EQ(logic.PicturePath(), QStringLiteral("beach.jpg"));
    EXPECT_TRUE(logic.InsertEnabled());

    SlideEditorLogic gridded = OpenedOn(SheetRecord{}, 10);
    gridded.PictureTaken(QStringLiteral("beach.jpg"), QSize(320, 240));
    // On grid 10 the spread positions are snapped toward zero as well.
    EXPECT_EQ(gridded.Sheet().texts[0].x, 10);  // 14 snapped
    EXPECT_EQ(gridded.Sheet().texts[0].y, 10);
    EXPECT_EQ(gridded.Sheet().texts[2].x, 40);  // 42 snapped
    EXPECT_EQ(gridded.Sheet().texts[2].y, 30);
}

TEST(SlideEditorLogicTest, TabStepsThroughEveryTextAlsoOneTheMouseCannotReach)
{
    SheetRecord sheet = SheetWithTexts({"near", "far", "above"});
    // These texts lie outside the canvas, where no click can hit them, yet Tab still reaches them
    // because it steps by slot index.
    sheet.texts[1].x = 5000;  // beyond the right edge of a stored show
    sheet.texts[2].y = -400;
    SlideEditorLogic logic = OpenedOn(sheet);
    // Forward from nothing selected: 0, 1, 2, then none (the focus moves on).
    for (const int expected : {0, 1, 2}) {
        ASSERT_TRUE(logic.SelectNextText(true));
        EXPECT_EQ(logic.SelectedIndex(), expected);
        EXPECT_TRUE(logic.Selected(expected));
        EXPECT_TRUE(logic.EditEnabled());
        EXPECT_EQ(logic.EditIndex(), expected);
    }
    // Stepping past the last text returns false and clears the selection, so Edit is disabled
    // again.
    EXPECT_FALSE(logic.SelectNextText(true));
    EXPECT_EQ(logic.SelectedIndex(), -1);
    EXPECT_FALSE(logic.Selected(2));
    EXPECT_FALSE(logic.EditEnabled());
    // Backward starts at the last text.
    ASSERT_TRUE(logic.SelectNextText(false));
    EXPECT_EQ(logic.SelectedIndex(), 2);
    ASSERT_TRUE(logic.SelectNextText(false));
    EXPECT_EQ(logic.SelectedIndex(), 1);
    EXPECT_FALSE(logic.Selected(2));

    // In order mode Tab selects nothing; a sheet without texts has nothing to select.
    logic.StartTextOrder();
    // SelectNextText returns false in order mode and on a sheet without texts.
    EXPECT_FALSE(logic.SelectNextText(true));
    SlideEditorLogic empty = OpenedOn(SheetRecord{});
    EXPECT_FALSE(empty.SelectNextText(true));
}

TEST(SlideEditorLogicTest, ArrowKeysMoveTheSelectedTextByTheGridIntoTheShowArea)
{
    SheetRecord sheet = SheetWithTexts({"near", "far"});
    sheet.texts[1].x = 5000;
    sheet.texts[1].y = -400;
    SlideEditorLogic logic = OpenedOn(sheet, 10);
    // With nothing selected the call returns false and moves nothing.
    EXPECT_FALSE(logic.MoveSelectedText(1, 0));  // nothing selected
    EXPECT_EQ(logic.Sheet().texts[0].x, 20);

    logic.SelectNextText(true);
    // Each step is one grid unit, here 10: x 20 becomes 30 and then y 40 becomes 30.
    ASSERT_TRUE(logic.MoveSelectedText(1, 0));
    EXPECT_EQ(logic.Sheet().texts[0].x, 30);
    ASSERT_TRUE(logic.MoveSelectedText(0, -1));
    EXPECT_EQ(logic.Sheet().texts[0].y, 30);
    // At the left edge it stays at 0.
    for (int step = 0; step < 5; ++step) {
        logic.MoveSelectedText(-1, 0);
    }
    EXPECT_EQ(logic.Sheet().texts[0].x, 0);

    // One key press brings the far text back where a dropped text may lie.
    logic.SelectNextText(true);
    // A single step from 5000, -400 clamps the text as a drop would: x 638 - 40 = 598 and y 0.
    ASSERT_TRUE(logic.MoveSelectedText(-1, 0));
    EXPECT_EQ(logic.Sheet().texts[1].x, kLargest.width - 40);
    EXPECT_EQ(logic.Sheet().texts[1].y, 0);
}

TEST(SlideEditorLogicTest, AGridFieldEmptiedOrHoldingOnlyASignIsStillBeingTyped)
{
    // Empty text, blanks and a lone sign, with or without surrounding blanks, count as still being
    // typed.
    for (const char* unfinished : {"", " ", "-", "+", " - "}) {
        EXPECT_TRUE(SlideEditorLogic::GridTextUnfinished(QString::fromLatin1(unfinished))) << unfinished;
    }
    // Any other text counts as finished, even "0", which the constructor raises to 1, and text
    // that is not a number such as "a" or "+-".
    for (const char* typed : {"0", "5", "-3", "a", "1a", "+-"}) {
        EXPECT_FALSE(SlideEditorLogic::GridTextUnfinished(QString::fromLatin1(typed))) << typed;
    }
}

}  // namespace
}  // namespace zelba
