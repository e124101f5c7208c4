/*
 * Describes what part of a panel picture was hit, with a class for each sort of target, and
 * stores, copies and compares these descriptions through their common base. CreateDescription
 * makes the object for a kind number. A subclass's Serialize first runs that of its base and then
 * handles its own schema word and fields, so the record grows from the base outwards. The
 * subclasses that add fields check the exact runtime class before they cast in assignment and
 * comparison.
 */
#include "editor/model/panels/NX_HotSpotDescription.h"

#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_HotSpotDescription, CObject, 1)
IMPLEMENT_SERIAL(CNX_WindowHotSpot, CNX_HotSpotDescription, 1)
IMPLEMENT_SERIAL(CNX_ButnHotSpot, CNX_HotSpotDescription, 1)
IMPLEMENT_SERIAL(CNX_CatIdxButnHotSpot, CNX_ButnHotSpot, 1)
IMPLEMENT_SERIAL(CNX_FucntionButnHotSpot, CNX_ButnHotSpot, 1)
IMPLEMENT_SERIAL(CNX_WindButnHotSpot, CNX_HotSpotDescription, 1)

namespace {

// The class's own schema word; FALSE when its fields are to be skipped.
BOOL OwnSchema(CArchive& ar, LPCTSTR lpszClass) {
  if (ar.IsStoring()) {
    // Storing also answers TRUE, so callers can use one test for both directions and go on to
    // write their fields.
    ar << WORD(1);
    return TRUE;
  }
  WORD schema = 0;
  return ReadSchema16(ar, schema, 1, 1, lpszClass);
}

// Goes through a LONG to match the width written by the static_cast<LONG> on the storing side.
LONG ReadLong(CArchive& ar) {
  LONG n = 0;
  ar >> n;
  return n;
}

}  // namespace

// ------------------------------------------------------------------ base

CNX_HotSpotDescription* CNX_HotSpotDescription::CreateDescription(int nKind) {
  // CNX_ButnHotSpot has no case because it has no kind of its own; its two subclasses set theirs.
  switch (nKind) {
    case kWindow: return new CNX_WindowHotSpot;
    case kCatIdxButton: return new CNX_CatIdxButnHotSpot;
    case kFunctionButton: return new CNX_FucntionButnHotSpot;
    case kWindowButton: return new CNX_WindButnHotSpot;
    default: return nullptr;
  }
}

void CNX_HotSpotDescription::Serialize(CArchive& ar) {
  if (!OwnSchema(ar, "CNX_HotSpotDescription")) return;
  if (ar.IsStoring()) {
    ar << static_cast<WORD>(m_nKind);
  } else {
    WORD kind = 0;
    ar >> kind;
    // The stored number replaces the kind set by the constructor, but the object's class stays
    // what it was.
    m_nKind = kind;
  }
}

CNX_HotSpotDescription& CNX_HotSpotDescription::operator=(const CNX_HotSpotDescription& other) {
  m_nKind = other.m_nKind;
  return *this;
}

bool CNX_HotSpotDescription::operator==(const CNX_HotSpotDescription& other) const {
  return m_nKind == other.m_nKind;
}

// ---------------------------------------------------------------- window

void CNX_WindowHotSpot::Serialize(CArchive& ar) {
  // The base part comes first in both directions, because reading has to follow the order of
  // writing.
  CNX_HotSpotDescription::Serialize(ar);
  if (!OwnSchema(ar, "CNX_WindowHotSpot")) return;
  if (ar.IsStoring())
    ar << static_cast<LONG>(m_nWindow);
  else
    m_nWindow = ReadLong(ar);
}

CNX_HotSpotDescription& CNX_WindowHotSpot::operator=(const CNX_HotSpotDescription& other) {
  // Makes the cast below valid. An object of another class leaves this one unchanged, its kind
  // included.
  if (!SameClass(other)) return *this;
  CNX_HotSpotDescription::operator=(other);
  m_nWindow = static_cast<const CNX_WindowHotSpot&>(other).m_nWindow;
  return *this;
}

bool CNX_WindowHotSpot::operator==(const CNX_HotSpotDescription& other) const {
  // The qualified call runs the base comparison itself; a plain == on the same objects would come
  // back here through the virtual operator.
  return SameClass(other) && CNX_HotSpotDescription::operator==(other) &&
         m_nWindow == static_cast<const CNX_WindowHotSpot&>(other).m_nWindow;
}

// ------------------------------------------------------------------- key

void CNX_ButnHotSpot::Serialize(CArchive& ar) {
  CNX_HotSpotDescription::Serialize(ar);
  if (!OwnSchema(ar, "CNX_ButnHotSpot")) return;
  if (ar.IsStoring())
    ar << static_cast<LONG>(m_nButton);
  else
    m_nButton = ReadLong(ar);
}

CNX_HotSpotDescription& CNX_ButnHotSpot::operator=(const CNX_HotSpotDescription& other) {
  // The test uses the runtime class of the actual objects, so this operator, which the two key
  // subclasses inherit, does not copy a function key into a category/index key.
  if (!SameClass(other)) return *this;
  CNX_HotSpotDescription::operator=(other);
  m_nButton = static_cast<const CNX_ButnHotSpot&>(other).m_nButton;
  return *this;
}

bool CNX_ButnHotSpot::operator==(const CNX_HotSpotDescription& other) const {
  // Key 5 as a function key therefore differs from key 5 as a category/index key, although both
  // share this code.
  return SameClass(other) && CNX_HotSpotDescription::operator==(other) &&
         m_nButton == static_cast<const CNX_ButnHotSpot&>(other).m_nButton;
}

void CNX_CatIdxButnHotSpot::Serialize(CArchive& ar) {
  CNX_ButnHotSpot::Serialize(ar);
  // The result can be ignored because this class has no fields to read or skip after its schema
  // word.
  OwnSchema(ar, "CNX_CatIdxButnHotSpot");
}

void CNX_FucntionButnHotSpot::Serialize(CArchive& ar) {
  CNX_ButnHotSpot::Serialize(ar);
  OwnSchema(ar, "CNX_FucntionButnHotSpot");
}

// ------------------------------------------------------------ window key

void CNX_WindButnHotSpot::Serialize(CArchive& ar) {
  CNX_HotSpotDescription::Serialize(ar);
  if (!OwnSchema(ar, "CNX_WindButnHotSpot")) return;
  if (ar.IsStoring()) {
    // The key goes before the window, the reverse of the member order. The reads below must keep
    // to this, since both are 32-bit numbers and a swap would go unnoticed.
    ar << static_cast<LONG>(m_nButton) << static_cast<LONG>(m_nWindow);
  } else {
    m_nButton = ReadLong(ar);
    m_nWindow = ReadLong(ar);
  }
}

CNX_HotSpotDescription& CNX_WindButnHotSpot::operator=(const CNX_HotSpotDescription& other) {
  if (!SameClass(other)) return *this;
  CNX_HotSpotDescription::operator=(other);
  const auto& o = static_cast<const CNX_WindButnHotSpot&>(other);
  m_nWindow = o.m_nWindow;
  m_nButton = o.m_nButton;
  return *this;
}

bool CNX_WindButnHotSpot::operator==(const CNX_HotSpotDescription& other) const {
  if (!SameClass(other) || !CNX_HotSpotDescription::operator==(other)) return FALSE;
  const auto& o = static_cast<const CNX_WindButnHotSpot&>(other);
  return m_nWindow == o.m_nWindow && m_nButton == o.m_nButton;
}
