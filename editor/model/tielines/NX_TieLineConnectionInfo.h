// CNX_TieLineConnectionInfo: one tie line as the editor handles it in
// memory: both ends in one object (the input record of the destination
// frame, the output record of the source frame), the remote inputs it
// reaches, the physical connectors that carry it, the combiner system both
// frames belong to and the connection ID the connections manager gave it.
// The index (the item ID) is the connection number, and SetIndex keeps both
// records' connection numbers equal to it. Items are never stored:
// Serialize does nothing.
#pragma once

#include <array>

#include "editor/model/tielines/NX_TieLineIN.h"
#include "editor/model/tielines/NX_TieLineOUT.h"
#include "editor/model/tielines/NX_TieLineRemoteInputsList.h"
#include "editor/model/tielines/TLM_PhysicalConnectors.h"
#include "editor/widgets/ItemInfo.h"

class CArchive;

class CNX_TieLineConnectionInfo : public CItemInfo {
  DECLARE_SERIAL(CNX_TieLineConnectionInfo)
 public:
  static constexpr int kMaxListValues = 32;
  static constexpr int kRelocationValues = 5;

  CNX_TieLineConnectionInfo();
  explicit CNX_TieLineConnectionInfo(int nIndex);
  // Copies as operator= does; the working flags stay 0.
  CNX_TieLineConnectionInfo(const CNX_TieLineConnectionInfo& other);
  ~CNX_TieLineConnectionInfo() override;

  void Serialize(CArchive& ar) override;
  using CItemInfo::operator=;
  using CItemInfo::operator==;
  using CItemInfo::operator!=;
  // The index (and with it both connection numbers), both records, the
  // remote inputs, the connectors, the connection ID, the combiner-system
  // ID and the poll list IDs; not the working flags or relocation values.
  virtual CNX_TieLineConnectionInfo& operator=(const CNX_TieLineConnectionInfo& other);
  // The index, both records, the remote inputs, the connectors, the
  // connection ID and the combiner-system ID (not the poll list IDs, the
  // flags or the relocation values).
  virtual BOOL operator==(const CNX_TieLineConnectionInfo& other) const;
  virtual BOOL operator!=(const CNX_TieLineConnectionInfo& other) const { return !(*this == other); }
  // Order by source frame, source level, destination frame, destination
  // level and input number (the output number takes no part).
  virtual BOOL operator>(const CNX_TieLineConnectionInfo& other) const { return CompareKeys(other) > 0; }
  virtual BOOL operator<(const CNX_TieLineConnectionInfo& other) const { return CompareKeys(other) < 0; }
  // -1, 0 or 1 by the ordering keys.
  int CompareKeys(const CNX_TieLineConnectionInfo& other) const;

  int GetIndex() const { return m_nID; }
  void SetIndex(int nIndex);

  // ---- the input record (destination end)
  int GetSourceFrameID() const { return m_input.GetSourceFrameID(); }
  void SetSourceFrameID(int n) { m_input.SetSourceFrameID(n); }
  int GetSourceLevel() const { return m_input.GetSourceLevel(); }
  void SetSourceLevel(int n) { m_input.SetSourceLevel(n); }
  int GetInputNumber() const { return m_input.GetInputNumber(); }
  void SetInputNumber(int n) { m_input.SetInputNumber(n); }
  int GetInputSignalType() const { return m_input.GetSignalType(); }
  void SetInputSignalType(int n) { m_input.SetSignalType(n); }
  int GetThreadTimeout() const { return m_input.GetThreadTimeout(); }
  void SetThreadTimeout(int n) { m_input.SetThreadTimeout(n); }
  int GetRemoteInputsID() const { return m_input.GetRemoteInputsID(); }
  // Sets the input record's remote-inputs ID and the list's ID.
  int SetRemoteInputsID(int nID);

  // ---- the output record (source end)
  int GetDestinationFrameID() const { return m_output.GetDestinationFrameID(); }
  void SetDestinationFrameID(int n) { m_output.SetDestinationFrameID(n); }
  int GetDestinationLevel() const { return m_output.GetDestinationLevel(); }
  void SetDestinationLevel(int n) { m_output.SetDestinationLevel(n); }
  int GetOutputNumber() const { return m_output.GetOutputNumber(); }
  void SetOutputNumber(int n) { m_output.SetOutputNumber(n); }
  int GetOutputSignalType() const { return m_output.GetSignalType(); }
  void SetOutputSignalType(int n) { m_output.SetSignalType(n); }

  CNX_TieLineIN& GetInputRecord() { return m_input; }
  const CNX_TieLineIN& GetInputRecord() const { return m_input; }
  // Copies the record in, its connection number too.
  void SetInputRecord(const CNX_TieLineIN& record);
  CNX_TieLineOUT& GetOutputRecord() { return m_output; }
  const CNX_TieLineOUT& GetOutputRecord() const { return m_output; }
  void SetOutputRecord(const CNX_TieLineOUT& record);

  CNX_TieLineRemoteInputsList& GetRemoteInputsList() { return m_remoteInputs; }
  const CNX_TieLineRemoteInputsList& GetRemoteInputsList() const { return m_remoteInputs; }
  // Copies the list in; a null list is ignored.
  void SetRemoteInputsList(const CNX_TieLineRemoteInputsList* pList);
  TLM_PhysicalConnectors& GetPhysicalConnectors() { return m_connectors; }
  const TLM_PhysicalConnectors& GetPhysicalConnectors() const { return m_connectors; }
  void SetPhysicalConnectors(const TLM_PhysicalConnectors* pConnectors);

  int GetConnectionID() const { return m_nConnectionID; }
  void SetConnectionID(int nID) { m_nConnectionID = nID; }
  int GetCombinerSystemID() const { return m_nCombinerSystemID; }
  void SetCombinerSystemID(int nID) { m_nCombinerSystemID = nID; }

  // ---- poll list IDs
  // The slot, or -1 when 32 are held.
  int AddListValue(int nListID);
  // -1 outside 0..count-1.
  int GetListValue(int nIndex) const;
  int GetListCount() const { return m_nListCount; }
  void ClearList();

  // Both ends named: the three values of each end differ from -1.
  BOOL IsComplete() const;
  // Complete, and the index and both connection numbers set.
  BOOL IsValid() const;
  // The same frames, levels, input and output numbers.
  BOOL HasSameEnds(const CNX_TieLineConnectionInfo& other) const;

  // ---- working flags and relocation values (neither copied nor compared)
  int GetHandled() const { return m_nHandled; }
  void SetHandled(int n) { m_nHandled = n; }
  int GetRemovalMark() const { return m_nRemovalMark; }
  void SetRemovalMark(int n) { m_nRemovalMark = n; }
  int GetRelocated() const { return m_nRelocated; }
  void SetRelocated(int n) { m_nRelocated = n; }
  // 0 the amount added to the input number, 1 to the output number, 2 and
  // 3 the first and last input of the component before the edit, 4 its
  // level; 0 outside.
  int GetRelocationValue(int nWhich) const;
  void SetRelocationValue(int nWhich, int nValue);

 private:
  void CopyFrom(const CNX_TieLineConnectionInfo& other);

  int m_nHandled = 0;
  int m_nRemovalMark = 0;
  int m_nRelocated = 0;
  CNX_TieLineIN m_input;
  CNX_TieLineOUT m_output;
  CNX_TieLineRemoteInputsList m_remoteInputs;
  TLM_PhysicalConnectors m_connectors;
  int m_nCombinerSystemID = -1;
  int m_nConnectionID = -1;
  std::array<int, kMaxListValues> m_listValues;
  int m_nListCount = 0;
  std::array<int, kRelocationValues> m_relocation{};
};
