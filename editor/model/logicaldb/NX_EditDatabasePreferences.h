// CNX_EditDatabasePreferences: what the logical source and destination
// grids take their columns, layout and name-editing behaviour from: the
// options of the grid preferences dialogs, the grid's remembered layout,
// the column definitions, and two tables derived from the device list that
// say how many columns each level gets and which frame component each
// level column shows. The sources' and destinations' preferences derive
// from it and are stored in "editsour.prf" and "editdest.prf".
#pragma once

#include <array>
#include <memory>

#include "platform/core/Object.h"
#include "platform/core/WinTypes.h"

class CArchive;
class CNX_ColumnDefinition;
class CNX_Matrix;
class CNX_Component;
class ILevelComponentSource;

class CNX_EditDatabasePreferences : public CObject {
  DECLARE_SERIAL(CNX_EditDatabasePreferences)

 public:
  static constexpr WORD kSchema = 3;
  static constexpr int kLevels = 16;
  // The column list holds at most this many definitions.
  static constexpr int kMaxColumns = 256;
  // Component entries and columns of one level.
  static constexpr int kMaxLevelComponents = 100;

  // One entry of the component table; (-1, -1, -1, 0) when unused.
  struct ComponentEntry {
    int deviceId = -1;
    int matrixIndex = -1;
    int componentIndex = -1;
    // 0; for an analog stereo audio matrix 1 for a component in its first
    // half of inputs, 2 in the second.
    int part = 0;
  };

  // One row of the level table.
  struct LevelInfo {
    int columns = 1;
    int components = 0;
    int sourceCount = 0;
    int firstSource = 0;
    int destinationCount = 0;
    int firstDestination = 0;
  };

  // No device list: every level has one column and no component.
  CNX_EditDatabasePreferences();
  // Keeps the device list (not owned) and builds the level and component
  // tables from it; the column list starts empty.
  explicit CNX_EditDatabasePreferences(const ILevelComponentSource* pDeviceList);
  CNX_EditDatabasePreferences(const CNX_EditDatabasePreferences& other);
  ~CNX_EditDatabasePreferences() override;

  // The record: schema 3, the name options, the columns, the layout, the
  // auto-generate and hide-physical options. Reading an unknown schema, a
  // column count of 256 or more, a column of an unknown kind or a level
  // outside 0 to 15 stops at once and keeps the object as it was.
  void Serialize(CArchive& ar) override;
  // Every option and layout value to its default; changed becomes 1.
  virtual void SetDefaults();

  // Row and column mapping of the grids: the item of a grid row (row / 2,
  // -1 for a heading row), the row itself (-1 for a heading row), whether a
  // row is a heading row (negative) or not, whether a column is the side
  // heading (negative) or not, and the item of no row (-1). This base class
  // answers 0 to all of them.
  virtual int GetItemOfRow(int nRow) const;
  virtual int GetRowOfRow(int nRow) const;
  virtual BOOL IsHeadingRow(int nRow) const;
  virtual BOOL IsItemRow(int nRow) const;
  virtual BOOL IsHeadingColumn(int nCol) const;
  virtual BOOL IsItemColumn(int nCol) const;
  virtual int GetNoItem() const;

  // Copies every option and layout value (changed included), the tables
  // and device list, and the column definitions' contents up to the column
  // count.
  virtual CNX_EditDatabasePreferences& operator=(const CNX_EditDatabasePreferences& other);
  // Compares changed, the name options, icon sizing limits, link level
  // inputs, hide physical, the heading heights, every column definition,
  // the default row height, the side heading width and auto generate.
  virtual BOOL operator==(const CNX_EditDatabasePreferences& other) const;
  virtual BOOL operator!=(const CNX_EditDatabasePreferences& other) const;

  // ---- options (the space, capitalization and auto-generate setters
  // mark the preferences changed)
  BOOL GetHidePhysical() const { return m_bHidePhysical; }
  void SetHidePhysical(BOOL b) { m_bHidePhysical = b ? 1 : 0; }
  BOOL GetChanged() const { return m_bChanged; }
  void SetChanged(BOOL b) { m_bChanged = b ? 1 : 0; }
  BOOL GetCheckSpaces() const { return m_bCheckSpaces; }
  void SetCheckSpaces(BOOL b);
  BOOL GetAddSpacesAutomatically() const { return m_bAddSpacesAutomatically; }
  void SetAddSpacesAutomatically(BOOL b);
  BOOL GetCheckCapitalization() const { return m_bCheckCapitalization; }
  void SetCheckCapitalization(BOOL b) { m_bCheckCapitalization = b ? 1 : 0; }
  BOOL GetCorrectCapitalizationAutomatically() const { return m_bCorrectCapitalizationAutomatically; }
  void SetCorrectCapitalizationAutomatically(BOOL b) { m_bCorrectCapitalizationAutomatically = b ? 1 : 0; }
  BOOL GetAutoGenerateCategories() const { return m_bAutoGenerateCategories; }
  void SetAutoGenerateCategories(BOOL b);
  BOOL GetIconSizingLimits() const { return m_bIconSizingLimits; }
  void SetIconSizingLimits(BOOL b) { m_bIconSizingLimits = b ? 1 : 0; }
  BOOL GetLinkLevelInputs() const { return m_bLinkLevelInputs; }
  void SetLinkLevelInputs(BOOL b) { m_bLinkLevelInputs = b ? 1 : 0; }

  // ---- layout
  int GetHeadingRow1Height() const { return m_nHeadingRow1Height; }
  void SetHeadingRow1Height(int n) { m_nHeadingRow1Height = n; }
  int GetHeadingRow2Height() const { return m_nHeadingRow2Height; }
  void SetHeadingRow2Height(int n) { m_nHeadingRow2Height = n; }
  int GetTopHeadingHeight() const { return m_nTopHeadingHeight; }
  void SetTopHeadingHeight(int n) { m_nTopHeadingHeight = n; }
  int GetDefaultRowHeight() const { return m_nDefaultRowHeight; }
  void SetDefaultRowHeight(int n) { m_nDefaultRowHeight = n; }
  int GetSideHeadingWidth() const { return m_nSideHeadingWidth; }
  void SetSideHeadingWidth(int n) { m_nSideHeadingWidth = n; }
  int GetLevelWidth() const { return m_nLevelWidth; }
  void SetLevelWidth(int n) { m_nLevelWidth = n; }

  // ---- level table (levels outside 0 to 15 give 0)
  int GetLevelColumnCount(int nLevel) const;
  // 2 + the column counts of the levels below.
  int GetFirstLevelColumn(int nLevel) const;
  int GetLevelColumnTotal() const;
  // 2 + the level column total.
  int GetColumnCount() const { return 2 + GetLevelColumnTotal(); }
  int GetLevelComponentCount(int nLevel) const;
  int GetLevelSourceCount(int nLevel) const;
  int GetLevelFirstSource(int nLevel) const;
  int GetLevelDestinationCount(int nLevel) const;
  int GetLevelFirstDestination(int nLevel) const;
  // True when a level had more than 100 components or the level columns
  // had to be cut so that the grid keeps within 256 columns.
  BOOL IsColumnLimitReached() const { return m_bColumnLimitReached; }

  // ---- component table
  // The part code of entry n of the level; 0 outside the table.
  int GetComponentPart(int nLevel, int n) const;
  // Entry n of the level ((-1, -1, -1, 0) outside the table).
  ComponentEntry GetComponentEntry(int nLevel, int n) const;
  // The matrix and component of entry n, through the device list; null
  // for an unused entry.
  CNX_Matrix* GetComponentMatrix(int nLevel, int n) const;
  CNX_Component* GetComponent(int nLevel, int n) const;

  // ---- columns
  // Null when the index is negative, 256 or more, or not below the column
  // count.
  CNX_ColumnDefinition* GetColumn(int nIndex) const;
  // Takes the definition over for an index 0 to 255 (the one there is
  // deleted); deletes it for any other index.
  void SetColumn(int nIndex, CNX_ColumnDefinition* pDefinition);

  // Whether the grid expands the level into its component columns (the
  // level enables come from the editor context).
  BOOL IsLevelShown(int nLevel) const;

  const ILevelComponentSource* GetDeviceList() const { return m_pDeviceList; }

 protected:
  // Reads or writes the base record; when loading, FALSE when the reading
  // stopped (the subclass part must not read on).
  BOOL SerializeBase(CArchive& ar);
  // Deletes every column and builds the name column of the given kind, the
  // icon column and each level's columns, each level column level width /
  // the level's column count wide.
  void BuildColumnsOfKind(int nNameKind);
  // Gives column 0, column 1 and every level column their widths.
  void ApplyWidths(int nNameWidth, int nIconWidth, int nLevelWidth);
  // The sources' and destinations' preferences map grid rows and columns;
  // this base class does not.
  void SetMapsGridRows() { m_bMapsGridRows = 1; }
  // The name column width, the icon column width and the level width of
  // the subclasses' records; loading gives the columns their widths.
  void SerializeWidths(CArchive& ar);

 private:
  void BuildTables();
  void CopyFrom(const CNX_EditDatabasePreferences& other);

  int m_bHidePhysical = 0;
  int m_bChanged = 0;
  int m_bCheckSpaces = 1;
  int m_bAddSpacesAutomatically = 0;
  int m_bCheckCapitalization = 1;
  int m_bCorrectCapitalizationAutomatically = 0;
  int m_bAutoGenerateCategories = 1;
  std::array<std::unique_ptr<CNX_ColumnDefinition>, kMaxColumns> m_columns;
  int m_bIconSizingLimits = 1;
  int m_bLinkLevelInputs = 1;
  int m_nHeadingRow1Height = 47;
  int m_nHeadingRow2Height = 47;
  int m_nTopHeadingHeight = 114;
  int m_nDefaultRowHeight = 0;
  int m_nSideHeadingWidth = 40;
  std::array<std::array<ComponentEntry, kMaxLevelComponents>, kLevels> m_components;
  int m_nLevelWidth = 75;
  const ILevelComponentSource* m_pDeviceList = nullptr;
  std::array<LevelInfo, kLevels> m_levels;
  int m_bColumnLimitReached = 0;
  int m_bMapsGridRows = 0;
};
