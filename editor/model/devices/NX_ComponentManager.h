// CNX_ComponentManager: a matrix's components (at most 100), in order; the
// manager owns them.
//
// Stored record (schema 2, reads 1-2): w16 2 | w16 count | the component
// records. Loaded components are appended (their index becomes their
// position). More than 100 components refuse the record.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Object.h"

class CArchive;
class CNX_Component;

class CNX_ComponentManager : public CObject {
  DECLARE_SERIAL(CNX_ComponentManager)
 public:
  static constexpr int kMaxComponents = 100;

  CNX_ComponentManager();
  CNX_ComponentManager(const CNX_ComponentManager& other);
  ~CNX_ComponentManager() override;

  void Serialize(CArchive& ar) override;
  virtual CNX_ComponentManager& operator=(const CNX_ComponentManager& other) { return Copy(other); }
  virtual BOOL operator==(const CNX_ComponentManager& other) const { return IsEqual(other); }
  virtual BOOL operator!=(const CNX_ComponentManager& other) const { return !IsEqual(other); }

  CNX_ComponentManager& Copy(const CNX_ComponentManager& other);
  BOOL IsEqual(const CNX_ComponentManager& other) const;
  BOOL IsCompatible(const CNX_ComponentManager& other, int* pExact) const;

  int GetCount() const { return static_cast<int>(m_components.size()); }
  CNX_Component* GetComponent(int nIndex) const;
  CNX_Component* GetComponentAt(int nIndex) const { return GetComponent(nIndex); }
  // Takes the component over and returns its index; a full manager deletes
  // it and returns -1.
  int AddComponent(CNX_Component* pComponent);
  void RemoveComponent(int nIndex);
  void RemoveAll();
  int GetTotalInputCount() const;
  int GetTotalOutputCount() const;
  int GetMaxInputCount() const;
  void UnpackPortMaps();

 private:
  std::vector<std::unique_ptr<CNX_Component>> m_components;
};
