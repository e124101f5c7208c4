// CStravelHelperDefinitionsSource: the program's source of Stravel module
// descriptions, read from the module definitions document beside the
// editor (CStravelXML::LoadHelperDefinitions) each time a frame asks.
// InstallStravelModuleDefinitions installs one for the program's life; the
// editor does so at start, so that old frame records get their card
// descriptions again.
#pragma once

#include "editor/model/families/stravel/StravelCardDescriptionSource.h"
#include "editor/model/families/stravel/StravelXML.h"

class CStravelHelperDefinitionsSource : public CStravelCardDescriptionSource {
 public:
  CStravelHelperDefinitionsSource() = default;
  // Reads the document again; TRUE when it gave modules (a document that
  // fails half way gives those read before the failure).
  BOOL LoadDefinitions() override;
  BOOL FindModuleByTraits(int nClass, int nMxFlag, int nTdm, int nCardType,
                          StravelModuleDescription& out) const override;
  BOOL FindDualOutputModule(int nClass, int nMxFlag, StravelModuleDescription& out) const override;
  // The definitions of the last load.
  const CStravelModuleHelper& GetDefinitions() const { return m_xml.GetModuleHelper(); }
  // The result of the last load (0, -8 or the load's code).
  int GetLoadResult() const { return m_nLoadResult; }

 private:
  CStravelXML m_xml;
  int m_nLoadResult = 0;
};

// Installs the program's definitions source (one object for the program's
// life) in place of any other and returns it.
CStravelHelperDefinitionsSource& InstallStravelModuleDefinitions();
