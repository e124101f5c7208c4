// CNX_LogicalDatabaseErrors: the check of the physical assignments of every
// logical source and destination of a router image. It keeps one mark per
// item and level, an error count and a warning count; the document owns
// one for its image, the logical grids colour the marked cells and keep the
// marks up to date after each edit, and downloads are refused while the
// error count is above zero.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CArchive;
class CLogicalRouterObject;
class CRouterImage;

class CNX_LogicalDatabaseErrors : public CObject {
  DECLARE_SERIAL(CNX_LogicalDatabaseErrors)

 public:
  static constexpr int kLevels = 16;
  // Items and physical indexes per level.
  static constexpr int kItems = 16383;

  // Destination codes.
  static constexpr int kBeyondCount = 1;
  static constexpr int kShared = 2;

  // No image, every counter and mark 0, the reused-source warning on.
  CNX_LogicalDatabaseErrors();
  CNX_LogicalDatabaseErrors(const CNX_LogicalDatabaseErrors& other);
  ~CNX_LogicalDatabaseErrors() override;

  // The check is rebuilt from the image, never stored: writes and reads
  // nothing.
  void Serialize(CArchive& ar) override;
  // Copies the image reference, the counts, every counter and mark and the
  // switch.
  virtual CNX_LogicalDatabaseErrors& operator=(const CNX_LogicalDatabaseErrors& other);
  // Equal images (by the image's own equality), counts, arrays and switch.
  virtual BOOL operator==(const CNX_LogicalDatabaseErrors& other) const;
  virtual BOOL operator!=(const CNX_LogicalDatabaseErrors& other) const;

  // The image under check (not owned).
  void SetRouterImage(const CRouterImage* pImage) { m_pImage = pImage; }
  const CRouterImage* GetRouterImage() const { return m_pImage; }

  int GetErrorCount() const { return m_nErrors; }
  int GetWarningCount() const { return m_nWarnings; }

  // The marks; 0 outside the item and level ranges.
  int GetSourceError(int nSource, int nLevel) const;
  int GetSourceWarning(int nSource, int nLevel) const;
  // 0 none, 1 beyond the level's count, 2 shared with another destination.
  int GetDestinationError(int nDestination, int nLevel) const;
  int GetDestinationWarning(int nDestination, int nLevel) const;
  // How many logical sources (destinations) use a physical index of a
  // level; 0 outside the ranges.
  int GetSourceUsage(int nLevel, int nPhysical) const;
  int GetDestinationUsage(int nLevel, int nPhysical) const;

  // While off, reused physical sources are counted but not marked; takes
  // effect at the next check.
  void SetReusedSourceWarning(BOOL bOn) { m_bReusedSourceWarning = bOn ? 1 : 0; }
  BOOL GetReusedSourceWarning() const { return m_bReusedSourceWarning; }

  // The full check of every source and destination.
  void CheckAll();
  // After one item changed: pPrevious is a copy of the item as it was
  // before the change. The counts, counters and marks end as a full check
  // would leave them. Without a previous copy (or for an item the image
  // does not hold) the full check runs.
  void UpdateSource(int nSource, const CLogicalRouterObject* pPrevious);
  void UpdateDestination(int nDestination, const CLogicalRouterObject* pPrevious);

  // The texts of the grids' "Describe this Error..." and "Describe this
  // Warning..." for a cell, from its current mark; "Unknown Error" for a
  // cell without one.
  CString DescribeSourceError(int nSource, int nLevel) const;
  CString DescribeSourceWarning(int nSource, int nLevel) const;
  CString DescribeDestinationError(int nDestination, int nLevel) const;
  CString DescribeDestinationWarning(int nDestination, int nLevel) const;

 private:
  // The counters and marks of one side (sources or destinations).
  struct Side {
    std::vector<std::int32_t> usage;     // [level][physical]
    std::vector<std::int32_t> errors;    // [level][item]
    std::vector<std::int32_t> warnings;  // [level][item]
    bool operator==(const Side& other) const = default;
  };

  static std::size_t At(int nLevel, int n) { return static_cast<std::size_t>(nLevel) * kItems + n; }
  static bool InItems(int n) { return n >= 0 && n < kItems; }

  // The logical object n of a side; null beyond the image's count.
  const CLogicalRouterObject* Item(bool bSources, int n) const;
  int ItemCount(bool bSources) const;
  // The object's physical index on a level when the level is in use, the
  // object is valid on it and the index is 0 to 16382; else -1.
  int CheckedIndex(const CLogicalRouterObject* pItem, int nLevel) const;
  // The same, with whether the level is enabled already known.
  static int CheckedIndex(const CLogicalRouterObject* pItem, int nLevel, bool bLevelEnabled);

  void CheckSide(bool bSources);
  // Marks one item on one level at physical index p (-1: none) and adds
  // its marks to the counts; the cell's marks must be clear.
  void MarkCell(bool bSources, int n, int nLevel, int p);
  // Takes the cell's marks, made at physical index p, out of the counts
  // and clears them.
  void UnmarkCell(bool bSources, int n, int nLevel, int p);
  void UpdateSide(bool bSources, int n, const CLogicalRouterObject* pPrevious);
  CString Describe(const char* lpszFormat, int p, int nLevel, int nCount, bool bWithCount) const;

  const CRouterImage* m_pImage = nullptr;
  int m_nErrors = 0;
  int m_nWarnings = 0;
  Side m_sources;
  Side m_destinations;
  int m_bReusedSourceWarning = 1;
};
