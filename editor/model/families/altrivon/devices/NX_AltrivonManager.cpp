/*
 * Frames sit in the first m_nCount slots of a fixed array, and the slots after them are null.
 * Assignment, loading and destruction empty the list through RemoveFrame, which deletes; DetachAll
 * empties it without deleting. Loading refills it through AddFrame, so stored frames pass the same
 * limit check as added ones.
 */
#include "editor/model/families/altrivon/devices/NX_AltrivonManager.h"

#include "editor/model/families/altrivon/devices/NX_AltrivonFrame.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_AltrivonManager, CObject, 1)

CNX_AltrivonManager::CNX_AltrivonManager() = default;

CNX_AltrivonManager::CNX_AltrivonManager(const CNX_AltrivonManager& other) : CObject() { *this = other; }

// Removing from the end means no frame has to be shifted down.
CNX_AltrivonManager::~CNX_AltrivonManager() {
  while (m_nCount > 0) RemoveFrame(m_nCount - 1);
}

CNX_AltrivonManager& CNX_AltrivonManager::operator=(const CNX_AltrivonManager& other) {
  // Without this check, self-assignment would delete the very frames it is about to copy.
  if (this == &other) return *this;
  while (m_nCount > 0) RemoveFrame(m_nCount - 1);
  for (int i = 0; i < other.m_nCount; ++i) m_frames[static_cast<std::size_t>(i)] = new CNX_AltrivonFrame(*other.GetFrame(i));
  m_nCount = other.m_nCount;
  return *this;
}

BOOL CNX_AltrivonManager::operator==(const CNX_AltrivonManager& other) const {
  if (m_nCount != other.m_nCount) return FALSE;
  for (int i = 0; i < m_nCount; ++i) {
    if (GetFrame(i)->operator!=(*other.GetFrame(i))) return FALSE;
  }
  return TRUE;
}

CNX_AltrivonFrame* CNX_AltrivonManager::GetFrame(int nPosition) const {
  if (nPosition < 0 || nPosition >= m_nCount) return nullptr;
  return m_frames[static_cast<std::size_t>(nPosition)];
}

int CNX_AltrivonManager::AddFrame(CNX_AltrivonFrame* pFrame) {
  if (pFrame == nullptr || m_nCount >= kMaxFrames) return -1;
  m_frames[static_cast<std::size_t>(m_nCount)] = pFrame;
  m_nCurrentIndex = m_nCount;
  return m_nCount++;
}

BOOL CNX_AltrivonManager::SetFrame(int nPosition, CNX_AltrivonFrame* pFrame) {
  if (pFrame == nullptr || nPosition < 0 || nPosition >= m_nCount) return FALSE;
  delete m_frames[static_cast<std::size_t>(nPosition)];
  m_frames[static_cast<std::size_t>(nPosition)] = pFrame;
  return TRUE;
}

// With four frames, removing position 1 moves 2 to 1 and 3 to 2, then clears slot 3. The current
// index is not adjusted, so it may then name another frame or none.
void CNX_AltrivonManager::RemoveFrame(int nPosition) {
  if (nPosition < 0 || nPosition >= m_nCount) return;
  delete m_frames[static_cast<std::size_t>(nPosition)];
  for (int i = nPosition; i + 1 < m_nCount; ++i) {
    m_frames[static_cast<std::size_t>(i)] = m_frames[static_cast<std::size_t>(i + 1)];
  }
  m_frames[static_cast<std::size_t>(--m_nCount)] = nullptr;
}

void CNX_AltrivonManager::DetachAll() {
  m_frames.fill(nullptr);
  m_nCount = 0;
}

void CNX_AltrivonManager::Serialize(CArchive& ar) {
  static constexpr LPCTSTR kClass = "CNX_AltrivonManager";
  if (ar.IsStoring()) {
    ar << kVersion << static_cast<WORD>(m_nCount);
    for (int i = 0; i < m_nCount; ++i) GetFrame(i)->SerializeDevice(ar);
    ar << static_cast<WORD>(m_nCurrentIndex & 0xFFFF);
    return;
  }
  WORD wVersion = 0;
  // The version is checked before the old frames are removed, so a refused version leaves the list
  // as it was.
  if (!ReadSchema16(ar, wVersion, kVersion, kVersion, kClass, "version")) return;
  while (m_nCount > 0) RemoveFrame(m_nCount - 1);
  const int nCount = ReadCount16(ar, kMaxFrames, kClass, "count", 2);
  for (int i = 0; i < nCount; ++i) {
    // The unique_ptr frees the frame if reading it throws; release() then hands ownership to the
    // list.
    auto pFrame = std::make_unique<CNX_AltrivonFrame>();
    pFrame->SerializeDevice(ar);
    AddFrame(pFrame.release());
  }
  WORD wCurrent = 0;
  ar >> wCurrent;
  // Must follow the loop, because each AddFrame moves the current index.
  m_nCurrentIndex = wCurrent;
}
