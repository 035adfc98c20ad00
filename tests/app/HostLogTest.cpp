/*
 * Logs one line per level through a HostLogSink, quiet then verbose, and checks both streams and
 * the sink installed before it.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/HostLog.hpp"

namespace {

using engine::Log;

TEST(HostLogTest, WarningsAndErrorsAlwaysGoToStderrAndInfoOnlyWhenVerbose) {
    for (const bool verbose : {false, true}) {
        engine::CapturingLogSink capture;
        std::ostringstream out;
        std::ostringstream err;
        {
            HostLogSink sink(out, err, verbose);
            Log::Debug("d");
            Log::Info("i");
            Log::Warning("w");
            Log::Error("e");
        }
        Log::Info("after");  // back to the sink that was there before
        // Debug reaches neither stream even when verbose, so "d" shows up only in the capture,
        // which still gets all four lines.
        EXPECT_EQ(out.str(), verbose ? "[log] i\n" : "");
        EXPECT_EQ(err.str(), "[warning] w\n[error] e\n");
        EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"d", "i", "w", "e", "after"}));
    }
}

}  // namespace
