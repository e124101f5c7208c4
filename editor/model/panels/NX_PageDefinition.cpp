/*
 * Keeps a page's windows in a fixed array of owned pointers, beside a window count that is set
 * separately. Assignment and loading first empty the slots through DeleteWindows, then refill them
 * with objects that CreateWindowDefinition makes from a kind number. SetWindow leaves the count
 * alone, so whoever fills slots must also call SetWindowCount, or Serialize will not store the
 * windows.
 */
#include "editor/model/panels/NX_PageDefinition.h"

#include "editor/model/panels/NX_WindowDefinition.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

IMPLEMENT_SERIAL(CNX_PageDefinition, CObject, 1)

CNX_PageDefinition::CNX_PageDefinition() = default;

// The member initialisers have already nulled the slots, so the DeleteWindows inside operator=
// finds nothing to delete.
CNX_PageDefinition::CNX_PageDefinition(const CNX_PageDefinition& other) : CObject() { *this = other; }

CNX_PageDefinition::~CNX_PageDefinition() { DeleteWindows(); }

void CNX_PageDefinition::DeleteWindows() {
  for (CNX_WindowDefinition*& pWindow : m_windows) {
    delete pWindow;
    pWindow = nullptr;
  }
  m_nWindowCount = 0;
}

BOOL CNX_PageDefinition::SetWindow(int nSlot, CNX_WindowDefinition* pWindow) {
  if (nSlot < 0 || nSlot >= kMaxWindows) return FALSE;
  m_windows[nSlot] = pWindow;
  return TRUE;
}

CNX_WindowDefinition* CNX_PageDefinition::GetWindow(int nSlot) const {
  return (nSlot >= 0 && nSlot < kMaxWindows) ? m_windows[nSlot] : nullptr;
}

CNX_PageDefinition& CNX_PageDefinition::operator=(const CNX_PageDefinition& other) {
  // Without this test DeleteWindows would destroy the windows about to be copied.
  if (this == &other) return *this;
  DeleteWindows();
  m_nPageNumber = other.m_nPageNumber;
  m_nWindowCount = other.m_nWindowCount;
  m_nAttribute = other.m_nAttribute;
  for (int i = 0; i < kMaxWindows; ++i) {
    const CNX_WindowDefinition* pOther = other.m_windows[i];
    if (!pOther) continue;
    CNX_WindowDefinition* pCopy = CNX_WindowDefinition::CreateWindowDefinition(pOther->GetKind());
    if (pCopy) *pCopy = *pOther;
    m_windows[i] = pCopy;
  }
  return *this;
}

bool CNX_PageDefinition::operator==(const CNX_PageDefinition& other) const {
  if (m_nPageNumber != other.m_nPageNumber || m_nWindowCount != other.m_nWindowCount ||
      m_nAttribute != other.m_nAttribute)
    return FALSE;
  for (int i = 0; i < kMaxWindows; ++i) {
    const CNX_WindowDefinition* a = m_windows[i];
    const CNX_WindowDefinition* b = other.m_windows[i];
    // Two empty slots match, while an empty and a filled one differ. Past this block both pointers
    // can be dereferenced, and the windows are compared by content.
    if (!a || !b) {
      if (a != b) return FALSE;
      continue;
    }
    if (*a != *b) return FALSE;
  }
  return TRUE;
}

void CNX_PageDefinition::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // Counts the unbroken run of filled slots from slot 0, so that the number written agrees with
    // the records after it. With a count of 3 and slot 1 empty, n is 1.
    int n = 0;
    while (n < m_nWindowCount && n < kMaxWindows && m_windows[n]) ++n;
    ar << WORD(1) << static_cast<WORD>(m_nPageNumber) << static_cast<WORD>(m_nAttribute) << static_cast<WORD>(n);
    for (int i = 0; i < n; ++i) {
      ar << static_cast<WORD>(m_windows[i]->GetKind());
      m_windows[i]->Serialize(ar);
    }
    return;
  }
  WORD schema = 0;
  if (!ReadSchema16(ar, schema, 1, 1, "CNX_PageDefinition")) return;
  DeleteWindows();
  WORD number = 0, attribute = 0;
  ar >> number >> attribute;
  m_nPageNumber = number;
  m_nAttribute = attribute;
  // Each window is at least its kind and the base record (4 words).
  const int n = ReadCount16(ar, kMaxWindows, "CNX_PageDefinition", "window count", 8);
  for (int i = 0; i < n; ++i) {
    // Taken before the kind is read, so that an error reports where the kind word starts.
    const LONGLONG at = ar.GetOffset();
    WORD kind = 0;
    ar >> kind;
    CNX_WindowDefinition* pWindow = CNX_WindowDefinition::CreateWindowDefinition(kind);
    if (!pWindow) ThrowRecordError(ar, CArchiveException::badIndex, "CNX_PageDefinition", "window kind", at);
    // The window is placed and counted before its own record is read. If that read throws, the
    // page already owns the window and its destructor frees it.
    m_windows[i] = pWindow;
    m_nWindowCount = i + 1;
    pWindow->Serialize(ar);
  }
}
