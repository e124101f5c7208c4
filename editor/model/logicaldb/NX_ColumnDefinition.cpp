/*
 * Describes the columns of a logical grid and stores each as nested records: schema, kind and
 * width from the base class, then a schema word of the derived class, then the level for a level
 * column. Words carry no tags, so every load must read them in the order the store wrote them.
 * Assignment and comparison take base references, and the level class uses dynamic_cast to reach
 * the level behind them. The factory at the end turns a stored kind number back into an object of
 * the right class, which then reads its own record.
 */
#include "editor/model/logicaldb/NX_ColumnDefinition.h"

#include "platform/core/Archive.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"

// The runtime classes registered here let the preferences create a column of the same class as
// another one through CreateObject, which needs the default constructors.
IMPLEMENT_SERIAL(CNX_ColumnDefinition, CObject, 1)
IMPLEMENT_SERIAL(CNX_LogicalSourceColumnDefinition, CNX_ColumnDefinition, 1)
IMPLEMENT_SERIAL(CNX_LogicalDestinationColumnDefinition, CNX_ColumnDefinition, 1)
IMPLEMENT_SERIAL(CNX_IconColumnDefinition, CNX_ColumnDefinition, 1)
IMPLEMENT_SERIAL(CNX_LevelColumnDefinition, CNX_ColumnDefinition, 1)

namespace {

constexpr int kNameWidth = 120;
constexpr int kLevelWidth = 75;

}  // namespace

// ---- base

CNX_ColumnDefinition::CNX_ColumnDefinition() : m_nKind(-1) {}

// Width stays 0 here; each derived constructor calls SetDefaults itself, because a virtual call
// from this constructor would not reach the derived version.
CNX_ColumnDefinition::CNX_ColumnDefinition(int nKind) : m_nKind(nKind) {}

CNX_ColumnDefinition::CNX_ColumnDefinition(const CNX_ColumnDefinition& other)
    : CObject(other), m_nKind(other.m_nKind), m_nWidth(other.m_nWidth) {}

CNX_ColumnDefinition::~CNX_ColumnDefinition() = default;

void CNX_ColumnDefinition::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // Stored as 16 bits: the kind -1 of a default-constructed base goes out as 65535 and is read
    // back as 65535, not -1.
    ar << kSchema << static_cast<WORD>(m_nKind) << static_cast<WORD>(m_nWidth);
    return;
  }
  WORD schema = 0;
  ar >> schema;
  if (schema != kSchema) return;
  WORD kind = 0, width = 0;
  ar >> kind >> width;
  m_nKind = kind;
  m_nWidth = width;
}

WORD CNX_ColumnDefinition::SerializeOwnSchema(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kSchema;
    return kSchema;
  }
  WORD schema = 0;
  ar >> schema;
  return schema;
}

void CNX_ColumnDefinition::SetDefaults() { m_nWidth = 0; }

// Width is left out on purpose of identity: a resized column is still the same column, whereas
// operator== tells the two apart.
BOOL CNX_ColumnDefinition::IsSameColumn(const CNX_ColumnDefinition& other) const { return m_nKind == other.m_nKind; }

CNX_ColumnDefinition& CNX_ColumnDefinition::operator=(const CNX_ColumnDefinition& other) {
  m_nKind = other.m_nKind;
  m_nWidth = other.m_nWidth;
  return *this;
}

BOOL CNX_ColumnDefinition::operator==(const CNX_ColumnDefinition& other) const {
  return m_nKind == other.m_nKind && m_nWidth == other.m_nWidth;
}

// The comparison inside is a virtual call, so a derived operator== decides here too.
BOOL CNX_ColumnDefinition::operator!=(const CNX_ColumnDefinition& other) const { return !(*this == other); }

// ---- name and icon columns: a schema word of their own and nothing more

CNX_LogicalSourceColumnDefinition::CNX_LogicalSourceColumnDefinition() : CNX_ColumnDefinition(kSourceName) {
  SetDefaults();
}
// Kind and width both come from the other column; SetDefaults is not run, so a copied width
// survives.
CNX_LogicalSourceColumnDefinition::CNX_LogicalSourceColumnDefinition(const CNX_ColumnDefinition& other)
    : CNX_ColumnDefinition(other) {}
void CNX_LogicalSourceColumnDefinition::Serialize(CArchive& ar) {
  CNX_ColumnDefinition::Serialize(ar);
  // The returned schema is not needed, since no further words follow in this record.
  SerializeOwnSchema(ar);
}
void CNX_LogicalSourceColumnDefinition::SetDefaults() { m_nWidth = kNameWidth; }

CNX_LogicalDestinationColumnDefinition::CNX_LogicalDestinationColumnDefinition()
    : CNX_ColumnDefinition(kDestinationName) {
  SetDefaults();
}
CNX_LogicalDestinationColumnDefinition::CNX_LogicalDestinationColumnDefinition(const CNX_ColumnDefinition& other)
    : CNX_ColumnDefinition(other) {}
void CNX_LogicalDestinationColumnDefinition::Serialize(CArchive& ar) {
  CNX_ColumnDefinition::Serialize(ar);
  SerializeOwnSchema(ar);
}
void CNX_LogicalDestinationColumnDefinition::SetDefaults() { m_nWidth = kNameWidth; }

CNX_IconColumnDefinition::CNX_IconColumnDefinition() : CNX_ColumnDefinition(kIcon) { SetDefaults(); }
CNX_IconColumnDefinition::CNX_IconColumnDefinition(const CNX_ColumnDefinition& other) : CNX_ColumnDefinition(other) {}
void CNX_IconColumnDefinition::Serialize(CArchive& ar) {
  CNX_ColumnDefinition::Serialize(ar);
  SerializeOwnSchema(ar);
}
// The layer's fixed metrics, so the default never depends on the desktop.
void CNX_IconColumnDefinition::SetDefaults() {
  // With a 32-pixel icon and a 17-pixel scroll bar this gives 32 + 17 + 20 = 69.
  m_nWidth = GetSystemMetrics(SM_CXICON) + GetSystemMetrics(SM_CXVSCROLL) + 20;
}

// ---- level column

CNX_LevelColumnDefinition::CNX_LevelColumnDefinition() : CNX_ColumnDefinition(kLevel) { SetDefaults(); }

CNX_LevelColumnDefinition::CNX_LevelColumnDefinition(const CNX_ColumnDefinition& other)
    : CNX_ColumnDefinition(other) {
  // A column of another class has no level to give, so m_nLevel keeps its initial 0.
  if (const auto* level = dynamic_cast<const CNX_LevelColumnDefinition*>(&other)) m_nLevel = level->m_nLevel;
}

void CNX_LevelColumnDefinition::Serialize(CArchive& ar) {
  CNX_ColumnDefinition::Serialize(ar);
  const WORD schema = SerializeOwnSchema(ar);
  if (ar.IsStoring()) {
    ar << static_cast<WORD>(m_nLevel);
  } else if (schema == kSchema) {
    WORD level = 0;
    ar >> level;
    m_nLevel = level;
  }
}

void CNX_LevelColumnDefinition::SetDefaults() { m_nWidth = kLevelWidth; }

// Several component columns of one level count as the same column, because only kind and level are
// compared.
BOOL CNX_LevelColumnDefinition::IsSameColumn(const CNX_ColumnDefinition& other) const {
  const auto* level = dynamic_cast<const CNX_LevelColumnDefinition*>(&other);
  return CNX_ColumnDefinition::IsSameColumn(other) && level && level->m_nLevel == m_nLevel;
}

CNX_ColumnDefinition& CNX_LevelColumnDefinition::operator=(const CNX_ColumnDefinition& other) {
  CNX_ColumnDefinition::operator=(other);
  // Kind and width are already taken over; from a column that is not a level column, the present
  // level is kept.
  if (const auto* level = dynamic_cast<const CNX_LevelColumnDefinition*>(&other)) m_nLevel = level->m_nLevel;
  return *this;
}

BOOL CNX_LevelColumnDefinition::operator==(const CNX_ColumnDefinition& other) const {
  const auto* level = dynamic_cast<const CNX_LevelColumnDefinition*>(&other);
  return CNX_ColumnDefinition::operator==(other) && level && level->m_nLevel == m_nLevel;
}

// ---- factory

CNX_ColumnDefinition* CreateColumnDefinition(int nKind) {
  // The kind may come straight from a stored record, so an unknown number yields null for the
  // caller to test rather than a default class.
  switch (nKind) {
    case CNX_ColumnDefinition::kSourceName: return new CNX_LogicalSourceColumnDefinition;
    case CNX_ColumnDefinition::kDestinationName: return new CNX_LogicalDestinationColumnDefinition;
    case CNX_ColumnDefinition::kIcon: return new CNX_IconColumnDefinition;
    case CNX_ColumnDefinition::kLevel: return new CNX_LevelColumnDefinition;
    default: return nullptr;
  }
}
