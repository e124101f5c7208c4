#include "engine/service/PassThruClient.h"

#include <utility>

namespace routerservice {

HRESULT CPassThruClient::SetConfiguration(LONG configuration) { return Invoke("SetConfiguration", {configuration}); }

HRESULT CPassThruClient::ReadConnections(VARIANT* ids, VARIANT* types, VARIANT* protocols, VARIANT* retries,
                                         VARIANT* next, VARIANT* addresses, VARIANT* ports, VARIANT* bauds,
                                         VARIANT* text9, VARIANT* integer10, VARIANT* text11, VARIANT* text12) {
  return Invoke("ReadConnections",
                {ids, types, protocols, retries, next, addresses, ports, bauds, text9, integer10, text11, text12});
}

HRESULT CPassThruClient::ResetConnections() { return Invoke("ResetConnections", {}); }

HRESULT CPassThruClient::AddConnections(VARIANT* ids, const VARIANT& types, const VARIANT& protocols,
                                        const VARIANT& retries, const VARIANT& next, const VARIANT& addresses,
                                        const VARIANT& ports, const VARIANT& bauds, const VARIANT& text9,
                                        const VARIANT& integer10, const VARIANT& text11, const VARIANT& text12) {
  return Invoke("AddConnections",
                {ids, types, protocols, retries, next, addresses, ports, bauds, text9, integer10, text11, text12});
}

HRESULT CPassThruClient::UpdateConnections(const VARIANT& ids, const VARIANT& types, const VARIANT& protocols,
                                           const VARIANT& retries, const VARIANT& next, const VARIANT& addresses,
                                           const VARIANT& ports, const VARIANT& bauds, const VARIANT& text9,
                                           const VARIANT& integer10, const VARIANT& text11, const VARIANT& text12) {
  return Invoke("UpdateConnections",
                {ids, types, protocols, retries, next, addresses, ports, bauds, text9, integer10, text11, text12});
}

HRESULT CPassThruClient::WriteProperties(const VARIANT& objectKinds, const VARIANT& owners, const VARIANT& names,
                                         const VARIANT& valueKinds, const VARIANT& indexes, const VARIANT& values,
                                         const VARIANT& constants) {
  return Invoke("WriteProperties", {objectKinds, owners, names, valueKinds, indexes, values, constants});
}

HRESULT CPassThruClient::ReadProperties(LONG objectKind, LONG owner, LONG constant, VARIANT* names, VARIANT* valueKinds,
                                        VARIANT* indexes, VARIANT* values) {
  return Invoke("ReadProperties", {objectKind, owner, constant, names, valueKinds, indexes, values});
}

HRESULT CPassThruClient::DeleteParameters(LONG constant) { return Invoke("DeleteParameters", {constant}); }

HRESULT CPassThruClient::ReadPropertyArrays(LONG row, VARIANT* names, VARIANT* columnA, VARIANT* columnB,
                                            VARIANT* values) {
  return Invoke("ReadPropertyArrays", {row, names, columnA, columnB, values});
}

HRESULT CPassThruClient::WritePropertyArrays(LONG row, const VARIANT& names, const VARIANT& columnA,
                                             const VARIANT& columnB, const VARIANT& values) {
  return Invoke("WritePropertyArrays", {row, names, columnA, columnB, values});
}

HRESULT CPassThruClient::WriteDevices(VARIANT* ids, const VARIANT& deviceIds, const VARIANT& names,
                                      const VARIANT& nameCopies, const VARIANT& kinds, const VARIANT& typeCodes,
                                      const VARIANT& versionsA, const VARIANT& firmwareVersions,
                                      const VARIANT& addresses, const VARIANT& combinerSystemIds,
                                      const VARIANT& rowFlags, const VARIANT& typeCodeCopies) {
  return Invoke("WriteDevices", {ids, deviceIds, names, nameCopies, kinds, typeCodes, versionsA, firmwareVersions,
                                 addresses, combinerSystemIds, rowFlags, typeCodeCopies});
}

HRESULT CPassThruClient::ReadDevices(VARIANT* ids, VARIANT* deviceIds, VARIANT* names, VARIANT* nameCopies,
                                     VARIANT* kinds, VARIANT* typeCodes, VARIANT* versionsA, VARIANT* firmwareVersions,
                                     VARIANT* addresses, VARIANT* combinerSystemIds, VARIANT* rowFlags,
                                     VARIANT* typeCodeCopies) {
  return Invoke("ReadDevices", {ids, deviceIds, names, nameCopies, kinds, typeCodes, versionsA, firmwareVersions,
                                addresses, combinerSystemIds, rowFlags, typeCodeCopies});
}

HRESULT CPassThruClient::ListDeviceRecords(VARIANT* ids) { return Invoke("ListDeviceRecords", {ids}); }

HRESULT CPassThruClient::DeleteDeviceRecords(const VARIANT& ids) { return Invoke("DeleteDeviceRecords", {ids}); }

HRESULT CPassThruClient::ListDeviceEntries(VARIANT* ids, VARIANT* deviceIds, VARIANT* names, VARIANT* descriptions,
                                           VARIANT* spares, VARIANT* typeEntries, VARIANT* versionsA,
                                           VARIANT* firmwareVersions, VARIANT* numbers, VARIANT* owners, VARIANT* zeros,
                                           VARIANT* categoryEntries) {
  return Invoke("ListDeviceEntries", {ids, deviceIds, names, descriptions, spares, typeEntries, versionsA,
                                      firmwareVersions, numbers, owners, zeros, categoryEntries});
}

HRESULT CPassThruClient::AddDeviceEntries(VARIANT* ids, const VARIANT& deviceIds, const VARIANT& names,
                                          const VARIANT& descriptions, const VARIANT& spares,
                                          const VARIANT& typeEntries, const VARIANT& versionsA,
                                          const VARIANT& firmwareVersions, const VARIANT& numbers,
                                          const VARIANT& owners, const VARIANT& zeros, const VARIANT& categoryEntries) {
  return Invoke("AddDeviceEntries", {ids, deviceIds, names, descriptions, spares, typeEntries, versionsA,
                                     firmwareVersions, numbers, owners, zeros, categoryEntries});
}

HRESULT CPassThruClient::UpdateDeviceEntries(const VARIANT& ids, const VARIANT& deviceIds, const VARIANT& names,
                                             const VARIANT& descriptions, const VARIANT& spares,
                                             const VARIANT& typeEntries, const VARIANT& versionsA,
                                             const VARIANT& firmwareVersions, const VARIANT& numbers,
                                             const VARIANT& owners, const VARIANT& zeros,
                                             const VARIANT& categoryEntries) {
  return Invoke("UpdateDeviceEntries", {ids, deviceIds, names, descriptions, spares, typeEntries, versionsA,
                                        firmwareVersions, numbers, owners, zeros, categoryEntries});
}

HRESULT CPassThruClient::RemoveDeviceEntries(const VARIANT& ids) { return Invoke("RemoveDeviceEntries", {ids}); }

HRESULT CPassThruClient::ReadDeviceEntries(const VARIANT& ids, VARIANT* deviceIds, VARIANT* names,
                                           VARIANT* descriptions, VARIANT* spares, VARIANT* typeEntries,
                                           VARIANT* versionsA, VARIANT* firmwareVersions, VARIANT* numbers,
                                           VARIANT* owners, VARIANT* zeros, VARIANT* categoryEntries) {
  return Invoke("ReadDeviceEntries", {ids, deviceIds, names, descriptions, spares, typeEntries, versionsA,
                                      firmwareVersions, numbers, owners, zeros, categoryEntries});
}

HRESULT CPassThruClient::RemoveRows(const VARIANT& ids) { return Invoke("RemoveRows", {ids}); }

HRESULT CPassThruClient::ListChildRows(LONG parent, LONG kind, VARIANT* ids) {
  return Invoke("ListChildRows", {parent, kind, ids});
}

HRESULT CPassThruClient::RemoveChildRows(const VARIANT& ids, LONG kind) {
  return Invoke("RemoveChildRows", {ids, kind});
}

HRESULT CPassThruClient::AddChildRows(VARIANT* ids, const VARIANT& parents, const VARIANT& kinds,
                                      const VARIANT& numbers, const VARIANT& texts) {
  return Invoke("AddChildRows", {ids, parents, kinds, numbers, texts});
}

HRESULT CPassThruClient::WriteMatrixRecords(const VARIANT& deviceIds, VARIANT* ids, const VARIANT& indexes,
                                            const VARIANT& types, const VARIANT& partitionTypes,
                                            const VARIANT& detected) {
  return Invoke("WriteMatrixRecords", {deviceIds, ids, indexes, types, partitionTypes, detected});
}

HRESULT CPassThruClient::ListMatrixRecords(VARIANT* ids, VARIANT* deviceIds, VARIANT* indexes, VARIANT* types,
                                           VARIANT* partitionTypes) {
  return Invoke("ListMatrixRecords", {ids, deviceIds, indexes, types, partitionTypes});
}

HRESULT CPassThruClient::ListDetectedMatrixRecords(VARIANT* ids, VARIANT* deviceIds, VARIANT* indexes, VARIANT* types,
                                                   VARIANT* partitionTypes) {
  return Invoke("ListDetectedMatrixRecords", {ids, deviceIds, indexes, types, partitionTypes});
}

HRESULT CPassThruClient::PassBackMatrixRecords(const VARIANT& ids) { return Invoke("PassBackMatrixRecords", {ids}); }

HRESULT CPassThruClient::DeleteMatrixRecords(const VARIANT& ids) { return Invoke("DeleteMatrixRecords", {ids}); }

HRESULT CPassThruClient::ReadDeviceMatrices(LONG device, VARIANT* ids, VARIANT* indexes, VARIANT* types,
                                            VARIANT* partitionTypes) {
  return Invoke("ReadDeviceMatrices", {device, ids, indexes, types, partitionTypes});
}

HRESULT CPassThruClient::ReadDeviceDetectedMatrices(LONG device, VARIANT* ids, VARIANT* indexes, VARIANT* types,
                                                    VARIANT* partitionTypes) {
  return Invoke("ReadDeviceDetectedMatrices", {device, ids, indexes, types, partitionTypes});
}

HRESULT CPassThruClient::DeleteMatrixCards(const VARIANT& matrixIds) {
  return Invoke("DeleteMatrixCards", {matrixIds});
}

HRESULT CPassThruClient::WriteMatrixCards(const VARIANT& deviceIds, VARIANT* ids, const VARIANT& cardNumbers,
                                          const VARIANT& slots, const VARIANT& widths, const VARIANT& matrixTypes,
                                          const VARIANT& ones, const VARIANT& cardTypes, const VARIANT& versions,
                                          const VARIANT& ones2) {
  return Invoke("WriteMatrixCards",
                {deviceIds, ids, cardNumbers, slots, widths, matrixTypes, ones, cardTypes, versions, ones2});
}

HRESULT CPassThruClient::WriteMatrixPorts(VARIANT* ids, const VARIANT& portNumbers, const VARIANT& slots,
                                          const VARIANT& kinds, const VARIANT& matrixTypes, const VARIANT& cardIds,
                                          const VARIANT& matrixIds, const VARIANT& deviceIds) {
  return Invoke("WriteMatrixPorts", {ids, portNumbers, slots, kinds, matrixTypes, cardIds, matrixIds, deviceIds});
}

HRESULT CPassThruClient::ReadDevicePorts(LONG device, VARIANT* ids, VARIANT* portNumbers, VARIANT* slots,
                                         VARIANT* kinds, VARIANT* cardIds, VARIANT* matrixTypes, VARIANT* matrixIds) {
  return Invoke("ReadDevicePorts", {device, ids, portNumbers, slots, kinds, cardIds, matrixTypes, matrixIds});
}

HRESULT CPassThruClient::WriteRecordLinks(const VARIANT& cardIds, const VARIANT& matrixIds) {
  return Invoke("WriteRecordLinks", {cardIds, matrixIds});
}

HRESULT CPassThruClient::PrepareCardWrite(const VARIANT& ids) { return Invoke("PrepareCardWrite", {ids}); }

HRESULT CPassThruClient::WriteCards(VARIANT* ids, const VARIANT& cardNumbers, const VARIANT& slots,
                                    const VARIANT& widths, const VARIANT& matrixTypes, const VARIANT& constants,
                                    const VARIANT& cardTypes, const VARIANT& versions, const VARIANT& codes,
                                    const VARIANT& owners, const VARIANT& detected) {
  return Invoke("WriteCards", {ids, cardNumbers, slots, widths, matrixTypes, constants, cardTypes, versions, codes,
                               owners, detected});
}

HRESULT CPassThruClient::ReadCards(LONG owner, LONG cardType, LONG detected, VARIANT* ids, VARIANT* cardNumbers,
                                   VARIANT* slots, VARIANT* widths, VARIANT* matrixTypes, VARIANT* constants,
                                   VARIANT* versions) {
  return Invoke("ReadCards",
                {owner, cardType, detected, ids, cardNumbers, slots, widths, matrixTypes, constants, versions});
}

HRESULT CPassThruClient::ReadCardIDs(LONG cardType, LONG detected, VARIANT* ids) {
  return Invoke("ReadCardIDs", {cardType, detected, ids});
}

HRESULT CPassThruClient::DeleteCards(const VARIANT& ids) { return Invoke("DeleteCards", {ids}); }

HRESULT CPassThruClient::ReadCardsByCode(LONG owner, LONG code, VARIANT* ids, VARIANT* cardNumbers, VARIANT* slots,
                                         VARIANT* widths, VARIANT* matrixTypes, VARIANT* constants, VARIANT* cardTypes,
                                         VARIANT* versions) {
  return Invoke("ReadCardsByCode",
                {owner, code, ids, cardNumbers, slots, widths, matrixTypes, constants, cardTypes, versions});
}

HRESULT CPassThruClient::ReadCardIDsByCode(LONG code, VARIANT* ids) { return Invoke("ReadCardIDsByCode", {code, ids}); }

HRESULT CPassThruClient::ReadConfiguredCardsByCode(LONG owner, LONG code, VARIANT* ids, VARIANT* cardNumbers,
                                                   VARIANT* slots, VARIANT* widths, VARIANT* matrixTypes,
                                                   VARIANT* constants, VARIANT* cardTypes, VARIANT* versions) {
  return Invoke("ReadConfiguredCardsByCode",
                {owner, code, ids, cardNumbers, slots, widths, matrixTypes, constants, cardTypes, versions});
}

HRESULT CPassThruClient::ReadConfiguredCardIDsByCode(LONG code, VARIANT* ids) {
  return Invoke("ReadConfiguredCardIDsByCode", {code, ids});
}

HRESULT CPassThruClient::WriteComponents(VARIANT* ids, const VARIANT& matrixIds, const VARIANT& levelIds,
                                         const VARIANT& signalTypes, const VARIANT& names, const VARIANT& colors,
                                         const VARIANT& indexes, const VARIANT& firstInputs, const VARIANT& inputCounts,
                                         const VARIANT& firstOutputs, const VARIANT& outputCounts) {
  return Invoke("WriteComponents", {ids, matrixIds, levelIds, signalTypes, names, colors, indexes, firstInputs,
                                    inputCounts, firstOutputs, outputCounts});
}

HRESULT CPassThruClient::ReadComponents(LONG matrix, VARIANT* ids, VARIANT* levelIds, VARIANT* signalTypes,
                                        VARIANT* names, VARIANT* colors, VARIANT* indexes, VARIANT* firstInputs,
                                        VARIANT* inputCounts, VARIANT* firstOutputs, VARIANT* outputCounts) {
  return Invoke("ReadComponents", {matrix, ids, levelIds, signalTypes, names, colors, indexes, firstInputs, inputCounts,
                                   firstOutputs, outputCounts});
}

HRESULT CPassThruClient::ReadComponentIDs(LONG matrix, VARIANT* ids) {
  return Invoke("ReadComponentIDs", {matrix, ids});
}

HRESULT CPassThruClient::ClearComponentInputLinks(const VARIANT& componentIds) {
  return Invoke("ClearComponentInputLinks", {componentIds});
}

HRESULT CPassThruClient::ClearComponentOutputLinks(const VARIANT& componentIds) {
  return Invoke("ClearComponentOutputLinks", {componentIds});
}

HRESULT CPassThruClient::DeleteComponents(const VARIANT& ids) { return Invoke("DeleteComponents", {ids}); }

HRESULT CPassThruClient::WriteComponentInputLinks(const VARIANT& portIds, const VARIANT& levelEntryIds,
                                                  const VARIANT& componentIds, const VARIANT& portIndexes,
                                                  const VARIANT& signalTypes, const VARIANT& portStates) {
  return Invoke("WriteComponentInputLinks",
                {portIds, levelEntryIds, componentIds, portIndexes, signalTypes, portStates});
}

HRESULT CPassThruClient::WriteComponentOutputLinks(const VARIANT& portIds, const VARIANT& levelEntryIds,
                                                   const VARIANT& componentIds, const VARIANT& portIndexes,
                                                   const VARIANT& signalTypes, const VARIANT& portStates) {
  return Invoke("WriteComponentOutputLinks",
                {portIds, levelEntryIds, componentIds, portIndexes, signalTypes, portStates});
}

HRESULT CPassThruClient::ReadComponentInputs(LONG component, VARIANT* indexes, VARIANT* ports, VARIANT* slots,
                                             VARIANT* kinds, VARIANT* numbers, VARIANT* signalTypes, VARIANT* states) {
  return Invoke("ReadComponentInputs", {component, indexes, ports, slots, kinds, numbers, signalTypes, states});
}

HRESULT CPassThruClient::ReadComponentOutputs(LONG component, VARIANT* indexes, VARIANT* ports, VARIANT* slots,
                                              VARIANT* kinds, VARIANT* numbers, VARIANT* signalTypes, VARIANT* states) {
  return Invoke("ReadComponentOutputs", {component, indexes, ports, slots, kinds, numbers, signalTypes, states});
}

HRESULT CPassThruClient::DeleteKeyAssignments(const VARIANT& deviceIds) {
  return Invoke("DeleteKeyAssignments", {deviceIds});
}

HRESULT CPassThruClient::WriteKeyAssignments(const VARIANT& deviceIds, const VARIANT& groups, const VARIANT& banks,
                                             const VARIANT& indexes, const VARIANT& functions,
                                             const VARIANT& arguments1, const VARIANT& arguments2) {
  return Invoke("WriteKeyAssignments", {deviceIds, groups, banks, indexes, functions, arguments1, arguments2});
}

HRESULT CPassThruClient::ReadKeyAssignments(LONG device, VARIANT* groups, VARIANT* banks, VARIANT* indexes,
                                            VARIANT* functions, VARIANT* arguments1, VARIANT* arguments2) {
  return Invoke("ReadKeyAssignments", {device, groups, banks, indexes, functions, arguments1, arguments2});
}

HRESULT CPassThruClient::ReadKeyAssignmentsOfBank(LONG device, LONG bank, VARIANT* groups, VARIANT* indexes,
                                                  VARIANT* functions, VARIANT* arguments1, VARIANT* arguments2) {
  return Invoke("ReadKeyAssignmentsOfBank", {device, bank, groups, indexes, functions, arguments1, arguments2});
}

HRESULT CPassThruClient::DeleteAlarms(const VARIANT& deviceIds) { return Invoke("DeleteAlarms", {deviceIds}); }

HRESULT CPassThruClient::WriteAlarms(VARIANT* ids, const VARIANT& deviceIds, const VARIANT& alarmIds,
                                     const VARIANT& names) {
  return Invoke("WriteAlarms", {ids, deviceIds, alarmIds, names});
}

HRESULT CPassThruClient::WriteAlarmEntries(VARIANT* ids, const VARIANT& alarmIds, const VARIANT& value1,
                                           const VARIANT& value2, const VARIANT& value3, const VARIANT& value4,
                                           const VARIANT& value5, const VARIANT& value6, const VARIANT& value7,
                                           const VARIANT& value8, const VARIANT& value9) {
  return Invoke("WriteAlarmEntries",
                {ids, alarmIds, value1, value2, value3, value4, value5, value6, value7, value8, value9});
}

HRESULT CPassThruClient::ReadAlarms(LONG device, VARIANT* ids, VARIANT* alarmIds, VARIANT* names) {
  return Invoke("ReadAlarms", {device, ids, alarmIds, names});
}

HRESULT CPassThruClient::ReadAlarmEntries(LONG alarm, VARIANT* ids, VARIANT* value1, VARIANT* value2, VARIANT* value3,
                                          VARIANT* value4, VARIANT* value5, VARIANT* value6, VARIANT* value7,
                                          VARIANT* value8, VARIANT* value9) {
  return Invoke("ReadAlarmEntries",
                {alarm, ids, value1, value2, value3, value4, value5, value6, value7, value8, value9});
}

HRESULT CPassThruClient::DeleteParametricSets(const VARIANT& deviceIds) {
  return Invoke("DeleteParametricSets", {deviceIds});
}

HRESULT CPassThruClient::WriteParametricSets(VARIANT* ids, const VARIANT& deviceIds, const VARIANT& setIds,
                                             const VARIANT& names) {
  return Invoke("WriteParametricSets", {ids, deviceIds, setIds, names});
}

HRESULT CPassThruClient::WriteParametricRules(VARIANT* ids, const VARIANT& setIds, const VARIANT& ruleIds,
                                              const VARIANT& kinds, const VARIANT& value1, const VARIANT& value2,
                                              const VARIANT& value3, const VARIANT& value4, const VARIANT& value5,
                                              const VARIANT& value6, const VARIANT& value7, const VARIANT& value8,
                                              const VARIANT& value9, const VARIANT& value10, const VARIANT& value11,
                                              const VARIANT& parameterKeys) {
  return Invoke("WriteParametricRules", {ids, setIds, ruleIds, kinds, value1, value2, value3, value4, value5, value6,
                                         value7, value8, value9, value10, value11, parameterKeys});
}

HRESULT CPassThruClient::ReadParametricSets(LONG device, VARIANT* ids, VARIANT* setIds, VARIANT* names) {
  return Invoke("ReadParametricSets", {device, ids, setIds, names});
}

HRESULT CPassThruClient::ReadParametricRules(LONG set, VARIANT* ids, VARIANT* ruleIds, VARIANT* kinds, VARIANT* value1,
                                             VARIANT* value2, VARIANT* value3, VARIANT* value4, VARIANT* value5,
                                             VARIANT* value6, VARIANT* value7, VARIANT* value8, VARIANT* value9,
                                             VARIANT* value10, VARIANT* value11, VARIANT* parameterKeys) {
  return Invoke("ReadParametricRules", {set, ids, ruleIds, kinds, value1, value2, value3, value4, value5, value6,
                                        value7, value8, value9, value10, value11, parameterKeys});
}

HRESULT CPassThruClient::DeleteLcdLegends(const VARIANT& deviceIds) { return Invoke("DeleteLcdLegends", {deviceIds}); }

HRESULT CPassThruClient::WriteLcdLegends(const VARIANT* columns) {
  std::vector<CallArg> args{};
  AppendColumns(args, columns, 36);
  return Invoke("WriteLcdLegends", std::move(args));
}

HRESULT CPassThruClient::ReadLcdLegendsOfPage(LONG device, LONG page, VARIANT* columns) {
  std::vector<CallArg> args{device, page};
  AppendColumns(args, columns, 34);
  return Invoke("ReadLcdLegendsOfPage", std::move(args));
}

HRESULT CPassThruClient::ReadLcdPageLegends(LONG device, VARIANT* columns) {
  std::vector<CallArg> args{device};
  AppendColumns(args, columns, 35);
  return Invoke("ReadLcdPageLegends", std::move(args));
}

HRESULT CPassThruClient::DeletePages(const VARIANT& deviceIds) { return Invoke("DeletePages", {deviceIds}); }

HRESULT CPassThruClient::WritePages(VARIANT* ids, const VARIANT& deviceIds, const VARIANT& pageNumbers,
                                    const VARIANT& pageValues) {
  return Invoke("WritePages", {ids, deviceIds, pageNumbers, pageValues});
}

HRESULT CPassThruClient::ReadPages(LONG device, VARIANT* ids, VARIANT* pageNumbers, VARIANT* pageValues) {
  return Invoke("ReadPages", {device, ids, pageNumbers, pageValues});
}

HRESULT CPassThruClient::WritePageWindows(VARIANT* ids, const VARIANT& pageIds, const VARIANT& values,
                                          const VARIANT& kinds, const VARIANT& statusLevels,
                                          const VARIANT& controlledLevels, const VARIANT& followFlags,
                                          const VARIANT& destinations) {
  return Invoke("WritePageWindows",
                {ids, pageIds, values, kinds, statusLevels, controlledLevels, followFlags, destinations});
}

HRESULT CPassThruClient::ReadPageWindows(LONG page, VARIANT* ids, VARIANT* values, VARIANT* kinds,
                                         VARIANT* statusLevels, VARIANT* controlledLevels, VARIANT* followFlags,
                                         VARIANT* destinations) {
  return Invoke("ReadPageWindows",
                {page, ids, values, kinds, statusLevels, controlledLevels, followFlags, destinations});
}

HRESULT CPassThruClient::DeleteSnmpAgents(const VARIANT& deviceIds) { return Invoke("DeleteSnmpAgents", {deviceIds}); }

HRESULT CPassThruClient::WriteSnmpAgents(const VARIANT* columns) {
  std::vector<CallArg> args{};
  AppendColumns(args, columns, 15);
  return Invoke("WriteSnmpAgents", std::move(args));
}

HRESULT CPassThruClient::ReadSnmpAgents(const VARIANT& deviceIds, VARIANT* columns) {
  std::vector<CallArg> args{deviceIds};
  AppendColumns(args, columns, 14);
  return Invoke("ReadSnmpAgents", std::move(args));
}

HRESULT CPassThruClient::DeleteSnmpTrapTargets(const VARIANT& deviceIds) {
  return Invoke("DeleteSnmpTrapTargets", {deviceIds});
}

HRESULT CPassThruClient::WriteSnmpTrapTargets(const VARIANT* columns) {
  std::vector<CallArg> args{};
  AppendColumns(args, columns, 9);
  return Invoke("WriteSnmpTrapTargets", std::move(args));
}

HRESULT CPassThruClient::ReadSnmpTrapTargets(LONG device, VARIANT* columns) {
  std::vector<CallArg> args{device};
  AppendColumns(args, columns, 8);
  return Invoke("ReadSnmpTrapTargets", std::move(args));
}

HRESULT CPassThruClient::DeleteSnmpManagers(const VARIANT& deviceIds) {
  return Invoke("DeleteSnmpManagers", {deviceIds});
}

HRESULT CPassThruClient::WriteSnmpManagers(const VARIANT& deviceIds, const VARIANT& numbers, const VARIANT& addresses) {
  return Invoke("WriteSnmpManagers", {deviceIds, numbers, addresses});
}

HRESULT CPassThruClient::ReadSnmpManagers(LONG device, VARIANT* numbers, VARIANT* addresses) {
  return Invoke("ReadSnmpManagers", {device, numbers, addresses});
}

HRESULT CPassThruClient::DeleteSnmpNotifyTags(const VARIANT& deviceIds) {
  return Invoke("DeleteSnmpNotifyTags", {deviceIds});
}

HRESULT CPassThruClient::WriteSnmpNotifyTags(const VARIANT& deviceIds, const VARIANT& numbers, const VARIANT& tags,
                                             const VARIANT& types) {
  return Invoke("WriteSnmpNotifyTags", {deviceIds, numbers, tags, types});
}

HRESULT CPassThruClient::ReadSnmpNotifyTags(LONG device, VARIANT* numbers, VARIANT* tags, VARIANT* types) {
  return Invoke("ReadSnmpNotifyTags", {device, numbers, tags, types});
}

HRESULT CPassThruClient::DeleteSnmpCommunities(const VARIANT& deviceIds) {
  return Invoke("DeleteSnmpCommunities", {deviceIds});
}

HRESULT CPassThruClient::WriteSnmpCommunities(const VARIANT& deviceIds, const VARIANT& numbers, const VARIANT& names,
                                              const VARIANT& accessLevels) {
  return Invoke("WriteSnmpCommunities", {deviceIds, numbers, names, accessLevels});
}

HRESULT CPassThruClient::ReadSnmpCommunities(LONG device, VARIANT* numbers, VARIANT* names, VARIANT* accessLevels) {
  return Invoke("ReadSnmpCommunities", {device, numbers, names, accessLevels});
}

HRESULT CPassThruClient::DeletePortOptions(const VARIANT& deviceIds) {
  return Invoke("DeletePortOptions", {deviceIds});
}

HRESULT CPassThruClient::WritePortOptions(const VARIANT& deviceIds, const VARIANT& ports, const VARIANT& protocols,
                                          const VARIANT& optionNumbers, const VARIANT& optionValues) {
  return Invoke("WritePortOptions", {deviceIds, ports, protocols, optionNumbers, optionValues});
}

HRESULT CPassThruClient::ReadPorts(LONG device, VARIANT* ports) { return Invoke("ReadPorts", {device, ports}); }

HRESULT CPassThruClient::ReadPortProtocols(LONG device, LONG port, VARIANT* protocols) {
  return Invoke("ReadPortProtocols", {device, port, protocols});
}

HRESULT CPassThruClient::ReadProtocolOptions(LONG device, LONG port, LONG protocol, VARIANT* optionNumbers,
                                             VARIANT* optionValues) {
  return Invoke("ReadProtocolOptions", {device, port, protocol, optionNumbers, optionValues});
}

HRESULT CPassThruClient::ClearTieLines() { return Invoke("ClearTieLines", {}); }

HRESULT CPassThruClient::WriteTieLines(VARIANT* ids, const VARIANT& indexes, const VARIANT& sourceComponents,
                                       const VARIANT& sourcePorts, const VARIANT& destinationComponents,
                                       const VARIANT& destinationPorts, const VARIANT& threadTimeouts,
                                       const VARIANT& combinerSystems) {
  return Invoke("WriteTieLines", {ids, indexes, sourceComponents, sourcePorts, destinationComponents, destinationPorts,
                                  threadTimeouts, combinerSystems});
}

HRESULT CPassThruClient::WriteTieLineRemoteInputs(const VARIANT& tieLineIds, const VARIANT& componentIds,
                                                  const VARIANT& inputOffsets) {
  return Invoke("WriteTieLineRemoteInputs", {tieLineIds, componentIds, inputOffsets});
}

HRESULT CPassThruClient::ReadTieLines(VARIANT* columns) {
  std::vector<CallArg> args{};
  AppendColumns(args, columns, 15);
  return Invoke("ReadTieLines", std::move(args));
}

HRESULT CPassThruClient::ReadTieLineRemoteInputs(LONG tieLine, VARIANT* frameIds, VARIANT* levels,
                                                 VARIANT* inputNumbers, VARIANT* componentIds, VARIANT* offsets) {
  return Invoke("ReadTieLineRemoteInputs", {tieLine, frameIds, levels, inputNumbers, componentIds, offsets});
}

}  // namespace routerservice
