// CDeviceClient: the device object ("Ormisto.Device"),
// as the router service's clients reach it: each operation goes to the service over the
// object's own connection.
#pragma once

#include "common/RouterServiceInterfaces.h"
#include "engine/service/ServiceObject.h"

namespace routerservice {

class CDeviceClient : public CServiceObject<IDevice> {
 public:
  HRESULT SetConfiguration(LONG configuration) override;
  HRESULT ReadConnections(VARIANT* ids, VARIANT* types, VARIANT* protocols, VARIANT* retries, VARIANT* next,
                          VARIANT* addresses, VARIANT* ports, VARIANT* bauds, VARIANT* text9, VARIANT* integer10,
                          VARIANT* text11, VARIANT* text12) override;
  HRESULT ResetConnections() override;
  HRESULT AddConnections(VARIANT* ids, const VARIANT& types, const VARIANT& protocols, const VARIANT& retries,
                         const VARIANT& next, const VARIANT& addresses, const VARIANT& ports, const VARIANT& bauds,
                         const VARIANT& text9, const VARIANT& integer10, const VARIANT& text11,
                         const VARIANT& text12) override;
  HRESULT UpdateConnections(const VARIANT& ids, const VARIANT& types, const VARIANT& protocols, const VARIANT& retries,
                            const VARIANT& next, const VARIANT& addresses, const VARIANT& ports, const VARIANT& bauds,
                            const VARIANT& text9, const VARIANT& integer10, const VARIANT& text11,
                            const VARIANT& text12) override;
  HRESULT WriteProperties(const VARIANT& objectKinds, const VARIANT& owners, const VARIANT& names,
                          const VARIANT& valueKinds, const VARIANT& indexes, const VARIANT& values,
                          const VARIANT& constants) override;
  HRESULT ReadProperties(LONG objectKind, LONG owner, LONG constant, VARIANT* names, VARIANT* valueKinds,
                         VARIANT* indexes, VARIANT* values) override;
  HRESULT DeleteParameters(LONG constant) override;
  HRESULT ReadPropertyArrays(LONG row, VARIANT* names, VARIANT* columnA, VARIANT* columnB, VARIANT* values) override;
  HRESULT WritePropertyArrays(LONG row, const VARIANT& names, const VARIANT& columnA, const VARIANT& columnB,
                              const VARIANT& values) override;
  HRESULT WriteDevices(VARIANT* ids, const VARIANT& deviceIds, const VARIANT& names, const VARIANT& nameCopies,
                       const VARIANT& kinds, const VARIANT& typeCodes, const VARIANT& versionsA,
                       const VARIANT& firmwareVersions, const VARIANT& addresses, const VARIANT& combinerSystemIds,
                       const VARIANT& rowFlags, const VARIANT& typeCodeCopies) override;
  HRESULT ReadDevices(VARIANT* ids, VARIANT* deviceIds, VARIANT* names, VARIANT* nameCopies, VARIANT* kinds,
                      VARIANT* typeCodes, VARIANT* versionsA, VARIANT* firmwareVersions, VARIANT* addresses,
                      VARIANT* combinerSystemIds, VARIANT* rowFlags, VARIANT* typeCodeCopies) override;
  HRESULT ListDeviceRecords(VARIANT* ids) override;
  HRESULT DeleteDeviceRecords(const VARIANT& ids) override;
  HRESULT ListDeviceEntries(VARIANT* ids, VARIANT* deviceIds, VARIANT* names, VARIANT* descriptions, VARIANT* spares,
                            VARIANT* typeEntries, VARIANT* versionsA, VARIANT* firmwareVersions, VARIANT* numbers,
                            VARIANT* owners, VARIANT* zeros, VARIANT* categoryEntries) override;
  HRESULT AddDeviceEntries(VARIANT* ids, const VARIANT& deviceIds, const VARIANT& names, const VARIANT& descriptions,
                           const VARIANT& spares, const VARIANT& typeEntries, const VARIANT& versionsA,
                           const VARIANT& firmwareVersions, const VARIANT& numbers, const VARIANT& owners,
                           const VARIANT& zeros, const VARIANT& categoryEntries) override;
  HRESULT UpdateDeviceEntries(const VARIANT& ids, const VARIANT& deviceIds, const VARIANT& names,
                              const VARIANT& descriptions, const VARIANT& spares, const VARIANT& typeEntries,
                              const VARIANT& versionsA, const VARIANT& firmwareVersions, const VARIANT& numbers,
                              const VARIANT& owners, const VARIANT& zeros, const VARIANT& categoryEntries) override;
  HRESULT RemoveDeviceEntries(const VARIANT& ids) override;
  HRESULT ReadDeviceEntries(const VARIANT& ids, VARIANT* deviceIds, VARIANT* names, VARIANT* descriptions,
                            VARIANT* spares, VARIANT* typeEntries, VARIANT* versionsA, VARIANT* firmwareVersions,
                            VARIANT* numbers, VARIANT* owners, VARIANT* zeros, VARIANT* categoryEntries) override;
  HRESULT RemoveRows(const VARIANT& ids) override;
  HRESULT ListChildRows(LONG parent, LONG kind, VARIANT* ids) override;
  HRESULT RemoveChildRows(const VARIANT& ids, LONG kind) override;
  HRESULT AddChildRows(VARIANT* ids, const VARIANT& parents, const VARIANT& kinds, const VARIANT& numbers,
                       const VARIANT& texts) override;
  HRESULT WriteMatrixRecords(const VARIANT& deviceIds, VARIANT* ids, const VARIANT& indexes, const VARIANT& types,
                             const VARIANT& partitionTypes, const VARIANT& detected) override;
  HRESULT ListMatrixRecords(VARIANT* ids, VARIANT* deviceIds, VARIANT* indexes, VARIANT* types,
                            VARIANT* partitionTypes) override;
  HRESULT ListDetectedMatrixRecords(VARIANT* ids, VARIANT* deviceIds, VARIANT* indexes, VARIANT* types,
                                    VARIANT* partitionTypes) override;
  HRESULT PassBackMatrixRecords(const VARIANT& ids) override;
  HRESULT DeleteMatrixRecords(const VARIANT& ids) override;
  HRESULT ReadDeviceMatrices(LONG device, VARIANT* ids, VARIANT* indexes, VARIANT* types,
                             VARIANT* partitionTypes) override;
  HRESULT ReadDeviceDetectedMatrices(LONG device, VARIANT* ids, VARIANT* indexes, VARIANT* types,
                                     VARIANT* partitionTypes) override;
  HRESULT DeleteMatrixCards(const VARIANT& matrixIds) override;
  HRESULT WriteMatrixCards(const VARIANT& deviceIds, VARIANT* ids, const VARIANT& cardNumbers, const VARIANT& slots,
                           const VARIANT& widths, const VARIANT& matrixTypes, const VARIANT& ones,
                           const VARIANT& cardTypes, const VARIANT& versions, const VARIANT& ones2) override;
  HRESULT WriteMatrixPorts(VARIANT* ids, const VARIANT& portNumbers, const VARIANT& slots, const VARIANT& kinds,
                           const VARIANT& matrixTypes, const VARIANT& cardIds, const VARIANT& matrixIds,
                           const VARIANT& deviceIds) override;
  HRESULT ReadDevicePorts(LONG device, VARIANT* ids, VARIANT* portNumbers, VARIANT* slots, VARIANT* kinds,
                          VARIANT* cardIds, VARIANT* matrixTypes, VARIANT* matrixIds) override;
  HRESULT WriteRecordLinks(const VARIANT& cardIds, const VARIANT& matrixIds) override;
  HRESULT PrepareCardWrite(const VARIANT& ids) override;
  HRESULT WriteCards(VARIANT* ids, const VARIANT& cardNumbers, const VARIANT& slots, const VARIANT& widths,
                     const VARIANT& matrixTypes, const VARIANT& constants, const VARIANT& cardTypes,
                     const VARIANT& versions, const VARIANT& codes, const VARIANT& owners,
                     const VARIANT& detected) override;
  HRESULT ReadCards(LONG owner, LONG cardType, LONG detected, VARIANT* ids, VARIANT* cardNumbers, VARIANT* slots,
                    VARIANT* widths, VARIANT* matrixTypes, VARIANT* constants, VARIANT* versions) override;
  HRESULT ReadCardIDs(LONG cardType, LONG detected, VARIANT* ids) override;
  HRESULT DeleteCards(const VARIANT& ids) override;
  HRESULT ReadCardsByCode(LONG owner, LONG code, VARIANT* ids, VARIANT* cardNumbers, VARIANT* slots, VARIANT* widths,
                          VARIANT* matrixTypes, VARIANT* constants, VARIANT* cardTypes, VARIANT* versions) override;
  HRESULT ReadCardIDsByCode(LONG code, VARIANT* ids) override;
  HRESULT ReadConfiguredCardsByCode(LONG owner, LONG code, VARIANT* ids, VARIANT* cardNumbers, VARIANT* slots,
                                    VARIANT* widths, VARIANT* matrixTypes, VARIANT* constants, VARIANT* cardTypes,
                                    VARIANT* versions) override;
  HRESULT ReadConfiguredCardIDsByCode(LONG code, VARIANT* ids) override;
  HRESULT WriteComponents(VARIANT* ids, const VARIANT& matrixIds, const VARIANT& levelIds, const VARIANT& signalTypes,
                          const VARIANT& names, const VARIANT& colors, const VARIANT& indexes,
                          const VARIANT& firstInputs, const VARIANT& inputCounts, const VARIANT& firstOutputs,
                          const VARIANT& outputCounts) override;
  HRESULT ReadComponents(LONG matrix, VARIANT* ids, VARIANT* levelIds, VARIANT* signalTypes, VARIANT* names,
                         VARIANT* colors, VARIANT* indexes, VARIANT* firstInputs, VARIANT* inputCounts,
                         VARIANT* firstOutputs, VARIANT* outputCounts) override;
  HRESULT ReadComponentIDs(LONG matrix, VARIANT* ids) override;
  HRESULT ClearComponentInputLinks(const VARIANT& componentIds) override;
  HRESULT ClearComponentOutputLinks(const VARIANT& componentIds) override;
  HRESULT DeleteComponents(const VARIANT& ids) override;
  HRESULT WriteComponentInputLinks(const VARIANT& portIds, const VARIANT& levelEntryIds, const VARIANT& componentIds,
                                   const VARIANT& portIndexes, const VARIANT& signalTypes,
                                   const VARIANT& portStates) override;
  HRESULT WriteComponentOutputLinks(const VARIANT& portIds, const VARIANT& levelEntryIds, const VARIANT& componentIds,
                                    const VARIANT& portIndexes, const VARIANT& signalTypes,
                                    const VARIANT& portStates) override;
  HRESULT ReadComponentInputs(LONG component, VARIANT* indexes, VARIANT* ports, VARIANT* slots, VARIANT* kinds,
                              VARIANT* numbers, VARIANT* signalTypes, VARIANT* states) override;
  HRESULT ReadComponentOutputs(LONG component, VARIANT* indexes, VARIANT* ports, VARIANT* slots, VARIANT* kinds,
                               VARIANT* numbers, VARIANT* signalTypes, VARIANT* states) override;
  HRESULT DeleteKeyAssignments(const VARIANT& deviceIds) override;
  HRESULT WriteKeyAssignments(const VARIANT& deviceIds, const VARIANT& groups, const VARIANT& banks,
                              const VARIANT& indexes, const VARIANT& functions, const VARIANT& arguments1,
                              const VARIANT& arguments2) override;
  HRESULT ReadKeyAssignments(LONG device, VARIANT* groups, VARIANT* banks, VARIANT* indexes, VARIANT* functions,
                             VARIANT* arguments1, VARIANT* arguments2) override;
  HRESULT ReadKeyAssignmentsOfBank(LONG device, LONG bank, VARIANT* groups, VARIANT* indexes, VARIANT* functions,
                                   VARIANT* arguments1, VARIANT* arguments2) override;
  HRESULT DeleteAlarms(const VARIANT& deviceIds) override;
  HRESULT WriteAlarms(VARIANT* ids, const VARIANT& deviceIds, const VARIANT& alarmIds, const VARIANT& names) override;
  HRESULT WriteAlarmEntries(VARIANT* ids, const VARIANT& alarmIds, const VARIANT& value1, const VARIANT& value2,
                            const VARIANT& value3, const VARIANT& value4, const VARIANT& value5, const VARIANT& value6,
                            const VARIANT& value7, const VARIANT& value8, const VARIANT& value9) override;
  HRESULT ReadAlarms(LONG device, VARIANT* ids, VARIANT* alarmIds, VARIANT* names) override;
  HRESULT ReadAlarmEntries(LONG alarm, VARIANT* ids, VARIANT* value1, VARIANT* value2, VARIANT* value3, VARIANT* value4,
                           VARIANT* value5, VARIANT* value6, VARIANT* value7, VARIANT* value8,
                           VARIANT* value9) override;
  HRESULT DeleteParametricSets(const VARIANT& deviceIds) override;
  HRESULT WriteParametricSets(VARIANT* ids, const VARIANT& deviceIds, const VARIANT& setIds,
                              const VARIANT& names) override;
  HRESULT WriteParametricRules(VARIANT* ids, const VARIANT& setIds, const VARIANT& ruleIds, const VARIANT& kinds,
                               const VARIANT& value1, const VARIANT& value2, const VARIANT& value3,
                               const VARIANT& value4, const VARIANT& value5, const VARIANT& value6,
                               const VARIANT& value7, const VARIANT& value8, const VARIANT& value9,
                               const VARIANT& value10, const VARIANT& value11, const VARIANT& parameterKeys) override;
  HRESULT ReadParametricSets(LONG device, VARIANT* ids, VARIANT* setIds, VARIANT* names) override;
  HRESULT ReadParametricRules(LONG set, VARIANT* ids, VARIANT* ruleIds, VARIANT* kinds, VARIANT* value1,
                              VARIANT* value2, VARIANT* value3, VARIANT* value4, VARIANT* value5, VARIANT* value6,
                              VARIANT* value7, VARIANT* value8, VARIANT* value9, VARIANT* value10, VARIANT* value11,
                              VARIANT* parameterKeys) override;
  HRESULT DeleteLcdLegends(const VARIANT& deviceIds) override;
  HRESULT WriteLcdLegends(const VARIANT* columns) override;
  HRESULT ReadLcdLegendsOfPage(LONG device, LONG page, VARIANT* columns) override;
  HRESULT ReadLcdPageLegends(LONG device, VARIANT* columns) override;
  HRESULT DeletePages(const VARIANT& deviceIds) override;
  HRESULT WritePages(VARIANT* ids, const VARIANT& deviceIds, const VARIANT& pageNumbers,
                     const VARIANT& pageValues) override;
  HRESULT ReadPages(LONG device, VARIANT* ids, VARIANT* pageNumbers, VARIANT* pageValues) override;
  HRESULT WritePageWindows(VARIANT* ids, const VARIANT& pageIds, const VARIANT& values, const VARIANT& kinds,
                           const VARIANT& statusLevels, const VARIANT& controlledLevels, const VARIANT& followFlags,
                           const VARIANT& destinations) override;
  HRESULT ReadPageWindows(LONG page, VARIANT* ids, VARIANT* values, VARIANT* kinds, VARIANT* statusLevels,
                          VARIANT* controlledLevels, VARIANT* followFlags, VARIANT* destinations) override;
  HRESULT DeleteSnmpAgents(const VARIANT& deviceIds) override;
  HRESULT WriteSnmpAgents(const VARIANT* columns) override;
  HRESULT ReadSnmpAgents(const VARIANT& deviceIds, VARIANT* columns) override;
  HRESULT DeleteSnmpTrapTargets(const VARIANT& deviceIds) override;
  HRESULT WriteSnmpTrapTargets(const VARIANT* columns) override;
  HRESULT ReadSnmpTrapTargets(LONG device, VARIANT* columns) override;
  HRESULT DeleteSnmpManagers(const VARIANT& deviceIds) override;
  HRESULT WriteSnmpManagers(const VARIANT& deviceIds, const VARIANT& numbers, const VARIANT& addresses) override;
  HRESULT ReadSnmpManagers(LONG device, VARIANT* numbers, VARIANT* addresses) override;
  HRESULT DeleteSnmpNotifyTags(const VARIANT& deviceIds) override;
  HRESULT WriteSnmpNotifyTags(const VARIANT& deviceIds, const VARIANT& numbers, const VARIANT& tags,
                              const VARIANT& types) override;
  HRESULT ReadSnmpNotifyTags(LONG device, VARIANT* numbers, VARIANT* tags, VARIANT* types) override;
  HRESULT DeleteSnmpCommunities(const VARIANT& deviceIds) override;
  HRESULT WriteSnmpCommunities(const VARIANT& deviceIds, const VARIANT& numbers, const VARIANT& names,
                               const VARIANT& accessLevels) override;
  HRESULT ReadSnmpCommunities(LONG device, VARIANT* numbers, VARIANT* names, VARIANT* accessLevels) override;
  HRESULT DeletePortOptions(const VARIANT& deviceIds) override;
  HRESULT WritePortOptions(const VARIANT& deviceIds, const VARIANT& ports, const VARIANT& protocols,
                           const VARIANT& optionNumbers, const VARIANT& optionValues) override;
  HRESULT ReadPorts(LONG device, VARIANT* ports) override;
  HRESULT ReadPortProtocols(LONG device, LONG port, VARIANT* protocols) override;
  HRESULT ReadProtocolOptions(LONG device, LONG port, LONG protocol, VARIANT* optionNumbers,
                              VARIANT* optionValues) override;
  HRESULT ClearTieLines() override;
  HRESULT WriteTieLines(VARIANT* ids, const VARIANT& indexes, const VARIANT& sourceComponents,
                        const VARIANT& sourcePorts, const VARIANT& destinationComponents,
                        const VARIANT& destinationPorts, const VARIANT& threadTimeouts,
                        const VARIANT& combinerSystems) override;
  HRESULT WriteTieLineRemoteInputs(const VARIANT& tieLineIds, const VARIANT& componentIds,
                                   const VARIANT& inputOffsets) override;
  HRESULT ReadTieLines(VARIANT* columns) override;
  HRESULT ReadTieLineRemoteInputs(LONG tieLine, VARIANT* frameIds, VARIANT* levels, VARIANT* inputNumbers,
                                  VARIANT* componentIds, VARIANT* offsets) override;

 protected:
  ServiceInterface Interface() const override { return ServiceInterface::kDevice; }
};

}  // namespace routerservice
