/*
 * Checks that SIGTERM, SIGINT and SIGHUP, raised in this process, reach the callback given to
 * TerminationSignals only later, from the event loop, each with its own number.
 */
#include "app/main/TerminationSignals.h"

#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

using namespace kt350;

TEST(TerminationSignals, EachSignalBecomesACallOnTheEventLoop)
{
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        int received = 0;
        TerminationSignals signals_([&](int s) { received = s; });
        ASSERT_EQ(::raise(sig), 0);
        EXPECT_EQ(received, 0) << "not inside the signal handler";
        EXPECT_TRUE(QTest::qWaitFor([&] { return received != 0; }, 5000));
        EXPECT_EQ(received, sig);
    }
}
