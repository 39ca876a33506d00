#include "platform/base/cpu_share.hpp"

#include <gmock/gmock.h>

namespace qm {
namespace {

/// Keeps the thread on a core for about that many ms of its CPU.
void work(double milliseconds) {
    const double until = threadCpuMs() + milliseconds;
    volatile unsigned sink = 0;
    while (threadCpuMs() < until) {
        for (int i = 0; i < 1000; ++i) sink = sink + static_cast<unsigned>(i);
    }
}

// A stand-in's share counts its own work once however its scopes nest, and leaves out its calls out of it, which may
// come back into it.
TEST(CpuShare, CountsTheWorkInsideOnceAndLeavesOutTheCallsOut) {
    CpuShare share;
    work(5);
    EXPECT_EQ(share.milliseconds(), 0);
    {
        const CpuShare::Inside page(share);
        work(20);
        {
            const CpuShare::Inside nested(share);
            work(20);
        }
        {
            const CpuShare::Outside client(share);
            work(60);
            const CpuShare::Inside backIntoThePage(share);
            work(20);
        }
        EXPECT_GE(share.milliseconds(), 60); // while a scope is open
    }
    work(30);
    EXPECT_GE(share.milliseconds(), 60);
    EXPECT_LT(share.milliseconds(), 100);
}

} // namespace
} // namespace qm
