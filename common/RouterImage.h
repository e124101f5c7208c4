// CRouterImage: the logical router database of one program: up to 16
// levels (name, colour, enable bit, physical source and destination
// counts), the logical sources and destinations, the physical status names,
// the category and index name lists, the status lists and the crosspoints
// last reported. The engine host, every control panel and the editor's
// document each own one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "common/LogicalDestination.h"
#include "common/LogicalSource.h"
#include "common/NXBitFlag.h"
#include "common/NX_CategoryNameManager.h"
#include "common/NX_LogicalStatusListManager.h"
#include "common/NX_StatusNames.h"
#include "common/RouterDbDefs.h"

class CArchive;
struct IRoutingView;

class CRouterImage {
 public:
  // Schemas of the image record and of its sections.
  static constexpr WORD kSchema = 1;
  static constexpr WORD kLevelsSchema = 1;
  static constexpr WORD kObjectsSchema = 1;

  CRouterImage();
  ~CRouterImage();
  CRouterImage(const CRouterImage& other);
  CRouterImage(CRouterImage&& other) noexcept;
  CRouterImage& operator=(CRouterImage&& other) noexcept;
  // Replaces every level, object, name list, status name, status list and
  // crosspoint of this image by those of other.
  CRouterImage& operator=(const CRouterImage& other);

  // True when any logical definition differs: levels, objects, physical
  // counts, status names, category or index names. Crosspoints, status
  // lists and the service binding are state, not definition.
  bool operator==(const CRouterImage& other) const;
  bool operator!=(const CRouterImage& other) const { return !(*this == other); }

  // Empties the image (no objects, no names, 16 levels all disabled).
  void RemoveAll();

  // ---- logical objects
  int GetSourceCount() const { return static_cast<int>(m_sources.size()); }
  int GetDestinationCount() const { return static_cast<int>(m_destinations.size()); }

  // The object at 0 .. count-1; null outside.
  CLogicalSource* GetLogicalSource(int index);
  const CLogicalSource* GetLogicalSource(int index) const;
  CLogicalDestination* GetLogicalDestination(int index);
  const CLogicalDestination* GetLogicalDestination(int index) const;
  CLogicalSource* GetLogicalSourceAt(int index) { return GetLogicalSource(index); }
  const CLogicalSource* GetLogicalSourceAt(int index) const { return GetLogicalSource(index); }
  CLogicalDestination* GetLogicalDestinationAt(int index) { return GetLogicalDestination(index); }
  const CLogicalDestination* GetLogicalDestinationAt(int index) const { return GetLogicalDestination(index); }

  // Deletes the objects beyond count or creates new ones up to it (count
  // 0-16383, else nothing). New object n gets physical index n on every
  // level where n is below that level's entry of physCounts (the image's
  // own counts when null), is valid on the enabled levels where it got an
  // index, has an empty name and icon -1.
  void SetLogicalSourceCount(int count, const int physCounts[16] = nullptr);
  void SetLogicalDestinationCount(int count, const int physCounts[16] = nullptr);
  // Appends n new objects (as above, with the image's physical counts);
  // nothing when n is negative or the count would pass 16383.
  void AddSources(int n);
  void AddDestinations(int n);
  void AddLogicalDestinations(int n) { AddDestinations(n); }
  // Deletes one object and moves every later one down a place; 1 when the
  // index existed, else 0.
  int DeleteSource(int index);
  int DeleteDestination(int index);

  // ---- levels
  int GetLevelCount() const { return m_levelCount; }
  // 0-16, else nothing.
  void SetLevelCount(int count);

  // 0 for a level outside 0-15.
  int GetPhysicalSourceCount(int level) const;
  int GetPhysicalDestinationCount(int level) const;
  // Changes the level's count (0-16383, else nothing). Every logical object
  // assigned at or beyond the new count loses its assignment (-2); the
  // level's status names follow the physical source count.
  void SetPhysicalSourceCount(int level, int count);
  void SetPhysicalDestinationCount(int level, int count);
  // Both calls for all 16 levels at once (a level whose count is out of
  // range is left as it is), walking the objects once instead of per level.
  void SetPhysicalCounts(const int sources[16], const int destinations[16]);

  // Copies the name (at most 20 characters and the terminator; empty for a
  // level outside 0-15) into out, which must hold 21 bytes.
  void GetLevelName(int level, char* out) const;
  const char* GetLevelName(int level) const;
  void CopyLevelName(int level, char* out) const { GetLevelName(level, out); }
  void GetLevelNameText(int level, char* out) const { GetLevelName(level, out); }
  // Copies at most 20 characters; nothing for a level outside 0-15.
  void SetLevelName(int level, const char* text);
  int IsLevelNameEmpty(int level) const;
  // 1 when another level below GetLevelCount has exactly the same name. The
  // walk starts at the next level up and wraps round to level 0.
  int IsLevelNameDuplicate(int level) const;

  // 0 for a level outside 0-15.
  COLORREF GetLevelColor(int level) const;
  void SetLevelColor(int level, COLORREF color);

  // Bit n: level n is enabled (in use).
  CNXBitFlag GetLevelEnableMask() const { return m_levelEnables; }
  // Only the 16 level bits are kept.
  void SetLevelEnableMask(const CNXBitFlag& mask) { m_levelEnables.SetValue(mask.Value() & 0xFFFF); }
  CNXBitFlag GetLevelEnableFlags() const { return m_levelEnables; }
  void SetLevelEnableFlags(const CNXBitFlag& mask) { SetLevelEnableMask(mask); }
  CNXBitFlag GetLevelFlags() const { return m_levelEnables; }

  // ---- names and lists
  CNX_StatusNames& GetStatusNames() { return m_statusNames; }
  const CNX_StatusNames& GetStatusNames() const { return m_statusNames; }
  CNX_CategoryNameManager& GetCategoryNames() { return m_categoryNames; }
  const CNX_CategoryNameManager& GetCategoryNames() const { return m_categoryNames; }
  CNX_CategoryNameManager& GetIndexNames() { return m_indexNames; }
  const CNX_CategoryNameManager& GetIndexNames() const { return m_indexNames; }
  CNX_LogicalStatusListManager& GetStatusListManager() { return m_statusLists; }
  const CNX_LogicalStatusListManager& GetStatusListManager() const { return m_statusLists; }

  // Gives every linked (not dirty) status name of an input the name of the
  // lowest-numbered source that uses that input on a valid, enabled level.
  void RefreshLinkedStatusNames();

  // ---- crosspoints
  // The logical source on a logical destination of a level; -1 when none
  // or out of range.
  int GetCrosspoint(int level, int destination) const;
  // Source -1..16382 on a destination below the count; else nothing.
  void SetCrosspoint(int level, int destination, int source);
  // Every crosspoint becomes -1.
  void ClearCrosspoints();

  // ---- router-service binding (the transfers need the service bridge; until
  // it exists they report failure)
  void SetInService(bool inService) { m_inService = inService; }
  bool IsInService() const { return m_inService; }
  void SetServiceViewId(int viewId) { m_serviceViewId = viewId; }
  int GetServiceViewId() const { return m_serviceViewId; }
  void SetServiceIconIds(const std::vector<int>& ids) { m_serviceIconIds = ids; }
  void SetServiceIconIds(const int* ids, int count);
  const std::vector<int>& GetServiceIconIds() const { return m_serviceIconIds; }
  bool ReadFromService(int configId, IRoutingView* view, int viewId);
  bool SaveToService(int configId, IRoutingView* view);

  // Bytes the image holds, its objects and names included.
  std::size_t GetMemoryFootprint() const;

  // The stored definitions: a u16 image schema, then the levels, sources,
  // destinations, status names, category names and index names, each
  // section with its own schema. Loading fills a fresh image and replaces
  // this one only when everything was read, so a bad archive leaves the
  // image as it was; it throws CArchiveException for a bad schema or a count
  // or index out of range.
  void Serialize(CArchive& ar);
  void Store(CArchive& ar) const;
  void Load(CArchive& ar);

 private:
  // Unassigns the objects mapped at or beyond count on the level.
  template <class T>
  static void Unassign(std::deque<T>& objects, int level, int count);
  // The same for every level whose entry of counts is not below 0.
  template <class T>
  static void UnassignLevels(std::deque<T>& objects, const int counts[16]);
  // Makes new object n as SetLogicalSourceCount describes.
  template <class T>
  void InitNewObject(T& obj, int n, const int physCounts[16]) const;
  template <class T>
  void ResizeObjects(std::deque<T>& objects, int count, const int physCounts[16]);

  void StoreLevels(CArchive& ar) const;
  void LoadLevels(CArchive& ar);

  char m_levelNames[routerdb::kMaxLevels][routerdb::kNameSlot];
  COLORREF m_levelColors[routerdb::kMaxLevels] = {};
  int m_physSources[routerdb::kMaxLevels] = {};
  int m_physDestinations[routerdb::kMaxLevels] = {};
  CNXBitFlag m_levelEnables;
  int m_levelCount = routerdb::kMaxLevels;

  // Deques keep every object where it is while others are appended.
  std::deque<CLogicalSource> m_sources;
  std::deque<CLogicalDestination> m_destinations;

  CNX_StatusNames m_statusNames;
  CNX_CategoryNameManager m_categoryNames;
  CNX_CategoryNameManager m_indexNames;
  CNX_LogicalStatusListManager m_statusLists;

  // 16 x 16383 sources, made on the first SetCrosspoint.
  std::vector<std::int16_t> m_crosspoints;

  bool m_inService = false;
  int m_serviceViewId = -1;
  std::vector<int> m_serviceIconIds;
};
