// CNX_MorvessaMatrix: one matrix as a Morvessa frame reports it to the
// discovery ("E!m" lines): the matrix number (the item ID), its module type,
// three further values kept as they came, how many components the frame
// says it has, and the components the partition query found (owned).
#pragma once

#include <memory>
#include <vector>

#include "editor/widgets/ItemInfo.h"

class CNX_MorvessaComponent;

class CNX_MorvessaMatrix : public CItemInfo {
 public:
  CNX_MorvessaMatrix();
  CNX_MorvessaMatrix(const CNX_MorvessaMatrix& other);
  ~CNX_MorvessaMatrix() override;

  // Copies the ID, the five values and deep copies of the components.
  CItemInfo& operator=(const CItemInfo& other) override;
  // Equal IDs, values, held component counts and pairwise equal components.
  BOOL operator==(const CItemInfo& other) const override;
  BOOL operator!=(const CItemInfo& other) const override { return !operator==(other); }
  CNX_MorvessaMatrix& operator=(const CNX_MorvessaMatrix& other);

  // Whether a component with that component id is held.
  BOOL FindComponent(int nComponentID) const;
  // The inputs and outputs of all held components; returns how many are held.
  int SumPorts(int& nInputs, int& nOutputs) const;
  void RemoveAllComponents();
  // Takes the component over and appends it.
  void AddComponent(CNX_MorvessaComponent* pComponent);
  int GetHeldComponentCount() const { return static_cast<int>(m_components.size()); }
  // Null outside 0..held count - 1.
  CNX_MorvessaComponent* GetComponent(int nIndex) const;

  int m_nValue1 = 0;
  int m_nValue2 = 0;
  int m_nModuleType = 0;
  int m_nValue3 = 0;
  // How many components the frame reports for the matrix.
  int m_nComponentCount = 0;

 private:
  std::vector<std::unique_ptr<CNX_MorvessaComponent>> m_components;
};
