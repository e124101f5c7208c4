/*
 * Wraps engine calls that fill raw buffers and arrays, and returns strings and bit sets the panels
 * can use directly. The name and level wrappers clear their buffer first and skip the engine for a
 * negative number, so "none" yields an empty result.
 */
#include "control/ui/PanelHelpers.h"

#include <algorithm>

#include "control/ui/NXActiveSalvos.h"
#include "control/ui/NXPresetControl.h"
#include "control/ui/NXSalvoControl.h"
#include "control/ui/NXSoftPanel.h"
#include "editor/widgets/CustomButton.h"
#include "engine/RouterEngine.h"
#include "platform/core/KernelObjects.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"

namespace {

// Longest name the engine hands out, with room to spare.
constexpr int kEngineNameBuffer = 64;
// How long a layout request waits for another program's image load.
constexpr DWORD kImageLockMs = 30000;

}  // namespace

CImageLoadLock::CImageLoadLock() : m_h(CreateMutex(nullptr, FALSE, "InitializeRouterImage")) {
  // Another program's load ends in moments; a stuck one must not freeze
  // the panel for ever.
  const DWORD r = m_h ? WaitForSingleObject(m_h, kImageLockMs) : WAIT_FAILED;
  // An abandoned mutex also passes to the waiter, so it counts as owned. After a time-out m_owned
  // stays false and the caller carries on without the lock.
  m_owned = r == WAIT_OBJECT_0 || r == WAIT_ABANDONED;
}

// Only the owning thread may release a mutex, so the release depends on the wait's result, while
// the handle is closed whenever it was created.
CImageLoadLock::~CImageLoadLock() {
  if (m_owned) ReleaseMutex(m_h);
  if (m_h) CloseHandle(m_h);
}

void FillButtonFace(CWnd& window, CDC& dc) {
  CRect rc;
  window.GetClientRect(&rc);
  dc.FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
}

CNXBitFlag LevelSet(const int levels[16]) {
  CNXBitFlag set;
  // Any non-zero entry counts: flags set at 0 and 3 give a set with bits 0 and 3.
  for (int k = 0; k < 16; ++k)
    if (levels[k]) set.SetBit(k);
  return set;
}

CString RouterSourceName(int source) {
  char name[kEngineNameBuffer] = "";
  if (source >= 0) GetSourceName(source, name);
  return name;
}

CNXBitFlag SourceValidLevels(int source) {
  int levels[16] = {};
  if (source >= 0) GetSourceValidLevels(source, levels);
  return LevelSet(levels);
}

CNXBitFlag DestinationValidLevels(int destination) {
  int levels[16] = {};
  if (destination >= 0) GetDestinationValidLevels(destination, levels);
  return LevelSet(levels);
}

CNXBitFlag EnabledLevels() {
  int enables[16] = {};
  GetLevelEnables(enables);
  return LevelSet(enables);
}

// A child may be absent or have no window yet; both cases are passed over.
void HideSalvoChildren(const CNXSoftPanel& panel) {
  for (CWnd* w : {static_cast<CWnd*>(panel.GetSalvoControl()), static_cast<CWnd*>(panel.GetPresetControl()),
                  static_cast<CWnd*>(panel.GetActiveSalvos()), static_cast<CWnd*>(panel.GetSalvoButton())})
    if (w && w->GetSafeHwnd()) w->ShowWindow(SW_HIDE);
}

CString PanelTitle(const CString& panelName) {
  char system[kEngineNameBuffer] = "";
  GetSystemName(system);
  CString title = system;
  // At most 50 characters of the panel name are appended, while the system name is kept whole.
  if (!panelName.IsEmpty()) title += ": " + panelName.Left(50);
  return title;
}

int ScrollPosition(UINT code, UINT thumb, int pos, int page, int low, int high) {
  switch (code) {
    case SB_LINELEFT: pos -= 1; break;
    case SB_LINERIGHT: pos += 1; break;
    case SB_PAGELEFT: pos -= page; break;
    case SB_PAGERIGHT: pos += page; break;
    case SB_THUMBPOSITION: pos = static_cast<int>(thumb); break;
    case SB_LEFT: pos = low; break;
    case SB_RIGHT: pos = high; break;
    default: break;
  }
  // Steps may overshoot, and the clamp brings them back: a page left from 2 with page 8 gives -6,
  // which becomes low, say 0. It needs low <= high.
  return std::clamp(pos, low, high);
}
