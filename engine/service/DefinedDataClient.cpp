/*
 * Forwards reads of the defined-data lists to the service. A call makes one Invoke with the
 * operation's name and the caller's VARIANT pointers, and the HRESULT comes back unchanged. The
 * compiler checks neither the name string nor the order of the pointers, so a copied method whose
 * string keeps the old number would still build and ask for another list.
 */
#include "engine/service/DefinedDataClient.h"

#include <utility>

namespace routerservice {

HRESULT CDefinedDataClient::ReadList15(VARIANT* ids, VARIANT* names, VARIANT* texts) {
  return Invoke("ReadList15", {ids, names, texts});
}

HRESULT CDefinedDataClient::ReadList14(VARIANT* ids, VARIANT* names, VARIANT* texts) {
  return Invoke("ReadList14", {ids, names, texts});
}

// Lists 13, 7 and 6 pass two columns, ids and names, with no texts pointer between or after them.
HRESULT CDefinedDataClient::ReadList13(VARIANT* ids, VARIANT* names) { return Invoke("ReadList13", {ids, names}); }

// Lists 12 and 8 pass a fourth column, integers, after the texts; the columns before it keep the
// positions they have in the three-column lists.
HRESULT CDefinedDataClient::ReadList12(VARIANT* ids, VARIANT* names, VARIANT* texts, VARIANT* integers) {
  return Invoke("ReadList12", {ids, names, texts, integers});
}

HRESULT CDefinedDataClient::ReadList11(VARIANT* ids, VARIANT* names, VARIANT* texts) {
  return Invoke("ReadList11", {ids, names, texts});
}

HRESULT CDefinedDataClient::ReadList10(VARIANT* ids, VARIANT* names, VARIANT* texts) {
  return Invoke("ReadList10", {ids, names, texts});
}

HRESULT CDefinedDataClient::ReadList9(VARIANT* ids, VARIANT* names, VARIANT* texts) {
  return Invoke("ReadList9", {ids, names, texts});
}

HRESULT CDefinedDataClient::ReadList8(VARIANT* ids, VARIANT* names, VARIANT* texts, VARIANT* integers) {
  return Invoke("ReadList8", {ids, names, texts, integers});
}

HRESULT CDefinedDataClient::ReadList7(VARIANT* ids, VARIANT* names) { return Invoke("ReadList7", {ids, names}); }

HRESULT CDefinedDataClient::ReadList6(VARIANT* ids, VARIANT* names) { return Invoke("ReadList6", {ids, names}); }

HRESULT CDefinedDataClient::ReadList5(VARIANT* ids, VARIANT* names, VARIANT* texts) {
  return Invoke("ReadList5", {ids, names, texts});
}

HRESULT CDefinedDataClient::ReadList4(VARIANT* ids, VARIANT* names, VARIANT* texts) {
  return Invoke("ReadList4", {ids, names, texts});
}

HRESULT CDefinedDataClient::ReadList3(VARIANT* ids, VARIANT* names, VARIANT* texts) {
  return Invoke("ReadList3", {ids, names, texts});
}

HRESULT CDefinedDataClient::ReadList2(VARIANT* ids, VARIANT* names, VARIANT* texts) {
  return Invoke("ReadList2", {ids, names, texts});
}

HRESULT CDefinedDataClient::ReadList1(VARIANT* ids, VARIANT* names, VARIANT* texts) {
  return Invoke("ReadList1", {ids, names, texts});
}

// Unlike the numbered lists, this read takes an input: matrixType goes first by value, and the
// three result pointers follow it, starting with codes instead of ids.
HRESULT CDefinedDataClient::ReadAllowedSignalTypes(LONG matrixType, VARIANT* codes, VARIANT* names, VARIANT* texts) {
  return Invoke("ReadAllowedSignalTypes", {matrixType, codes, names, texts});
}

}  // namespace routerservice
