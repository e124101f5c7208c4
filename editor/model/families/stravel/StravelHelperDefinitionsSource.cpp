#include "editor/model/families/stravel/StravelHelperDefinitionsSource.h"

namespace {

BOOL Describe(const CStravelModule* pModule, StravelModuleDescription& out) {
  if (pModule == nullptr) return FALSE;
  out.strName = pModule->GetName();
  out.nId = pModule->GetId();
  out.nGroup = pModule->GetGroup();
  out.nInputs = pModule->GetInputs();
  out.nOutputs = pModule->GetOutputs();
  return TRUE;
}

}  // namespace

BOOL CStravelHelperDefinitionsSource::LoadDefinitions() {
  m_nLoadResult = m_xml.LoadHelperDefinitions();
  return m_xml.GetModuleHelper().GetModuleCount() > 0;
}

BOOL CStravelHelperDefinitionsSource::FindModuleByTraits(int nClass, int nMxFlag, int nTdm, int nCardType,
                                                         StravelModuleDescription& out) const {
  return Describe(GetDefinitions().FindModuleByTraits(nClass, nMxFlag, nTdm, nCardType), out);
}

BOOL CStravelHelperDefinitionsSource::FindDualOutputModule(int nClass, int nMxFlag,
                                                           StravelModuleDescription& out) const {
  return Describe(GetDefinitions().FindDualOutputModule(nClass, nMxFlag), out);
}

CStravelHelperDefinitionsSource& InstallStravelModuleDefinitions() {
  static CStravelHelperDefinitionsSource source;
  SetStravelCardDescriptionSource(&source);
  return source;
}
