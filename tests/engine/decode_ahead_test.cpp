// The engine with a picture source that decodes ahead: the same frames as decoding in line
// when pictures arrive in time, ticks that wait (without doing anything) for a picture the
// frame needs, sheet 0 asked for after the last sheet of a looping show, and never more
// than the current and the next sheet's pictures held.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine_test_support.h"
#include "player/engine/threaded_picture_source.h"

namespace zelba {
namespace {

using test::ShowFixture;

// Decodes what was asked for only when the test says so.
class ManualPictureSource : public PictureSource {
public:
    // Only a reference to the archive is kept, and DecodeAll reads from it, so the archive has to
    // outlive this source.
    explicit ManualPictureSource(const ShowArchive& archive) : archive_(archive) {}

    // Every request goes into `asked`, repeats included. An origin is queued only if it is neither
    // waiting nor decoded already.
    void Request(const PictureOrigin& origin) override
    {
        asked.push_back(origin.entry);
        if (!Holds(origin)) {
            waiting_.push_back(origin);
        }
    }
    // Hands over the decoded picture held for this origin, if there is one. Before DecodeAll there
    // is none, which is what makes the engine wait.
    std::optional<DecodedPicture> Take(const PictureOrigin& origin) override
    {
        return TakeHeldPicture(decoded_, origin);
    }
    // Drops the waiting and decoded origins that are not in `wanted`. This is how the engine lets
    // go of pictures, and a later Request for one of them is queued anew.
    void KeepOnly(const std::vector<PictureOrigin>& wanted) override
    {
        auto unwanted = [&](const PictureOrigin& origin) {
            return std::find(wanted.begin(), wanted.end(), origin) == wanted.end();
        };
        std::erase_if(waiting_, unwanted);
        std::erase_if(decoded_, [&](const auto& held) { return unwanted(held.first); });
    }
    bool DecodesAhead() const override { return true; }

    // Decodes all queued origins on the calling thread, in request order, and empties the queue.
    // Calling it before a tick makes every requested picture available to that tick.
    void DecodeAll()
    {
        for (const PictureOrigin& origin : waiting_) {
            decoded_.emplace_back(origin, DecodePictureOrigin(origin, &archive_));
        }
        waiting_.clear();
    }
    // Counts pictures requested and not yet taken by the engine, decoded or not. It is added to
    // the engine's loaded pictures to bound what is held.
    std::size_t Outstanding() const { return waiting_.size() + decoded_.size(); }

    std::vector<int> asked;  // entry indexes, in the order asked

private:
    // True when the origin is already queued or already decoded.
    bool Holds(const PictureOrigin& origin) const
    {
        return std::find(waiting_.begin(), waiting_.end(), origin) != waiting_.end() ||
               std::any_of(decoded_.begin(), decoded_.end(),
                           [&](const auto& held) { return held.first == origin; });
    }

    const ShowArchive& archive_;
    std::vector<PictureOrigin> waiting_;
    HeldPictures decoded_;
};

// One show layout: its sheet count, its loop flag and a fade-in and fade-out index for each sheet.
// When a list is shorter than the sheets it is reused from its start.
struct ShowCase {
    const char* name;
    int sheets;
    int loop;
    std::vector<int> fadeIns;   // by sheet, cycled
    std::vector<int> fadeOuts;  // by sheet, cycled
};

// Fade indexes are taken modulo the list length. For example, with three sheets and one-entry
// lists every sheet gets index 0, and with fadeIns {0, 1, 5, 7} sheet 3 gets 7.
void Arrange(ShowFixture& show, const ShowCase& c)
{
    show.engine.Show().loop = c.loop;
    for (int i = 0; i < c.sheets; ++i) {
        show.Sheet(i).fadeIn.SetIndex(c.fadeIns[static_cast<std::size_t>(i) % c.fadeIns.size()]);
        show.Sheet(i).fadeOut.SetIndex(c.fadeOuts[static_cast<std::size_t>(i) % c.fadeOuts.size()]);
        show.Sheet(i).delay = 200;
        // Only even sheets get a text with animation 3, so the cases mix sheets with and without
        // text.
        if (i % 2 == 0) {
            show.Sheet(i).texts[0].text = "Text";
            show.Sheet(i).texts[0].animation.SetIndex(3);
        }
    }
}

const std::vector<ShowCase> kShows = {
    {"plain fades", 4, 0, {0, 1, 5, 7}, {2, 6, 0, 8}},
    {"shifts and stripes, looping", 3, 1, {9, 10, 11}, {12, 7, 3}},
    {"rotations, looping", 3, 1, {4, 0, 2}, {13, 14, 13}},
    {"no fades, looping", 2, 1, {0}, {0}},
    {"one sheet, looping", 1, 1, {5}, {6}},
};

class DecodeAheadTest : public testing::TestWithParam<ShowCase> {};

// Plays the same show twice: once with the engine's own in-line decoding, and once through the
// manual source. State, current sheet and frame are compared tick by tick for at most 600 ticks.
TEST_P(DecodeAheadTest, FramesAreThoseOfDecodingInLineWhenPicturesArriveInTime)
{
    const ShowCase& c = GetParam();
    ShowFixture inLine(c.sheets);
    ShowFixture ahead(c.sheets);
    Arrange(inLine, c);
    Arrange(ahead, c);
    ManualPictureSource source(ahead.archive);
    ahead.engine.SetPictureSource(&source);
    ASSERT_TRUE(inLine.Start());
    ASSERT_TRUE(ahead.Start());
    for (int tick = 0; tick < 600; ++tick) {
        // Because everything is decoded before each tick, no tick of the decode-ahead engine may
        // report waiting.
        source.DecodeAll();  // every picture asked for arrives before the next tick
        const bool more = inLine.Next();
        ASSERT_EQ(ahead.Next(), more) << "tick " << tick;
        ASSERT_EQ(ahead.engine.State(), inLine.engine.State()) << "tick " << tick;
        ASSERT_EQ(ahead.engine.CurrentSheet(), inLine.engine.CurrentSheet()) << "tick " << tick;
        ASSERT_EQ(ahead.window.Frame(), inLine.window.Frame()) << "tick " << tick;
        ASSERT_FALSE(ahead.engine.WaitingForPicture());
        if (!more) {
            break;
        }
    }
}

TEST_P(DecodeAheadTest, NoMoreThanTheCurrentAndNextSheetsPicturesAreHeld)
{
    const ShowCase& c = GetParam();
    // The two extra sheets make the show longer than the current-and-next window, so some pictures
    // have to be let go.
    ShowFixture show(c.sheets + 2);  // two sheets more than the case, so some are let go
    // Passing sheets + 2 makes Arrange set up every sheet of the larger show; the fade lists cycle
    // over the extra sheets.
    Arrange(show, ShowCase{c.name, c.sheets + 2, c.loop, c.fadeIns, c.fadeOuts});
    ManualPictureSource source(show.archive);
    show.engine.SetPictureSource(&source);
    ASSERT_TRUE(show.Start());
    for (int tick = 0; tick < 800; ++tick) {
        source.DecodeAll();
        const bool more = show.Next();
        int held = 0;
        // Counts the sheet slots whose picture image is loaded in the engine, over all kSheetCount
        // slots.
        for (int i = 0; i < kSheetCount; ++i) {
            held += show.engine.Sheet(i).picture.Image().isNull() ? 0 : 1;
        }
        // Loaded pictures plus those the source still holds or waits on may never exceed 2: the
        // current and the next sheet.
        ASSERT_LE(held + static_cast<int>(source.Outstanding()), 2) << "tick " << tick;
        if (!more) {
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shows, DecodeAheadTest, testing::ValuesIn(kShows),
                         [](const testing::TestParamInfo<ShowCase>& info) {
                             // Same renaming as in the file-name tests: each non-alphanumeric
                             // character becomes an underscore.
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

TEST(DecodeAheadEngineTest, TicksPassWithoutDoingAnythingUntilTheFirstPictureArrives)
{
    ShowFixture show(2);
    ManualPictureSource source(show.archive);
    show.engine.SetPictureSource(&source);
    ASSERT_TRUE(show.Start());
    // Nothing is decoded yet. Every tick still returns true and reports waiting, the state stays
    // Calibrate and no repaint happens.
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(show.Next());
        EXPECT_TRUE(show.engine.WaitingForPicture());
    }
    EXPECT_EQ(show.engine.State(), EngineState::Calibrate);
    EXPECT_EQ(show.window.Repaints(), 0);
    // Calibration counts from the first tick that shows the picture: five ticks.
    source.DecodeAll();
    // Four ticks after the picture arrives the engine still calibrates. The fifth moves it to
    // TextWait and paints sheet 0's colour at pixel (1, 1).
    for (int i = 0; i < 4; ++i) {
        show.Next();
        EXPECT_EQ(show.engine.State(), EngineState::Calibrate);
    }
    show.Next();
    EXPECT_EQ(show.engine.State(), EngineState::TextWait);
    EXPECT_EQ(show.window.Frame().pixel(1, 1), ShowFixture::SheetColour(0).rgb());
}

TEST(DecodeAheadEngineTest, ALoopingShowAsksForSheetZeroWhileItsLastSheetPlays)
{
    ShowFixture show(3);
    show.engine.Show().loop = 1;
    ManualPictureSource source(show.archive);
    show.engine.SetPictureSource(&source);
    ASSERT_TRUE(show.Start());
    // Archive entry indexes of the first and last sheets' pictures, compared against the entries
    // recorded in `asked`.
    const int first = show.archive.Find("sheet0.bmp");
    const int last = show.archive.Find("sheet2.bmp");
    std::size_t askedWhileLastPlays = 0;
    // Stops at the first tick where sheet 2 plays (not at End) and a request for sheet 0 comes
    // after the request for sheet 2. At most 400 ticks are tried.
    for (int tick = 0; tick < 400 && askedWhileLastPlays == 0; ++tick) {
        source.DecodeAll();
        show.Next();
        if (show.engine.CurrentSheet() == 2 && show.engine.State() != EngineState::End) {
            const auto lastAsked = std::find(source.asked.begin(), source.asked.end(), last);
            if (lastAsked != source.asked.end() &&
                std::find(lastAsked, source.asked.end(), first) != source.asked.end()) {
                askedWhileLastPlays = source.asked.size();
            }
        }
    }
    EXPECT_NE(askedWhileLastPlays, 0u) << "sheet 0 was not asked for again before the loop";
    // Sheet 0 was let go while sheet 2 was the next one, so it is decoded again.
    EXPECT_EQ(std::count(source.asked.begin(), source.asked.end(), first), 2);
}

TEST(DecodeAheadEngineTest, ASlowDecodeOnTheWorkerDoesNotHoldTheTick)
{
    ShowFixture show(2);
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int ready = 0;
    // The real threaded source is used. Its decode blocks until `open` is set, and its second
    // callback counts finished decodes and wakes the test.
    ThreadedPictureSource source(
        [&](const PictureOrigin& origin) {
            {
                std::unique_lock lock(mutex);
                // Every decode on the worker waits here, so no picture can finish while the test
                // ticks.
                changed.wait(lock, [&] { return open; });
            }
            return DecodePictureOrigin(origin, &show.archive);
        },
        [&] {
            const std::lock_guard lock(mutex);
            ++ready;
            changed.notify_all();
        });
    show.engine.SetPictureSource(&source);
    ASSERT_TRUE(show.Start());
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(show.Next());  // returns although the decode cannot finish
    }
    EXPECT_EQ(show.engine.State(), EngineState::Calibrate);
    EXPECT_TRUE(show.engine.WaitingForPicture());
    {
        // `open` is set under the mutex and the test then waits for ready ≥ 1, so sheet 0's
        // picture is finished before it is collected.
        std::unique_lock lock(mutex);
        open = true;
        changed.notify_all();
        changed.wait(lock, [&] { return ready >= 1; });  // sheet 0 (sheet 1 may follow)
    }
    // Collecting moves the finished decode into the engine and returns true here because sheet 0's
    // picture is ready.
    EXPECT_TRUE(show.engine.CollectPictures());
    // Five ticks of calibration then reach TextWait, as with the manual source.
    for (int i = 0; i < 5; ++i) {
        show.Next();
    }
    EXPECT_EQ(show.engine.State(), EngineState::TextWait);
    // `source` is destroyed before `show` at the end of the scope, so the engine is detached from
    // it first.
    show.engine.SetPictureSource(nullptr);
}

}  // namespace
}  // namespace zelba
