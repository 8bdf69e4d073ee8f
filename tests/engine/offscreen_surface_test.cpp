// The changed part of a frame: one rectangle per run of changed rows, from the first to the
// last changed column, wherever those lie against the blocks the rows are compared in.
#include "player/engine/offscreen_surface.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QRegion>

#include <vector>

namespace zelba {
namespace {

TEST(OffscreenSurfaceTest, AChangedRowRunsFromItsFirstToItsLastChangedPixel)
{
    struct Case {
        int width;
        std::vector<int> changed;  // columns changed in rows 2 and 3
    };
    const Case cases[] = {
        {50, {0}},       {50, {49}},     {50, {15}},          {50, {16}},     {50, {17, 31}},
        {50, {0, 49}},   {50, {33, 34}}, {48, {47}},          {48, {0, 16}},  {7, {3}},
        {1478, {738}},   {1478, {1, 1476}},                   {16, {15}},     {17, {16}},
    };
    for (const Case& c : cases) {
        OffscreenSurface surface;
        surface.Begin(QSize(c.width, 6), Qt::black);
        surface.Begin(QSize(c.width, 6), Qt::black);
        for (const int x : c.changed) {
            surface.Image().setPixel(x, 2, QColor(Qt::red).rgb());
            surface.Image().setPixel(x, 3, QColor(Qt::red).rgb());
        }
        const int left = c.changed.front();
        const int right = c.changed.back();
        EXPECT_EQ(surface.ChangedSincePrevious(), QRegion(QRect(left, 2, right - left + 1, 2)))
            << c.width << " wide, changed from " << left << " to " << right;
    }
}

}  // namespace
}  // namespace zelba
