// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TerminationSignals.h"

#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(TerminationSignals, EachSignalReachesTheEventLoopOnce)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        int calls = 0;
        TerminationSignals forward([&calls] { ++calls; });
        // The forwarder must exist before this line, since the default action of these signals
        // ends the process. raise returns only after the handler has run.
        ASSERT_EQ(raise(signal), 0);
        EXPECT_EQ(calls, 0);  // nothing runs inside the handler
        EXPECT_TRUE(QTest::qWaitFor([&calls] { return calls > 0; }, 2000)) << "signal " << signal;
        // The extra wait gives a wrongly repeated call time to arrive.
        QTest::qWait(20);
        EXPECT_EQ(calls, 1) << "signal " << signal;
    }
}

}  // namespace
