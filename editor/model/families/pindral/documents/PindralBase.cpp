#include "editor/model/families/pindral/documents/PindralBase.h"

#include "editor/base/utilities/MSXMLUtility.h"
#include "platform/xml/XmlDocument.h"

CPindralBase::CPindralBase() = default;

CPindralBase::CPindralBase(const CPindralBase& other) : m_config(other.m_config), m_pInfo(other.m_pInfo) {}

CPindralBase& CPindralBase::operator=(const CPindralBase& other) {
  m_config = other.m_config;
  m_pInfo = other.m_pInfo;
  return *this;
}

CPindralBase::~CPindralBase() = default;

CXmlElement CPindralBase::OpenSystem(CMSXMLUtility& xml, const std::unique_ptr<CXmlDocument>& document,
                                     LPCTSTR lpszPath) {
  if (xml.CreateDocument() != 0 || xml.LoadFile(lpszPath) != 0 || !document) return CXmlElement();
  const CXmlElement root = document->GetDocumentElement();
  if (root.IsNull() || root.GetNodeName() != kRootName) return CXmlElement();
  return xml.FindElement(root, "System");
}
