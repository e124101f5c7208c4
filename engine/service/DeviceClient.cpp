/*
 * Forwards the device-side operations to the service: connections, properties, devices, matrices,
 * cards, ports, components, panel settings, SNMP tables and tie lines. A method packs its
 * arguments into one list, in the order the operation takes them, and returns the HRESULT of
 * Invoke unchanged. Wide tables pass an array of VARIANTs, which AppendColumns adds to the list
 * after the leading keys. The class combines no operations, so deleting old rows before writing
 * new ones, and the order of such calls, is up to the caller. Neither operation names nor argument
 * order are checked by the compiler.
 */
#include "engine/service/DeviceClient.h"

#include <utility>

namespace routerservice {

HRESULT CDeviceClient::SetConfiguration(LONG configuration) { return Invoke("SetConfiguration", {configuration}); }

// Twelve columns in the order that AddConnections and UpdateConnections share. The number in
// text9, integer10, text11 and text12 is the column's position counted from 1, so inserting a
// column before them would make these names misleading.
HRESULT CDeviceClient::ReadConnections(VARIANT* ids, VARIANT* types, VARIANT* protocols, VARIANT* retries,
                                       VARIANT* next, VARIANT* addresses, VARIANT* ports, VARIANT* bauds,
                                       VARIANT* text9, VARIANT* integer10, VARIANT* text11, VARIANT* text12) {
  return Invoke("ReadConnections",
                {ids, types, protocols, retries, next, addresses, ports, bauds, text9, integer10, text11, text12});
}

// Takes no key or filter, so the caller can't limit it to one connection.
HRESULT CDeviceClient::ResetConnections() { return Invoke("ResetConnections", {}); }

// Here ids is a pointer, so the call can write to it, while the other eleven columns are input by
// const reference.
HRESULT CDeviceClient::AddConnections(VARIANT* ids, const VARIANT& types, const VARIANT& protocols,
                                      const VARIANT& retries, const VARIANT& next, const VARIANT& addresses,
                                      const VARIANT& ports, const VARIANT& bauds, const VARIANT& text9,
                                      const VARIANT& integer10, const VARIANT& text11, const VARIANT& text12) {
  return Invoke("AddConnections",
                {ids, types, protocols, retries, next, addresses, ports, bauds, text9, integer10, text11, text12});
}

// The ids are input here, in contrast to AddConnections; the order of the twelve columns is the
// same, which lets a caller use one set of arrays for both.
HRESULT CDeviceClient::UpdateConnections(const VARIANT& ids, const VARIANT& types, const VARIANT& protocols,
                                         const VARIANT& retries, const VARIANT& next, const VARIANT& addresses,
                                         const VARIANT& ports, const VARIANT& bauds, const VARIANT& text9,
                                         const VARIANT& integer10, const VARIANT& text11, const VARIANT& text12) {
  return Invoke("UpdateConnections",
                {ids, types, protocols, retries, next, addresses, ports, bauds, text9, integer10, text11, text12});
}

// The constants column comes last here but third in ReadProperties. Both calls have seven
// arguments, so carrying one order over to the other would still compile.
HRESULT CDeviceClient::WriteProperties(const VARIANT& objectKinds, const VARIANT& owners, const VARIANT& names,
                                       const VARIANT& valueKinds, const VARIANT& indexes, const VARIANT& values,
                                       const VARIANT& constants) {
  return Invoke("WriteProperties", {objectKinds, owners, names, valueKinds, indexes, values, constants});
}

// The three LONG inputs choose what is read and come first; the four result columns follow in the
// order WriteProperties gives them. Object kind, owner and constant aren't returned, as the caller
// already has them.
HRESULT CDeviceClient::ReadProperties(LONG objectKind, LONG owner, LONG constant, VARIANT* names, VARIANT* valueKinds,
                                      VARIANT* indexes, VARIANT* values) {
  return Invoke("ReadProperties", {objectKind, owner, constant, names, valueKinds, indexes, values});
}

// Takes the constant as its one key. There is no owner argument, so the call can't be narrowed to
// a single owner's values.
HRESULT CDeviceClient::DeleteParameters(LONG constant) { return Invoke("DeleteParameters", {constant}); }

// Row is a single input value in both the read and the write of these arrays, so one call handles
// one row number; the four columns after it keep the same order in both.
HRESULT CDeviceClient::ReadPropertyArrays(LONG row, VARIANT* names, VARIANT* columnA, VARIANT* columnB,
                                          VARIANT* values) {
  return Invoke("ReadPropertyArrays", {row, names, columnA, columnB, values});
}

HRESULT CDeviceClient::WritePropertyArrays(LONG row, const VARIANT& names, const VARIANT& columnA,
                                           const VARIANT& columnB, const VARIANT& values) {
  return Invoke("WritePropertyArrays", {row, names, columnA, columnB, values});
}

// Column order matches ReadDevices exactly, all twelve of them. Two pairs have similar names,
// names with nameCopies and typeCodes with typeCodeCopies; the last of these stands at the very
// end, not beside its partner.
HRESULT CDeviceClient::WriteDevices(VARIANT* ids, const VARIANT& deviceIds, const VARIANT& names,
                                    const VARIANT& nameCopies, const VARIANT& kinds, const VARIANT& typeCodes,
                                    const VARIANT& versionsA, const VARIANT& firmwareVersions, const VARIANT& addresses,
                                    const VARIANT& combinerSystemIds, const VARIANT& rowFlags,
                                    const VARIANT& typeCodeCopies) {
  return Invoke("WriteDevices", {ids, deviceIds, names, nameCopies, kinds, typeCodes, versionsA, firmwareVersions,
                                 addresses, combinerSystemIds, rowFlags, typeCodeCopies});
}

// Takes no input key, so the caller gets no way to ask for one device; ids and deviceIds are
// separate result columns and mustn't be swapped.
HRESULT CDeviceClient::ReadDevices(VARIANT* ids, VARIANT* deviceIds, VARIANT* names, VARIANT* nameCopies,
                                   VARIANT* kinds, VARIANT* typeCodes, VARIANT* versionsA, VARIANT* firmwareVersions,
                                   VARIANT* addresses, VARIANT* combinerSystemIds, VARIANT* rowFlags,
                                   VARIANT* typeCodeCopies) {
  return Invoke("ReadDevices", {ids, deviceIds, names, nameCopies, kinds, typeCodes, versionsA, firmwareVersions,
                                addresses, combinerSystemIds, rowFlags, typeCodeCopies});
}

// Returns ids alone, which suits a caller that needs keys for DeleteDeviceRecords without fetching
// the twelve columns of ReadDevices.
HRESULT CDeviceClient::ListDeviceRecords(VARIANT* ids) { return Invoke("ListDeviceRecords", {ids}); }

HRESULT CDeviceClient::DeleteDeviceRecords(const VARIANT& ids) { return Invoke("DeleteDeviceRecords", {ids}); }

// The entry operations use a column set of their own: descriptions, spares, numbers, owners, zeros
// and categoryEntries have no counterpart in ReadDevices, so arrays from one family don't fit the
// other even though both have twelve columns.
HRESULT CDeviceClient::ListDeviceEntries(VARIANT* ids, VARIANT* deviceIds, VARIANT* names, VARIANT* descriptions,
                                         VARIANT* spares, VARIANT* typeEntries, VARIANT* versionsA,
                                         VARIANT* firmwareVersions, VARIANT* numbers, VARIANT* owners, VARIANT* zeros,
                                         VARIANT* categoryEntries) {
  return Invoke("ListDeviceEntries", {ids, deviceIds, names, descriptions, spares, typeEntries, versionsA,
                                      firmwareVersions, numbers, owners, zeros, categoryEntries});
}

// The ids pointer lets the call write to the caller's VARIANT; UpdateDeviceEntries takes the same
// twelve columns with ids as input.
HRESULT CDeviceClient::AddDeviceEntries(VARIANT* ids, const VARIANT& deviceIds, const VARIANT& names,
                                        const VARIANT& descriptions, const VARIANT& spares, const VARIANT& typeEntries,
                                        const VARIANT& versionsA, const VARIANT& firmwareVersions,
                                        const VARIANT& numbers, const VARIANT& owners, const VARIANT& zeros,
                                        const VARIANT& categoryEntries) {
  return Invoke("AddDeviceEntries", {ids, deviceIds, names, descriptions, spares, typeEntries, versionsA,
                                     firmwareVersions, numbers, owners, zeros, categoryEntries});
}

// Uses the ids as input keys. Since the remaining eleven columns are sent too, a caller that wants
// to change one of them has to supply the others as well, for instance from ReadDeviceEntries.
HRESULT CDeviceClient::UpdateDeviceEntries(const VARIANT& ids, const VARIANT& deviceIds, const VARIANT& names,
                                           const VARIANT& descriptions, const VARIANT& spares,
                                           const VARIANT& typeEntries, const VARIANT& versionsA,
                                           const VARIANT& firmwareVersions, const VARIANT& numbers,
                                           const VARIANT& owners, const VARIANT& zeros,
                                           const VARIANT& categoryEntries) {
  return Invoke("UpdateDeviceEntries", {ids, deviceIds, names, descriptions, spares, typeEntries, versionsA,
                                        firmwareVersions, numbers, owners, zeros, categoryEntries});
}

HRESULT CDeviceClient::RemoveDeviceEntries(const VARIANT& ids) { return Invoke("RemoveDeviceEntries", {ids}); }

// Same columns and order as ListDeviceEntries, but ids goes in instead of coming out: the caller
// names the entries it wants.
HRESULT CDeviceClient::ReadDeviceEntries(const VARIANT& ids, VARIANT* deviceIds, VARIANT* names, VARIANT* descriptions,
                                         VARIANT* spares, VARIANT* typeEntries, VARIANT* versionsA,
                                         VARIANT* firmwareVersions, VARIANT* numbers, VARIANT* owners, VARIANT* zeros,
                                         VARIANT* categoryEntries) {
  return Invoke("ReadDeviceEntries", {ids, deviceIds, names, descriptions, spares, typeEntries, versionsA,
                                      firmwareVersions, numbers, owners, zeros, categoryEntries});
}

HRESULT CDeviceClient::RemoveRows(const VARIANT& ids) { return Invoke("RemoveRows", {ids}); }

// Both inputs are LONG, so exchanging parent and kind would compile without a warning; parent goes
// first.
HRESULT CDeviceClient::ListChildRows(LONG parent, LONG kind, VARIANT* ids) {
  return Invoke("ListChildRows", {parent, kind, ids});
}

// The ids come first and the kind second, and the kind is one value for the whole call. Rows of
// two kinds therefore need two calls.
HRESULT CDeviceClient::RemoveChildRows(const VARIANT& ids, LONG kind) { return Invoke("RemoveChildRows", {ids, kind}); }

// In contrast to RemoveChildRows, kinds is a column here, so one call can add rows of different
// kinds under different parents.
HRESULT CDeviceClient::AddChildRows(VARIANT* ids, const VARIANT& parents, const VARIANT& kinds, const VARIANT& numbers,
                                    const VARIANT& texts) {
  return Invoke("AddChildRows", {ids, parents, kinds, numbers, texts});
}

// The deviceIds go before ids here, while the two list operations below return ids first. Because
// ids is a pointer and deviceIds a reference, a swap changes which one is passed as writable.
HRESULT CDeviceClient::WriteMatrixRecords(const VARIANT& deviceIds, VARIANT* ids, const VARIANT& indexes,
                                          const VARIANT& types, const VARIANT& partitionTypes,
                                          const VARIANT& detected) {
  return Invoke("WriteMatrixRecords", {deviceIds, ids, indexes, types, partitionTypes, detected});
}

// Returns five columns without the detected one that WriteMatrixRecords sends; detected records
// have an operation of their own with the same argument list.
HRESULT CDeviceClient::ListMatrixRecords(VARIANT* ids, VARIANT* deviceIds, VARIANT* indexes, VARIANT* types,
                                         VARIANT* partitionTypes) {
  return Invoke("ListMatrixRecords", {ids, deviceIds, indexes, types, partitionTypes});
}

// Differs from ListMatrixRecords in the operation name alone, so the string is what separates the
// two results.
HRESULT CDeviceClient::ListDetectedMatrixRecords(VARIANT* ids, VARIANT* deviceIds, VARIANT* indexes, VARIANT* types,
                                                 VARIANT* partitionTypes) {
  return Invoke("ListDetectedMatrixRecords", {ids, deviceIds, indexes, types, partitionTypes});
}

HRESULT CDeviceClient::PassBackMatrixRecords(const VARIANT& ids) { return Invoke("PassBackMatrixRecords", {ids}); }

HRESULT CDeviceClient::DeleteMatrixRecords(const VARIANT& ids) { return Invoke("DeleteMatrixRecords", {ids}); }

// The per-device form of ListMatrixRecords: the device is an input, so the deviceIds column drops
// out and four result columns remain.
HRESULT CDeviceClient::ReadDeviceMatrices(LONG device, VARIANT* ids, VARIANT* indexes, VARIANT* types,
                                          VARIANT* partitionTypes) {
  return Invoke("ReadDeviceMatrices", {device, ids, indexes, types, partitionTypes});
}

// Has the same arguments as ReadDeviceMatrices, and the operation name selects the detected set.
HRESULT CDeviceClient::ReadDeviceDetectedMatrices(LONG device, VARIANT* ids, VARIANT* indexes, VARIANT* types,
                                                  VARIANT* partitionTypes) {
  return Invoke("ReadDeviceDetectedMatrices", {device, ids, indexes, types, partitionTypes});
}

// Keyed by matrix ids, not by card ids; DeleteCards is the operation that takes the ids of cards.
HRESULT CDeviceClient::DeleteMatrixCards(const VARIANT& matrixIds) { return Invoke("DeleteMatrixCards", {matrixIds}); }

// Starts with deviceIds and then ids, like WriteMatrixRecords and unlike WriteCards. The columns
// ones and ones2 are separate arguments, seventh and tenth, and neither may be left out without
// shifting what follows.
HRESULT CDeviceClient::WriteMatrixCards(const VARIANT& deviceIds, VARIANT* ids, const VARIANT& cardNumbers,
                                        const VARIANT& slots, const VARIANT& widths, const VARIANT& matrixTypes,
                                        const VARIANT& ones, const VARIANT& cardTypes, const VARIANT& versions,
                                        const VARIANT& ones2) {
  return Invoke("WriteMatrixCards",
                {deviceIds, ids, cardNumbers, slots, widths, matrixTypes, ones, cardTypes, versions, ones2});
}

// Here matrixTypes comes before cardIds, but ReadDevicePorts returns cardIds before matrixTypes.
// Keep both orders as they are: the arguments of each call share one type, so the compiler
// wouldn't report a mix-up.
HRESULT CDeviceClient::WriteMatrixPorts(VARIANT* ids, const VARIANT& portNumbers, const VARIANT& slots,
                                        const VARIANT& kinds, const VARIANT& matrixTypes, const VARIANT& cardIds,
                                        const VARIANT& matrixIds, const VARIANT& deviceIds) {
  return Invoke("WriteMatrixPorts", {ids, portNumbers, slots, kinds, matrixTypes, cardIds, matrixIds, deviceIds});
}

// The device is the input key and takes the place of the deviceIds column that ends
// WriteMatrixPorts. That makes eight arguments in both calls, though at different positions: slots
// is third when written and fourth when read.
HRESULT CDeviceClient::ReadDevicePorts(LONG device, VARIANT* ids, VARIANT* portNumbers, VARIANT* slots, VARIANT* kinds,
                                       VARIANT* cardIds, VARIANT* matrixTypes, VARIANT* matrixIds) {
  return Invoke("ReadDevicePorts", {device, ids, portNumbers, slots, kinds, cardIds, matrixTypes, matrixIds});
}

// Pairs two id columns, cards first and matrices second. No ids are returned for the links.
HRESULT CDeviceClient::WriteRecordLinks(const VARIANT& cardIds, const VARIANT& matrixIds) {
  return Invoke("WriteRecordLinks", {cardIds, matrixIds});
}

// A separate operation that WriteCards doesn't call by itself; a caller that needs it has to
// invoke it explicitly.
HRESULT CDeviceClient::PrepareCardWrite(const VARIANT& ids) { return Invoke("PrepareCardWrite", {ids}); }

// Eleven columns, with codes, owners and detected at the end. Those three reappear as input values
// in the card reads, which is why no read below returns the full set written here.
HRESULT CDeviceClient::WriteCards(VARIANT* ids, const VARIANT& cardNumbers, const VARIANT& slots, const VARIANT& widths,
                                  const VARIANT& matrixTypes, const VARIANT& constants, const VARIANT& cardTypes,
                                  const VARIANT& versions, const VARIANT& codes, const VARIANT& owners,
                                  const VARIANT& detected) {
  return Invoke("WriteCards", {ids, cardNumbers, slots, widths, matrixTypes, constants, cardTypes, versions, codes,
                               owners, detected});
}

// Selects by owner, card type and detected, three LONG values the compiler can't tell apart. Card
// types aren't returned because the caller chose one, and codes aren't returned either, so a
// caller that needs to select by code uses ReadCardsByCode.
HRESULT CDeviceClient::ReadCards(LONG owner, LONG cardType, LONG detected, VARIANT* ids, VARIANT* cardNumbers,
                                 VARIANT* slots, VARIANT* widths, VARIANT* matrixTypes, VARIANT* constants,
                                 VARIANT* versions) {
  return Invoke("ReadCards",
                {owner, cardType, detected, ids, cardNumbers, slots, widths, matrixTypes, constants, versions});
}

// Has no owner argument, so unlike ReadCards it can't be limited to one owner; the ids come
// without the other card columns.
HRESULT CDeviceClient::ReadCardIDs(LONG cardType, LONG detected, VARIANT* ids) {
  return Invoke("ReadCardIDs", {cardType, detected, ids});
}

HRESULT CDeviceClient::DeleteCards(const VARIANT& ids) { return Invoke("DeleteCards", {ids}); }

// Selects by owner and code in place of card type and detected, so cardTypes becomes a result
// column, placed between constants and versions. For both reads the total is ten arguments: 3 + 7
// in ReadCards and 2 + 8 here.
HRESULT CDeviceClient::ReadCardsByCode(LONG owner, LONG code, VARIANT* ids, VARIANT* cardNumbers, VARIANT* slots,
                                       VARIANT* widths, VARIANT* matrixTypes, VARIANT* constants, VARIANT* cardTypes,
                                       VARIANT* versions) {
  return Invoke("ReadCardsByCode",
                {owner, code, ids, cardNumbers, slots, widths, matrixTypes, constants, cardTypes, versions});
}

HRESULT CDeviceClient::ReadCardIDsByCode(LONG code, VARIANT* ids) { return Invoke("ReadCardIDsByCode", {code, ids}); }

// Same ten arguments as ReadCardsByCode; the caller's choice between them is carried by the
// operation name.
HRESULT CDeviceClient::ReadConfiguredCardsByCode(LONG owner, LONG code, VARIANT* ids, VARIANT* cardNumbers,
                                                 VARIANT* slots, VARIANT* widths, VARIANT* matrixTypes,
                                                 VARIANT* constants, VARIANT* cardTypes, VARIANT* versions) {
  return Invoke("ReadConfiguredCardsByCode",
                {owner, code, ids, cardNumbers, slots, widths, matrixTypes, constants, cardTypes, versions});
}

// Like ReadCardIDsByCode this drops the owner, so the ids aren't tied to one owner by the request.
HRESULT CDeviceClient::ReadConfiguredCardIDsByCode(LONG code, VARIANT* ids) {
  return Invoke("ReadConfiguredCardIDsByCode", {code, ids});
}

// Inputs and outputs are each described by a first value and a count, passed as neighbouring
// columns with the input pair before the output pair. ReadComponents keeps that order.
HRESULT CDeviceClient::WriteComponents(VARIANT* ids, const VARIANT& matrixIds, const VARIANT& levelIds,
                                       const VARIANT& signalTypes, const VARIANT& names, const VARIANT& colors,
                                       const VARIANT& indexes, const VARIANT& firstInputs, const VARIANT& inputCounts,
                                       const VARIANT& firstOutputs, const VARIANT& outputCounts) {
  return Invoke("WriteComponents", {ids, matrixIds, levelIds, signalTypes, names, colors, indexes, firstInputs,
                                    inputCounts, firstOutputs, outputCounts});
}

// The matrix moves from the second column of WriteComponents to a single leading input, and ids
// moves back by one place. From levelIds on, the positions match: both calls have levelIds third
// and outputCounts eleventh.
HRESULT CDeviceClient::ReadComponents(LONG matrix, VARIANT* ids, VARIANT* levelIds, VARIANT* signalTypes,
                                      VARIANT* names, VARIANT* colors, VARIANT* indexes, VARIANT* firstInputs,
                                      VARIANT* inputCounts, VARIANT* firstOutputs, VARIANT* outputCounts) {
  return Invoke("ReadComponents", {matrix, ids, levelIds, signalTypes, names, colors, indexes, firstInputs, inputCounts,
                                   firstOutputs, outputCounts});
}

HRESULT CDeviceClient::ReadComponentIDs(LONG matrix, VARIANT* ids) { return Invoke("ReadComponentIDs", {matrix, ids}); }

// Takes component ids, so a request can't single out one link of a component. Outputs have their
// own operation, and DeleteComponents below doesn't call either of them from here.
HRESULT CDeviceClient::ClearComponentInputLinks(const VARIANT& componentIds) {
  return Invoke("ClearComponentInputLinks", {componentIds});
}

HRESULT CDeviceClient::ClearComponentOutputLinks(const VARIANT& componentIds) {
  return Invoke("ClearComponentOutputLinks", {componentIds});
}

HRESULT CDeviceClient::DeleteComponents(const VARIANT& ids) { return Invoke("DeleteComponents", {ids}); }

// Six input columns and no returned ids. The output version takes the identical list, so passing
// output ports here would compile and send them as inputs.
HRESULT CDeviceClient::WriteComponentInputLinks(const VARIANT& portIds, const VARIANT& levelEntryIds,
                                                const VARIANT& componentIds, const VARIANT& portIndexes,
                                                const VARIANT& signalTypes, const VARIANT& portStates) {
  return Invoke("WriteComponentInputLinks",
                {portIds, levelEntryIds, componentIds, portIndexes, signalTypes, portStates});
}

// Repeats the order of WriteComponentInputLinks; change the two together if a column is added to
// both operations.
HRESULT CDeviceClient::WriteComponentOutputLinks(const VARIANT& portIds, const VARIANT& levelEntryIds,
                                                 const VARIANT& componentIds, const VARIANT& portIndexes,
                                                 const VARIANT& signalTypes, const VARIANT& portStates) {
  return Invoke("WriteComponentOutputLinks",
                {portIds, levelEntryIds, componentIds, portIndexes, signalTypes, portStates});
}

// Not a mirror of WriteComponentInputLinks: indexes comes first among the results, slots, kinds
// and numbers are extra, and levelEntryIds isn't returned. What was read can't be passed back to
// the write without rearranging.
HRESULT CDeviceClient::ReadComponentInputs(LONG component, VARIANT* indexes, VARIANT* ports, VARIANT* slots,
                                           VARIANT* kinds, VARIANT* numbers, VARIANT* signalTypes, VARIANT* states) {
  return Invoke("ReadComponentInputs", {component, indexes, ports, slots, kinds, numbers, signalTypes, states});
}

HRESULT CDeviceClient::ReadComponentOutputs(LONG component, VARIANT* indexes, VARIANT* ports, VARIANT* slots,
                                            VARIANT* kinds, VARIANT* numbers, VARIANT* signalTypes, VARIANT* states) {
  return Invoke("ReadComponentOutputs", {component, indexes, ports, slots, kinds, numbers, signalTypes, states});
}

HRESULT CDeviceClient::DeleteKeyAssignments(const VARIANT& deviceIds) {
  return Invoke("DeleteKeyAssignments", {deviceIds});
}

// Takes deviceIds as a column, so one call can carry assignments for several devices; the two
// reads below take a single device.
HRESULT CDeviceClient::WriteKeyAssignments(const VARIANT& deviceIds, const VARIANT& groups, const VARIANT& banks,
                                           const VARIANT& indexes, const VARIANT& functions, const VARIANT& arguments1,
                                           const VARIANT& arguments2) {
  return Invoke("WriteKeyAssignments", {deviceIds, groups, banks, indexes, functions, arguments1, arguments2});
}

HRESULT CDeviceClient::ReadKeyAssignments(LONG device, VARIANT* groups, VARIANT* banks, VARIANT* indexes,
                                          VARIANT* functions, VARIANT* arguments1, VARIANT* arguments2) {
  return Invoke("ReadKeyAssignments", {device, groups, banks, indexes, functions, arguments1, arguments2});
}

// The bank turns from a result column into an input and moves ahead of groups. ReadKeyAssignments
// has groups second and banks third, whereas here bank is second and groups third.
HRESULT CDeviceClient::ReadKeyAssignmentsOfBank(LONG device, LONG bank, VARIANT* groups, VARIANT* indexes,
                                                VARIANT* functions, VARIANT* arguments1, VARIANT* arguments2) {
  return Invoke("ReadKeyAssignmentsOfBank", {device, bank, groups, indexes, functions, arguments1, arguments2});
}

HRESULT CDeviceClient::DeleteAlarms(const VARIANT& deviceIds) { return Invoke("DeleteAlarms", {deviceIds}); }

// Carries two id columns: ids, which the call can write to, and alarmIds, which the caller
// supplies. ReadAlarms returns both, in the same order.
HRESULT CDeviceClient::WriteAlarms(VARIANT* ids, const VARIANT& deviceIds, const VARIANT& alarmIds,
                                   const VARIANT& names) {
  return Invoke("WriteAlarms", {ids, deviceIds, alarmIds, names});
}

// The nine value columns follow ids and alarmIds, which makes eleven arguments. ReadAlarmEntries
// also has eleven, with the single alarm in front of ids.
HRESULT CDeviceClient::WriteAlarmEntries(VARIANT* ids, const VARIANT& alarmIds, const VARIANT& value1,
                                         const VARIANT& value2, const VARIANT& value3, const VARIANT& value4,
                                         const VARIANT& value5, const VARIANT& value6, const VARIANT& value7,
                                         const VARIANT& value8, const VARIANT& value9) {
  return Invoke("WriteAlarmEntries",
                {ids, alarmIds, value1, value2, value3, value4, value5, value6, value7, value8, value9});
}

HRESULT CDeviceClient::ReadAlarms(LONG device, VARIANT* ids, VARIANT* alarmIds, VARIANT* names) {
  return Invoke("ReadAlarms", {device, ids, alarmIds, names});
}

HRESULT CDeviceClient::ReadAlarmEntries(LONG alarm, VARIANT* ids, VARIANT* value1, VARIANT* value2, VARIANT* value3,
                                        VARIANT* value4, VARIANT* value5, VARIANT* value6, VARIANT* value7,
                                        VARIANT* value8, VARIANT* value9) {
  return Invoke("ReadAlarmEntries",
                {alarm, ids, value1, value2, value3, value4, value5, value6, value7, value8, value9});
}

HRESULT CDeviceClient::DeleteParametricSets(const VARIANT& deviceIds) {
  return Invoke("DeleteParametricSets", {deviceIds});
}

// Shaped like WriteAlarms, with setIds where that has alarmIds; ids is again the one column passed
// by pointer.
HRESULT CDeviceClient::WriteParametricSets(VARIANT* ids, const VARIANT& deviceIds, const VARIANT& setIds,
                                           const VARIANT& names) {
  return Invoke("WriteParametricSets", {ids, deviceIds, setIds, names});
}

// Sixteen arguments: four leading columns, eleven values and parameterKeys. An omitted value would
// move parameterKeys into the place of value11, and the list would still compile.
HRESULT CDeviceClient::WriteParametricRules(VARIANT* ids, const VARIANT& setIds, const VARIANT& ruleIds,
                                            const VARIANT& kinds, const VARIANT& value1, const VARIANT& value2,
                                            const VARIANT& value3, const VARIANT& value4, const VARIANT& value5,
                                            const VARIANT& value6, const VARIANT& value7, const VARIANT& value8,
                                            const VARIANT& value9, const VARIANT& value10, const VARIANT& value11,
                                            const VARIANT& parameterKeys) {
  return Invoke("WriteParametricRules", {ids, setIds, ruleIds, kinds, value1, value2, value3, value4, value5, value6,
                                         value7, value8, value9, value10, value11, parameterKeys});
}

HRESULT CDeviceClient::ReadParametricSets(LONG device, VARIANT* ids, VARIANT* setIds, VARIANT* names) {
  return Invoke("ReadParametricSets", {device, ids, setIds, names});
}

// Takes one set per call, so reading the rules of several sets means a loop over the rows of
// ReadParametricSets. The set comes first and ids second, the reverse of the write; from ruleIds
// on, the positions agree.
HRESULT CDeviceClient::ReadParametricRules(LONG set, VARIANT* ids, VARIANT* ruleIds, VARIANT* kinds, VARIANT* value1,
                                           VARIANT* value2, VARIANT* value3, VARIANT* value4, VARIANT* value5,
                                           VARIANT* value6, VARIANT* value7, VARIANT* value8, VARIANT* value9,
                                           VARIANT* value10, VARIANT* value11, VARIANT* parameterKeys) {
  return Invoke("ReadParametricRules", {set, ids, ruleIds, kinds, value1, value2, value3, value4, value5, value6,
                                        value7, value8, value9, value10, value11, parameterKeys});
}

HRESULT CDeviceClient::DeleteLcdLegends(const VARIANT& deviceIds) { return Invoke("DeleteLcdLegends", {deviceIds}); }

// The columns pointer is the start of an array and carries no length, so the caller has to provide
// the 36 elements that the count here stands for.
HRESULT CDeviceClient::WriteLcdLegends(const VARIANT* columns) {
  // Starts empty because this write has no separate key argument; whatever identifies the rows has
  // to be among the columns.
  std::vector<CallArg> args{};
  AppendColumns(args, columns, 36);
  return Invoke("WriteLcdLegends", std::move(args));
}

HRESULT CDeviceClient::ReadLcdLegendsOfPage(LONG device, LONG page, VARIANT* columns) {
  // The braces make a list of two arguments, device and page. Parentheses would select the
  // vector's count-and-value constructor instead.
  std::vector<CallArg> args{device, page};
  // 34 columns after the two keys give 36 arguments, the same total as WriteLcdLegends.
  AppendColumns(args, columns, 34);
  return Invoke("ReadLcdLegendsOfPage", std::move(args));
}

HRESULT CDeviceClient::ReadLcdPageLegends(LONG device, VARIANT* columns) {
  // One list element holding the device, not a vector of that many elements; keep the braces.
  std::vector<CallArg> args{device};
  // With one key instead of two, 35 columns are needed to reach 36 arguments. An array sized for
  // ReadLcdLegendsOfPage, with 34 elements, is one too short here.
  AppendColumns(args, columns, 35);
  return Invoke("ReadLcdPageLegends", std::move(args));
}

HRESULT CDeviceClient::DeletePages(const VARIANT& deviceIds) { return Invoke("DeletePages", {deviceIds}); }

// Passes ids by pointer ahead of the inputs. WritePageWindows takes a pageIds column, so pages are
// written in one operation and their windows in another.
HRESULT CDeviceClient::WritePages(VARIANT* ids, const VARIANT& deviceIds, const VARIANT& pageNumbers,
                                  const VARIANT& pageValues) {
  return Invoke("WritePages", {ids, deviceIds, pageNumbers, pageValues});
}

HRESULT CDeviceClient::ReadPages(LONG device, VARIANT* ids, VARIANT* pageNumbers, VARIANT* pageValues) {
  return Invoke("ReadPages", {device, ids, pageNumbers, pageValues});
}

// Eight columns, with statusLevels directly before controlledLevels; they have the same type, and
// ReadPageWindows relies on the same sequence.
HRESULT CDeviceClient::WritePageWindows(VARIANT* ids, const VARIANT& pageIds, const VARIANT& values,
                                        const VARIANT& kinds, const VARIANT& statusLevels,
                                        const VARIANT& controlledLevels, const VARIANT& followFlags,
                                        const VARIANT& destinations) {
  return Invoke("WritePageWindows",
                {ids, pageIds, values, kinds, statusLevels, controlledLevels, followFlags, destinations});
}

// Reads the windows of one page; the page replaces the pageIds column and goes before ids.
HRESULT CDeviceClient::ReadPageWindows(LONG page, VARIANT* ids, VARIANT* values, VARIANT* kinds, VARIANT* statusLevels,
                                       VARIANT* controlledLevels, VARIANT* followFlags, VARIANT* destinations) {
  return Invoke("ReadPageWindows",
                {page, ids, values, kinds, statusLevels, controlledLevels, followFlags, destinations});
}

HRESULT CDeviceClient::DeleteSnmpAgents(const VARIANT& deviceIds) { return Invoke("DeleteSnmpAgents", {deviceIds}); }

HRESULT CDeviceClient::WriteSnmpAgents(const VARIANT* columns) {
  std::vector<CallArg> args{};
  // All 15 arguments come from the caller's array, in array order.
  AppendColumns(args, columns, 15);
  return Invoke("WriteSnmpAgents", std::move(args));
}

// Unlike the other SNMP reads, which take a single LONG device, this one takes a VARIANT of device
// ids.
HRESULT CDeviceClient::ReadSnmpAgents(const VARIANT& deviceIds, VARIANT* columns) {
  std::vector<CallArg> args{deviceIds};
  // One key and 14 columns add up to the 15 arguments of WriteSnmpAgents.
  AppendColumns(args, columns, 14);
  return Invoke("ReadSnmpAgents", std::move(args));
}

HRESULT CDeviceClient::DeleteSnmpTrapTargets(const VARIANT& deviceIds) {
  return Invoke("DeleteSnmpTrapTargets", {deviceIds});
}

HRESULT CDeviceClient::WriteSnmpTrapTargets(const VARIANT* columns) {
  std::vector<CallArg> args{};
  // Nine columns for the write; the read below uses its device as the first argument and asks for
  // eight.
  AppendColumns(args, columns, 9);
  return Invoke("WriteSnmpTrapTargets", std::move(args));
}

// The result array needs eight elements, one fewer than the array given to WriteSnmpTrapTargets,
// so the two sizes shouldn't share a constant.
HRESULT CDeviceClient::ReadSnmpTrapTargets(LONG device, VARIANT* columns) {
  std::vector<CallArg> args{device};
  AppendColumns(args, columns, 8);
  return Invoke("ReadSnmpTrapTargets", std::move(args));
}

HRESULT CDeviceClient::DeleteSnmpManagers(const VARIANT& deviceIds) {
  return Invoke("DeleteSnmpManagers", {deviceIds});
}

// These rows have no id column of their own: the call carries the device, a number and the
// address.
HRESULT CDeviceClient::WriteSnmpManagers(const VARIANT& deviceIds, const VARIANT& numbers, const VARIANT& addresses) {
  return Invoke("WriteSnmpManagers", {deviceIds, numbers, addresses});
}

HRESULT CDeviceClient::ReadSnmpManagers(LONG device, VARIANT* numbers, VARIANT* addresses) {
  return Invoke("ReadSnmpManagers", {device, numbers, addresses});
}

HRESULT CDeviceClient::DeleteSnmpNotifyTags(const VARIANT& deviceIds) {
  return Invoke("DeleteSnmpNotifyTags", {deviceIds});
}

// The tags come before the types in both the write and the read, after the numbers.
HRESULT CDeviceClient::WriteSnmpNotifyTags(const VARIANT& deviceIds, const VARIANT& numbers, const VARIANT& tags,
                                           const VARIANT& types) {
  return Invoke("WriteSnmpNotifyTags", {deviceIds, numbers, tags, types});
}

HRESULT CDeviceClient::ReadSnmpNotifyTags(LONG device, VARIANT* numbers, VARIANT* tags, VARIANT* types) {
  return Invoke("ReadSnmpNotifyTags", {device, numbers, tags, types});
}

HRESULT CDeviceClient::DeleteSnmpCommunities(const VARIANT& deviceIds) {
  return Invoke("DeleteSnmpCommunities", {deviceIds});
}

// Access levels go last, after the names; ReadSnmpCommunities returns them in that order with the
// single device in front.
HRESULT CDeviceClient::WriteSnmpCommunities(const VARIANT& deviceIds, const VARIANT& numbers, const VARIANT& names,
                                            const VARIANT& accessLevels) {
  return Invoke("WriteSnmpCommunities", {deviceIds, numbers, names, accessLevels});
}

HRESULT CDeviceClient::ReadSnmpCommunities(LONG device, VARIANT* numbers, VARIANT* names, VARIANT* accessLevels) {
  return Invoke("ReadSnmpCommunities", {device, numbers, names, accessLevels});
}

HRESULT CDeviceClient::DeletePortOptions(const VARIANT& deviceIds) { return Invoke("DeletePortOptions", {deviceIds}); }

// Five parallel columns, from device down to option value. The reads split this up: ports of a
// device, protocols of a port, then the options of a protocol.
HRESULT CDeviceClient::WritePortOptions(const VARIANT& deviceIds, const VARIANT& ports, const VARIANT& protocols,
                                        const VARIANT& optionNumbers, const VARIANT& optionValues) {
  return Invoke("WritePortOptions", {deviceIds, ports, protocols, optionNumbers, optionValues});
}

// First step of reading port options back: its ports are the values to pass to ReadPortProtocols
// one at a time.
HRESULT CDeviceClient::ReadPorts(LONG device, VARIANT* ports) { return Invoke("ReadPorts", {device, ports}); }

HRESULT CDeviceClient::ReadPortProtocols(LONG device, LONG port, VARIANT* protocols) {
  return Invoke("ReadPortProtocols", {device, port, protocols});
}

// Needs all three keys, each a LONG, in the order device, port, protocol. The results are two
// columns, so the caller has to remember the keys to rebuild the rows that WritePortOptions takes.
HRESULT CDeviceClient::ReadProtocolOptions(LONG device, LONG port, LONG protocol, VARIANT* optionNumbers,
                                           VARIANT* optionValues) {
  return Invoke("ReadProtocolOptions", {device, port, protocol, optionNumbers, optionValues});
}

// Has no argument to limit it to one device or system.
HRESULT CDeviceClient::ClearTieLines() { return Invoke("ClearTieLines", {}); }

// Source component and port come before the destination pair. The eight columns here are fewer
// than the 15 that ReadTieLines requests, so a result array can't be written back as it stands.
HRESULT CDeviceClient::WriteTieLines(VARIANT* ids, const VARIANT& indexes, const VARIANT& sourceComponents,
                                     const VARIANT& sourcePorts, const VARIANT& destinationComponents,
                                     const VARIANT& destinationPorts, const VARIANT& threadTimeouts,
                                     const VARIANT& combinerSystems) {
  return Invoke("WriteTieLines", {ids, indexes, sourceComponents, sourcePorts, destinationComponents, destinationPorts,
                                  threadTimeouts, combinerSystems});
}

// Refers to tie lines by id, so a caller adding new ones needs the ids from WriteTieLines or
// ReadTieLines first.
HRESULT CDeviceClient::WriteTieLineRemoteInputs(const VARIANT& tieLineIds, const VARIANT& componentIds,
                                                const VARIANT& inputOffsets) {
  return Invoke("WriteTieLineRemoteInputs", {tieLineIds, componentIds, inputOffsets});
}

// No key goes in front, so all 15 arguments are result columns and the caller's array must have 15
// elements.
HRESULT CDeviceClient::ReadTieLines(VARIANT* columns) {
  std::vector<CallArg> args{};
  AppendColumns(args, columns, 15);
  return Invoke("ReadTieLines", std::move(args));
}

// Returns frameIds, levels and inputNumbers ahead of the componentIds and offsets that
// WriteTieLineRemoteInputs sends. The first three have no place in the write, and the tie line id
// has to be added to each row by the caller.
HRESULT CDeviceClient::ReadTieLineRemoteInputs(LONG tieLine, VARIANT* frameIds, VARIANT* levels, VARIANT* inputNumbers,
                                               VARIANT* componentIds, VARIANT* offsets) {
  return Invoke("ReadTieLineRemoteInputs", {tieLine, frameIds, levels, inputNumbers, componentIds, offsets});
}

}  // namespace routerservice
