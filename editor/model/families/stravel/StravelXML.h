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
#include "editor/model/families/stravel/StravelXMLComponent.h"
#include "platform/core/Collections.h"
#include "platform/core/String.h"

class CStravelRouter;

// One port of the frame's protocol gateway document, its four texts as stored.
struct StravelPortEntry {
  CString strName;
  CString strType;
  CString strDevice;
  CString strEnabled;
};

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

  // ---- module definitions
  // Where the definitions document is: the program's folder, then the
  // install share folder (the program's folder when neither has it).
  static void GetHelperDefinitionsPath(CString& strPath);
  // Empties the module definitions and reads the document into them.
  int LoadHelperDefinitions();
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
};
