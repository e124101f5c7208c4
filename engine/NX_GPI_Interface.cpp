/*
 * Reads and writes the shared section's GPI table under SectionLock, after checking arguments and
 * the section, and sends no message itself.
 */
#include "engine/NX_GPI_Interface.h"

#include <cstring>

#include "engine/EngineCodes.h"
#include "engine/SharedSection.h"

namespace engine {

// The range checks use the class's constants, so a mismatch with the section's own must stop the
// build.
static_assert(CNX_GPI_Interface::kGroups == kGpiGroups && CNX_GPI_Interface::kPerGroup == kGpiPerGroup);

int CNX_GPI_Interface::GetState(int group, int index) const {
  if (!IsValid(group, index)) return kOutOfRange;
  SharedSection* s = Section();
  if (!s) return kNotConnected;
  SectionLock lock(s);
  return s->gpi[group][index];
}

int CNX_GPI_Interface::SetState(int group, int index, int state) {
  if (!IsValid(group, index) || state < 0 || state > kMaxState) return kOutOfRange;
  SharedSection* s = Section();
  if (!s) return kNotConnected;
  SectionLock lock(s);
  // Writing 5 over 0 returns 1; writing 5 again returns 0 and stores nothing.
  if (s->gpi[group][index] == state) return 0;
  s->gpi[group][index] = state;
  return 1;
}

int CNX_GPI_Interface::GetGroup(int group, int states[kPerGroup]) const {
  if (group < 0 || group >= kGroups || !states) return kOutOfRange;
  SharedSection* s = Section();
  if (!s) return kNotConnected;
  SectionLock lock(s);
  // One lock spans the whole copy, so no SetState lands between two of its states.
  for (int i = 0; i < kPerGroup; ++i) states[i] = s->gpi[group][i];
  return kOk;
}

void CNX_GPI_Interface::Clear() {
  SharedSection* s = Section();
  if (!s) return;
  SectionLock lock(s);
  std::memset(s->gpi, 0, sizeof s->gpi);
}

}  // namespace engine
