// CNX_EditCombinerSystem: the "Edit Combiner System" page: a combiner
// system's name, level, matrix format and signal types, its sources and
// destinations with their offsets, the internal thread offsets, the
// starting frame ID and its plug-ins. It writes the name into the system at
// every accepted keystroke and the other settings at Finish, after its
// checks (a size that fits one frame, enough frame IDs, the rules knowing
// the format). "View System" shows the frames the settings give, on copies.
//
// Serves the add-frame wizard (one of its pages) and, alone, the "Edit
// Combiner" sheet.
#pragma once

#include "platform/ui/PropertyPage.h"

class CComboBox;
class CNX_AltrivonCombinerSystem;
class CNX_DeviceList;

class CNX_EditCombinerSystem : public CPropertyPage {
  DECLARE_DYNCREATE(CNX_EditCombinerSystem)
 public:
  enum {
    IDD = 287,
    IDC_NAME = 673,
    IDC_LEVEL = 437,
    IDC_FORMAT = 571,
    IDC_SIGNAL = 573,
    IDC_SIGNAL_LABEL = 574,
    IDC_INPUT_SIGNAL = 578,
    IDC_INPUT_SIGNAL_LABEL = 579,
    IDC_SOURCES = 567,
    IDC_SOURCES_EXPANDED = 636,
    IDC_SOURCE_OFFSET = 613,
    IDC_DESTS = 569,
    IDC_DESTS_EXPANDED = 635,
    IDC_DEST_OFFSET = 614,
    IDC_INPUT_THREAD = 611,
    IDC_OUTPUT_THREAD = 615,
    IDC_STARTING_FRAME = 612,
    IDC_SDI = 867,
    IDC_MULTI_RATE = 228,
    IDC_COMBINER_TYPE = 868,
    IDC_DUAL_OUTPUTS = 575,
    IDC_OUTPUT_MONITORING = 576,
    IDC_VIEW_SYSTEM = 577,
  };
  static constexpr int kHelpTopic = 732;
  static constexpr int kWidebandFormat = 9;
  static constexpr int kNoFormat = 12;
  static constexpr const char* kCaption = "Combiner System";
  static constexpr const char* kWidebandPreference = "EnableWidebandCombinerSys";
  static constexpr const char* kTooSmallMessage =
      "Please select a larger matrix size because a matrix of\n%dx%d can easily fit in a single Altrivon frame.";
  static constexpr const char* kTooManyFramesMessage =
      "This Combiner System requires %d frame IDs. Currently,\nTessaline already uses %d out of possible 128 frame IDs.";
  static constexpr const char* kEmptyNameMessage = "Combiner system name cannot be empty.\n Please enter a combiner system name";
  static constexpr const char* kEmptyNameCaption = "Invalid Name";
  static constexpr const char* kBadNameMessage =
      "Combiner System name cannot contain ~, \\, or any non-printable ASCII characters.";
  static constexpr const char* kSourceOverlapMessage =
      "There is an overlap conflict between the external combiner system sources and the internal combiner system "
      "tieline sources.  Please select another value.";
  static constexpr const char* kDestOverlapMessage =
      "There is an overlap conflict between the external combiner system destinations and the internal combiner "
      "system tieline destinations.  Please select another value.";
  static constexpr const char* kNoRulesMessage = "The rules database has no entry for this matrix format.";

  CNX_EditCombinerSystem();
  CNX_EditCombinerSystem(CNX_AltrivonCombinerSystem* pSystem, CNX_DeviceList* pDevices);

  void SetCombinerSystem(CNX_AltrivonCombinerSystem* pSystem) { m_pSystem = pSystem; }
  CNX_AltrivonCombinerSystem* GetCombinerSystem() const { return m_pSystem; }

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnWizardFinish() override;
  void OnCancel() override {}

  // The page's checks, as Finish and "View System" run them (each shows
  // its message box when it refuses).
  BOOL CheckSize();
  BOOL CheckFrameIDs();
  // The frame IDs the chosen layout needs: primary and combiner frames.
  int GetRequiredFrameCount() const;
  // Writes the page's settings (not the name) into a system.
  void WriteSettings(CNX_AltrivonCombinerSystem& system);

  // The name of a signal-type code as the page shows it.
  static CString SignalTypeText(int nCode);
  // The expansion texts for S sources and D destinations.
  static int ExpandedSources(int nSources);
  static int ExpandedDests(int nSources, int nDests);

 private:
  CComboBox* Combo(int nId) const;
  int SelectedValue(int nId, int nDefault = 0) const;
  void Select(CComboBox* pBox, int nValue);
  void Show(int nId, bool bShow);
  void Enable(int nId, bool bEnable);
  void SetCheck(int nId, bool bChecked);
  bool IsChecked(int nId) const;
  void FillNumbers(int nId, int nFrom, int nTo, int nStep);
  int Sources() const { return SelectedValue(IDC_SOURCES); }
  int Dests() const { return SelectedValue(IDC_DESTS); }
  int Format() const { return SelectedValue(IDC_FORMAT, kNoFormat); }

  void OnFormatChanged();
  void OnMultiRate();
  void OnSDI();
  void OnSourcesChanged();
  void OnDestsChanged();
  void OnSourceOffsetsChanged();
  void OnDestOffsetsChanged();
  void OnNameChanged();
  void OnViewSystem();

  void FillSignalLists(int nFormat);
  void MultiRateAction();
  void SDIAction();
  void UpdateExpansion();
  void FillThreadOffsets(int nId, int nFrom, int nCurrent);
  void FixThreadOffsets();

  CNX_AltrivonCombinerSystem* m_pSystem = nullptr;
  CNX_DeviceList* m_pDevices = nullptr;
  int m_nCombinerType = -1;
  bool m_bThreadOffsetsFixed = false;
  bool m_bRulesKnowFormat = true;
  bool m_bInNameChange = false;
  CString m_strAcceptedName;
};
