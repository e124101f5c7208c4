// CDefinedDataClient: the defined-data object ("Ormisto.DefinedData"),
// as the router service's clients reach it: each operation goes to the service over the
// object's own connection.
#pragma once

#include "common/RouterServiceInterfaces.h"
#include "engine/service/ServiceObject.h"

namespace routerservice {

// Gives the IDefinedData operations their remote form on top of CServiceObject, which supplies
// Invoke. The class adds no fields, so it keeps no results between calls; what a read returns goes
// through the caller's pointers.
class CDefinedDataClient : public CServiceObject<IDefinedData> {
 public:
  HRESULT ReadList15(VARIANT* ids, VARIANT* names, VARIANT* texts) override;
  HRESULT ReadList14(VARIANT* ids, VARIANT* names, VARIANT* texts) override;
  HRESULT ReadList13(VARIANT* ids, VARIANT* names) override;
  // Four columns here and in ReadList8; a caller written for a three-column list can't be pointed
  // at these by changing the number alone.
  HRESULT ReadList12(VARIANT* ids, VARIANT* names, VARIANT* texts, VARIANT* integers) override;
  HRESULT ReadList11(VARIANT* ids, VARIANT* names, VARIANT* texts) override;
  HRESULT ReadList10(VARIANT* ids, VARIANT* names, VARIANT* texts) override;
  HRESULT ReadList9(VARIANT* ids, VARIANT* names, VARIANT* texts) override;
  HRESULT ReadList8(VARIANT* ids, VARIANT* names, VARIANT* texts, VARIANT* integers) override;
  HRESULT ReadList7(VARIANT* ids, VARIANT* names) override;
  HRESULT ReadList6(VARIANT* ids, VARIANT* names) override;
  HRESULT ReadList5(VARIANT* ids, VARIANT* names, VARIANT* texts) override;
  HRESULT ReadList4(VARIANT* ids, VARIANT* names, VARIANT* texts) override;
  HRESULT ReadList3(VARIANT* ids, VARIANT* names, VARIANT* texts) override;
  HRESULT ReadList2(VARIANT* ids, VARIANT* names, VARIANT* texts) override;
  HRESULT ReadList1(VARIANT* ids, VARIANT* names, VARIANT* texts) override;
  // The one read of this class that takes an input value beside its result pointers.
  HRESULT ReadAllowedSignalTypes(LONG matrixType, VARIANT* codes, VARIANT* names, VARIANT* texts) override;

 protected:
  // Tells the shared base which service interface this object stands for.
  ServiceInterface Interface() const override { return ServiceInterface::kDefinedData; }
};

}  // namespace routerservice
