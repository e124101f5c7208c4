// TLM_TieLineConnection: one tie-line connection of the connections file:
// both ends with their signal types, the thread timeout, the combiner
// system, the remote inputs it reaches and the connectors that carry it.
// The connection ID is given by the model when the connection is added; the
// index is its slot in the model (neither the item ID nor the index is
// written).
//
// Written as version 2: w16 2 | i32 ID, connection no., source frame,
// source level, output | w16 output signal type | i32 destination frame,
// destination level, input | w16 input signal type | i32 thread timeout |
// i32 combiner system | remote inputs | connectors (version 2).
// The reader accepts 1-2; version 1 has no connectors.
#pragma once

#include "editor/model/tielines/TLM_AccessibleRemoteInputsList.h"
#include "editor/model/tielines/TLM_PhysicalConnectors.h"
#include "editor/widgets/ItemInfo.h"

class CArchive;

class TLM_TieLineConnection : public CItemInfo {
  DECLARE_SERIAL(TLM_TieLineConnection)
 public:
  static constexpr WORD kVersion = 2;

  TLM_TieLineConnection();
  TLM_TieLineConnection(const TLM_TieLineConnection& other);
  ~TLM_TieLineConnection() override;

  void Serialize(CArchive& ar) override;
  using CItemInfo::operator=;
  using CItemInfo::operator==;
  using CItemInfo::operator!=;
  TLM_TieLineConnection& operator=(const TLM_TieLineConnection& other) { return CopyFrom(other); }
  // Connection ID, index, the ten values, combiner system, remote inputs
  // and connectors.
  virtual TLM_TieLineConnection& CopyFrom(const TLM_TieLineConnection& other);
  // The same without the index.
  virtual BOOL operator==(const TLM_TieLineConnection& other) const;
  virtual BOOL operator!=(const TLM_TieLineConnection& other) const { return !(*this == other); }

  int GetConnectionNumber() const { return m_nConnectionNumber; }
  void SetConnectionNumber(int n) { m_nConnectionNumber = n; }
  int GetSourceFrameID() const { return m_nSourceFrameID; }
  void SetSourceFrameID(int n) { m_nSourceFrameID = n; }
  int GetSourceLevel() const { return m_nSourceLevel; }
  void SetSourceLevel(int n) { m_nSourceLevel = n; }
  int GetOutputNumber() const { return m_nOutputNumber; }
  void SetOutputNumber(int n) { m_nOutputNumber = n; }
  int GetOutputSignalType() const { return m_nOutputSignalType; }
  void SetOutputSignalType(int n) { m_nOutputSignalType = n; }
  int GetDestinationFrameID() const { return m_nDestinationFrameID; }
  void SetDestinationFrameID(int n) { m_nDestinationFrameID = n; }
  int GetDestinationLevel() const { return m_nDestinationLevel; }
  void SetDestinationLevel(int n) { m_nDestinationLevel = n; }
  int GetInputNumber() const { return m_nInputNumber; }
  void SetInputNumber(int n) { m_nInputNumber = n; }
  int GetInputSignalType() const { return m_nInputSignalType; }
  void SetInputSignalType(int n) { m_nInputSignalType = n; }
  int GetThreadTimeout() const { return m_nThreadTimeout; }
  void SetThreadTimeout(int n) { m_nThreadTimeout = n; }
  int GetCombinerSystemID() const { return m_nCombinerSystemID; }
  void SetCombinerSystemID(int n) { m_nCombinerSystemID = n; }
  int GetConnectionID() const { return m_nConnectionID; }
  void SetConnectionID(int n) { m_nConnectionID = n; }
  int GetIndex() const { return m_nIndex; }
  void SetIndex(int n) { m_nIndex = n; }

  TLM_AccessibleRemoteInputsList& GetRemoteInputs() { return m_remoteInputs; }
  const TLM_AccessibleRemoteInputsList& GetRemoteInputs() const { return m_remoteInputs; }
  TLM_PhysicalConnectors& GetConnectors() { return m_connectors; }
  const TLM_PhysicalConnectors& GetConnectors() const { return m_connectors; }

 private:
  int m_nConnectionNumber = -1;
  int m_nSourceFrameID = -1;
  int m_nSourceLevel = -1;
  int m_nOutputNumber = -1;
  int m_nOutputSignalType = 30;
  int m_nDestinationFrameID = -1;
  int m_nDestinationLevel = -1;
  int m_nInputNumber = -1;
  int m_nInputSignalType = 30;
  int m_nThreadTimeout = 1000;
  TLM_AccessibleRemoteInputsList m_remoteInputs;
  int m_nCombinerSystemID = -1;
  int m_nConnectionID = -1;
  int m_nIndex = -1;
  TLM_PhysicalConnectors m_connectors;
};
