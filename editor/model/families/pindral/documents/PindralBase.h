// CPindralBase: what the system configuration's writer and reader share:
// the configuration they write from or read into (held by value) and the
// gateway configuration information that translates between the device's
// port and protocol numbers and the configuration's ids (not owned; the
// caller sets it before any read or write and keeps it alive meanwhile).
//
// The document, "sysconfig.xml" of a gateway, of a hard panel's gateway
// part or of a Morvessa control card, has the root "Norvex_CFG" with a
// "System" element somewhere below it; everything the editor touches is
// below "System" (PindralWriter.h, PindralReader.h).
#pragma once

#include <memory>

#include "editor/model/families/pindral/PindralConfig.h"
#include "platform/xml/XmlNode.h"

class CMSXMLUtility;
class CPindralGatewayConfigurationInformation;
class CXmlDocument;

class CPindralBase {
 public:
  static constexpr LPCTSTR kRootName = "Norvex_CFG";

  CPindralBase();
  // The configuration is copied, the information pointer shared.
  CPindralBase(const CPindralBase& other);
  CPindralBase& operator=(const CPindralBase& other);
  virtual ~CPindralBase();

  CPindralConfig* GetConfig() { return &m_config; }
  const CPindralConfig* GetConfig() const { return &m_config; }
  void SetConfigurationInformation(CPindralGatewayConfigurationInformation* pInfo) { m_pInfo = pInfo; }
  CPindralGatewayConfigurationInformation* GetConfigurationInformation() const { return m_pInfo; }

 protected:
  using Info = CPindralGatewayConfigurationInformation;

  // Creates a document in xml, loads the file and finds "System" below a
  // "Norvex_CFG" root; null when the file does not load, the root has
  // another name or there is no "System" (the caller releases the
  // document in every case).
  static CXmlElement OpenSystem(CMSXMLUtility& xml, const std::unique_ptr<CXmlDocument>& document, LPCTSTR lpszPath);

  CPindralConfig m_config;
  CPindralGatewayConfigurationInformation* m_pInfo = nullptr;
};
