// TLM_PhysicalConnectors: the physical connectors (zero-based) that carry
// one tie line: one per matrix component on the level, up to 8 on the
// destination frame (input connectors) and 8 on the source frame (output
// connectors), and a reserved value that is copied, compared and written.
//
// Written as: w16 1 | i32 reserved | i32 n | n x i32 | i32 m | m x i32.
// The reader accepts version 1 only and refuses more than 8 connectors.
#pragma once

#include <array>

#include "platform/core/Object.h"

class CArchive;

class TLM_PhysicalConnectors : public CObject {
  DECLARE_SERIAL(TLM_PhysicalConnectors)
 public:
  static constexpr WORD kVersion = 1;
  static constexpr int kMaxConnectors = 8;

  TLM_PhysicalConnectors();
  TLM_PhysicalConnectors(const TLM_PhysicalConnectors& other);
  ~TLM_PhysicalConnectors() override;

  void Serialize(CArchive& ar) override;
  virtual TLM_PhysicalConnectors& operator=(const TLM_PhysicalConnectors& other);
  virtual BOOL operator==(const TLM_PhysicalConnectors& other) const;
  virtual BOOL operator!=(const TLM_PhysicalConnectors& other) const { return !(*this == other); }

  int GetReservedValue() const { return m_nReserved; }

  // The index, or -1 when 8 are held.
  int AddInputConnector(int nConnector) { return m_inputs.Add(nConnector); }
  int GetInputConnectorCount() const { return m_inputs.nCount; }
  int GetInputConnectorAt(int nIndex) const { return m_inputs.GetAt(nIndex); }
  BOOL SetInputConnectorAt(int nIndex, int nConnector) { return m_inputs.SetAt(nIndex, nConnector); }
  BOOL RemoveInputConnectorAt(int nIndex) { return m_inputs.RemoveAt(nIndex); }
  void RemoveAllInputConnectors() { m_inputs.RemoveAll(); }

  int AddOutputConnector(int nConnector) { return m_outputs.Add(nConnector); }
  int GetOutputConnectorCount() const { return m_outputs.nCount; }
  int GetOutputConnectorAt(int nIndex) const { return m_outputs.GetAt(nIndex); }
  BOOL SetOutputConnectorAt(int nIndex, int nConnector) { return m_outputs.SetAt(nIndex, nConnector); }
  BOOL RemoveOutputConnectorAt(int nIndex) { return m_outputs.RemoveAt(nIndex); }
  void RemoveAllOutputConnectors() { m_outputs.RemoveAll(); }

 private:
  // Eight connector numbers in slots 0..count-1, -1 in the free slots.
  struct Connectors {
    std::array<int, kMaxConnectors> slots;
    int nCount = 0;
    Connectors() { slots.fill(-1); }
    int Add(int n);
    int GetAt(int nIndex) const;
    BOOL SetAt(int nIndex, int n);
    BOOL RemoveAt(int nIndex);
    void RemoveAll();
    BOOL operator==(const Connectors& other) const;
    void Store(CArchive& ar) const;
    void Load(CArchive& ar, LPCTSTR lpszField);
  };

  int m_nReserved = -1;
  Connectors m_inputs;
  Connectors m_outputs;
};
