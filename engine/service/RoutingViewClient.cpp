#include "engine/service/RoutingViewClient.h"

#include <utility>

namespace routerservice {

HRESULT CRoutingViewClient::SetConfiguration(LONG configuration) { return Invoke("SetConfiguration", {configuration}); }

HRESULT CRoutingViewClient::ReadViews(LONG configuration, VARIANT* ids, VARIANT* names, VARIANT* sourceCounts,
                                      VARIANT* destinationCounts) {
  return Invoke("ReadViews", {configuration, ids, names, sourceCounts, destinationCounts});
}

HRESULT CRoutingViewClient::AddViews(VARIANT* ids, const VARIANT& names, const VARIANT& sourceCounts,
                                     const VARIANT& destinationCounts) {
  return Invoke("AddViews", {ids, names, sourceCounts, destinationCounts});
}

HRESULT CRoutingViewClient::UpdateViews(const VARIANT& ids, const VARIANT& names, const VARIANT& sourceCounts,
                                        const VARIANT& destinationCounts) {
  return Invoke("UpdateViews", {ids, names, sourceCounts, destinationCounts});
}

HRESULT CRoutingViewClient::OpenView(LONG view, LPCSTR name) { return Invoke("OpenView", {view, name}); }

HRESULT CRoutingViewClient::ReadLevels(VARIANT* ids, VARIANT* names, VARIANT* colors, VARIANT* physicalSources,
                                       VARIANT* physicalDestinations, VARIANT* numbers) {
  return Invoke("ReadLevels", {ids, names, colors, physicalSources, physicalDestinations, numbers});
}

HRESULT CRoutingViewClient::ReadLevelInputs(LONG level, VARIANT* ids, VARIANT* names, VARIANT* numbers,
                                            VARIANT* zeros) {
  return Invoke("ReadLevelInputs", {level, ids, names, numbers, zeros});
}

HRESULT CRoutingViewClient::ReadLevelOutputs(LONG level, VARIANT* ids, VARIANT* names, VARIANT* numbers) {
  return Invoke("ReadLevelOutputs", {level, ids, names, numbers});
}

HRESULT CRoutingViewClient::ReadIcons(VARIANT* ids, VARIANT* paths, VARIANT* iconNumbers, VARIANT* indexTexts,
                                      VARIANT* names) {
  return Invoke("ReadIcons", {ids, paths, iconNumbers, indexTexts, names});
}

HRESULT CRoutingViewClient::AddIcons(VARIANT* ids, const VARIANT& indexTexts, const VARIANT& names,
                                     const VARIANT& paths, const VARIANT& iconNumbers, const VARIANT& constants2,
                                     const VARIANT& constants3) {
  return Invoke("AddIcons", {ids, indexTexts, names, paths, iconNumbers, constants2, constants3});
}

HRESULT CRoutingViewClient::DeleteIcons(const VARIANT& ids) { return Invoke("DeleteIcons", {ids}); }

HRESULT CRoutingViewClient::WriteViewContent(
    LONG view, LONG levelCount, const VARIANT& levelNumbers, const VARIANT& levelNames, const VARIANT& levelColors,
    const VARIANT& levelEnables, const VARIANT& physicalSources, const VARIANT& physicalDestinations,
    const VARIANT& sourceNames, const VARIANT& sourceIcons, const VARIANT& sourceValidLevels,
    const VARIANT& sourceStatusLevels, const VARIANT& sourcePhysical, const VARIANT& destinationNames,
    const VARIANT& destinationIcons, const VARIANT& destinationValidLevels, const VARIANT& destinationPhysical,
    const VARIANT& statusLevels, const VARIANT& statusInputs, const VARIANT& statusNames, const VARIANT& statusDirty,
    const VARIANT& categoryIds, const VARIANT& categoryNames, const VARIANT& indexIds, const VARIANT& indexNames,
    const VARIANT& listLevels, const VARIANT& listSources, const VARIANT& listValues) {
  return Invoke("WriteViewContent", {view,
                                     levelCount,
                                     levelNumbers,
                                     levelNames,
                                     levelColors,
                                     levelEnables,
                                     physicalSources,
                                     physicalDestinations,
                                     sourceNames,
                                     sourceIcons,
                                     sourceValidLevels,
                                     sourceStatusLevels,
                                     sourcePhysical,
                                     destinationNames,
                                     destinationIcons,
                                     destinationValidLevels,
                                     destinationPhysical,
                                     statusLevels,
                                     statusInputs,
                                     statusNames,
                                     statusDirty,
                                     categoryIds,
                                     categoryNames,
                                     indexIds,
                                     indexNames,
                                     listLevels,
                                     listSources,
                                     listValues});
}

HRESULT CRoutingViewClient::ReadViewContent(LONG view, VARIANT* levelCount, VARIANT* levelNumbers, VARIANT* levelNames,
                                            VARIANT* levelColors, VARIANT* levelEnables, VARIANT* physicalSources,
                                            VARIANT* physicalDestinations, VARIANT* sourceNames, VARIANT* sourceIcons,
                                            VARIANT* sourceValidLevels, VARIANT* sourceStatusLevels,
                                            VARIANT* sourcePhysical, VARIANT* destinationNames,
                                            VARIANT* destinationIcons, VARIANT* destinationValidLevels,
                                            VARIANT* destinationPhysical, VARIANT* statusLevels, VARIANT* statusInputs,
                                            VARIANT* statusNames, VARIANT* statusDirty, VARIANT* categoryIds,
                                            VARIANT* categoryNames, VARIANT* indexIds, VARIANT* indexNames,
                                            VARIANT* listLevels, VARIANT* listSources, VARIANT* listValues) {
  return Invoke("ReadViewContent", {view,
                                    levelCount,
                                    levelNumbers,
                                    levelNames,
                                    levelColors,
                                    levelEnables,
                                    physicalSources,
                                    physicalDestinations,
                                    sourceNames,
                                    sourceIcons,
                                    sourceValidLevels,
                                    sourceStatusLevels,
                                    sourcePhysical,
                                    destinationNames,
                                    destinationIcons,
                                    destinationValidLevels,
                                    destinationPhysical,
                                    statusLevels,
                                    statusInputs,
                                    statusNames,
                                    statusDirty,
                                    categoryIds,
                                    categoryNames,
                                    indexIds,
                                    indexNames,
                                    listLevels,
                                    listSources,
                                    listValues});
}

}  // namespace routerservice
