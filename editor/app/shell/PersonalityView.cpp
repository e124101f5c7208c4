/*
 * Keeps one program-wide maker in a function-local static, built on first use; a later install
 * replaces the earlier one.
 */
#include "editor/app/shell/PersonalityView.h"

#include "platform/ui/View.h"

namespace {

PersonalityViewMaker& Maker() {
  static PersonalityViewMaker maker;
  return maker;
}

}  // namespace

void InstallPersonalityViewMaker(PersonalityViewMaker maker) { Maker() = std::move(maker); }

std::unique_ptr<CView> MakePersonalityView(CMainFrame& frame, CSadiraDoc& document, int nPersonality) {
  return Maker() ? Maker()(frame, document, nPersonality) : nullptr;
}
