/*
 * Stores, copies, compares and checksums the windows of a panel. The base class holds the kind and
 * ID; derived classes add their fields through virtual functions, with a single bus window
 * building on a source window. In an archive the base part comes first, and LoadWindow uses its
 * kind to choose the class that reads the remainder. A source window keeps its levels as set and
 * applies the document's level enables when they are used. Editors come from makers that must be
 * installed beforehand.
 */
#include "editor/model/panels/NX_WindowDefinition.h"

#include <memory>

#include "comms/Crc16.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/support/StoredRecord.h"
#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CNX_WindowDefinition, CObject, 1)
IMPLEMENT_SERIAL(CNX_XYDestinationWindowDefinition, CNX_WindowDefinition, 1)
IMPLEMENT_SERIAL(CNX_DisabledWindowDefinition, CNX_WindowDefinition, 1)
IMPLEMENT_SERIAL(CNX_SourceWindowDefinition, CNX_WindowDefinition, 2)
IMPLEMENT_SERIAL(CNX_SingleBusWindowDefinition, CNX_SourceWindowDefinition, 1)

namespace {

// Read anew on each call, so a change of the document's enables shows in the next result.
DWORD LevelEnables() { return GetEditorContext().GetLevelEnables(); }

}  // namespace

// ------------------------------------------------------------------ base

CNX_WindowDefinition::CNX_WindowDefinition() = default;

CNX_WindowDefinition::CNX_WindowDefinition(const CNX_WindowDefinition& other)
    : CObject(), m_nKind(other.m_nKind), m_nID(other.m_nID) {}

// The caller owns the new window. An unknown kind gives null, which LoadWindow uses to turn away a
// bad kind word.
CNX_WindowDefinition* CNX_WindowDefinition::CreateWindowDefinition(int nKind) {
  switch (nKind) {
    case kXYDestination: return new CNX_XYDestinationWindowDefinition;
    case kSource: return new CNX_SourceWindowDefinition;
    case kSingleBus: return new CNX_SingleBusWindowDefinition;
    case kDisabled: return new CNX_DisabledWindowDefinition;
    default: return nullptr;
  }
}

// The layout is a schema word, the ID and the kind, each 16 bits, followed by the fields of the
// class. A schema that ReadSchema16 refuses leaves the object unchanged.
void CNX_WindowDefinition::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(1) << static_cast<WORD>(m_nID) << static_cast<WORD>(m_nKind);
  } else {
    WORD schema = 0;
    if (!ReadSchema16(ar, schema, 1, 1, "CNX_WindowDefinition")) return;
    WORD id = 0, kind = 0;
    ar >> id >> kind;
    m_nID = id;
    m_nKind = kind;
  }
  SerializeFields(ar);
}

// Reads the base part into a temporary to learn the kind, then lets a window of the matching class
// read its own fields. The temporary is a plain base object, so Serialize ends in the base version
// of SerializeFields. The caller owns the result. For an unknown kind it is null, and the archive
// then stands right after the base part.
CNX_WindowDefinition* CNX_WindowDefinition::LoadWindow(CArchive& ar) {
  CNX_WindowDefinition base;
  base.CNX_WindowDefinition::Serialize(ar);
  // Held until its fields are read: a record cut short throws from them.
  std::unique_ptr<CNX_WindowDefinition> pWindow(CreateWindowDefinition(base.m_nKind));
  if (pWindow == nullptr) return nullptr;
  pWindow->m_nID = base.m_nID;
  pWindow->SerializeFields(ar);
  return pWindow.release();
}

// For classes without fields of their own. The schema word must still be read back, or whatever
// follows in the archive would be read two bytes too early.
void CNX_WindowDefinition::SerializeSchemaOnly(CArchive& ar, LPCTSTR lpszClass) {
  if (ar.IsStoring()) {
    ar << WORD(1);
    return;
  }
  WORD schema = 0;
  ReadSchema16(ar, schema, 1, 1, lpszClass);
}

// A class that does not override this counts in the panel's CRC by its kind alone, which the panel
// feeds itself.
void CNX_WindowDefinition::AddToCRC(CCrc16&) const {}

namespace {
// The installed editor makers: XY destination, source, single bus.
CNX_WindowDefinition::EditorMaker g_editorMakers[3] = {};
}  // namespace

// The kind serves as the index into the table, so kinds outside the range are ignored. A later
// maker for the same kind replaces the earlier one.
void CNX_WindowDefinition::InstallEditorMaker(int nKind, EditorMaker maker) {
  if (nKind >= kXYDestination && nKind <= kSingleBus) g_editorMakers[nKind] = maker;
}

// A window class without an override has no editor, so callers must expect null.
CWnd* CNX_WindowDefinition::CreateEditor(CWnd*, const RECT&) { return nullptr; }

// Also null while no maker is installed for the kind. The maker receives this window itself, not a
// copy.
CWnd* CNX_WindowDefinition::MakeEditor(int nKind, CWnd* pParent, const RECT& rect, UINT nID) {
  if (nKind < kXYDestination || nKind > kSingleBus || !g_editorMakers[nKind]) return nullptr;
  return g_editorMakers[nKind](*this, pParent, rect, nID);
}

CWnd* CNX_XYDestinationWindowDefinition::CreateEditor(CWnd* pParent, const RECT& rect) {
  return MakeEditor(kXYDestination, pParent, rect, kXYDestinationEditorID);
}

CWnd* CNX_SourceWindowDefinition::CreateEditor(CWnd* pParent, const RECT& rect) {
  return MakeEditor(kSource, pParent, rect, kSourceEditorID);
}

CWnd* CNX_SingleBusWindowDefinition::CreateEditor(CWnd* pParent, const RECT& rect) {
  return MakeEditor(kSingleBus, pParent, rect, kSingleBusEditorID);
}

// The class check alone would not do: a single bus window also passes IsKindOf for the source
// class, and its different kind is what separates them. A true result is what permits the
// static_casts in the source and single bus operators.
BOOL CNX_WindowDefinition::SameKind(const CNX_WindowDefinition& other, const CRuntimeClass* pClass) const {
  // The kind decides; the class check keeps a kind word read from a damaged
  // file from pairing two different classes.
  return other.m_nKind == m_nKind && other.IsKindOf(pClass);
}

// Copies the kind as well, so the derived operators compare kinds before they call it.
CNX_WindowDefinition& CNX_WindowDefinition::operator=(const CNX_WindowDefinition& other) {
  m_nKind = other.m_nKind;
  m_nID = other.m_nID;
  return *this;
}

bool CNX_WindowDefinition::operator==(const CNX_WindowDefinition& other) const {
  return m_nKind == other.m_nKind && m_nID == other.m_nID;
}

// ------------------------------------------------- XY destination, disabled

CNX_XYDestinationWindowDefinition::CNX_XYDestinationWindowDefinition(const CNX_XYDestinationWindowDefinition& other)
    : CNX_WindowDefinition(other) {}

void CNX_XYDestinationWindowDefinition::SerializeFields(CArchive& ar) {
  SerializeSchemaOnly(ar, "CNX_XYDestinationWindowDefinition");
}

// A window of another kind is ignored without notice and this one stays as it was.
CNX_WindowDefinition& CNX_XYDestinationWindowDefinition::operator=(const CNX_WindowDefinition& other) {
  if (other.GetKind() == m_nKind) CNX_WindowDefinition::operator=(other);
  return *this;
}

bool CNX_XYDestinationWindowDefinition::operator==(const CNX_WindowDefinition& other) const {
  return other.GetKind() == m_nKind && CNX_WindowDefinition::operator==(other);
}

CNX_DisabledWindowDefinition::CNX_DisabledWindowDefinition(const CNX_DisabledWindowDefinition& other)
    : CNX_WindowDefinition(other) {}

void CNX_DisabledWindowDefinition::SerializeFields(CArchive& ar) {
  SerializeSchemaOnly(ar, "CNX_DisabledWindowDefinition");
}

CNX_WindowDefinition& CNX_DisabledWindowDefinition::operator=(const CNX_WindowDefinition& other) {
  if (other.GetKind() == m_nKind) CNX_WindowDefinition::operator=(other);
  return *this;
}

bool CNX_DisabledWindowDefinition::operator==(const CNX_WindowDefinition& other) const {
  return other.GetKind() == m_nKind && CNX_WindowDefinition::operator==(other);
}

// ---------------------------------------------------------------- source

CNX_SourceWindowDefinition::CNX_SourceWindowDefinition(const CNX_SourceWindowDefinition& other)
    : CNX_WindowDefinition(other) {
  CopySourceFields(other);
}

void CNX_SourceWindowDefinition::CopySourceFields(const CNX_SourceWindowDefinition& other) {
  m_nStatusLevel = other.m_nStatusLevel;
  m_controlled = other.m_controlled;
  m_nFollowLowest = other.m_nFollowLowest;
}

BOOL CNX_SourceWindowDefinition::SourceFieldsEqual(const CNX_SourceWindowDefinition& other) const {
  return m_nStatusLevel == other.m_nStatusLevel && m_controlled == other.m_controlled &&
         m_nFollowLowest == other.m_nFollowLowest;
}

// The order is schema, status level, follow flag, controlled levels. Writing and reading must keep
// to it, as nothing in the record marks the fields.
void CNX_SourceWindowDefinition::SerializeFields(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << WORD(2) << static_cast<WORD>(m_nStatusLevel) << static_cast<LONG>(m_nFollowLowest);
    m_controlled.Serialize(ar);
    return;
  }
  WORD schema = 0;
  if (!ReadSchema16(ar, schema, 1, 2, "CNX_SourceWindowDefinition")) return;
  WORD level = 0;
  ar >> level;
  m_nStatusLevel = level;
  // A schema 1 record has no follow flag; the controlled levels come straight after the status
  // level. Reading a flag there would consume their bytes. The object then keeps the flag it had.
  if (schema >= 2) {
    LONG follow = 0;
    ar >> follow;
    m_nFollowLowest = follow;
  }
  m_controlled.Serialize(ar);
}

// Takes the effective level and the enabled levels, the same values the panel download sends,
// rather than the stored ones. The CRC therefore changes with the document's level enables.
void CNX_SourceWindowDefinition::AddToCRC(CCrc16& crc) const {
  crc.UpdateByte(static_cast<std::uint32_t>(GetEffectiveLevel()) & 0xFF);
  CNXBitFlag levels;
  GetControlledLevels(levels);
  crc.UpdateShort(levels.Value() & 0xFFFF);
}

CNX_WindowDefinition& CNX_SourceWindowDefinition::operator=(const CNX_WindowDefinition& other) {
  if (!SameKind(other, RUNTIME_CLASS(CNX_SourceWindowDefinition))) return *this;
  CNX_WindowDefinition::operator=(other);
  CopySourceFields(static_cast<const CNX_SourceWindowDefinition&>(other));
  return *this;
}

bool CNX_SourceWindowDefinition::operator==(const CNX_WindowDefinition& other) const {
  return SameKind(other, RUNTIME_CLASS(CNX_SourceWindowDefinition)) && CNX_WindowDefinition::operator==(other) &&
         SourceFieldsEqual(static_cast<const CNX_SourceWindowDefinition&>(other));
}

// With enables of 0x5, levels 0 and 2, two levels are enabled. Status level 2 is returned as 2,
// level 1 gives kNoLevel because its bit is clear, and level 3 is above the count of 2 and comes
// back as 3.
int CNX_SourceWindowDefinition::GetEffectiveLevel() const {
  const CNXBitFlag enables(LevelEnables());
  // A status level above the number of enabled levels is handed back as it
  // is (kNoLevel passes through this way); the panels rely on it.
  if (enables.CountBits() < m_nStatusLevel) return m_nStatusLevel;
  return enables.TestBit(m_nStatusLevel) ? m_nStatusLevel : kNoLevel;
}

// The set is stored unmasked, so a level that is disabled now counts again once it is enabled.
void CNX_SourceWindowDefinition::SetControlledLevels(const CNXBitFlag& levels) {
  m_controlled.SetValue(levels.Value());
  UpdateStatusLevel();
}

// A stored 0x0F with enables of 0x05 gives 0x05.
void CNX_SourceWindowDefinition::GetControlledLevels(CNXBitFlag& levels) const {
  levels.SetValue(m_controlled.Value() & LevelEnables());
}

// Switching it on recomputes the status level at once; switching it off keeps the current one.
void CNX_SourceWindowDefinition::SetFollowLowest(int nOn) {
  m_nFollowLowest = nOn;
  UpdateStatusLevel();
}

// Picks the lowest level that is both controlled and enabled: controlled 0x0C with enables 0x0A
// leaves 0x08, so level 3. If none is left the status level becomes kNoLevel. Levels from 16 up
// are not considered.
void CNX_SourceWindowDefinition::UpdateStatusLevel() {
  if (!m_nFollowLowest) return;
  const DWORD usable = m_controlled.Value() & LevelEnables();
  m_nStatusLevel = kNoLevel;
  for (int level = 0; level < 16; ++level) {
    if (usable & (DWORD(1) << level)) {
      m_nStatusLevel = level;
      break;
    }
  }
}

// ------------------------------------------------------------ single bus

CNX_SingleBusWindowDefinition::CNX_SingleBusWindowDefinition(const CNX_SingleBusWindowDefinition& other)
    : CNX_SourceWindowDefinition(other), m_nDestination(other.m_nDestination) {}

// The complete source record comes first, followed by a schema word of this class and the
// destination.
void CNX_SingleBusWindowDefinition::SerializeFields(CArchive& ar) {
  CNX_SourceWindowDefinition::SerializeFields(ar);
  if (ar.IsStoring()) {
    ar << WORD(1) << static_cast<WORD>(m_nDestination);
    return;
  }
  WORD schema = 0;
  if (!ReadSchema16(ar, schema, 1, 1, "CNX_SingleBusWindowDefinition")) return;
  WORD destination = 0;
  ar >> destination;
  m_nDestination = destination;
}

void CNX_SingleBusWindowDefinition::AddToCRC(CCrc16& crc) const {
  CNX_SourceWindowDefinition::AddToCRC(crc);
  crc.UpdateShort(static_cast<std::uint32_t>(m_nDestination) & 0xFFFF);
}

CNX_WindowDefinition& CNX_SingleBusWindowDefinition::operator=(const CNX_WindowDefinition& other) {
  if (!SameKind(other, RUNTIME_CLASS(CNX_SingleBusWindowDefinition))) return *this;
  // The source operator repeats the check against its own class. A single bus window passes that
  // too, so the shared fields are copied before the destination.
  CNX_SourceWindowDefinition::operator=(other);
  m_nDestination = static_cast<const CNX_SingleBusWindowDefinition&>(other).m_nDestination;
  return *this;
}

// SameKind is tested first, so the cast in the last comparison is reached only with another single
// bus window.
bool CNX_SingleBusWindowDefinition::operator==(const CNX_WindowDefinition& other) const {
  return SameKind(other, RUNTIME_CLASS(CNX_SingleBusWindowDefinition)) &&
         CNX_SourceWindowDefinition::operator==(other) &&
         m_nDestination == static_cast<const CNX_SingleBusWindowDefinition&>(other).m_nDestination;
}
