/*
 * Supplies the fallback answers of the editor context and the process-wide pointer to the
 * installed one. GetEditorContext reads that pointer and falls back to a shared null context,
 * while SetEditorContext swaps it and hands back the previous value so a caller can restore it.
 * The base class defaults are built on the virtual getters, so a context that overrides those also
 * changes what the searches find. Holds on index name additions are counted per thread, apart from
 * the pointer.
 */
#include "editor/base/support/NX_EditorContext.h"

#include <atomic>

#include "common/NXBitFlag.h"
#include "platform/core/Paths.h"

BOOL CNX_EditorContext::FindLocalSalvoName(int nSalvoID, CString& strName) const {
  const int count = GetLocalSalvoCount();
  for (int i = 0; i < count; ++i) {
    // Fresh locals on each pass keep strName untouched until an entry matches; the first match
    // wins if an ID occurs twice.
    int id = -1;
    CString name;
    if (GetLocalSalvo(i, id, name) && id == nSalvoID) {
      strName = name;
      return TRUE;
    }
  }
  strName.Empty();
  return FALSE;
}

int CNX_EditorContext::GetPhysicalSource(int, int) const { return -2; }
int CNX_EditorContext::GetPhysicalDestination(int, int) const { return -2; }

BOOL CNX_EditorContext::GetSourceValidLevels(int, CNXBitFlag& levels) const {
  levels.Clear();
  return FALSE;
}

BOOL CNX_EditorContext::GetDestinationValidLevels(int, CNXBitFlag& levels) const {
  levels.Clear();
  return FALSE;
}

BOOL CNX_EditorContext::GetLocalSalvoEntry(int, int, DWORD& dwLevels, int& nPhysicalDestination,
                                           int& nPhysicalSource) const {
  dwLevels = 0;
  nPhysicalDestination = nPhysicalSource = 0;
  return FALSE;
}

namespace {
BOOL NoName(CString& strName) {
  strName.Empty();
  return FALSE;
}
}  // namespace

BOOL CNX_NullEditorContext::GetSourceName(int, CString& strName) const { return NoName(strName); }
BOOL CNX_NullEditorContext::GetDestinationName(int, CString& strName) const { return NoName(strName); }
// Searches without adding, so it gives the same result whether or not a hold is alive.
int CNX_EditorContext::AddIndexName(LPCTSTR lpszName) {
  for (int n = 0; n < GetIndexCount(); ++n) {
    CString strName;
    if (GetIndexName(n, strName) && strName == lpszName) return n;
  }
  return -1;
}

BOOL CNX_NullEditorContext::GetCategoryName(int, CString& strName) const { return NoName(strName); }
BOOL CNX_NullEditorContext::GetIndexName(int, CString& strName) const { return NoName(strName); }
BOOL CNX_NullEditorContext::GetLevelName(int, CString& strName) const { return NoName(strName); }

BOOL CNX_NullEditorContext::GetLocalSalvo(int, int& nSalvoID, CString& strName) const {
  nSalvoID = -1;
  return NoName(strName);
}

CString CNX_NullEditorContext::GetPreferenceString(LPCTSTR, LPCTSTR lpszDefault) const {
  return CString(lpszDefault ? lpszDefault : "");
}

CString CNX_NullEditorContext::GetProgramFolder() const { return GetProgramDir(); }

namespace {
CNX_NullEditorContext& NullContext() {
  // Built on the first call and then shared; it has no data members of its own.
  static CNX_NullEditorContext context;
  return context;
}
std::atomic<CNX_EditorContext*> g_pContext{nullptr};
}  // namespace

namespace {
// A count rather than a flag, so nested holds work: with two alive, ending the inner one leaves 1
// and IsHeld still TRUE.
thread_local int t_nIndexNameHolds = 0;
}  // namespace

CNX_IndexNameAdditionsHeld::CNX_IndexNameAdditionsHeld() { ++t_nIndexNameHolds; }
CNX_IndexNameAdditionsHeld::~CNX_IndexNameAdditionsHeld() { --t_nIndexNameHolds; }
BOOL CNX_IndexNameAdditionsHeld::IsHeld() { return t_nIndexNameHolds > 0 ? TRUE : FALSE; }

CNX_EditorContext& GetEditorContext() {
  // Pairs with the exchange in SetEditorContext, so a thread that sees the new pointer also sees
  // what was written to the context before it was installed.
  CNX_EditorContext* p = g_pContext.load(std::memory_order_acquire);
  return p ? *p : NullContext();
}

CNX_EditorContext* SetEditorContext(CNX_EditorContext* pContext) {
  return g_pContext.exchange(pContext, std::memory_order_acq_rel);
}

int CNX_EditorContext::GetLogicalDestination(int nLevel, int nPhysical) const {
  // Needed because GetPhysicalDestination answers -2 for numbers not held; a search for -2 would
  // otherwise match such a destination.
  if (nPhysical < 0) return -1;
  const int nCount = GetDestinationCount();
  for (int d = 0; d < nCount; ++d)
    if (GetPhysicalDestination(nLevel, d) == nPhysical) return d;
  return -1;
}

BOOL CNX_EditorContext::AskTieLineChange(const std::vector<CString>& lines) {
  CString text;
  // The lines "a" and "b" become "a\r\nb\r\n"; an empty list still asks, with empty text.
  for (const CString& line : lines) text += line + "\r\n";
  return AskYesNo(text, "Tieline Change");
}
