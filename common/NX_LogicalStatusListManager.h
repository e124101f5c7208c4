// CNX_LogicalStatusListManager: one status list per level and logical
// source. A list is made the first time it is asked for, so an image whose
// lists were never filled costs next to nothing.
#pragma once

#include <memory>
#include <vector>

#include "common/RouterDbDefs.h"

class CNX_LogSourceStatusList;

class CNX_LogicalStatusListManager {
 public:
  CNX_LogicalStatusListManager();
  ~CNX_LogicalStatusListManager();
  CNX_LogicalStatusListManager(const CNX_LogicalStatusListManager& other);
  CNX_LogicalStatusListManager& operator=(const CNX_LogicalStatusListManager& other);
  CNX_LogicalStatusListManager(CNX_LogicalStatusListManager&&) noexcept;
  CNX_LogicalStatusListManager& operator=(CNX_LogicalStatusListManager&&) noexcept;

  // The list of a level 0-15 and a logical source 0-16382 (an empty one the
  // first time); null out of range.
  CNX_LogSourceStatusList* GetList(int level, int source);
  // The list if it was ever made, else null.
  const CNX_LogSourceStatusList* FindList(int level, int source) const;

  // Drops every list.
  void RemoveAll();

 private:
  std::vector<std::unique_ptr<CNX_LogSourceStatusList>> m_lists[routerdb::kMaxLevels];
};
