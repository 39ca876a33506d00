/*
 * Adds up the CPU time of the calling thread over the stretches in which a share is counting.
 */
#include "platform/base/cpu_share.hpp"

#include <ctime>

namespace qm {

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double CpuShare::milliseconds() const {
    return _total + (_counting ? threadCpuMs() - _since : 0);
}

bool CpuShare::set(bool counting) {
    const bool was = _counting;
    // An unchanged state leaves `_since` alone, so nested scopes neither restart nor double a
    // stretch.
    if (was == counting) return was;
    const double now = threadCpuMs();
    if (was) _total += now - _since;
    _counting = counting;
    _since = now;
    return was;
}

} // namespace qm
