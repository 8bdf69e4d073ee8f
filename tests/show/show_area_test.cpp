// The show area a player window of a given outer size leaves for the show.
#include <gtest/gtest.h>

#include "show/show_area.h"

namespace zelba {
namespace {

TEST(ShowAreaTest, IsTheWindowLessBorderAndTitleStrip)
{
    EXPECT_EQ(ShowAreaForWindow(640, 480), (ShowAreaSize{638, 466}));
    EXPECT_EQ(ShowAreaForWindow(40, 30), (ShowAreaSize{38, 16}));
    // A window too small for its frame leaves no area rather than a negative one.
    EXPECT_EQ(ShowAreaForWindow(1, 10), (ShowAreaSize{0, 0}));
}

}  // namespace
}  // namespace zelba
