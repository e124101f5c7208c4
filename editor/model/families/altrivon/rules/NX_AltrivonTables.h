// CNX_AltrivonTables: the conversions between the editor's numbering and the
// numbering of the frames and their documents: signal types (the editor's
// name-table index 0-50 against the devices' codes 0-47), matrix sizes
// (size codes 0-433 of the size catalogue, 434 custom), Altrivon device
// matrix types and data-router kinds, partition codes and Morvessa module
// types. Pure functions, no state.
#pragma once

class CNX_AltrivonTables {
 public:
  static constexpr int kSignalTypeCount = 51;
  static constexpr int kSignalNone = 30;
  static constexpr int kSignalMixed = 37;

  // The name of a signal-type index 0-50; "" outside.
  static const char* SignalTypeName(int nIndex);

  static int SignalTypeCodeFromIndex(int nIndex);
  static int SignalTypeIndexFromCode(int nCode);

  // 434 for a pair the catalogue does not hold.
  static int GetMatrixSizeCode(int nInputs, int nOutputs);
  // 0 and 0 for 434 and any code outside 0-433.
  static void GetMatrixSizeFromCode(int nCode, int& nInputs, int& nOutputs);

  static int MatrixTypeFromDeviceMatrixType(int nDeviceCode);
  static int DataKindFromDeviceMatrixType(int nDeviceCode);
  static int DeviceMatrixTypeFromMatrixType(int nMatrixType, int nDataKind);
  // The frame configuration's matrix type number (the same table).
  static int MatrixTypeCodeFromType(int nMatrixType, int nDataKind) {
    return DeviceMatrixTypeFromMatrixType(nMatrixType, nDataKind);
  }

  static int PartitionTypeFromDeviceCode(int nDeviceCode);
  static int DeviceCodeFromPartitionType(int nPartitionType);

  static int MatrixTypeFromMorvessaModuleType(int nModuleType);
  static int CardClassFromMorvessaModuleType(int nModuleType);
  static int MorvessaModuleTypeFromMatrixType(int nMatrixType);
};
