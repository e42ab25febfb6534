/*
 * Steps a scheduler by hand in fixed frames of 1/60 s and compares the frames in which callbacks
 * ran with expected lists. advance raises the frame counter before each update, so the first
 * update is frame 1; the callbacks from note and countFrames record that number in the fixture's
 * journal or calledAt. The tests cover interval timers, per-frame updates and their priorities,
 * pausing, and changes made to the schedule from inside a running callback.
 */
#include "Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Scheduler;

namespace {

constexpr float kFrame = 1.0f / 60;

// A scheduler stepped with fixed frames; callbacks note the frame they ran in.
class SchedulerTest : public ::testing::Test {
protected:
    void advance(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            scheduler.update(kFrame);
        }
    }
    Scheduler::Callback note(std::string name) {
        // The name is copied into the callback, which runs long after note has returned; the
        // journal and the frame number are reached through the fixture and so are read at call
        // time.
        return [this, name](float) { journal.push_back(name + "@" + std::to_string(frame)); };
    }
    Scheduler::Callback countFrames() {
        return [this](float) { calledAt.push_back(frame); };
    }

    Scheduler scheduler;
    int frame = 0;
    std::vector<std::string> journal;
    std::vector<int> calledAt;
    // Only the addresses matter: the scheduler tells targets apart by pointer, and the values are
    // never read.
    const int targetA = 0, targetB = 0;
};

struct TimerCase {
    const char* name;
    float interval;
    // Counts the calls after the first, so 0 means one call and 3 means four.
    unsigned repeat;
    float delay;
    std::vector<int> frames;
};

TEST_F(SchedulerTest, TimersCallAtTheirIntervalDelayAndRepeatCount) {
    // Expected frames are seconds times 60. With no delay the first call waits a full interval:
    // 0.1 s is frame 6. With a delay, the delay replaces that first wait: 0.5 s is frame 30, and
    // 0.25 s later comes frame 45.
    const TimerCase cases[] = {
        {"every frame, repeat 2 gives 3 calls", 0, 2, 0, {1, 2, 3}},
        {"interval 0.1 s, repeat 3 gives 4 calls", 0.1f, 3, 0, {6, 12, 18, 24}},
        {"a delay comes before the first call, then the interval", 0.25f, 1, 0.5f, {30, 45}},
        {"once after a delay", 0, 0, 0.5f, {30}},
        {"shorter than a frame runs once a frame", 0.001f, 2, 0, {1, 2, 3}},
        {"1/30 s runs every second frame", 1.0f / 30, Scheduler::kRepeatForever, 0, {2, 4, 6, 8, 10}},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler local;
        std::vector<int> seen;
        // The callback reads this counter by reference, so it has to live outside the loop that
        // advances it.
        int at = 0;
        local.schedule([&](float) { seen.push_back(at); }, &targetA, "timer", c.interval, c.repeat, c.delay,
                       false);
        for (at = 1; at <= 60; ++at) {
            local.update(kFrame);
        }
        // One entry more than expected is kept, so a surplus call still fails the comparison. A
        // timer that repeats forever goes on to frame 60, so it is cut to the expected length; had
        // it called too rarely, resize would pad with zeros, which match no frame.
        seen.resize(std::min(seen.size(), c.frames.size() + 1));
        if (c.repeat == Scheduler::kRepeatForever) {
            seen.resize(c.frames.size());
        }
        EXPECT_EQ(seen, c.frames);
    }
}

TEST_F(SchedulerTest, CallbacksAreToldTheTimeSinceTheirPreviousCall) {
    std::vector<float> told;
    scheduler.schedule([&](float dt) { told.push_back(dt); }, &targetA, "timer", 0.1f, 1, 0.5f, false);
    advance(60);
    ASSERT_EQ(told.size(), 2u);
    // The first call is told the whole delay and not the interval. The tolerance takes up the
    // rounding of summing thirty float steps.
    EXPECT_NEAR(told[0], 0.5f, 1e-4);
    EXPECT_NEAR(told[1], 0.1f, 1e-4);
}

TEST_F(SchedulerTest, ACallbackMayUnscheduleItselfOrAnotherAndScheduleItsOwnKeyAgain) {
    // This timer removes itself while it runs, and also b, which is due in the same frame but
    // later in the order; b therefore never reaches the journal.
    scheduler.schedule(
        [&](float) {
            journal.push_back("a@" + std::to_string(frame));
            scheduler.unschedule("a", &targetA);
            scheduler.unschedule("b", &targetB);
        },
        &targetA, "a", 0, Scheduler::kRepeatForever, 0, false);
    scheduler.schedule(note("b"), &targetB, "b", 0, Scheduler::kRepeatForever, 0, false);
    // A one-shot that schedules its own key from its call: the new timer is a fresh one.
    scheduler.schedule(
        [&](float) {
            journal.push_back("once@" + std::to_string(frame));
            // The replacement must not run in the frame that created it, hence again@2. It is a
            // one-shot too, so by frame 3 the key is free.
            scheduler.schedule(note("again"), &targetA, "once", 0, 0, 0, false);
        },
        &targetA, "once", 0, 0, 0, false);
    advance(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"a@1", "once@1", "again@2"}));
    EXPECT_FALSE(scheduler.isScheduled("a", &targetA));
    EXPECT_FALSE(scheduler.isScheduled("once", &targetA));
}

TEST_F(SchedulerTest, APausedTargetMissesNothingAndResumesWhereItWas) {
    scheduler.schedule(countFrames(), &targetA, "timer", 0.5f, 0, 0, false);
    scheduler.scheduleUpdate(note("update"), &targetA, 0, false);
    advance(10);
    scheduler.pauseTarget(&targetA);
    EXPECT_TRUE(scheduler.isTargetPaused(&targetA));
    advance(100);
    scheduler.resumeTarget(&targetA);
    advance(30);
    // The timer had used 10 of its 30 frames when paused. It resumes after frame 110 and needs 20
    // more, which gives 130; the updates ran 10 + 30 = 40 times.
    EXPECT_EQ(calledAt, (std::vector<int>{130}));
    EXPECT_EQ(journal.size(), 40u);
}

TEST_F(SchedulerTest, ATargetScheduledPausedWaitsForItsResume) {
    // The last argument starts the target paused, so frames 1 and 2 pass without a call.
    scheduler.schedule(countFrames(), &targetA, "timer", 0, Scheduler::kRepeatForever, 0, true);
    advance(2);
    scheduler.resumeTarget(&targetA);
    advance(2);
    EXPECT_EQ(calledAt, (std::vector<int>{3, 4}));
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenArrivalAndBeforeTimers) {
    const int c = 0, d = 0;
    // Scheduled first but expected last, so that arrival order alone can't produce the right
    // result. Among the updates, lower priorities run first and equal ones keep their order of
    // arrival.
    scheduler.schedule(note("timer"), &c, "timer", 0, 0, 0, false);
    scheduler.scheduleUpdate(note("late"), &targetA, 5, false);
    scheduler.scheduleUpdate(note("first"), &targetB, -3, false);
    scheduler.scheduleUpdate(note("zero1"), &c, 0, false);
    scheduler.scheduleUpdate(note("zero2"), &d, 0, false);
    advance(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first@1", "zero1@1", "zero2@1", "late@1", "timer@1"}));
}

TEST_F(SchedulerTest, UpdatesAddedOrRemovedDuringAFrameTakeEffectSafely) {
    scheduler.scheduleUpdate(
        [&](float) {
            journal.push_back("a@" + std::to_string(frame));
            scheduler.unscheduleUpdate(&targetB);
            // The journal's address merely serves as a third distinct target. At priority -10 the
            // new update sorts ahead of this one, but it joins only from the next frame: new@2
            // comes before a@2 and there is no new@1.
            scheduler.scheduleUpdate(note("new"), &journal, -10, false);
        },
        &targetA, 0, false);
    scheduler.scheduleUpdate(note("b"), &targetB, 1, false);
    advance(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a@1", "new@2", "a@2"}));
}

TEST_F(SchedulerTest, UnschedulingATargetStopsItsUpdatesAndTimersOnly) {
    scheduler.scheduleUpdate(note("a"), &targetA, 0, false);
    // Both targets use the key "t", so the removal has to go by target as well as by key.
    scheduler.schedule(note("a-timer"), &targetA, "t", 0, Scheduler::kRepeatForever, 0, false);
    scheduler.schedule(note("b-timer"), &targetB, "t", 0, Scheduler::kRepeatForever, 0, false);
    scheduler.unscheduleAllForTarget(&targetA);
    advance(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"b-timer@1"}));
}

} // namespace
