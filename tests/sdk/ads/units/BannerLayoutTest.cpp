#include "sdk/ads/units/BannerLayout.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using namespace BrenmoorGames::TovaloModule;

namespace {

float FiftyPointBanner(float) { return 50; }

struct LayoutCase {
    const char* name;
    AdViewPosition position;
    int offset;
    BannerLayout::Screen screen;
    bool atPoint;
    AdViewPosition docked;
    float y, width;
    bool problem;
};

}  // namespace

TEST(BannerLayoutTest, DockedOrPlacedAtAPointAsTheOffsetAndScreenAllow) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const LayoutCase cases[] = {
        {"no offset docks", AdViewPosition::TopCenter, 0, {2, 1080, 1920}, false, AdViewPosition::TopCenter, 0, 0, false},
        {"top: offset in points", AdViewPosition::TopLeft, 100, {2, 1080, 1920}, true, {}, 50, 540, false},
        {"bottom: above the offset", AdViewPosition::BottomCenter, 100, {2, 1080, 1920}, true, {}, 860, 540, false},
        {"bottom right alike", AdViewPosition::BottomRight, 200, {4, 1080, 2000}, true, {}, 400, 270, false},
        {"centre rows start at 0", AdViewPosition::CenterLeft, 100, {2, 1080, 1920}, true, {}, 0, 540, false},
        {"density 0 docks", AdViewPosition::BottomCenter, 100, {0, 1080, 1920}, false, AdViewPosition::BottomCenter, 0, 0,
         true},
        {"NaN density docks", AdViewPosition::TopRight, 100, {nan, 1080, 1920}, false, AdViewPosition::TopRight, 0, 0, true},
        {"width 0 docks", AdViewPosition::BottomLeft, 100, {2, 0, 1920}, false, AdViewPosition::BottomLeft, 0, 0, true},
        {"offset beyond the bottom", AdViewPosition::BottomCenter, 5000, {2, 1080, 1920}, true, {}, 0, 540, true},
        {"offset beyond the top", AdViewPosition::TopCenter, 5000, {2, 1080, 1920}, true, {}, 910, 540, true},
        {"negative offset at the top", AdViewPosition::TopCenter, -40, {2, 1080, 1920}, true, {}, 0, 540, true},
        {"position out of range", static_cast<AdViewPosition>(12), 0, {2, 1080, 1920}, false,
         AdViewPosition::BottomCenter, 0, 0, true},
        {"negative position, with offset", static_cast<AdViewPosition>(-1), 100, {2, 1080, 1920}, true, {}, 860, 540,
         true},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BannerLayout layout = BannerLayout::Plan(c.position, c.offset, c.screen, FiftyPointBanner);
        EXPECT_EQ(layout.atPoint, c.atPoint);
        if (c.atPoint) {
            EXPECT_FLOAT_EQ(layout.x, 0);
            EXPECT_FLOAT_EQ(layout.y, c.y);
            EXPECT_FLOAT_EQ(layout.widthPoints, c.width);
        } else {
            EXPECT_EQ(layout.position, c.docked);
        }
        EXPECT_EQ(!layout.problems.empty(), c.problem);
    }
}

TEST(BannerLayoutTest, TheAdaptiveHeightIsAskedForTheScreenWidthInPoints) {
    float askedWidth = 0;
    const BannerLayout layout = BannerLayout::Plan(AdViewPosition::BottomCenter, 30, {3, 1200, 2400}, [&](float width) {
        askedWidth = width;
        return 90.0f;
    });
    EXPECT_FLOAT_EQ(askedWidth, 400);
    EXPECT_FLOAT_EQ(layout.y, (2400 - 30) / 3.0f - 90);
}

TEST(BannerLayoutTest, AnAdaptiveHeightThatDoesNotFitCountsAsZero) {
    for (float height : {std::numeric_limits<float>::infinity(), -5.0f, 5000.0f}) {
        SCOPED_TRACE(height);
        const BannerLayout layout =
            BannerLayout::Plan(AdViewPosition::BottomCenter, 100, {2, 1080, 1920}, [=](float) { return height; });
        EXPECT_TRUE(layout.atPoint);
        EXPECT_FLOAT_EQ(layout.y, 910);
        EXPECT_EQ(layout.problems.size(), 1u);
    }
}
