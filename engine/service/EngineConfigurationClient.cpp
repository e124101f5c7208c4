#include "engine/service/EngineConfigurationClient.h"

#include <utility>

namespace routerservice {

HRESULT CEngineConfigurationClient::SetApplicationName(LPCSTR name) { return Invoke("SetApplicationName", {name}); }

HRESULT CEngineConfigurationClient::PrepareSave() { return Invoke("PrepareSave", {}); }

HRESULT CEngineConfigurationClient::ReadConfigurations(VARIANT* ids, VARIANT* names, VARIANT* firstTexts,
                                                       VARIANT* levelCounts, VARIANT* secondTexts) {
  return Invoke("ReadConfigurations", {ids, names, firstTexts, levelCounts, secondTexts});
}

HRESULT CEngineConfigurationClient::AddConfigurations(VARIANT* ids, const VARIANT& names, const VARIANT& firstTexts,
                                                      const VARIANT& levelCounts, const VARIANT& firstIntegers,
                                                      const VARIANT& secondTexts, const VARIANT& secondIntegers) {
  return Invoke("AddConfigurations", {ids, names, firstTexts, levelCounts, firstIntegers, secondTexts, secondIntegers});
}

HRESULT CEngineConfigurationClient::OpenConfiguration(LONG configuration) {
  return Invoke("OpenConfiguration", {configuration});
}

HRESULT CEngineConfigurationClient::ReportConfigurationEvent(LONG configuration, LONG view, LONG code, LPCSTR text) {
  return Invoke("ReportConfigurationEvent", {configuration, view, code, text});
}

}  // namespace routerservice
