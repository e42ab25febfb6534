/*
 * Asks a frame's time budget whether pieces of work may start before its deadline. A call to begin
 * sets the deadline, and mayStart then answers for pieces in turn, each answer depending on what
 * was let through before. Reports through finished teach the budget what a kind of work costs, and
 * later answers use that.
 */
#include "platform/PrepareBudget.h"

#include <gtest/gtest.h>

using engine::PrepareBudget;

namespace {

using std::chrono::seconds;

TEST(PrepareBudget, WorkStartsOnlyWhenItCanEndByTheDeadlineOrCouldNeverFitAndComesFirst) {
    constexpr double kSmall = 1000, kHuge = 1e12;
    struct Case {
        const char* name;
        std::optional<seconds> deadlineIn;
        std::vector<double> pieces;
        std::vector<bool> started;
    };
    const Case cases[] = {
        {"no deadline", std::nullopt, {kHuge, kHuge}, {true, true}},
        {"past the deadline", seconds(-1), {kSmall}, {false}},
        {"small pieces in time", seconds(1), {kSmall, kSmall}, {true, true}},
        {"one too big for any frame goes first, alone",
         seconds(1),
         {kHuge, kHuge, kSmall},
         {true, false, true}},
        {"one too big for any frame after another waits", seconds(1), {kSmall, kHuge}, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new budget for each case, so that no case inherits started pieces from the one before.
        PrepareBudget budget;
        budget.begin(c.deadlineIn ? std::optional(PrepareBudget::Clock::now() + *c.deadlineIn)
                                  : std::nullopt);
        // The order of the pieces matters: a huge one may start first, a second huge one is then
        // refused, yet a small one after it still starts.
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            EXPECT_EQ(budget.mayStart(PrepareBudget::Work::Upload, c.pieces[i]), c.started[i])
                << "piece " << i;
        }
    }
}

TEST(PrepareBudget, WhatPiecesCostTellsWhichFitLater) {
    PrepareBudget budget;
    // Pieces that took a second for ten pixels make ten thousand pixels far too slow for a frame.
    const auto start = PrepareBudget::Clock::now() - seconds(1);
    // Each report means a tenth of a second per pixel, which puts 10000 pixels at about 1000
    // seconds against a deadline of one.
    for (int i = 0; i < 40; ++i) {
        budget.finished(PrepareBudget::Work::Copy, 10, start);
    }
    budget.begin(PrepareBudget::Clock::now() + seconds(1));
    EXPECT_TRUE(budget.mayStart(PrepareBudget::Work::Upload, 10000)) << "uploads keep their own cost";
    EXPECT_FALSE(budget.mayStart(PrepareBudget::Work::Copy, 10000));
}

} // namespace
