/*
 * Forwards each salvo operation to Invoke under its own name, with the arguments in the order of
 * the method's signature.
 */
#include "engine/service/SalvoClient.h"

#include <utility>

namespace routerservice {

HRESULT CSalvoClient::SetConfiguration(LONG configuration) { return Invoke("SetConfiguration", {configuration}); }

HRESULT CSalvoClient::ReadSalvos(VARIANT* ids, VARIANT* names, VARIANT* crosspointSalvos, VARIANT* levels,
                                 VARIANT* destinations, VARIANT* sources) {
  return Invoke("ReadSalvos", {ids, names, crosspointSalvos, levels, destinations, sources});
}

// The six columns share one type, so a swapped pair would still compile; keep the order that
// ReadSalvos uses.
HRESULT CSalvoClient::WriteSalvos(const VARIANT& ids, const VARIANT& names, const VARIANT& crosspointSalvos,
                                  const VARIANT& levels, const VARIANT& destinations, const VARIANT& sources) {
  return Invoke("WriteSalvos", {ids, names, crosspointSalvos, levels, destinations, sources});
}

}  // namespace routerservice
