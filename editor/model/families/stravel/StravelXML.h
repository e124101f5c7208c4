// CStravelXML: the one reader and writer of the Stravel XML documents, on
// the editor's XML utility. An object serves one job: it is made for a
// frame whose documents it writes or reads, or without one when it only
// needs the module definitions or parameter documents, and it keeps
// between its operations only the module definitions it read, the
// hardware matrices, the frame software version, the partition apply flag
// and its working lists; every document operation makes its own document
// and releases it before it returns.
//
// Module definitions: the document "TEStravelHelper.xml" (root
// "SV-HELPER") found in the program's folder, then in the install share
// folder, with the sections "Modules" (Module: Id, Name, Group and
// Parameter children Name/Value), "SyncReferenceTypes" (Sync: Id, Name,
// hexadecimal TimeDelay), "Submodules" (Submodule: ProductId, Name,
// Description, Input, Output, Count and Instance children whose Names are
// class texts) and "OptionCardsMap" (Card: Name, Value).
// Parameter documents: "<module name in lower case>.xml" in the same
// places (a preferred file name first when it exists); root Name = the
// module name (without case), SWVersion = major x 16 + minor, sections
// "Parameters" and "Enumerations" (EnumList: Id, Count, Instance
// Value/Name).
//
// Results: 0; -8 a required section, element or attribute is missing or a
// root does not match; the load's own code (CMSXMLUtility) for a file that
// is missing or does not parse. What was read before a failure stays read.
// "Count" attributes only say that instances follow; the elements present
// are what is read.
#pragma once

#include <memory>
#include <vector>

#include "editor/base/utilities/MSXMLUtility.h"
#include "editor/model/families/stravel/StravelHardwareMatrixMng.h"
#include "editor/model/families/stravel/StravelModuleHelper.h"
#include "editor/model/families/stravel/StravelProtocolEntries.h"
#include "editor/model/families/stravel/StravelXMLComponent.h"
#include "platform/core/Collections.h"
#include "platform/core/String.h"

class CStravelRouter;
class CNX_AltrivonMatrixCard;
class CNX_AltrivonMatrixCardManager;
class CNX_Component;
class CNX_Matrix;
class CNX_MatrixManager;
class CNX_MatrixSize;
class CParameterManager;
class CMatrixDisplayInfo;

class CStravelXML : public CMSXMLUtility {
 public:
  static constexpr LPCTSTR kHelperFileName = "TEStravelHelper.xml";
  static constexpr LPCTSTR kHelperRoot = "SV-HELPER";
  static constexpr LPCTSTR kSnapshotRoot = "SV-HW-CONFIG";
  static constexpr LPCTSTR kFrameModule = "SV-FR";
  // The EnumList of the frame's parameter document that names the sync types.
  static constexpr int kSyncTypeEnumeration = 6;

  explicit CStravelXML(CStravelRouter* pFrame = nullptr);
  ~CStravelXML() override;

  CStravelModuleHelper& GetModuleHelper() { return m_helper; }
  const CStravelModuleHelper& GetModuleHelper() const { return m_helper; }
  CStravelHardwareMatrixMng& GetHardwareMatrices() { return m_hardwareMatrices; }
  CStravelRouter* GetFrame() const { return m_pFrame; }
  // The frame software version the partition document's form follows.
  void SetVersion(int nMajor, int nMinor) {
    m_nVersionMajor = nMajor;
    m_nVersionMinor = nMinor;
  }
  int GetVersionMajor() const { return m_nVersionMajor; }
  int GetVersionMinor() const { return m_nVersionMinor; }
  int GetPartitionApply() const { return m_nPartitionApply; }
  void SetPartitionApply(int n) { m_nPartitionApply = n; }

  // ---- the rows of one component side of the partition document (owned)
  int AddComponentRecord(const CStravelXMLComponent& row);
  void RemoveAllComponentRecords() { m_rows.clear(); }
  int GetComponentRecordCount() const { return static_cast<int>(m_rows.size()); }
  CStravelXMLComponent* GetComponentRecordAt(int nIndex) const;

  // ---- the ports of the protocol gateway document
  std::vector<StravelPortEntry>& GetPorts() { return m_ports; }

  // ---- the protocol gateway document's lists
  std::vector<ConnectionEntry>& GetConnections() { return m_connections; }
  std::vector<ServerEntry>& GetServers() { return m_servers; }

  // ---- frame support: what the documents carry, derived from the frame
  void SetFrame(CStravelRouter* pFrame) { m_pFrame = pFrame; }
  // The eight hardware matrices of the frame's programmed size.
  void BuildDefaultHardwareMatrices();
  void BuildHardwareMatrices() { BuildDefaultHardwareMatrices(); }
  // Input physicals of every input slot (nInPorts each), then output
  // physicals of every output slot (nOutPorts each), each list numbered
  // from 0.
  void AddFramePhysicals(CStravelHardwareMatrix& matrix, int nInPorts, int nOutPorts);
  void AddMatrixPhysicals(CStravelHardwareMatrix& matrix, int nInPorts, int nOutPorts) {
    AddFramePhysicals(matrix, nInPorts, nOutPorts);
  }
  // Every input and output of the frame as a monitor source, then the
  // monitor's own input; its one output. Returns the output's index.
  int AddMonitorPhysicals(CStravelHardwareMatrix& matrix, int nPorts, int nMonitor);
  // The four sync lines and whether a fitted card uses each as its sync
  // select or audio reference; 4.
  int GetSyncEnables(CWordArray& ids, CWordArray& enabled) const;
  int GetSyncEnableList(CWordArray& ids, CWordArray& enabled) const { return GetSyncEnables(ids, enabled); }
  // The trigger delay of the first sync card's port: its sync type's delay
  // in mode 1, delay x 2 + 380 in mode 2; false (0) otherwise.
  bool GetSyncPortTiming(int nPort, int* pTiming) const;
  bool GetTriggerDelay(int nPort, int* pTiming) const { return GetSyncPortTiming(nPort, pTiming); }
  // Each fitted TDM card's merge state: 1 used by video matrices, 0 by TDM
  // audio matrices, 2 by both, -1 by none.
  void MarkTdmCardUsage();
  void MergeTdmCrosspointTypes() { MarkTdmCardUsage(); }
  // Slot and port of a physical number (counted from 1) of a matrix kind
  // when no hardware matrix is known; 1.
  static int SplitPhysicalNumber(int nKind, int nNumber, int* pPort, int* pSlot, bool bInput);
  static int PhysicalIdToPort(int nKind, int nNumber, int* pPort, int* pSlot, bool bInput) {
    return SplitPhysicalNumber(nKind, nNumber, pPort, pSlot, bInput);
  }
  // The component's ports into the size's port maps and board slots (by
  // each input's state with bStateBoards).
  static void CopyComponentMapping(bool bStateBoards, const CNX_Component& component, CNX_MatrixSize& size);
  static void AddComponentPortsToSize(bool bStateBoards, const CNX_Component& component, CNX_MatrixSize& size) {
    CopyComponentMapping(bStateBoards, component, size);
  }
  // The boards and matrix inputs of the first pre-scaler matrix's first
  // component; the input a board feeds (-1).
  void BuildScaledInputMap(const CNX_MatrixManager& matrices);
  void CollectPreScalerInputs(const CNX_MatrixManager& matrices) { BuildScaledInputMap(matrices); }
  int FindScaledInput(int nBoard) const;
  int FindPreScalerInput(int nBoard) const { return FindScaledInput(nBoard); }
  // Takes the first unassigned input (output) of that slot and port out.
  void MarkInputUsed(int nPort, int nSlot);
  void MarkOutputUsed(int nPort, int nSlot);
  void TakeUnassignedInput(int nPort, int nSlot) { MarkInputUsed(nPort, nSlot); }
  void TakeUnassignedOutput(int nPort, int nSlot) { MarkOutputUsed(nPort, nSlot); }
  CStravelXMLComponent* GetComponentRecord(int nIndex) const { return GetComponentRecordAt(nIndex); }
  // The row list as runs of rows with equal steps: lists of one or two
  // rows stay, runs hold at least two rows, a pair left at the end stays
  // two single rows.
  void GroupComponentRecords();
  void CompressComponentRecords() { GroupComponentRecords(); }
  // A run starting at the first row whose steps lead to the second.
  static CStravelXMLComponent MakeComponentRun(const CStravelXMLComponent& first, const CStravelXMLComponent& second);
  static CStravelXMLComponent MakeComponentStep(const CStravelXMLComponent& first, const CStravelXMLComponent& second) {
    return MakeComponentRun(first, second);
  }
  // The unassigned ports the partition writer collects (read by tests).
  const CWordArray& GetUnassignedInputBoards() const { return m_unassignedInputBoards; }
  const CWordArray& GetUnassignedInputPorts() const { return m_unassignedInputPorts; }
  const CWordArray& GetUnassignedOutputBoards() const { return m_unassignedOutputBoards; }
  const CWordArray& GetUnassignedOutputPorts() const { return m_unassignedOutputPorts; }
  void SetUnassigned(const CWordArray& inBoards, const CWordArray& inPorts, const CWordArray& outBoards,
                     const CWordArray& outPorts);

  // ---- the hardware configuration document ("hardware.xml")
  // The writers give 0, -10 without a document, or the save's own code
  // (-12, -13) when the file could not be written and verified, so that
  // no caller sends a stale or missing file.
  int WriteHardwareConfig(LPCTSTR lpszPath);
  void WriteFrameParameters(const CXmlElement& frame);
  void WriteInputCardGroup(const CXmlElement& groups) { WriteCardGroup(groups, true); }
  void WriteOutputCardGroup(const CXmlElement& groups) { WriteCardGroup(groups, false); }
  // The card's own parameters (not its sync select, audio reference or
  // trigger delay); lists of one name as one Parameter with Instances.
  int WriteCardParameters(const CXmlElement& configured, const CParameterManager* pParameters);
  // The snapshot (frame, configured and detected cards, crosspoint cards).
  int ReadHardwareSnapshot(LPCTSTR lpszPath);
  int ReadFrameParameters(const CXmlNode& frame);
  int ReadInputCardGroup(const CXmlNode& group) { return ReadSnapshotCardGroup(group); }
  int ReadOutputCardGroup(const CXmlNode& group) { return ReadSnapshotCardGroup(group); }
  // The frame's own "hardware.xml": the configured cards and parameters.
  int ReadHardwareConfig(LPCTSTR lpszPath);
  int ReadConfiguredHardware(LPCTSTR lpszPath) { return ReadHardwareConfig(lpszPath); }
  int ReadConfiguredInputCards(const CXmlNode& group) { return ReadConfiguredCards(group, true); }
  int ReadConfiguredOutputCards(const CXmlNode& group) { return ReadConfiguredCards(group, false); }
  int ReadCardParameters(const CXmlNode& card, CParameterManager* pParameters);
  // The detected control and crosspoint cards of a snapshot, without frame.
  int ReadControlAndCrosspointCards(LPCTSTR lpszPath, CWordArray& controlSlots, CStringArray& controlDevices,
                                    CWordArray& controlVersions, CWordArray& controlReserved,
                                    CWordArray& xpointSlots, CStringArray& xpointDevices, CWordArray& xpointVersions,
                                    CWordArray& xpointReserved);
  // Card slot elements: the frame's crosspoint cards from a group; the
  // detected cards of a group into four lists.
  int ReadCrosspointCardSlots(const CXmlNode& group);
  int ReadCrosspointCardGroup(const CXmlNode& group) { return ReadCrosspointCardSlots(group); }
  int ReadCardGroupSlots(const CXmlNode& group, CWordArray& slots, CStringArray& devices, CWordArray& versions,
                         CWordArray& reserved);
  int ReadDetectedCardList(const CXmlNode& group, CWordArray& slots, CStringArray& devices, CWordArray& versions,
                           CWordArray& reserved) {
    return ReadCardGroupSlots(group, slots, devices, versions, reserved);
  }

  // ---- the hardware matrix and partition documents
  int WriteMatrixConfig(LPCTSTR lpszPath);
  int ReadMatrixConfig(LPCTSTR lpszPath);
  int WriteHardwareMatrixElement(const CXmlElement& matrix, const CStravelHardwareMatrix& hardware);
  int WriteHardwareMatrix(const CXmlElement& matrix, const CStravelHardwareMatrix& hardware) {
    return WriteHardwareMatrixElement(matrix, hardware);
  }
  int ReadHardwareMatrixElement(const CXmlNode& matrix);
  int ReadHardwareMatrix(const CXmlNode& matrix) { return ReadHardwareMatrixElement(matrix); }
  // "svmp.xml" from the frame's configured matrices; needs the hardware
  // matrices (WriteMatrixConfig first) and the module definitions.
  int WritePartitionConfig(LPCTSTR lpszPath);
  int WriteFrameMatrices(const CXmlElement& mp, const CNX_MatrixManager& matrices);
  int WritePartitionFrame(const CNX_MatrixManager& matrices, const CXmlElement& mp) {
    return WriteFrameMatrices(mp, matrices);
  }
  // The hardware matrix a frame matrix is written against; null when none.
  CStravelHardwareMatrix* ChooseHardwareMatrix(const CNX_Matrix& matrix) const;
  // One Component element: the run forms (major 3 on), the plain form.
  int WriteComponentElement(const CXmlElement& matrix, const CNX_Component* pComponent, int nKind,
                            const CStravelHardwareMatrix* pHardware);
  int WriteComponentRuns(const CXmlElement& matrix, const CNX_Component* pComponent, int nKind,
                         const CStravelHardwareMatrix* pHardware) {
    return WriteComponentElement(matrix, pComponent, nKind, pHardware);
  }
  int WriteComponentElementPlain(const CXmlElement& matrix, const CNX_Component* pComponent, int nKind,
                                 const CStravelHardwareMatrix* pHardware);
  int WriteComponent(const CXmlElement& matrix, const CNX_Component* pComponent, int nKind,
                     const CStravelHardwareMatrix* pHardware) {
    return WriteComponentElementPlain(matrix, pComponent, nKind, pHardware);
  }
  int WriteUnassignElement(const CXmlElement& matrix, int nKind, const CStravelHardwareMatrix* pHardware);
  // One IO element per record of the row list (a RepeatIO below a run),
  // all attributes, or in the running form only those that changed.
  void WriteRecordElements(const CXmlElement& side, bool bInputs, int nKind, bool bRunning);
  int WriteUnassigned(const CXmlElement& matrix, int nKind, const CStravelHardwareMatrix* pHardware) {
    return WriteUnassignElement(matrix, nKind, pHardware);
  }
  // The frame's configured (apply 1) or detected (0) matrices from a
  // partition document.
  int ReadPartitionConfig(LPCTSTR lpszPath, int nApply);
  int ReadPartitions(LPCTSTR lpszPath, int nApply) { return ReadPartitionConfig(lpszPath, nApply); }
  int ReadFrameMatrix(const CXmlNode& matrix);
  // A Component element into the component; -8 without Inputs or Outputs
  // or with more ports than a component holds.
  int ReadComponentElement(const CXmlNode& element, CNX_Component& component, int nKind,
                           const CStravelHardwareMatrix* pHardware);
  int ReadComponent(const CXmlNode& element, CNX_Component& component, int nKind,
                    const CStravelHardwareMatrix* pHardware) {
    return ReadComponentElement(element, component, nKind, pHardware);
  }
  // One port list: ports, boards, kinds and signal types; -8 when the rows
  // differ from the list's count (all read all the same) or would pass the
  // component's tables (nothing past them stored).
  int ReadComponentPorts(const CXmlNode& list, bool bInputs, int nKind, const CStravelHardwareMatrix* pHardware,
                         CWordArray& ports, CWordArray& boards, CWordArray& kinds, CWordArray& signalTypes,
                         bool* pRefused = nullptr);
  int ReadComponentRows(const CXmlNode& list, bool bInputs, int nKind, const CStravelHardwareMatrix* pHardware,
                        CWordArray& ports, CWordArray& boards, CWordArray& kinds, CWordArray& signalTypes,
                        bool* pRefused = nullptr) {
    return ReadComponentPorts(list, bInputs, nKind, pHardware, ports, boards, kinds, signalTypes, pRefused);
  }
  int ReadUnassignElement(const CXmlNode& element, CNX_MatrixSize& size, int nKind,
                          const CStravelHardwareMatrix* pHardware);
  int ReadUnassigned(const CXmlNode& element, CNX_MatrixSize& size, int nKind, const CStravelHardwareMatrix* pHardware) {
    return ReadUnassignElement(element, size, nKind, pHardware);
  }

  // ---- the firmware upgrade document ("sv-firmware.xml")
  int WriteFirmwareConfig(LPCTSTR lpszPath, const std::vector<const CMatrixDisplayInfo*>& rows,
                          const CStringArray& files, int nNormalMode);
  void WriteUpgradeSlotElement(const CXmlElement& group, const CMatrixDisplayInfo& row, const CStringArray& paths);

  // ---- the protocol gateway document ("protocols.xml")
  // Appends to the caller's protocols and the held lists; 0, -8 for a
  // wrong root or a missing section, or the load's code.
  int ReadProtocols(LPCTSTR lpszPath, std::vector<ProtocolEntry>& protocols);
  int WriteProtocols(LPCTSTR lpszPath, const std::vector<ProtocolEntry>& protocols);
  // The hosts of the network-client connections, in order; the count.
  int ListNetworkClientConnections(CStringArray& hosts) const;

  // ---- module definitions
  // Where the definitions document is: the program's folder, then the
  // install share folder (the program's folder when neither has it).
  static void GetHelperDefinitionsPath(CString& strPath);
  // Empties the module definitions and reads the document into them.
  int LoadHelperDefinitions();
  // The same from another document (a test's own definitions).
  int LoadHelperDefinitionsFrom(LPCTSTR path);
  // One Module (Sync, Submodule) element appended to the definitions.
  int ReadModuleElement(const CXmlNode& module);
  int ReadModuleDefinition(const CXmlNode& module) { return ReadModuleElement(module); }
  int ReadSyncElement(const CXmlNode& sync);
  int ReadSyncType(const CXmlNode& sync) { return ReadSyncElement(sync); }
  int ReadSubmoduleDefinition(const CXmlNode& submodule);

  // ---- parameter documents
  // The module's parameter document: a preferred file of that name when it
  // exists, else the module name in lower case with ".xml". Only the last
  // component of either name is used, so no name leads out of the folders.
  static void GetParameterDefinitionsPath(CString& strPath, LPCTSTR lpszModule, LPCTSTR lpszFile);
  static void GetModuleParameterPath(CString& strPath, LPCTSTR lpszModule, LPCTSTR lpszFile) {
    GetParameterDefinitionsPath(strPath, lpszModule, lpszFile);
  }
  // Appends the module's parameter definitions; the document's version.
  int ReadModuleParameters(LPCTSTR lpszModule, int& nMajor, int& nMinor, LPCTSTR lpszFile);
  // The sync type names of the frame's parameter document (16-bit values).
  int ReadFrameEnumeration(CWordArray& values, CStringArray& names);
  // From a hardware snapshot: the module name and software version of a
  // slot (1-based) of a group (1 input, 2 output, 3 crosspoint cards, any
  // other value the control cards), or of the frame itself for slot 0 and
  // group 0, with its parameter values appended as statuses.
  int ReadDeviceVersions(LPCTSTR lpszPath, int nSlot, int nGroup, CString& strDevice, CString& strVersion);
  // The "Parameter" children of an element appended as parameter statuses.
  void ReadParameterStatuses(const CXmlNode& element);
  // The "Detected" element of the group's first "Slot" of that Id; null.
  CXmlElement FindDetectedElement(const CXmlNode& group, int nSlotId);

  // ---- Parameter, Instance, EnumList and Port elements
  // A "Parameter" child of the parent: "Name"; "ExtId" when above 0;
  // "Value" when not -1 (a text when one is given); "Count" when above 0.
  CXmlElement WriteParameterInt(const CXmlNode& parent, int nCount, LPCTSTR lpszName, int nValue);
  CXmlElement WriteParameterExt(const CXmlNode& parent, int nCount, LPCTSTR lpszName, int nExtId, int nValue);
  CXmlElement WriteParameterText(const CXmlNode& parent, int nCount, LPCTSTR lpszName, LPCTSTR lpszValue);
  CXmlElement AddIntParameter(const CXmlNode& parent, int nCount, LPCTSTR lpszName, int nValue) {
    return WriteParameterInt(parent, nCount, lpszName, nValue);
  }
  CXmlElement AddIntParameterEx(const CXmlNode& parent, int nCount, LPCTSTR lpszName, int nExtId, int nValue) {
    return WriteParameterExt(parent, nCount, lpszName, nExtId, nValue);
  }
  CXmlElement AddTextParameter(const CXmlNode& parent, int nCount, LPCTSTR lpszName, LPCTSTR lpszValue) {
    return WriteParameterText(parent, nCount, lpszName, lpszValue);
  }
  // One "Instance" per instance number: "Id" = number + 1, "Value"; as many
  // as both lists hold.
  void WriteTextInstances(const CXmlNode& parameter, const CWordArray& instances, const CStringArray& values);
  void WriteWordInstances(const CXmlNode& parameter, const CWordArray& instances, const CWordArray& values);
  void WriteDWordInstances(const CXmlNode& parameter, const CWordArray& instances, const CDWordArray& values);
  void AddInstances(const CXmlNode& parameter, const CWordArray& instances, const CWordArray& values) {
    WriteWordInstances(parameter, instances, values);
  }
  void AddInstancesLong(const CXmlNode& parameter, const CWordArray& instances, const CDWordArray& values) {
    WriteDWordInstances(parameter, instances, values);
  }
  // One "Port" per entry of the port list: Name, Type, Device, Enabled.
  void WritePortElements(const CXmlNode& ports);

  // The first "Parameter" child named exactly so: its "Value" (0 and an
  // empty text first); -8 when there is none or it has no Value.
  int FindParameterInt(const CXmlNode& parent, LPCTSTR lpszName, int& nValue);
  int FindParameterText(const CXmlNode& parent, LPCTSTR lpszName, CString& strValue);
  int ReadIntParameter(const CXmlNode& parent, LPCTSTR lpszName, int& nValue) {
    return FindParameterInt(parent, lpszName, nValue);
  }
  int ReadTextParameter(const CXmlNode& parent, LPCTSTR lpszName, CString& strValue) {
    return FindParameterText(parent, lpszName, strValue);
  }
  // With "Count" on the element: each "Instance" child's Value and Id - 1
  // (Name); -8 and nothing without it. Both arrays are emptied first.
  int ReadWordInstances(const CXmlNode& element, CWordArray& values, CWordArray& instances);
  int ReadDWordInstances(const CXmlNode& element, CDWordArray& values, CWordArray& instances);
  int ReadNamedWordInstances(const CXmlNode& element, CWordArray& values, CStringArray& names);
  int ReadNamedDWordInstances(const CXmlNode& element, CDWordArray& values, CStringArray& names);
  int ReadIndexedValueListShort(const CXmlNode& element, CWordArray& values, CWordArray& instances) {
    return ReadWordInstances(element, values, instances);
  }
  int ReadIndexedValueList(const CXmlNode& element, CDWordArray& values, CWordArray& instances) {
    return ReadDWordInstances(element, values, instances);
  }
  int ReadInstanceList(const CXmlNode& element, CWordArray& values, CStringArray& names) {
    return ReadNamedWordInstances(element, values, names);
  }
  int ReadInstanceListLong(const CXmlNode& element, CDWordArray& values, CStringArray& names) {
    return ReadNamedDWordInstances(element, values, names);
  }
  // The first "EnumList" child of that Id read by the named readers; -8
  // (arrays untouched) when no EnumList has it.
  int FindWordEnumList(const CXmlNode& parent, int nId, CWordArray& values, CStringArray& names);
  int FindDWordEnumList(const CXmlNode& parent, int nId, CDWordArray& values, CStringArray& names);
  int ReadEnumerationByIdShort(const CXmlNode& parent, int nId, CWordArray& values, CStringArray& names) {
    return FindWordEnumList(parent, nId, values, names);
  }
  int ReadEnumerationById(const CXmlNode& parent, int nId, CDWordArray& values, CStringArray& names) {
    return FindDWordEnumList(parent, nId, values, names);
  }

 private:
  // Every child element of the node named exactly so, in document order,
  // while the visitor answers true.
  template <class Visit>
  static void ForEachChildNamed(const CXmlNode& parent, LPCTSTR lpszName, Visit visit) {
    for (CXmlNode child = parent.GetFirstChild(); child; child = child.GetNextSibling()) {
      if (child.GetNodeType() == XmlNodeType::Element && child.GetNodeName() == lpszName && !visit(child)) return;
    }
  }
  // A new element appended to the parent; null when either is missing.
  CXmlElement AppendElement(const CXmlNode& parent, LPCTSTR lpszName);
  // The first child element of that exact name whose text attribute
  // (number attribute) equals the value; null when none does.
  CXmlElement FindChildWithText(const CXmlNode& parent, LPCTSTR lpszName, LPCTSTR lpszAttribute, LPCTSTR lpszValue);
  CXmlElement FindChildWithNumber(const CXmlNode& parent, LPCTSTR lpszName, LPCTSTR lpszAttribute, int nValue);
  // The instance readers: with "Count" on the element, each Instance's
  // Value and its key (Id - 1 or Name).
  template <class Value, class Values, class Keys, class ReadKey>
  int ReadInstances(const CXmlNode& element, Values& values, Keys& keys, ReadKey readKey);
  // One "Parameter" of a parameter document appended to the definitions.
  void ReadParameterDefinition(const CXmlNode& parameter, const CXmlNode& enumerations);
  // Saves the document to the path: 0, or the save's code.
  int SaveAndRelease(LPCTSTR lpszPath);
  void WriteCardGroup(const CXmlElement& groups, bool bInputs);
  int ReadSnapshotCardGroup(const CXmlNode& group);
  int ReadConfiguredCards(const CXmlNode& group, bool bInputs);
  // One Configured or Detected element into its card; configured card
  // list or detected.
  void ReadSnapshotCard(const CXmlNode& card, int nSlotId, bool bConfigured, int nGroupId);
  // The module of a Device text and the option text after its "+".
  const CStravelModule* ModuleOfDevice(const CString& device, CString& options) const;
  // Class, counts, dual-output neighbour and options of a card from its module.
  void ApplyModuleToCard(CNX_AltrivonMatrixCardManager& cards, CNX_AltrivonMatrixCard& card,
                         const CStravelModule& module, const CString& options, int nCardType);
  // The lookup port of a stored port on a TDM audio module's card.
  int LookupPort(int nKind, int nBoard, int nPort, bool bInputs) const;
  // The port record of input (output) i of a component.
  CStravelXMLComponent MakePortRecord(const CNX_Component& component, int i, bool bInputs, int nKind,
                                      const CStravelHardwareMatrix* pHardware, int nGroupSlot, int nGroupPort);
  void WriteComponentAttributes(const CXmlElement& element, const CNX_Component& component);
  // Loads a document for a reader: 0, or the load's code.
  int LoadForReading(LPCTSTR lpszPath);
  // Releases the document and hands the result on.
  int Done(int nResult);

  CStravelModuleHelper m_helper;
  CStravelHardwareMatrixMng m_hardwareMatrices;
  int m_nVersionMajor = 0;
  int m_nVersionMinor = 0;
  CStravelRouter* m_pFrame;
  std::vector<std::unique_ptr<CStravelXMLComponent>> m_rows;
  int m_nPartitionApply = 0;
  // The ports left unassigned by the partitions, and the pre-scaler's
  // boards and inputs, as the partition documents collect them.
  CWordArray m_unassignedInputBoards;
  CWordArray m_unassignedInputPorts;
  CWordArray m_unassignedOutputBoards;
  CWordArray m_unassignedOutputPorts;
  CWordArray m_preScalerBoards;
  CWordArray m_preScalerInputs;
  std::vector<StravelPortEntry> m_ports;
  std::vector<ConnectionEntry> m_connections;
  std::vector<ServerEntry> m_servers;
};
