// CPindralSystemReader: reads the "snapshot.xml" a gateway writes about
// itself into the CPindralSystemInfo it holds. Every element is found by
// the depth-first search below the one before it, every value is an
// attribute, and a missing element or attribute leaves its field as it was:
//   Norvex_CFG / FrameInfo
//     General / Device ID; Versions SW ("%d.%d.B%d": major x 256 + minor,
//               the build dropped), FPGA ("%d.%d")
//     Network / Active and Stored: IP, GateWay, Netmask (dotted; any other
//               text gives 0), MAC (as it is)
//     DipSwitch Top, Middle, Bottom
//     Hardware / Card0 Version ("%d.%d"), BackPanelType, BackPanelDesc
// In the version forms a number that does not parse counts as 0 and each
// part keeps its low byte.
#pragma once

#include "editor/base/utilities/MSXMLUtility.h"
#include "editor/model/families/pindral/PindralSystemInfo.h"

class CPindralSystemReader : public CMSXMLUtility {
 public:
  static constexpr LPCTSTR kRootName = "Norvex_CFG";

  CPindralSystemReader();
  ~CPindralSystemReader() override;

  CPindralSystemInfo* GetSystemInfo() { return &m_info; }
  const CPindralSystemInfo* GetSystemInfo() const { return &m_info; }

  // TRUE when the file loaded, its root is "Norvex_CFG" and it has a
  // "FrameInfo"; otherwise FALSE and nothing changed.
  BOOL ReadSnapshot(LPCTSTR lpszPath);

  // ---- the steps, each 0
  int ReadGeneral(const CXmlElement& frameInfo);
  int ReadNetwork(const CXmlElement& frameInfo);
  int ReadDipSwitches(const CXmlElement& frameInfo);
  int ReadHardware(const CXmlElement& frameInfo);

 private:
  // The attribute read as a dotted address (0 for another text); FALSE
  // when the attribute is missing.
  BOOL GetAddress(const CXmlElement& element, LPCTSTR lpszName, DWORD& dwAddress);
  // The attribute as a version "%d.%d" (major x 256 + minor, low bytes);
  // FALSE when it is missing.
  BOOL GetVersion(const CXmlElement& element, LPCTSTR lpszName, LPCTSTR lpszPattern, int& nVersion);

  CPindralSystemInfo m_info;
};
