// CPanelModelInfo: what a panel model number (0-57) stands for: its name,
// its key counts, its family (XY, dual-bus, single-destination, IDE, GPI,
// ABA), the hardware codes a panel of the model may report, the model a
// reported hardware code stands for, and where a logical key sits on the
// physical panel. It holds no data; create it where a question is asked.
// Every question about a number outside the catalogue answers 0 or false.
#pragma once

class CPanelModelInfo {
 public:
  // The number of model numbers (0-57).
  static constexpr int kModelCount = 58;
  // The model of a panel not yet given one.
  static constexpr int kUnknownModel = 40;
  // The 16x1 SBA panel and the two HD 12x2 models.
  static constexpr int kSBAModel = 41;
  static constexpr bool Is12x2Model(int nModel) { return nModel == 45 || nModel == 46; }

  // The model's name ("VPX-32x32p", ...); " " for the unused numbers and
  // "Unknown" for numbers outside the catalogue.
  static const char* GetModelName(int nModel);

  int GetSourceKeyCount(int nModel) const;
  int GetDestinationKeyCount(int nModel) const;
  bool IsXYPanelModel(int nModel) const;
  bool IsDualBusPanelModel(int nModel) const;
  bool IsSingleDestinationPanelModel(int nModel) const;
  bool IsIDEPanelModel(int nModel) const;
  // The models whose transfer mode is checked against the link.
  bool IsClassicKeyPanelModel(int nModel) const;
  bool IsGPIPanelModel(int nModel) const;
  bool IsABAPanelModel(int nModel) const;
  // Keys of one bus of a dual-bus model; 0 for the others.
  int GetDualBusKeyCount(int nModel) const;
  // The model a panel reporting this hardware code is; 40 for other codes.
  int GetModelIndex(int nHardwareCode) const;
  // Whether a panel reporting the hardware code may be configured as the model.
  bool IsKeyAllowed(int nModel, int nHardwareCode) const;
  // Row (0-2) and position of a logical key on the physical panel; key kind
  // 0 ancillary, 1 destination, 2 source. A key without a place gives row 0
  // and position -1.
  void GetPhysicalKeyPosition(int nModel, int nKind, int nIndex, int& nRow, int& nPosition) const;
};
