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
class CNX_PortCardOptions;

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

  // ---- dealing a matrix's card ports out to the components. ports and
  // boards are parallel, one entry per port in matrix order: the port's
  // number on its card and the card's slot. Arrays of different lengths
  // are dealt over the shorter. A signal type of 30 ("None") leaves the
  // components' port signal types alone; any other is given to every input
  // (output) the component then covers. Each sets every component's input
  // (output) count and its port and board per input (output); without
  // components nothing happens.
  // Consecutive blocks of L / n entries; the rest belong to no component.
  void DistributeInputsContiguous(const std::vector<WORD>& ports, const std::vector<WORD>& boards, int nSignalType);
  void DistributeOutputsContiguous(const std::vector<WORD>& ports, const std::vector<WORD>& boards, int nSignalType);
  // Entry j to component j mod n. With bCheck and a frame, a card with the
  // single-port option gives each component one port and the rest of its
  // 16 is skipped, as are the ports of other cards next to such a card;
  // each component loses its share of what is skipped, never the inputs
  // (outputs) already dealt to it.
  void DistributeInputsInterleaved(const std::vector<WORD>& ports, const std::vector<WORD>& boards, BOOL bCheck,
                                   const CNX_PortCardOptions* pFrame, int nSignalType);
  void DistributeOutputsInterleaved(const std::vector<WORD>& ports, const std::vector<WORD>& boards, BOOL bCheck,
                                    const CNX_PortCardOptions* pFrame, int nSignalType);
  // Every component takes every entry.
  void DistributeInputsShared(const std::vector<WORD>& ports, const std::vector<WORD>& boards, int nSignalType);
  // L / 2 entries each: components at even positions the even entries,
  // those at odd positions the odd ones.
  void DistributeInputsAlternating(const std::vector<WORD>& ports, const std::vector<WORD>& boards, int nSignalType);

 private:
  void SetDealtCounts(bool bInput, int nCount, int nSignalType);
  void SetDealtEntry(bool bInput, int nComponent, int nIndex, WORD wPort, WORD wBoard);
  void DistributeContiguous(bool bInput, const std::vector<WORD>& ports, const std::vector<WORD>& boards,
                            int nSignalType);
  void DistributeInterleaved(bool bInput, const std::vector<WORD>& ports, const std::vector<WORD>& boards,
                             BOOL bCheck, const CNX_PortCardOptions* pFrame, int nSignalType);

  std::vector<std::unique_ptr<CNX_Component>> m_components;
};
