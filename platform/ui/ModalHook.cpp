/*
 * Keeps the installed hook and the stack of open modal loops in function-local statics, so both
 * exist from their first use, whichever code calls first.
 */
#include "platform/ui/ModalHook.h"

#include <algorithm>

namespace {
ModalHook& Hook() {
  static ModalHook hook;
  return hook;
}
std::vector<ModalInfo*>& Open() {
  static std::vector<ModalInfo*> open;
  return open;
}
}  // namespace

ModalHook SetModalHook(ModalHook hook) {
  ModalHook old = std::move(Hook());
  Hook() = std::move(hook);
  return old;
}

void AnnounceModal(ModalInfo& info) {
  Open().push_back(&info);
  if (Hook()) {
    // Runs a copy, since the hook may install another one while it is being called.
    ModalHook h = Hook();
    h(info);
  }
}

void RetireModal(ModalInfo& info) {
  *info.alive = false;
  auto& open = Open();
  open.erase(std::remove(open.begin(), open.end(), &info), open.end());
}

const std::vector<ModalInfo*>& OpenModals() { return Open(); }
