/*
 * Derives the column layout of a logical grid from the device list and keeps it together with the
 * editing options. The constructor fills the level and component tables once, and the column
 * counts, column positions and component lookups all read those tables, not a fresh count.
 * BuildColumnsOfKind or the loading half of SerializeBase then fills the column slots, and
 * ApplyWidths comes after that, since it can only size columns that exist. Slots run name, icon,
 * then the columns of level 0 to level 15, and every index calculation here relies on that order.
 */
#include "editor/model/logicaldb/NX_EditDatabasePreferences.h"

#include <algorithm>
#include <vector>

#include "editor/model/logicaldb/LevelComponentSource.h"
#include "editor/model/logicaldb/NX_ColumnDefinition.h"
#include "editor/model/logicaldb/PreferenceWords.h"
#include "editor/base/support/NX_EditorContext.h"
#include "platform/core/Archive.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"

IMPLEMENT_SERIAL(CNX_EditDatabasePreferences, CObject, 1)

namespace {

// The level columns are cut so that the grid keeps within its 256 column
// definitions and a written record (whose column count must stay below
// 256 to be read again) always reads back.
constexpr int kMaxLevelColumnTotal = CNX_EditDatabasePreferences::kMaxColumns - 1 - 2;
// The matrix type of analog stereo audio, whose components take either
// half of its inputs.
constexpr int kStereoAudioMatrix = 6;

// Leaves two pixels beyond the icon height: a 32-pixel icon gives a row of 34.
int DefaultRowHeight() { return GetSystemMetrics(SM_CYICON) + 2; }

using preference_words::ReadWord;
using preference_words::Word;

// Guards the indexing of the 16-entry tables, and the bit shift in IsLevelShown as well.
bool InLevels(int nLevel) { return nLevel >= 0 && nLevel < CNX_EditDatabasePreferences::kLevels; }

// Two empty slots are equal, and an empty slot differs from any definition. Otherwise the virtual
// operator== compares, so level columns also compare their levels.
bool SameColumn(const CNX_ColumnDefinition* a, const CNX_ColumnDefinition* b) {
  if (!a || !b) return a == b;
  return *a == *b;
}

}  // namespace

// Without a device list each of the 16 levels still gets one column, so GetColumnCount gives 2 +
// 16 = 18 while every slot is still empty.
CNX_EditDatabasePreferences::CNX_EditDatabasePreferences() : CNX_EditDatabasePreferences(nullptr) {}

// The device list must be in place before BuildTables runs, because the tables are filled from it.
// The pointer is kept for later matrix and component lookups, so the list has to outlive this
// object and its copies.
CNX_EditDatabasePreferences::CNX_EditDatabasePreferences(const ILevelComponentSource* pDeviceList)
    : m_nDefaultRowHeight(DefaultRowHeight()), m_pDeviceList(pDeviceList) {
  BuildTables();
}

// BuildTables is not called: the tables arrive by copy, together with the device list they were
// built from.
CNX_EditDatabasePreferences::CNX_EditDatabasePreferences(const CNX_EditDatabasePreferences& other) : CObject() {
  CopyFrom(other);
}

// Defined here, where CNX_ColumnDefinition is a complete type, because the unique_ptr slots must
// be able to delete it; the header only declares the class.
CNX_EditDatabasePreferences::~CNX_EditDatabasePreferences() = default;

// ---- tables

void CNX_EditDatabasePreferences::BuildTables() {
  // Both tables go back to their unused values first, so entries not filled below read as (-1, -1,
  // -1, 0).
  for (auto& level : m_components) level.fill(ComponentEntry{});
  m_levels.fill(LevelInfo{});
  m_bColumnLimitReached = 0;

  std::vector<ILevelComponentSource::FrameComponent> components;
  if (m_pDeviceList) m_pDeviceList->GetFrameComponents(components);

  int used = 0;
  for (int level = 0; level < kLevels; ++level) {
    LevelInfo& info = m_levels[level];
    int entries = 0;
    for (const auto& c : components) {
      // One list holds the components of all levels. Entries of a level keep the order in which
      // the list gives them, and that order fixes the entry number n used by the lookups.
      if (c.level != level) continue;
      // Reached only when a 101st component of this level turns up; exactly 100 components fill
      // the table without setting the flag.
      if (entries == kMaxLevelComponents) {
        m_bColumnLimitReached = 1;
        break;
      }
      ComponentEntry& e = m_components[level][entries++];
      e.deviceId = c.deviceId;
      e.matrixIndex = c.matrixIndex;
      e.componentIndex = c.componentIndex;
      // With matrixInputs 32, a component whose first input is 0 gets part 1 and one whose first
      // input is 32 gets part 2. Other matrix types get 0.
      e.part = c.matrixType == kStereoAudioMatrix ? (c.firstInput < c.matrixInputs ? 1 : 2) : 0;
    }
    const int count = m_pDeviceList ? std::max(0, m_pDeviceList->CountLevelComponents(level)) : 0;
    // A level without components still takes one column, so the count is never 0 and the divisions
    // by it elsewhere are defined.
    const int wanted = std::clamp(count, 1, kMaxLevelComponents);
    // Every level below keeps at least one column.
    const int room = kMaxLevelColumnTotal - used - (kLevels - 1 - level);
    // The total allowed is 256 - 1 - 2 = 253. If levels 0 and 1 take 100 each, level 2 has room
    // for 253 - 200 - 13 = 40; levels 3 to 15 then get one each, which makes exactly 253.
    info.columns = std::min(wanted, room);
    if (count > kMaxLevelComponents || info.columns < wanted) m_bColumnLimitReached = 1;
    // Never more than the columns granted: a level with 60 components cut to 40 columns reports
    // 40, and an empty level reports 0 beside its single column.
    info.components = std::min(count, info.columns);
    used += info.columns;
    if (m_pDeviceList) {
      info.sourceCount = m_pDeviceList->GetLevelSourceCount(level);
      info.firstSource = m_pDeviceList->GetLevelFirstSource(level);
      info.destinationCount = m_pDeviceList->GetLevelDestinationCount(level);
      info.firstDestination = m_pDeviceList->GetLevelFirstDestination(level);
    }
  }
}

int CNX_EditDatabasePreferences::GetLevelColumnCount(int nLevel) const {
  return InLevels(nLevel) ? m_levels[nLevel].columns : 0;
}

// With 3 columns on level 0 and 1 on level 1, level 2 starts at 2 + 3 + 1 = 6. The 2 stands for
// the name and icon columns. Since no level can start at 0, that result marks a level out of
// range.
int CNX_EditDatabasePreferences::GetFirstLevelColumn(int nLevel) const {
  int column = 2;
  for (int level = 0; level < kLevels && level < nLevel; ++level) column += m_levels[level].columns;
  return InLevels(nLevel) ? column : 0;
}

int CNX_EditDatabasePreferences::GetLevelColumnTotal() const {
  int total = 0;
  for (const LevelInfo& info : m_levels) total += info.columns;
  return total;
}

int CNX_EditDatabasePreferences::GetLevelComponentCount(int nLevel) const {
  return InLevels(nLevel) ? m_levels[nLevel].components : 0;
}
int CNX_EditDatabasePreferences::GetLevelSourceCount(int nLevel) const {
  return InLevels(nLevel) ? m_levels[nLevel].sourceCount : 0;
}
int CNX_EditDatabasePreferences::GetLevelFirstSource(int nLevel) const {
  return InLevels(nLevel) ? m_levels[nLevel].firstSource : 0;
}
int CNX_EditDatabasePreferences::GetLevelDestinationCount(int nLevel) const {
  return InLevels(nLevel) ? m_levels[nLevel].destinationCount : 0;
}
int CNX_EditDatabasePreferences::GetLevelFirstDestination(int nLevel) const {
  return InLevels(nLevel) ? m_levels[nLevel].firstDestination : 0;
}

// The bound is the table size, not the level's component count, so an n past the last component
// returns an unused entry whose deviceId is -1. GetComponentMatrix and GetComponent rely on that
// to return null.
CNX_EditDatabasePreferences::ComponentEntry CNX_EditDatabasePreferences::GetComponentEntry(int nLevel, int n) const {
  if (!InLevels(nLevel) || n < 0 || n >= kMaxLevelComponents) return {};
  return m_components[nLevel][n];
}

int CNX_EditDatabasePreferences::GetComponentPart(int nLevel, int n) const { return GetComponentEntry(nLevel, n).part; }

CNX_Matrix* CNX_EditDatabasePreferences::GetComponentMatrix(int nLevel, int n) const {
  const ComponentEntry e = GetComponentEntry(nLevel, n);
  if (!m_pDeviceList || e.deviceId < 0) return nullptr;
  // The table holds identifiers rather than pointers, so each call asks the device list again for
  // the object.
  return m_pDeviceList->FindMatrix(e.deviceId, e.matrixIndex);
}

CNX_Component* CNX_EditDatabasePreferences::GetComponent(int nLevel, int n) const {
  const ComponentEntry e = GetComponentEntry(nLevel, n);
  if (!m_pDeviceList || e.deviceId < 0) return nullptr;
  return m_pDeviceList->FindComponent(e.deviceId, e.matrixIndex, e.componentIndex);
}

// The tests run in order of precedence. Two or more columns show the level whatever its enable bit
// says; a single-column level needs an enabled bit, a component and at least one frame or gateway,
// or else an assigned component or flagged matrix.
BOOL CNX_EditDatabasePreferences::IsLevelShown(int nLevel) const {
  if (!InLevels(nLevel)) return FALSE;
  const bool bLevelEnabled = (GetEditorContext().GetLevelEnables() >> nLevel) & 1;
  if (m_levels[nLevel].columns >= 2) return TRUE;
  if (!m_pDeviceList) return FALSE;
  if (bLevelEnabled && m_levels[nLevel].components >= 1 && m_pDeviceList->CountFramesAndGateways() >= 1) return TRUE;
  return m_pDeviceList->LevelHasAssignedComponent(nLevel) || m_pDeviceList->LevelHasFlaggedMatrix(nLevel);
}

// ---- columns

CNX_ColumnDefinition* CNX_EditDatabasePreferences::GetColumn(int nIndex) const {
  // A slot below the column count may still be empty, so callers can get null for a valid index
  // too.
  if (nIndex < 0 || nIndex >= kMaxColumns || nIndex >= GetColumnCount()) return nullptr;
  return m_columns[nIndex].get();
}

void CNX_EditDatabasePreferences::SetColumn(int nIndex, CNX_ColumnDefinition* pDefinition) {
  // Ownership is taken before the index test, so the early return deletes the definition instead
  // of leaking it.
  std::unique_ptr<CNX_ColumnDefinition> owned(pDefinition);
  if (nIndex < 0 || nIndex >= kMaxColumns) return;
  m_columns[nIndex] = std::move(owned);
}

void CNX_EditDatabasePreferences::BuildColumnsOfKind(int nNameKind) {
  // All 256 slots are cleared, not just those in use, so no column from a longer earlier layout
  // stays behind.
  for (auto& column : m_columns) column.reset();
  m_columns[0].reset(CreateColumnDefinition(nNameKind));
  m_columns[1].reset(CreateColumnDefinition(CNX_ColumnDefinition::kIcon));
  int index = 2;
  for (int level = 0; level < kLevels; ++level) {
    const int count = m_levels[level].columns;
    for (int c = 0; c < count && index < kMaxColumns; ++c) {
      auto column = std::make_unique<CNX_LevelColumnDefinition>();
      column->SetLevel(level);
      // The level width is shared out by integer division: 75 over 2 columns gives 37 each, and
      // the odd pixel is dropped. This replaces the class default of 75 that the constructor set.
      column->SetWidth(m_nLevelWidth / count);
      m_columns[index++] = std::move(column);
    }
  }
}

void CNX_EditDatabasePreferences::ApplyWidths(int nNameWidth, int nIconWidth, int nLevelWidth) {
  // Stored even when no columns exist yet, so a later BuildColumnsOfKind uses the new width.
  m_nLevelWidth = nLevelWidth;
  if (m_columns[0]) m_columns[0]->SetWidth(nNameWidth);
  if (m_columns[1]) m_columns[1]->SetWidth(nIconWidth);
  for (int level = 0; level < kLevels; ++level) {
    // Positions come from the level table, not from the levels stored in the columns, so the slots
    // must be laid out as that table says.
    const int first = GetFirstLevelColumn(level);
    const int count = m_levels[level].columns;
    for (int c = 0; c < count && first + c < kMaxColumns; ++c)
      if (m_columns[first + c]) m_columns[first + c]->SetWidth(nLevelWidth / count);
  }
}

void CNX_EditDatabasePreferences::SerializeWidths(CArchive& ar) {
  if (ar.IsStoring()) {
    // The undivided level width is written instead of the column widths. Recovering it from a
    // column would lose the remainder: 2 × 37 is 74, not 75.
    ar << Word(m_columns[0] ? m_columns[0]->GetWidth() : 0) << Word(m_columns[1] ? m_columns[1]->GetWidth() : 0)
       << Word(m_nLevelWidth);
    return;
  }
  // Read into locals one statement at a time, because the order in which function arguments are
  // evaluated is not fixed and the words would otherwise be mixed up.
  const int name = ReadWord(ar);
  const int icon = ReadWord(ar);
  const int level = ReadWord(ar);
  ApplyWidths(name, icon, level);
}

// ---- options

void CNX_EditDatabasePreferences::SetCheckSpaces(BOOL b) {
  m_bCheckSpaces = b ? 1 : 0;
  m_bChanged = 1;
}

void CNX_EditDatabasePreferences::SetAddSpacesAutomatically(BOOL b) {
  m_bAddSpacesAutomatically = b ? 1 : 0;
  m_bChanged = 1;
}

void CNX_EditDatabasePreferences::SetAutoGenerateCategories(BOOL b) {
  m_bAutoGenerateCategories = b ? 1 : 0;
  m_bChanged = 1;
}

// Only the stored level width is reset here. Existing column definitions keep their widths until
// ApplyWidths or BuildColumnsOfKind is run.
void CNX_EditDatabasePreferences::SetDefaults() {
  m_bHidePhysical = 0;
  m_bCheckSpaces = 1;
  m_bAddSpacesAutomatically = 0;
  m_bCheckCapitalization = 1;
  m_bCorrectCapitalizationAutomatically = 0;
  m_bAutoGenerateCategories = 1;
  m_bIconSizingLimits = 1;
  m_bLinkLevelInputs = 1;
  m_nHeadingRow1Height = 47;
  m_nHeadingRow2Height = 47;
  m_nTopHeadingHeight = 114;
  m_nDefaultRowHeight = DefaultRowHeight();
  m_nSideHeadingWidth = 40;
  m_nLevelWidth = 75;
  m_bChanged = 1;
}

// ---- row and column mapping: two grid rows per item, negative rows and
// columns are headings

int CNX_EditDatabasePreferences::GetItemOfRow(int nRow) const {
  if (!m_bMapsGridRows) return 0;
  // Rows 4 and 5 both belong to item 2. The sign is tested first because -1 / 2 is 0 in C++, which
  // would turn the heading row into item 0.
  return nRow < 0 ? -1 : nRow / 2;
}
int CNX_EditDatabasePreferences::GetRowOfRow(int nRow) const {
  if (!m_bMapsGridRows) return 0;
  return nRow < 0 ? -1 : nRow;
}
BOOL CNX_EditDatabasePreferences::IsHeadingRow(int nRow) const { return m_bMapsGridRows && nRow < 0; }
BOOL CNX_EditDatabasePreferences::IsItemRow(int nRow) const { return m_bMapsGridRows && nRow >= 0; }
BOOL CNX_EditDatabasePreferences::IsHeadingColumn(int nCol) const { return m_bMapsGridRows && nCol < 0; }
BOOL CNX_EditDatabasePreferences::IsItemColumn(int nCol) const { return m_bMapsGridRows && nCol >= 0; }
// Matches what GetItemOfRow returns for a heading row, in both the mapping and the non-mapping
// case.
int CNX_EditDatabasePreferences::GetNoItem() const { return m_bMapsGridRows ? -1 : 0; }

// ---- copy and compare

void CNX_EditDatabasePreferences::CopyFrom(const CNX_EditDatabasePreferences& other) {
  m_bHidePhysical = other.m_bHidePhysical;
  m_bChanged = other.m_bChanged;
  m_bCheckSpaces = other.m_bCheckSpaces;
  m_bAddSpacesAutomatically = other.m_bAddSpacesAutomatically;
  m_bCheckCapitalization = other.m_bCheckCapitalization;
  m_bCorrectCapitalizationAutomatically = other.m_bCorrectCapitalizationAutomatically;
  m_bAutoGenerateCategories = other.m_bAutoGenerateCategories;
  m_bIconSizingLimits = other.m_bIconSizingLimits;
  m_bLinkLevelInputs = other.m_bLinkLevelInputs;
  m_nHeadingRow1Height = other.m_nHeadingRow1Height;
  m_nHeadingRow2Height = other.m_nHeadingRow2Height;
  m_nTopHeadingHeight = other.m_nTopHeadingHeight;
  m_nDefaultRowHeight = other.m_nDefaultRowHeight;
  m_nSideHeadingWidth = other.m_nSideHeadingWidth;
  m_nLevelWidth = other.m_nLevelWidth;
  // The tables go with the columns, so that the copy's columns always
  // match its level table.
  m_pDeviceList = other.m_pDeviceList;
  m_components = other.m_components;
  // Must be copied before the column loop below, which takes its limit from GetColumnCount and so
  // from this table.
  m_levels = other.m_levels;
  m_bColumnLimitReached = other.m_bColumnLimitReached;
  m_bMapsGridRows = other.m_bMapsGridRows;
  // Column contents are copied into the objects already there; a missing
  // column, or one of another class, is made anew.
  const int count = GetColumnCount();
  for (int i = 0; i < count && i < kMaxColumns; ++i) {
    const CNX_ColumnDefinition* theirs = other.m_columns[i].get();
    auto& mine = m_columns[i];
    if (!theirs) {
      mine.reset();
    } else if (mine && mine->GetRuntimeClass() == theirs->GetRuntimeClass()) {
      *mine = *theirs;
    } else {
      // CreateObject runs the default constructor of the source's own class. The virtual
      // assignment after it then brings over kind, width and, for a level column, the level.
      mine.reset(static_cast<CNX_ColumnDefinition*>(theirs->GetRuntimeClass()->CreateObject()));
      *mine = *theirs;
    }
  }
}

CNX_EditDatabasePreferences& CNX_EditDatabasePreferences::operator=(const CNX_EditDatabasePreferences& other) {
  // Self-assignment has nothing to copy and is skipped.
  if (this != &other) CopyFrom(other);
  return *this;
}

// The level width, device list, tables and row mapping flag take no direct part. A different level
// width shows up only through the widths of the column definitions.
BOOL CNX_EditDatabasePreferences::operator==(const CNX_EditDatabasePreferences& other) const {
  if (m_bChanged != other.m_bChanged || m_bCheckSpaces != other.m_bCheckSpaces ||
      m_bAddSpacesAutomatically != other.m_bAddSpacesAutomatically ||
      m_bCheckCapitalization != other.m_bCheckCapitalization ||
      m_bCorrectCapitalizationAutomatically != other.m_bCorrectCapitalizationAutomatically ||
      m_bIconSizingLimits != other.m_bIconSizingLimits || m_bLinkLevelInputs != other.m_bLinkLevelInputs ||
      m_bHidePhysical != other.m_bHidePhysical || m_nHeadingRow1Height != other.m_nHeadingRow1Height ||
      m_nHeadingRow2Height != other.m_nHeadingRow2Height || m_nTopHeadingHeight != other.m_nTopHeadingHeight ||
      m_nDefaultRowHeight != other.m_nDefaultRowHeight || m_nSideHeadingWidth != other.m_nSideHeadingWidth ||
      m_bAutoGenerateCategories != other.m_bAutoGenerateCategories)
    return FALSE;
  const int count = GetColumnCount();
  // Checked before the loop, so that both objects are walked over the same range of slots.
  if (count != other.GetColumnCount()) return FALSE;
  for (int i = 0; i < count && i < kMaxColumns; ++i)
    if (!SameColumn(m_columns[i].get(), other.m_columns[i].get())) return FALSE;
  return TRUE;
}

BOOL CNX_EditDatabasePreferences::operator!=(const CNX_EditDatabasePreferences& other) const {
  return !(*this == other);
}

// ---- the record

void CNX_EditDatabasePreferences::Serialize(CArchive& ar) { SerializeBase(ar); }

// The words go out and come back in one fixed order; a new field belongs at the end, with a higher
// kSchema and a default for older records, as the last two options show.
BOOL CNX_EditDatabasePreferences::SerializeBase(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kSchema << Word(m_bCheckSpaces) << Word(m_bAddSpacesAutomatically) << Word(m_bCheckCapitalization)
       << Word(m_bCorrectCapitalizationAutomatically);
    const int count = std::min(GetColumnCount(), kMaxColumns);
    ar << Word(count);
    for (int i = 0; i < count; ++i) {
      CNX_ColumnDefinition* column = m_columns[i].get();
      // A column never built goes out as a hidden level column.
      CNX_LevelColumnDefinition standIn;
      standIn.SetWidth(0);
      if (!column) column = &standIn;
      // The kind precedes the column's own record because the reader must choose a class before it
      // can let the object read itself. The record repeats the kind inside.
      ar << Word(column->GetKind());
      column->Serialize(ar);
    }
    ar << Word(m_bIconSizingLimits) << Word(m_bLinkLevelInputs) << Word(m_nHeadingRow1Height)
       << Word(m_nHeadingRow2Height) << Word(m_nTopHeadingHeight) << Word(m_nDefaultRowHeight)
       << Word(m_nSideHeadingWidth) << Word(m_bAutoGenerateCategories) << Word(m_bHidePhysical);
    return TRUE;
  }

  // Everything is read aside first: a record that stops early or is
  // refused leaves the object as it was.
  const int schema = ReadWord(ar);
  // Schemas 1 to 3 are accepted; 0 and anything newer are refused, since the layout of their words
  // is not known here.
  if (schema == 0 || schema > kSchema) return FALSE;
  int names[4];
  for (int& n : names) n = ReadWord(ar);
  const int count = ReadWord(ar);
  // Keeps the count within the 256 slots filled below. BuildTables allows at most 2 + 253 = 255
  // columns, so a layout it produces passes.
  if (count >= kMaxColumns) return FALSE;
  std::vector<std::unique_ptr<CNX_ColumnDefinition>> columns(count);
  for (int i = 0; i < count; ++i) {
    columns[i].reset(CreateColumnDefinition(ReadWord(ar)));
    if (!columns[i]) return FALSE;
    columns[i]->Serialize(ar);
    // The level later serves as a number from 0 to 15, so one outside that range refuses the whole
    // record.
    if (const auto* level = dynamic_cast<const CNX_LevelColumnDefinition*>(columns[i].get());
        level && !InLevels(level->GetLevel()))
      return FALSE;
  }
  int layout[7];
  for (int& n : layout) n = ReadWord(ar);
  // Schema 1 ends before this word and schema 2 before the next. The substitutes 1 and 0 are the
  // same values SetDefaults gives.
  const int autoGenerate = schema >= 2 ? ReadWord(ar) : 1;
  const int hidePhysical = schema >= 3 ? ReadWord(ar) : 0;

  m_bCheckSpaces = names[0];
  m_bAddSpacesAutomatically = names[1];
  m_bCheckCapitalization = names[2];
  m_bCorrectCapitalizationAutomatically = names[3];
  // From here on nothing is read any more, so the object changes only once the whole record has
  // been accepted. Slots past the record's count stay empty, even if the level table asks for more
  // columns.
  for (auto& column : m_columns) column.reset();
  for (int i = 0; i < count; ++i) m_columns[i] = std::move(columns[i]);
  m_bIconSizingLimits = layout[0];
  m_bLinkLevelInputs = layout[1];
  m_nHeadingRow1Height = layout[2];
  m_nHeadingRow2Height = layout[3];
  m_nTopHeadingHeight = layout[4];
  m_nDefaultRowHeight = layout[5];
  m_nSideHeadingWidth = layout[6];
  m_bAutoGenerateCategories = autoGenerate;
  m_bHidePhysical = hidePhysical;
  // The object now agrees with what is stored, so it does not count as changed.
  m_bChanged = 0;
  return TRUE;
}
