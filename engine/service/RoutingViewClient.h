// CRoutingViewClient: the routing view object ("Ormisto.RoutingView"),
// as the router service's clients reach it: each operation goes to the service over the
// object's own connection.
#pragma once

#include "common/RouterServiceInterfaces.h"
#include "engine/service/ServiceObject.h"

namespace routerservice {

// Declares the client side of the routing view interface: views, levels, icons and view content
// cross as VARIANT columns, where const references carry data to the service and pointers are
// where results go. The service keeps the chosen configuration and the current view with this
// object's connection, so SetConfiguration and OpenView prepare the calls that name neither.
// CreateServiceObject makes the object and hands it out once its connection has opened.
class CRoutingViewClient : public CServiceObject<IRoutingView> {
 public:
  // The choice lives with this object's connection: another CRoutingViewClient does not see it,
  // and a new one has to make it again.
  HRESULT SetConfiguration(LONG configuration) override;
  HRESULT ReadViews(LONG configuration, VARIANT* ids, VARIANT* names, VARIANT* sourceCounts,
                    VARIANT* destinationCounts) override;
  // ids is the one column passed by pointer, so it can be written on return; UpdateViews takes the
  // same four columns with ids as input.
  HRESULT AddViews(VARIANT* ids, const VARIANT& names, const VARIANT& sourceCounts,
                   const VARIANT& destinationCounts) override;
  HRESULT UpdateViews(const VARIANT& ids, const VARIANT& names, const VARIANT& sourceCounts,
                      const VARIANT& destinationCounts) override;
  HRESULT OpenView(LONG view, LPCSTR name) override;
  // No view is passed, so the result depends on the current view kept with the connection.
  HRESULT ReadLevels(VARIANT* ids, VARIANT* names, VARIANT* colors, VARIANT* physicalSources,
                     VARIANT* physicalDestinations, VARIANT* numbers) override;
  HRESULT ReadLevelInputs(LONG level, VARIANT* ids, VARIANT* names, VARIANT* numbers, VARIANT* zeros) override;
  HRESULT ReadLevelOutputs(LONG level, VARIANT* ids, VARIANT* names, VARIANT* numbers) override;
  HRESULT ReadIcons(VARIANT* ids, VARIANT* paths, VARIANT* iconNumbers, VARIANT* indexTexts, VARIANT* names) override;
  // The column order differs from ReadIcons: index texts and names come before paths and icon
  // numbers here, after them there. All are VARIANTs, so a swapped pair still compiles.
  HRESULT AddIcons(VARIANT* ids, const VARIANT& indexTexts, const VARIANT& names, const VARIANT& paths,
                   const VARIANT& iconNumbers, const VARIANT& constants2, const VARIANT& constants3) override;
  HRESULT DeleteIcons(const VARIANT& ids) override;
  // levelCount is a plain LONG here and a VARIANT in ReadViewContent. The columns after it stand
  // in the same order in both methods, so a column added to one belongs at the same place in the
  // other.
  HRESULT WriteViewContent(LONG view, LONG levelCount, const VARIANT& levelNumbers, const VARIANT& levelNames,
                           const VARIANT& levelColors, const VARIANT& levelEnables, const VARIANT& physicalSources,
                           const VARIANT& physicalDestinations, const VARIANT& sourceNames, const VARIANT& sourceIcons,
                           const VARIANT& sourceValidLevels, const VARIANT& sourceStatusLevels,
                           const VARIANT& sourcePhysical, const VARIANT& destinationNames,
                           const VARIANT& destinationIcons, const VARIANT& destinationValidLevels,
                           const VARIANT& destinationPhysical, const VARIANT& statusLevels, const VARIANT& statusInputs,
                           const VARIANT& statusNames, const VARIANT& statusDirty, const VARIANT& categoryIds,
                           const VARIANT& categoryNames, const VARIANT& indexIds, const VARIANT& indexNames,
                           const VARIANT& listLevels, const VARIANT& listSources, const VARIANT& listValues) override;
  HRESULT ReadViewContent(LONG view, VARIANT* levelCount, VARIANT* levelNumbers, VARIANT* levelNames,
                          VARIANT* levelColors, VARIANT* levelEnables, VARIANT* physicalSources,
                          VARIANT* physicalDestinations, VARIANT* sourceNames, VARIANT* sourceIcons,
                          VARIANT* sourceValidLevels, VARIANT* sourceStatusLevels, VARIANT* sourcePhysical,
                          VARIANT* destinationNames, VARIANT* destinationIcons, VARIANT* destinationValidLevels,
                          VARIANT* destinationPhysical, VARIANT* statusLevels, VARIANT* statusInputs,
                          VARIANT* statusNames, VARIANT* statusDirty, VARIANT* categoryIds, VARIANT* categoryNames,
                          VARIANT* indexIds, VARIANT* indexNames, VARIANT* listLevels, VARIANT* listSources,
                          VARIANT* listValues) override;

 protected:
  // Has to stay the enumerator for which CreateServiceObject constructs this class.
  ServiceInterface Interface() const override { return ServiceInterface::kRoutingView; }
};

}  // namespace routerservice
