// Column definitions of the logical grids: what one column of the source or
// destination grid shows (a name, the icon, or one level) and how wide it
// is. The grid preferences own one per column and store them with the rest
// of their record. The four column kinds are small enough to share this
// file with their base.
#pragma once

#include "platform/core/Object.h"
#include "platform/core/WinTypes.h"

class CArchive;

class CNX_ColumnDefinition : public CObject {
  DECLARE_SERIAL(CNX_ColumnDefinition)

 public:
  // Column kinds.
  static constexpr int kSourceName = 0;
  static constexpr int kDestinationName = 1;
  static constexpr int kIcon = 2;
  static constexpr int kLevel = 3;
  // Schema of the base record and of each kind's own record.
  static constexpr WORD kSchema = 1;

  CNX_ColumnDefinition();
  CNX_ColumnDefinition(const CNX_ColumnDefinition& other);
  ~CNX_ColumnDefinition() override;

  // Schema, kind and width as 16-bit words; kind and width are read only
  // from schema 1 (another schema leaves them as they are).
  void Serialize(CArchive& ar) override;
  // The default width of the column's class.
  virtual void SetDefaults();
  // True when both show the same thing: equal kinds (and, for level
  // columns, equal levels).
  virtual BOOL IsSameColumn(const CNX_ColumnDefinition& other) const;
  virtual CNX_ColumnDefinition& operator=(const CNX_ColumnDefinition& other);
  virtual BOOL operator==(const CNX_ColumnDefinition& other) const;
  virtual BOOL operator!=(const CNX_ColumnDefinition& other) const;

  int GetKind() const { return m_nKind; }
  // Pixels; 0 hides the column.
  int GetWidth() const { return m_nWidth; }
  void SetWidth(int nWidth) { m_nWidth = nWidth; }

 protected:
  explicit CNX_ColumnDefinition(int nKind);
  // The kind's own schema word after the base record: the word alone when
  // storing; when loading, the word read.
  static WORD SerializeOwnSchema(CArchive& ar);

  int m_nKind;
  int m_nWidth = 0;
};

// The logical source name column.
class CNX_LogicalSourceColumnDefinition : public CNX_ColumnDefinition {
  DECLARE_SERIAL(CNX_LogicalSourceColumnDefinition)

 public:
  CNX_LogicalSourceColumnDefinition();
  CNX_LogicalSourceColumnDefinition(const CNX_ColumnDefinition& other);  // NOLINT(google-explicit-constructor)
  void Serialize(CArchive& ar) override;
  void SetDefaults() override;
  using CNX_ColumnDefinition::operator=;
};

// The logical destination name column.
class CNX_LogicalDestinationColumnDefinition : public CNX_ColumnDefinition {
  DECLARE_SERIAL(CNX_LogicalDestinationColumnDefinition)

 public:
  CNX_LogicalDestinationColumnDefinition();
  CNX_LogicalDestinationColumnDefinition(const CNX_ColumnDefinition& other);  // NOLINT(google-explicit-constructor)
  void Serialize(CArchive& ar) override;
  void SetDefaults() override;
  using CNX_ColumnDefinition::operator=;
};

// The icon column; its default width fits an icon beside a scroll bar.
class CNX_IconColumnDefinition : public CNX_ColumnDefinition {
  DECLARE_SERIAL(CNX_IconColumnDefinition)

 public:
  CNX_IconColumnDefinition();
  CNX_IconColumnDefinition(const CNX_ColumnDefinition& other);  // NOLINT(google-explicit-constructor)
  void Serialize(CArchive& ar) override;
  void SetDefaults() override;
  using CNX_ColumnDefinition::operator=;
};

// One column of a level: the physical index or one component of the level.
class CNX_LevelColumnDefinition : public CNX_ColumnDefinition {
  DECLARE_SERIAL(CNX_LevelColumnDefinition)

 public:
  CNX_LevelColumnDefinition();
  CNX_LevelColumnDefinition(const CNX_ColumnDefinition& other);  // NOLINT(google-explicit-constructor)
  // The base record, the schema word and, from schema 1, the level word.
  void Serialize(CArchive& ar) override;
  void SetDefaults() override;
  BOOL IsSameColumn(const CNX_ColumnDefinition& other) const override;
  CNX_ColumnDefinition& operator=(const CNX_ColumnDefinition& other) override;
  BOOL operator==(const CNX_ColumnDefinition& other) const override;
  BOOL operator!=(const CNX_ColumnDefinition& other) const override { return !(*this == other); }

  int GetLevel() const { return m_nLevel; }
  void SetLevel(int nLevel) { m_nLevel = nLevel; }

 private:
  int m_nLevel = 0;
};

// A new definition of the kind's class with its defaults (the caller owns
// it), or nullptr for a kind other than 0 to 3.
CNX_ColumnDefinition* CreateColumnDefinition(int nKind);
