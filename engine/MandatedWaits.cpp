/*
 * Adds up positive waits in one atomic counter that any thread may use.
 */
#include "engine/MandatedWaits.h"

#include <atomic>

namespace {

std::atomic<long> g_mandatedMs{0};

}  // namespace

void AddMandatedWait(long programMs) {
  if (programMs > 0) g_mandatedMs += programMs;
}

long GetMandatedWaitTotal() { return g_mandatedMs.load(); }
