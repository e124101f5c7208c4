// The interfaces of the router service, the server of the workstation
// software that keeps configurations, their routing views and their device
// models. Objects are created by ProgID (engine/service/ServiceActivation.h):
//
//   "Ormisto.EngineConfiguration"  IEngineConfiguration
//   "Ormisto.RoutingView"          IRoutingView
//   "Ormisto.Device"               IDevice
//   "Ormisto.Salvo"                ISalvo
//   "Ormisto.DefinedData"          IDefinedData
//   "Ormisto.Alarm"                IAlarm
//   "Ormisto.PassThru"             IPassThru
//
// Conventions of every operation:
// - Columns travel as VARIANTs holding one-dimensional safe arrays of 32-bit
//   integers or of texts (platform/com/Variant.h), one element per record;
//   an empty VARIANT is an empty column. Inputs are const VARIANT&, outputs
//   VARIANT* that the service fills; an input and output column (record IDs
//   in, the IDs the service gave out) is a VARIANT* too.
// - Texts are the bytes the caller holds.
// - Every operation returns S_OK; a failing one throws CComError with the
//   service's code and text and the interface's name (platform/com/ComError.h).
// - Record IDs are the service's: every stored object has one, -1 marks an
//   object never stored; a write answers the new IDs in the order of the
//   rows sent.
// - IRoutingView, IDevice, ISalvo and IAlarm work inside the configuration
//   their object selected with SetConfiguration.
#pragma once

#include "platform/com/ComTypes.h"
#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

// Configurations, and the events of the programs that save them.
struct IEngineConfiguration : IUnknown {
  // Kept with the object for the events it reports.
  virtual HRESULT SetApplicationName(LPCSTR name) = 0;
  virtual HRESULT PrepareSave() = 0;
  // ids, names, first texts, level counts, second texts.
  virtual HRESULT ReadConfigurations(VARIANT* ids, VARIANT* names, VARIANT* firstTexts, VARIANT* levelCounts,
                                     VARIANT* secondTexts) = 0;
  virtual HRESULT AddConfigurations(VARIANT* ids, const VARIANT& names, const VARIANT& firstTexts,
                                    const VARIANT& levelCounts, const VARIANT& firstIntegers,
                                    const VARIANT& secondTexts, const VARIANT& secondIntegers) = 0;
  // Marks the configuration opened by a shared installation.
  virtual HRESULT OpenConfiguration(LONG configuration) = 0;
  virtual HRESULT ReportConfigurationEvent(LONG configuration, LONG view, LONG code, LPCSTR text) = 0;
};

// Routing views of a configuration: their levels with the levels' input and
// output entries, the configuration's icons, and the logical database a view
// carries.
struct IRoutingView : IUnknown {
  virtual HRESULT SetConfiguration(LONG configuration) = 0;
  // ids, names, source counts, destination counts.
  virtual HRESULT ReadViews(LONG configuration, VARIANT* ids, VARIANT* names, VARIANT* sourceCounts,
                            VARIANT* destinationCounts) = 0;
  virtual HRESULT AddViews(VARIANT* ids, const VARIANT& names, const VARIANT& sourceCounts,
                           const VARIANT& destinationCounts) = 0;
  virtual HRESULT UpdateViews(const VARIANT& ids, const VARIANT& names, const VARIANT& sourceCounts,
                              const VARIANT& destinationCounts) = 0;
  // Selects the object's current view.
  virtual HRESULT OpenView(LONG view, LPCSTR name) = 0;
  // The current view's levels below its level count: level record IDs,
  // names, colours, physical source counts, physical destination counts,
  // level numbers. A level keeps its record ID, and its entries theirs,
  // while writes of the view's content keep its number.
  virtual HRESULT ReadLevels(VARIANT* ids, VARIANT* names, VARIANT* colors, VARIANT* physicalSources,
                             VARIANT* physicalDestinations, VARIANT* numbers) = 0;
  // One entry per physical input (output) of the level: entry IDs, names (the
  // input's status name or empty), numbers from 0; the inputs have a fourth
  // column of zeros.
  virtual HRESULT ReadLevelInputs(LONG level, VARIANT* ids, VARIANT* names, VARIANT* numbers, VARIANT* zeros) = 0;
  virtual HRESULT ReadLevelOutputs(LONG level, VARIANT* ids, VARIANT* names, VARIANT* numbers) = 0;
  // The configuration's icons: ids, paths, icon numbers, index texts, names.
  // An add gives each icon its number in its file in the first of the three
  // integer columns.
  virtual HRESULT ReadIcons(VARIANT* ids, VARIANT* paths, VARIANT* iconNumbers, VARIANT* indexTexts,
                            VARIANT* names) = 0;
  virtual HRESULT AddIcons(VARIANT* ids, const VARIANT& indexTexts, const VARIANT& names, const VARIANT& paths,
                           const VARIANT& iconNumbers, const VARIANT& constants2, const VARIANT& constants3) = 0;
  virtual HRESULT DeleteIcons(const VARIANT& ids) = 0;
  // The logical database of one view, which becomes the current view:
  // the level count; per level its number, name, colour, enable flag and
  // physical source and destination counts; per logical source its name,
  // icon, valid levels and status levels, and 16 physical indexes (level 0
  // to 15) per source in one column; the same for the destinations (no
  // status levels); status names as rows (level, input, name, dirty flag);
  // the category names and the index names (ids, names); status lists as
  // rows (level, source, value) in list order.
  virtual HRESULT WriteViewContent(LONG view, LONG levelCount, const VARIANT& levelNumbers,
                                   const VARIANT& levelNames, const VARIANT& levelColors,
                                   const VARIANT& levelEnables, const VARIANT& physicalSources,
                                   const VARIANT& physicalDestinations, const VARIANT& sourceNames,
                                   const VARIANT& sourceIcons, const VARIANT& sourceValidLevels,
                                   const VARIANT& sourceStatusLevels, const VARIANT& sourcePhysical,
                                   const VARIANT& destinationNames, const VARIANT& destinationIcons,
                                   const VARIANT& destinationValidLevels, const VARIANT& destinationPhysical,
                                   const VARIANT& statusLevels, const VARIANT& statusInputs,
                                   const VARIANT& statusNames, const VARIANT& statusDirty,
                                   const VARIANT& categoryIds, const VARIANT& categoryNames,
                                   const VARIANT& indexIds, const VARIANT& indexNames,
                                   const VARIANT& listLevels, const VARIANT& listSources,
                                   const VARIANT& listValues) = 0;
  // The same columns back; the level count as a one-element column.
  virtual HRESULT ReadViewContent(LONG view, VARIANT* levelCount, VARIANT* levelNumbers, VARIANT* levelNames,
                                  VARIANT* levelColors, VARIANT* levelEnables, VARIANT* physicalSources,
                                  VARIANT* physicalDestinations, VARIANT* sourceNames, VARIANT* sourceIcons,
                                  VARIANT* sourceValidLevels, VARIANT* sourceStatusLevels, VARIANT* sourcePhysical,
                                  VARIANT* destinationNames, VARIANT* destinationIcons,
                                  VARIANT* destinationValidLevels, VARIANT* destinationPhysical,
                                  VARIANT* statusLevels, VARIANT* statusInputs, VARIANT* statusNames,
                                  VARIANT* statusDirty, VARIANT* categoryIds, VARIANT* categoryNames,
                                  VARIANT* indexIds, VARIANT* indexNames, VARIANT* listLevels,
                                  VARIANT* listSources, VARIANT* listValues) = 0;
};

// The salvos of a configuration.
struct ISalvo : IUnknown {
  virtual HRESULT SetConfiguration(LONG configuration) = 0;
  // Salvo ids and names, then the crosspoints as salvo ids, levels,
  // destinations and sources.
  virtual HRESULT ReadSalvos(VARIANT* ids, VARIANT* names, VARIANT* crosspointSalvos, VARIANT* levels,
                             VARIANT* destinations, VARIANT* sources) = 0;
  // Replaces the configuration's salvos.
  virtual HRESULT WriteSalvos(const VARIANT& ids, const VARIANT& names, const VARIANT& crosspointSalvos,
                              const VARIANT& levels, const VARIANT& destinations, const VARIANT& sources) = 0;
};

// The fifteen defined-data lists (ids first, then names, texts and the
// extra integers where the list has them) and the signal types a matrix type
// allows. The lists follow one another in descending order.
struct IDefinedData : IUnknown {
  virtual HRESULT ReadList15(VARIANT* ids, VARIANT* names, VARIANT* texts) = 0;
  virtual HRESULT ReadList14(VARIANT* ids, VARIANT* names, VARIANT* texts) = 0;
  virtual HRESULT ReadList13(VARIANT* ids, VARIANT* names) = 0;
  virtual HRESULT ReadList12(VARIANT* ids, VARIANT* names, VARIANT* texts, VARIANT* integers) = 0;
  virtual HRESULT ReadList11(VARIANT* ids, VARIANT* names, VARIANT* texts) = 0;
  virtual HRESULT ReadList10(VARIANT* ids, VARIANT* names, VARIANT* texts) = 0;
  virtual HRESULT ReadList9(VARIANT* ids, VARIANT* names, VARIANT* texts) = 0;
  virtual HRESULT ReadList8(VARIANT* ids, VARIANT* names, VARIANT* texts, VARIANT* integers) = 0;
  virtual HRESULT ReadList7(VARIANT* ids, VARIANT* names) = 0;
  virtual HRESULT ReadList6(VARIANT* ids, VARIANT* names) = 0;
  virtual HRESULT ReadList5(VARIANT* ids, VARIANT* names, VARIANT* texts) = 0;
  virtual HRESULT ReadList4(VARIANT* ids, VARIANT* names, VARIANT* texts) = 0;
  virtual HRESULT ReadList3(VARIANT* ids, VARIANT* names, VARIANT* texts) = 0;
  virtual HRESULT ReadList2(VARIANT* ids, VARIANT* names, VARIANT* texts) = 0;
  virtual HRESULT ReadList1(VARIANT* ids, VARIANT* names, VARIANT* texts) = 0;
  // Signal-type codes, names and texts of a matrix type (0-11).
  virtual HRESULT ReadAllowedSignalTypes(LONG matrixType, VARIANT* codes, VARIANT* names, VARIANT* texts) = 0;
};

// Alarm category items and their assignment to records.
struct IAlarm : IUnknown {
  virtual HRESULT SetConfiguration(LONG configuration) = 0;
  // The items of a category for an alarm type: item numbers, item IDs.
  virtual HRESULT ReadCategoryItems(LONG alarmType, LPCSTR category, VARIANT* numbers, VARIANT* ids) = 0;
  // Replaces the record's items of that item type name.
  virtual HRESULT AssignCategoryItems(LONG record, LPCSTR itemType, const VARIANT& itemIds, const VARIANT& ones) = 0;
};

// Created by the save, nothing called.
struct IPassThru : IUnknown {};

// Devices and everything below them.
struct IDevice : IUnknown {
  virtual HRESULT SetConfiguration(LONG configuration) = 0;

  // ---- connection entries: ids, connection types, protocols, retries, next
  // entries, addresses, ports, baud rates, a text, an integer, two texts.
  virtual HRESULT ReadConnections(VARIANT* ids, VARIANT* types, VARIANT* protocols, VARIANT* retries,
                                  VARIANT* next, VARIANT* addresses, VARIANT* ports, VARIANT* bauds,
                                  VARIANT* text9, VARIANT* integer10, VARIANT* text11, VARIANT* text12) = 0;
  virtual HRESULT ResetConnections() = 0;
  virtual HRESULT AddConnections(VARIANT* ids, const VARIANT& types, const VARIANT& protocols,
                                 const VARIANT& retries, const VARIANT& next, const VARIANT& addresses,
                                 const VARIANT& ports, const VARIANT& bauds, const VARIANT& text9,
                                 const VARIANT& integer10, const VARIANT& text11, const VARIANT& text12) = 0;
  virtual HRESULT UpdateConnections(const VARIANT& ids, const VARIANT& types, const VARIANT& protocols,
                                    const VARIANT& retries, const VARIANT& next, const VARIANT& addresses,
                                    const VARIANT& ports, const VARIANT& bauds, const VARIANT& text9,
                                    const VARIANT& integer10, const VARIANT& text11, const VARIANT& text12) = 0;

  // ---- property rows (object kinds 5, 6, 11, 14, 17; value kinds 0-2)
  // Appends the rows.
  virtual HRESULT WriteProperties(const VARIANT& objectKinds, const VARIANT& owners, const VARIANT& names,
                                  const VARIANT& valueKinds, const VARIANT& indexes, const VARIANT& values,
                                  const VARIANT& constants) = 0;
  // The rows of one owner: names, value kinds, indexes, values.
  virtual HRESULT ReadProperties(LONG objectKind, LONG owner, LONG constant, VARIANT* names,
                                 VARIANT* valueKinds, VARIANT* indexes, VARIANT* values) = 0;
  // Deletes every property row of the configuration carrying the constant.
  virtual HRESULT DeleteParameters(LONG constant) = 0;
  // The four property arrays of a device entry or child row (in: ignored;
  // out: the stored set).
  virtual HRESULT ReadPropertyArrays(LONG row, VARIANT* names, VARIANT* columnA, VARIANT* columnB,
                                     VARIANT* values) = 0;
  // Replaces the set of the row.
  virtual HRESULT WritePropertyArrays(LONG row, const VARIANT& names, const VARIANT& columnA,
                                      const VARIANT& columnB, const VARIANT& values) = 0;

  // ---- device rows: record IDs, device IDs, names, name copies, kinds, type
  // codes, version A texts, firmware texts, addresses, combiner-system IDs,
  // row flags, type code copies.
  virtual HRESULT WriteDevices(VARIANT* ids, const VARIANT& deviceIds, const VARIANT& names,
                               const VARIANT& nameCopies, const VARIANT& kinds, const VARIANT& typeCodes,
                               const VARIANT& versionsA, const VARIANT& firmwareVersions,
                               const VARIANT& addresses, const VARIANT& combinerSystemIds,
                               const VARIANT& rowFlags, const VARIANT& typeCodeCopies) = 0;
  virtual HRESULT ReadDevices(VARIANT* ids, VARIANT* deviceIds, VARIANT* names, VARIANT* nameCopies,
                              VARIANT* kinds, VARIANT* typeCodes, VARIANT* versionsA,
                              VARIANT* firmwareVersions, VARIANT* addresses, VARIANT* combinerSystemIds,
                              VARIANT* rowFlags, VARIANT* typeCodeCopies) = 0;
  virtual HRESULT ListDeviceRecords(VARIANT* ids) = 0;
  virtual HRESULT DeleteDeviceRecords(const VARIANT& ids) = 0;

  // ---- device entries of the device table (twelve columns: entry IDs,
  // device IDs, names, descriptions, a spare integer, device-type entries,
  // version words A, firmware words, device numbers, owners, zeros,
  // device-category entries), child rows of a kind under an entry, and rows
  // removed.
  virtual HRESULT ListDeviceEntries(VARIANT* ids, VARIANT* deviceIds, VARIANT* names, VARIANT* descriptions,
                                    VARIANT* spares, VARIANT* typeEntries, VARIANT* versionsA,
                                    VARIANT* firmwareVersions, VARIANT* numbers, VARIANT* owners,
                                    VARIANT* zeros, VARIANT* categoryEntries) = 0;
  virtual HRESULT AddDeviceEntries(VARIANT* ids, const VARIANT& deviceIds, const VARIANT& names,
                                   const VARIANT& descriptions, const VARIANT& spares, const VARIANT& typeEntries,
                                   const VARIANT& versionsA, const VARIANT& firmwareVersions,
                                   const VARIANT& numbers, const VARIANT& owners, const VARIANT& zeros,
                                   const VARIANT& categoryEntries) = 0;
  // Finds each entry by its device ID; the ID column may be empty.
  virtual HRESULT UpdateDeviceEntries(const VARIANT& ids, const VARIANT& deviceIds, const VARIANT& names,
                                      const VARIANT& descriptions, const VARIANT& spares,
                                      const VARIANT& typeEntries, const VARIANT& versionsA,
                                      const VARIANT& firmwareVersions, const VARIANT& numbers,
                                      const VARIANT& owners, const VARIANT& zeros,
                                      const VARIANT& categoryEntries) = 0;
  virtual HRESULT RemoveDeviceEntries(const VARIANT& ids) = 0;
  virtual HRESULT ReadDeviceEntries(const VARIANT& ids, VARIANT* deviceIds, VARIANT* names,
                                    VARIANT* descriptions, VARIANT* spares, VARIANT* typeEntries,
                                    VARIANT* versionsA, VARIANT* firmwareVersions, VARIANT* numbers,
                                    VARIANT* owners, VARIANT* zeros, VARIANT* categoryEntries) = 0;
  // Removes device entries and child rows (with what hangs off them).
  virtual HRESULT RemoveRows(const VARIANT& ids) = 0;
  virtual HRESULT ListChildRows(LONG parent, LONG kind, VARIANT* ids) = 0;
  virtual HRESULT RemoveChildRows(const VARIANT& ids, LONG kind) = 0;
  // New child rows: parents, kinds, numbers, texts.
  virtual HRESULT AddChildRows(VARIANT* ids, const VARIANT& parents, const VARIANT& kinds, const VARIANT& numbers,
                               const VARIANT& texts) = 0;

  // ---- matrices: key columns device record IDs, matrix record IDs (in and
  // out), indexes, matrix types, partition types, set (0 configured, 1
  // detected).
  virtual HRESULT WriteMatrixRecords(const VARIANT& deviceIds, VARIANT* ids, const VARIANT& indexes,
                                     const VARIANT& types, const VARIANT& partitionTypes,
                                     const VARIANT& detected) = 0;
  // ids, device record IDs, indexes, types, partition types.
  virtual HRESULT ListMatrixRecords(VARIANT* ids, VARIANT* deviceIds, VARIANT* indexes, VARIANT* types,
                                    VARIANT* partitionTypes) = 0;
  virtual HRESULT ListDetectedMatrixRecords(VARIANT* ids, VARIANT* deviceIds, VARIANT* indexes, VARIANT* types,
                                            VARIANT* partitionTypes) = 0;
  virtual HRESULT PassBackMatrixRecords(const VARIANT& ids) = 0;
  virtual HRESULT DeleteMatrixRecords(const VARIANT& ids) = 0;
  // ids, indexes, types, partition types of one device.
  virtual HRESULT ReadDeviceMatrices(LONG device, VARIANT* ids, VARIANT* indexes, VARIANT* types,
                                     VARIANT* partitionTypes) = 0;
  virtual HRESULT ReadDeviceDetectedMatrices(LONG device, VARIANT* ids, VARIANT* indexes, VARIANT* types,
                                             VARIANT* partitionTypes) = 0;

  // ---- matrix cards, matrix ports and record links
  // Deletes the matrix cards linked to the matrices.
  virtual HRESULT DeleteMatrixCards(const VARIANT& matrixIds) = 0;
  virtual HRESULT WriteMatrixCards(const VARIANT& deviceIds, VARIANT* ids, const VARIANT& cardNumbers,
                                   const VARIANT& slots, const VARIANT& widths, const VARIANT& matrixTypes,
                                   const VARIANT& ones, const VARIANT& cardTypes, const VARIANT& versions,
                                   const VARIANT& ones2) = 0;
  // Replaces the port rows of every device and matrix pair in the call.
  virtual HRESULT WriteMatrixPorts(VARIANT* ids, const VARIANT& portNumbers, const VARIANT& slots,
                                   const VARIANT& kinds, const VARIANT& matrixTypes, const VARIANT& cardIds,
                                   const VARIANT& matrixIds, const VARIANT& deviceIds) = 0;
  // port record IDs, port numbers, slots, kinds, card record IDs, matrix
  // types, matrix record IDs.
  virtual HRESULT ReadDevicePorts(LONG device, VARIANT* ids, VARIANT* portNumbers, VARIANT* slots,
                                  VARIANT* kinds, VARIANT* cardIds, VARIANT* matrixTypes, VARIANT* matrixIds) = 0;
  // Replaces the links of every card in the call.
  virtual HRESULT WriteRecordLinks(const VARIANT& cardIds, const VARIANT& matrixIds) = 0;

  // ---- cards: record IDs (in and out), card numbers, slots, widths, matrix
  // types, constants, card types, version texts, card codes, owners,
  // detected flags.
  virtual HRESULT PrepareCardWrite(const VARIANT& ids) = 0;
  virtual HRESULT WriteCards(VARIANT* ids, const VARIANT& cardNumbers, const VARIANT& slots,
                             const VARIANT& widths, const VARIANT& matrixTypes, const VARIANT& constants,
                             const VARIANT& cardTypes, const VARIANT& versions, const VARIANT& codes,
                             const VARIANT& owners, const VARIANT& detected) = 0;
  // The owner's rows of a card type and flag: ids, card numbers, slots,
  // widths, matrix types, constants, versions.
  virtual HRESULT ReadCards(LONG owner, LONG cardType, LONG detected, VARIANT* ids, VARIANT* cardNumbers,
                            VARIANT* slots, VARIANT* widths, VARIANT* matrixTypes, VARIANT* constants,
                            VARIANT* versions) = 0;
  virtual HRESULT ReadCardIDs(LONG cardType, LONG detected, VARIANT* ids) = 0;
  virtual HRESULT DeleteCards(const VARIANT& ids) = 0;
  // The detected rows (flag 1) of an owner and code: ids, card numbers,
  // slots, widths, matrix types, constants, card types, versions.
  virtual HRESULT ReadCardsByCode(LONG owner, LONG code, VARIANT* ids, VARIANT* cardNumbers, VARIANT* slots,
                                  VARIANT* widths, VARIANT* matrixTypes, VARIANT* constants, VARIANT* cardTypes,
                                  VARIANT* versions) = 0;
  virtual HRESULT ReadCardIDsByCode(LONG code, VARIANT* ids) = 0;
  // The same for the configured rows (flag 0).
  virtual HRESULT ReadConfiguredCardsByCode(LONG owner, LONG code, VARIANT* ids, VARIANT* cardNumbers,
                                            VARIANT* slots, VARIANT* widths, VARIANT* matrixTypes,
                                            VARIANT* constants, VARIANT* cardTypes, VARIANT* versions) = 0;
  virtual HRESULT ReadConfiguredCardIDsByCode(LONG code, VARIANT* ids) = 0;

  // ---- components: record IDs (in and out), matrix record IDs, level
  // record IDs, signal types, names, colours, indexes, first inputs, input
  // counts, first outputs, output counts.
  virtual HRESULT WriteComponents(VARIANT* ids, const VARIANT& matrixIds, const VARIANT& levelIds,
                                  const VARIANT& signalTypes, const VARIANT& names, const VARIANT& colors,
                                  const VARIANT& indexes, const VARIANT& firstInputs, const VARIANT& inputCounts,
                                  const VARIANT& firstOutputs, const VARIANT& outputCounts) = 0;
  // The same without the matrix column.
  virtual HRESULT ReadComponents(LONG matrix, VARIANT* ids, VARIANT* levelIds, VARIANT* signalTypes,
                                 VARIANT* names, VARIANT* colors, VARIANT* indexes, VARIANT* firstInputs,
                                 VARIANT* inputCounts, VARIANT* firstOutputs, VARIANT* outputCounts) = 0;
  virtual HRESULT ReadComponentIDs(LONG matrix, VARIANT* ids) = 0;
  virtual HRESULT ClearComponentInputLinks(const VARIANT& componentIds) = 0;
  virtual HRESULT ClearComponentOutputLinks(const VARIANT& componentIds) = 0;
  virtual HRESULT DeleteComponents(const VARIANT& ids) = 0;
  // port record IDs, level entry IDs, component record IDs, port indexes,
  // signal types, port states.
  virtual HRESULT WriteComponentInputLinks(const VARIANT& portIds, const VARIANT& levelEntryIds,
                                           const VARIANT& componentIds, const VARIANT& portIndexes,
                                           const VARIANT& signalTypes, const VARIANT& portStates) = 0;
  virtual HRESULT WriteComponentOutputLinks(const VARIANT& portIds, const VARIANT& levelEntryIds,
                                            const VARIANT& componentIds, const VARIANT& portIndexes,
                                            const VARIANT& signalTypes, const VARIANT& portStates) = 0;
  // Per linked input (output): index within the component, port, board
  // slot, port kind, matrix input (output) number, signal type, port state.
  virtual HRESULT ReadComponentInputs(LONG component, VARIANT* indexes, VARIANT* ports, VARIANT* slots,
                                      VARIANT* kinds, VARIANT* numbers, VARIANT* signalTypes,
                                      VARIANT* states) = 0;
  virtual HRESULT ReadComponentOutputs(LONG component, VARIANT* indexes, VARIANT* ports, VARIANT* slots,
                                       VARIANT* kinds, VARIANT* numbers, VARIANT* signalTypes,
                                       VARIANT* states) = 0;

  // ---- panel key assignments: device record IDs, groups, banks, key
  // indexes, function codes, first and second arguments.
  virtual HRESULT DeleteKeyAssignments(const VARIANT& deviceIds) = 0;
  virtual HRESULT WriteKeyAssignments(const VARIANT& deviceIds, const VARIANT& groups, const VARIANT& banks,
                                      const VARIANT& indexes, const VARIANT& functions,
                                      const VARIANT& arguments1, const VARIANT& arguments2) = 0;
  virtual HRESULT ReadKeyAssignments(LONG device, VARIANT* groups, VARIANT* banks, VARIANT* indexes,
                                     VARIANT* functions, VARIANT* arguments1, VARIANT* arguments2) = 0;
  virtual HRESULT ReadKeyAssignmentsOfBank(LONG device, LONG bank, VARIANT* groups, VARIANT* indexes,
                                           VARIANT* functions, VARIANT* arguments1, VARIANT* arguments2) = 0;

  // ---- alarms and their entries, parametric sets and their rules
  virtual HRESULT DeleteAlarms(const VARIANT& deviceIds) = 0;
  virtual HRESULT WriteAlarms(VARIANT* ids, const VARIANT& deviceIds, const VARIANT& alarmIds,
                              const VARIANT& names) = 0;
  virtual HRESULT WriteAlarmEntries(VARIANT* ids, const VARIANT& alarmIds, const VARIANT& value1,
                                    const VARIANT& value2, const VARIANT& value3, const VARIANT& value4,
                                    const VARIANT& value5, const VARIANT& value6, const VARIANT& value7,
                                    const VARIANT& value8, const VARIANT& value9) = 0;
  virtual HRESULT ReadAlarms(LONG device, VARIANT* ids, VARIANT* alarmIds, VARIANT* names) = 0;
  virtual HRESULT ReadAlarmEntries(LONG alarm, VARIANT* ids, VARIANT* value1, VARIANT* value2, VARIANT* value3,
                                   VARIANT* value4, VARIANT* value5, VARIANT* value6, VARIANT* value7,
                                   VARIANT* value8, VARIANT* value9) = 0;
  virtual HRESULT DeleteParametricSets(const VARIANT& deviceIds) = 0;
  virtual HRESULT WriteParametricSets(VARIANT* ids, const VARIANT& deviceIds, const VARIANT& setIds,
                                      const VARIANT& names) = 0;
  virtual HRESULT WriteParametricRules(VARIANT* ids, const VARIANT& setIds, const VARIANT& ruleIds,
                                       const VARIANT& kinds, const VARIANT& value1, const VARIANT& value2,
                                       const VARIANT& value3, const VARIANT& value4, const VARIANT& value5,
                                       const VARIANT& value6, const VARIANT& value7, const VARIANT& value8,
                                       const VARIANT& value9, const VARIANT& value10, const VARIANT& value11,
                                       const VARIANT& parameterKeys) = 0;
  virtual HRESULT ReadParametricSets(LONG device, VARIANT* ids, VARIANT* setIds, VARIANT* names) = 0;
  virtual HRESULT ReadParametricRules(LONG set, VARIANT* ids, VARIANT* ruleIds, VARIANT* kinds, VARIANT* value1,
                                      VARIANT* value2, VARIANT* value3, VARIANT* value4, VARIANT* value5,
                                      VARIANT* value6, VARIANT* value7, VARIANT* value8, VARIANT* value9,
                                      VARIANT* value10, VARIANT* value11, VARIANT* parameterKeys) = 0;

  // ---- LCD legends: 36 columns (device record ID, page, legend index,
  // integers 1-5, font name, integers 6-15, first text, second text,
  // integers 16-30), passed as an array of 36 columns in that order.
  virtual HRESULT DeleteLcdLegends(const VARIANT& deviceIds) = 0;
  virtual HRESULT WriteLcdLegends(const VARIANT* columns /* [36] */) = 0;
  // Columns 3-36 of the legends of one page ([34]).
  virtual HRESULT ReadLcdLegendsOfPage(LONG device, LONG page, VARIANT* columns /* [34] */) = 0;
  // Columns 2-36 of every legend ([35]).
  virtual HRESULT ReadLcdPageLegends(LONG device, VARIANT* columns /* [35] */) = 0;

  // ---- pages and their windows
  virtual HRESULT DeletePages(const VARIANT& deviceIds) = 0;
  virtual HRESULT WritePages(VARIANT* ids, const VARIANT& deviceIds, const VARIANT& pageNumbers,
                             const VARIANT& pageValues) = 0;
  virtual HRESULT ReadPages(LONG device, VARIANT* ids, VARIANT* pageNumbers, VARIANT* pageValues) = 0;
  // page record IDs, values, kinds, status levels, controlled levels, follow
  // flags, destinations.
  virtual HRESULT WritePageWindows(VARIANT* ids, const VARIANT& pageIds, const VARIANT& values,
                                   const VARIANT& kinds, const VARIANT& statusLevels,
                                   const VARIANT& controlledLevels, const VARIANT& followFlags,
                                   const VARIANT& destinations) = 0;
  virtual HRESULT ReadPageWindows(LONG page, VARIANT* ids, VARIANT* values, VARIANT* kinds, VARIANT* statusLevels,
                                  VARIANT* controlledLevels, VARIANT* followFlags, VARIANT* destinations) = 0;

  // ---- SNMP agents (15 columns: device record ID, permit any manager, port,
  // authentication traps, system name, description, location, contact, agent
  // version, worker threads, monitor worker threads, not-responding
  // interval, system object ID, system services, VACM enable), trap targets
  // (device, number, address, port, timeout, retries, community, tag,
  // version), managers, notify tags and communities.
  virtual HRESULT DeleteSnmpAgents(const VARIANT& deviceIds) = 0;
  virtual HRESULT WriteSnmpAgents(const VARIANT* columns /* [15] */) = 0;
  virtual HRESULT ReadSnmpAgents(const VARIANT& deviceIds, VARIANT* columns /* [14] */) = 0;
  virtual HRESULT DeleteSnmpTrapTargets(const VARIANT& deviceIds) = 0;
  virtual HRESULT WriteSnmpTrapTargets(const VARIANT* columns /* [9] */) = 0;
  virtual HRESULT ReadSnmpTrapTargets(LONG device, VARIANT* columns /* [8] */) = 0;
  virtual HRESULT DeleteSnmpManagers(const VARIANT& deviceIds) = 0;
  virtual HRESULT WriteSnmpManagers(const VARIANT& deviceIds, const VARIANT& numbers, const VARIANT& addresses) = 0;
  virtual HRESULT ReadSnmpManagers(LONG device, VARIANT* numbers, VARIANT* addresses) = 0;
  virtual HRESULT DeleteSnmpNotifyTags(const VARIANT& deviceIds) = 0;
  virtual HRESULT WriteSnmpNotifyTags(const VARIANT& deviceIds, const VARIANT& numbers, const VARIANT& tags,
                                      const VARIANT& types) = 0;
  virtual HRESULT ReadSnmpNotifyTags(LONG device, VARIANT* numbers, VARIANT* tags, VARIANT* types) = 0;
  virtual HRESULT DeleteSnmpCommunities(const VARIANT& deviceIds) = 0;
  virtual HRESULT WriteSnmpCommunities(const VARIANT& deviceIds, const VARIANT& numbers, const VARIANT& names,
                                       const VARIANT& accessLevels) = 0;
  virtual HRESULT ReadSnmpCommunities(LONG device, VARIANT* numbers, VARIANT* names, VARIANT* accessLevels) = 0;

  // ---- port options of Pindral configurations
  virtual HRESULT DeletePortOptions(const VARIANT& deviceIds) = 0;
  virtual HRESULT WritePortOptions(const VARIANT& deviceIds, const VARIANT& ports, const VARIANT& protocols,
                                   const VARIANT& optionNumbers, const VARIANT& optionValues) = 0;
  virtual HRESULT ReadPorts(LONG device, VARIANT* ports) = 0;
  virtual HRESULT ReadPortProtocols(LONG device, LONG port, VARIANT* protocols) = 0;
  virtual HRESULT ReadProtocolOptions(LONG device, LONG port, LONG protocol, VARIANT* optionNumbers,
                                      VARIANT* optionValues) = 0;

  // ---- tie lines
  virtual HRESULT ClearTieLines() = 0;
  // connection indexes, source components, source ports, destination
  // components, destination ports, thread timeouts, combiner systems.
  virtual HRESULT WriteTieLines(VARIANT* ids, const VARIANT& indexes, const VARIANT& sourceComponents,
                                const VARIANT& sourcePorts, const VARIANT& destinationComponents,
                                const VARIANT& destinationPorts, const VARIANT& threadTimeouts,
                                const VARIANT& combinerSystems) = 0;
  // tie-line record IDs, component record IDs, input offsets.
  virtual HRESULT WriteTieLineRemoteInputs(const VARIANT& tieLineIds, const VARIANT& componentIds,
                                           const VARIANT& inputOffsets) = 0;
  // Fifteen columns: ids, indexes, a text, source frame IDs, source levels,
  // output numbers, source signal types, output connectors, destination
  // frame IDs, destination levels, input numbers, destination signal
  // types, input connectors, thread timeouts, combiner systems.
  virtual HRESULT ReadTieLines(VARIANT* columns /* [15] */) = 0;
  // frame IDs, levels, input numbers, component record IDs, port offsets.
  virtual HRESULT ReadTieLineRemoteInputs(LONG tieLine, VARIANT* frameIds, VARIANT* levels, VARIANT* inputNumbers,
                                          VARIANT* componentIds, VARIANT* offsets) = 0;
};
