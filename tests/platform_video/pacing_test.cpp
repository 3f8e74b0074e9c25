// When a playing video's pictures are shown: the clock they follow, shown or
// skipped once due, and a video that makes no more progress given up.
#include <gtest/gtest.h>

#include "platform/video/video_pacing.h"

namespace video = plat::video;

namespace {

TEST(PresentationClock, FollowsTheWallClockWithoutSound) {
    video::presentation_clock clock;
    clock.start(5000);
    EXPECT_DOUBLE_EQ(clock.at(5000, false, 0), 0.0);
    EXPECT_DOUBLE_EQ(clock.at(5250, false, 0), 0.25);
    EXPECT_DOUBLE_EQ(clock.at(7000, false, 0), 2.0);
}

TEST(PresentationClock, FollowsTheSoundWhileItIsHeardAndCarriesOnFromItWhenItStops) {
    video::presentation_clock clock;
    clock.start(1000);
    EXPECT_DOUBLE_EQ(clock.at(1100, false, 0), 0.1);  // before the sound starts
    EXPECT_DOUBLE_EQ(clock.at(1200, true, 0.05), 0.05);  // the sound lags: the pictures wait for it
    EXPECT_DOUBLE_EQ(clock.at(1500, true, 0.4), 0.4);
    // The sound runs dry at 0.4 (or has ended): the wall clock goes on from there.
    EXPECT_DOUBLE_EQ(clock.at(1600, false, 0.4), 0.5);
    EXPECT_DOUBLE_EQ(clock.at(1700, false, 0.4), 0.6);
    EXPECT_DOUBLE_EQ(clock.at(1750, true, 0.45), 0.45);  // and follows the sound again when it comes back
}

TEST(PresentationClock, CountsAcrossTheWrapOfTheMillisecondClock) {
    video::presentation_clock clock;
    clock.start(0xFFFFFF00u);
    EXPECT_DOUBLE_EQ(clock.at(0x100u, false, 0), 0.512);
}

TEST(PictureCall, APictureWaitsUntilDueAndIsSkippedOnlyWhenAWholeFrameLateAndOneWasJustShown) {
    struct call_case {
        double picture, clock;
        std::uint32_t since_shown;
        video::picture_call call;
    };
    const double frame = 1.0 / 15;
    const call_case cases[] = {
        {1.0, 0.99, 10, video::picture_call::wait},
        {1.0, 1.0, 10, video::picture_call::show},
        {1.0, 1.0 + frame * 0.9, 10, video::picture_call::show},   // late, but less than a frame
        {1.0, 1.0 + frame * 1.01, 10, video::picture_call::skip},  // the next one is due too
        {1.0, 1.0 + frame * 1.01, 99, video::picture_call::skip},
        {1.0, 1.0 + frame * 1.01, 100, video::picture_call::show},  // none shown for 100 ms: show this one
        {1.0, 5.0, 100000, video::picture_call::show},
        {-3.0, 0.0, 100000, video::picture_call::show},  // a picture from before the start is shown at once
    };
    for (const call_case& c : cases)
        EXPECT_EQ(video::call_for(c.picture, c.clock, frame, c.since_shown), c.call)
            << c.picture << " at " << c.clock << ", " << c.since_shown << " ms";
}

TEST(StallWatch, AVideoThatMakesNoProgressForThreeSecondsStalls) {
    video::stall_watch watch;
    watch.progressed(0xFFFFF000u);
    EXPECT_FALSE(watch.stalled(0xFFFFF000u + 2999));
    EXPECT_TRUE(watch.stalled(0xFFFFF000u + 3000));  // across the wrap
    watch.progressed(0xFFFFF000u + 2500);
    EXPECT_FALSE(watch.stalled(0xFFFFF000u + 5000));
}

}  // namespace
