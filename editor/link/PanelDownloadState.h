// The state of one control panel as the poll and the download see it, and
// its texts: the short one for the panel list, the long one for the
// download failure and poll reports. The device list keeps one state per
// panel address.
#pragma once

enum PanelDownloadState {
  kPanelStateUnknown = 0,
  kPanelStyleMismatch = 1,
  kPanelMultipleStyles = 2,
  kPanelNoResponse = 3,
  kPanelOK = 4,
  kPanelNew = 5,
  kPanelNeedsDownload = 6,
  kPanelTypeMismatch = 7,
  kPanelHasErrors = 8,
  kPanelBrandMismatch = 9,
  kPanelNo16LevelSupport = 10,
};

// The long text when bLong is non-zero, else the short text; a state
// outside 0-10 gives "Unknown".
const char* GetPanelStateName(int nState, int bLong);
