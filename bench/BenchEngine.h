// For the benchmarks that run the engine host: waiting for it to end after
// the last detach, before the private namespace goes.
#pragma once

#include <unistd.h>

#include "engine/SharedSection.h"

namespace bench {

// The running host's process id (0 when none).
inline pid_t EngineHostPid() {
  engine::SharedSection* s = engine::Section();
  if (!s) return 0;
  engine::SectionLock lock(s);
  return engine::EffectiveEngineState(*s) == engine::kEngineRunning ? s->host.pid : 0;
}

// Waits up to five seconds for the host to leave the shared section.
inline void WaitForEngineHostToEnd() {
  for (int i = 0; i < 500; ++i) {
    engine::SharedSection* s = engine::Section();
    engine::SectionLock lock(s);
    if (engine::EffectiveEngineState(*s) == engine::kEngineNone) return;
    usleep(10000);
  }
}

}  // namespace bench
