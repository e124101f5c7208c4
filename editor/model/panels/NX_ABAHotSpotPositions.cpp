#include "editor/model/panels/NX_ABAHotSpotPositions.h"

#include <climits>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "editor/base/support/StoredRecord.h"
#include "editor/model/panels/NX_HotSpotDescription.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_ABAHotSpotPositions, CObject, 1)

namespace {
// The largest position file: a schema-2 record and a subclass word.
constexpr std::size_t kMaxPositionFile = 4096;
}  // namespace

CNX_ABAHotSpotPositions::CNX_ABAHotSpotPositions() = default;
CNX_ABAHotSpotPositions::~CNX_ABAHotSpotPositions() = default;

int CNX_ABAHotSpotPositions::RoundToInt(double d) {
  const double v = d + 0.5;
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

void CNX_ABAHotSpotPositions::SetCounts(int nWindows, int nKeys, int nFunctionKeySwitch, int nWindowButtonSwitch) {
  m_nWindowCount = nWindows;
  m_nKeyCount = nKeys;
  m_nFunctionKeySwitch = nFunctionKeySwitch;
  m_nWindowButtonSwitch = nWindowButtonSwitch;
}

CNX_ABAHotSpotPositions& CNX_ABAHotSpotPositions::operator=(const CNX_ABAHotSpotPositions&) { return *this; }

BOOL CNX_ABAHotSpotPositions::operator==(const CNX_ABAHotSpotPositions& other) const {
  return std::strcmp(GetRuntimeClass()->m_lpszClassName, other.GetRuntimeClass()->m_lpszClassName) == 0;
}

// ---------------------------------------------------------------- geometry

void CNX_ABAHotSpotPositions::SetFrame(int nLeft, int nTop, int nRight, int nBottom) {
  m_frame[0] = nLeft;
  m_frame[1] = nTop;
  m_frame[2] = nRight;
  m_frame[3] = nBottom;
}

BOOL CNX_ABAHotSpotPositions::ToFractions(const CRect& rc, Fractions& f) const {
  const double w = static_cast<double>(m_frame[2]) - m_frame[0];
  const double h = static_cast<double>(m_frame[3]) - m_frame[1];
  if (w == 0 || h == 0) return FALSE;
  f.v[0] = (rc.left - m_frame[0]) / w;
  f.v[1] = (rc.top - m_frame[1]) / h;
  f.v[2] = (rc.right - m_frame[0]) / w;
  f.v[3] = (rc.bottom - m_frame[1]) / h;
  return TRUE;
}

CRect CNX_ABAHotSpotPositions::ToPixels(const Fractions& f) const {
  const double w = static_cast<double>(m_frame[2]) - m_frame[0];
  const double h = static_cast<double>(m_frame[3]) - m_frame[1];
  return CRect(m_frame[0] + RoundToInt(w * f.v[0]), m_frame[1] + RoundToInt(h * f.v[1]),
               m_frame[0] + RoundToInt(w * f.v[2]), m_frame[1] + RoundToInt(h * f.v[3]));
}

void CNX_ABAHotSpotPositions::SetWindowRect(int nWindow, const CRect& rc) {
  if (nWindow >= 0 && nWindow < kWindows) ToFractions(rc, m_windows[nWindow]);
}
void CNX_ABAHotSpotPositions::SetKeyRect(int nKey, const CRect& rc) {
  if (nKey >= 0 && nKey < kKeys) ToFractions(rc, m_keys[nKey]);
}
void CNX_ABAHotSpotPositions::SetFunctionKeyRect(int nKey, const CRect& rc) {
  if (nKey >= 0 && nKey < kFunctionKeys) ToFractions(rc, m_functionKeys[nKey]);
}
void CNX_ABAHotSpotPositions::SetWindowButtonRect(int nWindow, int nButton, const CRect& rc) {
  if (nWindow >= 0 && nWindow < kButtonWindows && nButton >= 0 && nButton < kWindowButtons)
    ToFractions(rc, m_buttons[nWindow][nButton]);
}

void CNX_ABAHotSpotPositions::GetWindowRect(int nWindow, CRect& rc) const {
  rc = (nWindow >= 0 && nWindow < kWindows) ? ToPixels(m_windows[nWindow]) : CRect(0, 0, 0, 0);
}
void CNX_ABAHotSpotPositions::GetKeyRect(int nKey, CRect& rc) const {
  rc = (nKey >= 0 && nKey < kKeys) ? ToPixels(m_keys[nKey]) : CRect(0, 0, 0, 0);
}
void CNX_ABAHotSpotPositions::GetFunctionKeyRect(int nKey, CRect& rc) const {
  rc = (nKey >= 0 && nKey < kFunctionKeys) ? ToPixels(m_functionKeys[nKey]) : CRect(0, 0, 0, 0);
}
void CNX_ABAHotSpotPositions::GetWindowButtonRect(int nWindow, int nButton, CRect& rc) const {
  const bool inside = nWindow >= 0 && nWindow < kButtonWindows && nButton >= 0 && nButton < kWindowButtons;
  rc = inside ? ToPixels(m_buttons[nWindow][nButton]) : CRect(0, 0, 0, 0);
}

void CNX_ABAHotSpotPositions::GetHotSpotRect(const CNX_HotSpotDescription& hotSpot, CRect& rc) const {
  rc = CRect(0, 0, 0, 0);
  switch (hotSpot.GetKind()) {
    case CNX_HotSpotDescription::kWindow:
      if (const auto* w = dynamic_cast<const CNX_WindowHotSpot*>(&hotSpot)) GetWindowRect(w->GetWindow(), rc);
      break;
    case CNX_HotSpotDescription::kCatIdxButton:
      if (const auto* k = dynamic_cast<const CNX_ButnHotSpot*>(&hotSpot)) GetKeyRect(k->GetButton(), rc);
      break;
    case CNX_HotSpotDescription::kFunctionButton:
      if (const auto* k = dynamic_cast<const CNX_ButnHotSpot*>(&hotSpot)) GetFunctionKeyRect(k->GetButton(), rc);
      break;
    case CNX_HotSpotDescription::kWindowButton:
      if (const auto* b = dynamic_cast<const CNX_WindButnHotSpot*>(&hotSpot))
        GetWindowButtonRect(b->GetWindow(), b->GetButton(), rc);
      break;
    default: break;
  }
}

CRect CNX_ABAHotSpotPositions::KeyBlock(int nFirst, int nLast) const {
  CRect first, last;
  GetKeyRect(nFirst, first);
  GetKeyRect(nLast, last);
  return CRect(first.left, first.top, last.right, last.bottom);
}

void CNX_ABAHotSpotPositions::Recalculate() {
  GetWindowRect(0, m_rcWindowArea);
  for (int i = 1; i < m_nWindowCount && i < kWindows; ++i) {
    CRect rc;
    GetWindowRect(i, rc);
    m_rcWindowArea.left = std::min(m_rcWindowArea.left, rc.left);
    m_rcWindowArea.top = std::min(m_rcWindowArea.top, rc.top);
    m_rcWindowArea.right = std::max(m_rcWindowArea.right, rc.right);
    m_rcWindowArea.bottom = std::max(m_rcWindowArea.bottom, rc.bottom);
  }
  m_rcKeyArea = KeyBlock(0, m_nKeyCount > 0 ? std::min(m_nKeyCount, kKeys) - 1 : 0);
}

// ---------------------------------------------------------------- hit tests

int CNX_ABAHotSpotPositions::FindKeyInRows(int x, int y, const int* pRowStarts, int nRows, int nRowLength) const {
  for (int row = 0; row < nRows; ++row) {
    CRect first;
    GetKeyRect(pRowStarts[row], first);
    if (first.top > y || y > first.bottom) continue;
    for (int k = pRowStarts[row]; k < pRowStarts[row] + nRowLength; ++k) {
      CRect rc;
      GetKeyRect(k, rc);
      if (rc.left <= x && x <= rc.right) return k;
    }
    return -1;
  }
  return -1;
}

CNX_HotSpotDescription* CNX_ABAHotSpotPositions::HitKeyInBlock(int x, int y, const CRect& block,
                                                               const int* pRowStarts, int nRows,
                                                               int nRowLength) const {
  if (!block.PtInRect(CPoint(x, y))) return nullptr;
  const int key = FindKeyInRows(x, y, pRowStarts, nRows, nRowLength);
  if (key < 0) return nullptr;
  auto* hotSpot = new CNX_CatIdxButnHotSpot;
  hotSpot->SetButton(key);
  return hotSpot;
}

void CNX_ABAHotSpotPositions::SerializeWithClassWord(CArchive& ar) {
  CNX_ABAHotSpotPositions::Serialize(ar);
  WORD word = 1;
  if (ar.IsStoring()) ar << word;
  else ar >> word;
}

BOOL CNX_ABAHotSpotPositions::IsOnKey(int, int) const { return FALSE; }
CNX_HotSpotDescription* CNX_ABAHotSpotPositions::HitKey(int, int) const { return nullptr; }

BOOL CNX_ABAHotSpotPositions::IsOnHotSpot(int x, int y) const {
  const CPoint pt(x, y);
  CRect rc;
  for (int i = 0; i < m_nWindowCount && i < kWindows; ++i) {
    GetWindowRect(i, rc);
    if (rc.PtInRect(pt)) return TRUE;
  }
  if (IsOnKey(x, y)) return TRUE;
  if (m_nFunctionKeySwitch != 0)
    for (int i = 0; i < kFunctionKeys; ++i) {
      GetFunctionKeyRect(i, rc);
      if (rc.PtInRect(pt)) return TRUE;
    }
  if (m_nWindowButtonSwitch != 0)
    for (int w = 0; w < std::min(m_nWindowCount, kButtonWindows); ++w)
      for (int b = 0; b < kWindowButtons; ++b) {
        GetWindowButtonRect(w, b, rc);
        if (rc.PtInRect(pt)) return TRUE;
      }
  return FALSE;
}

CNX_HotSpotDescription* CNX_ABAHotSpotPositions::HitTest(int x, int y) const {
  const CPoint pt(x, y);
  CRect rc;
  if (m_rcWindowArea.PtInRect(pt))
    for (int i = 0; i < m_nWindowCount && i < kWindows; ++i) {
      GetWindowRect(i, rc);
      if (!rc.PtInRect(pt)) continue;
      auto* window = new CNX_WindowHotSpot;
      window->SetWindow(i);
      return window;
    }
  if (m_rcKeyArea.PtInRect(pt))
    if (CNX_HotSpotDescription* key = HitKey(x, y)) return key;
  for (int i = 0; i < kFunctionKeys; ++i) {
    GetFunctionKeyRect(i, rc);
    if (!rc.PtInRect(pt)) continue;
    auto* key = new CNX_FucntionButnHotSpot;
    key->SetButton(i);
    return key;
  }
  for (int w = 0; w < std::min(m_nWindowCount, kButtonWindows); ++w)
    for (int b = 0; b < kWindowButtons; ++b) {
      GetWindowButtonRect(w, b, rc);
      if (!rc.PtInRect(pt)) continue;
      auto* key = new CNX_WindButnHotSpot;
      key->SetWindow(w);
      key->SetButton(b);
      return key;
    }
  return nullptr;
}

// ---------------------------------------------------------------- stored form

void CNX_ABAHotSpotPositions::Serialize(CArchive& ar) {
  auto storeRect = [&ar](const Fractions& f) { ar << f.v[0] << f.v[1] << f.v[2] << f.v[3]; };
  if (ar.IsStoring()) {
    ar << WORD(2);
    for (const Fractions& f : m_windows) storeRect(f);
    for (const Fractions& f : m_keys) storeRect(f);
    for (const Fractions& f : m_functionKeys) storeRect(f);
    for (const auto& window : m_buttons)
      for (const Fractions& f : window) storeRect(f);
    ar << m_nWindowCount << m_nKeyCount << m_nFunctionKeySwitch << m_nWindowButtonSwitch;
    ar << m_frame[0] << m_frame[1] << m_frame[2] << m_frame[3];
    return;
  }
  WORD schema = 0;
  if (!ReadSchema16(ar, schema, 1, 2, "CNX_ABAHotSpotPositions")) return;
  // Read into a copy first: the object takes the record whole or not at all.
  auto loadRect = [&ar](Fractions& f) { ar >> f.v[0] >> f.v[1] >> f.v[2] >> f.v[3]; };
  Fractions windows[kWindows];
  std::memcpy(windows, m_windows, sizeof windows);
  Fractions keys[kKeys], functionKeys[kFunctionKeys], buttons[kButtonWindows][kWindowButtons];
  const int storedWindows = schema == 1 ? kButtonWindows : kWindows;
  for (int i = 0; i < storedWindows; ++i) loadRect(windows[i]);
  for (Fractions& f : keys) loadRect(f);
  for (Fractions& f : functionKeys) loadRect(f);
  for (auto& window : buttons)
    for (Fractions& f : window) loadRect(f);
  int counts[4] = {};
  LONGLONG at = ar.GetOffset();
  ar >> counts[0] >> counts[1] >> counts[2] >> counts[3];
  CheckIndexBound(ar, counts[0], kWindows, "CNX_ABAHotSpotPositions", "window count", at);
  CheckIndexBound(ar, counts[1], kKeys, "CNX_ABAHotSpotPositions", "key count", at + 4);
  int frame[4] = {};
  ar >> frame[0] >> frame[1] >> frame[2] >> frame[3];
  std::memcpy(m_windows, windows, sizeof windows);
  std::memcpy(m_keys, keys, sizeof keys);
  std::memcpy(m_functionKeys, functionKeys, sizeof functionKeys);
  std::memcpy(m_buttons, buttons, sizeof buttons);
  SetCounts(counts[0], counts[1], counts[2], counts[3]);
  std::memcpy(m_frame, frame, sizeof frame);
}

BOOL CNX_ABAHotSpotPositions::LoadFile(LPCTSTR lpszPath) {
  // Another object of the same class reads the file; this one takes its
  // values only when the whole file was read.
  std::unique_ptr<CObject> fresh(GetRuntimeClass()->CreateObject());
  auto* positions = dynamic_cast<CNX_ABAHotSpotPositions*>(fresh.get());
  if (!positions) return FALSE;
  if (ReadStoredFile(lpszPath, [&](CArchive& ar) { positions->Serialize(ar); }, kMaxPositionFile) != kStoredFileOk)
    return FALSE;
  std::memcpy(m_windows, positions->m_windows, sizeof m_windows);
  std::memcpy(m_keys, positions->m_keys, sizeof m_keys);
  std::memcpy(m_functionKeys, positions->m_functionKeys, sizeof m_functionKeys);
  std::memcpy(m_buttons, positions->m_buttons, sizeof m_buttons);
  SetCounts(positions->m_nWindowCount, positions->m_nKeyCount, positions->m_nFunctionKeySwitch,
            positions->m_nWindowButtonSwitch);
  std::memcpy(m_frame, positions->m_frame, sizeof m_frame);
  Recalculate();
  return TRUE;
}

BOOL CNX_ABAHotSpotPositions::SaveFile(LPCTSTR lpszPath) {
  return WriteStoredFile(lpszPath, [&](CArchive& ar) { Serialize(ar); }) == kStoredFileOk;
}
