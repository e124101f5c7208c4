// CStravelAddMatrix: "Add Matrix", what one new matrix of a Stravel frame
// is to be: name, matrix type ("WB", "TDM", "MultiView"), format, physical
// inputs and outputs, the I/O card modules and their plug-ins, the slots
// they take, level, offsets, the TDM audio choices and the monitor link.
// "MultiView" (the Pallasto set) shows the compact layout: the input side
// and the number and start of the four-slot Pallasto groups.
//
// The caller sets the module definitions, the free slots and the names,
// runs the dialog and reads GetResult() after OK. Every OK check keeps the
// dialog open with its message; the frame is never touched here.
//
// A module without ports on a side would leave no slot count to divide by:
// that side then lists "0" only and takes no slots.
#pragma once

#include <memory>
#include <vector>

#include "editor/ui/families/stravel/StravelNewMatrix.h"
#include "platform/core/Collections.h"
#include "platform/ui/Dialog.h"

class CComboBox;
class CListBox;
class CStravelModule;
class CStravelModuleHelper;

class CStravelAddMatrix : public CDialog {
  DECLARE_DYNAMIC(CStravelAddMatrix)
 public:
  static constexpr UINT IDD = 458;
  static constexpr int IDC_AUTO = 228;
  static constexpr int IDC_MANUAL = 229;
  static constexpr int IDC_FORMAT = 437;
  static constexpr int IDC_START_IN = 439;
  static constexpr int IDC_START_OUT = 440;
  static constexpr int IDC_INPUT_CARD = 441;
  static constexpr int IDC_OUTPUT_CARD = 442;
  static constexpr int IDC_MATRIX_TYPE = 443;
  static constexpr int IDC_AUDIO_TYPE = 444;
  static constexpr int IDC_IN_SLOTS = 445;
  static constexpr int IDC_OUT_SLOTS = 446;
  static constexpr int IDC_PALLASTO_START = 447;
  static constexpr int IDC_PALLASTO_COUNT = 448;
  static constexpr int IDC_INDEPENDENT = 611;
  static constexpr int IDC_NAME = 732;
  static constexpr int IDC_LEVEL = 974;
  static constexpr int IDC_PHYS_IN = 975;
  static constexpr int IDC_PHYS_OUT = 976;
  static constexpr int IDC_TEST = 986;
  static constexpr int IDC_INPUT_PLUGINS = 1001;
  static constexpr int IDC_OUTPUT_PLUGINS = 1002;
  static constexpr int IDC_INPUT_OFFSET = 1041;
  static constexpr int IDC_OUTPUT_OFFSET = 1042;
  static constexpr int IDC_LINK_MONITOR = 1059;
  static constexpr int IDC_OPTIONS_GROUP = 1308;
  static constexpr int IDC_CARDS_GROUP = 1311;
  static constexpr int IDC_BREAK_AUDIO = 1368;
  static constexpr int IDC_BREAK_PAIRS = 1369;
  static constexpr int IDC_BREAK_CHANNELS = 1370;
  static constexpr int IDC_INDEPENDENT_LABEL = 1371;
  // Labels the layouts show and hide with their controls.
  static constexpr int IDC_NAME_LABEL = 1380;
  static constexpr int IDC_LEVEL_LABEL = 1381;
  static constexpr int IDC_PHYS_OUT_LABEL = 1382;
  static constexpr int IDC_IN_OFFSET_LABEL = 1383;
  static constexpr int IDC_OUT_OFFSET_LABEL = 1384;
  static constexpr int IDC_AUDIO_TYPE_LABEL = 1385;
  static constexpr int IDC_OUTPUT_CARD_LABEL = 1386;
  static constexpr int IDC_OUTPUT_PLUGINS_LABEL = 1387;
  static constexpr int IDC_START_OUT_LABEL = 1388;
  static constexpr int IDC_OUT_SLOTS_LABEL = 1389;
  static constexpr int IDC_PALLASTO_COUNT_LABEL = 1390;
  static constexpr int IDC_PALLASTO_START_LABEL = 1391;
  // The window sizes of the two layouts, in pixels.
  static constexpr int kFullWidth = 497;
  static constexpr int kFullHeight = 471;
  static constexpr int kCompactWidth = 275;
  static constexpr int kMaxOffset = 8191;
  static constexpr LPCTSTR kInvalidNameMessage =
      "Name cannot contain any of the following characters, \"/\\,~.!?{}[]|%#@*&^`=+<>;:$()\",\n"
      "or any non-printable ASCII characters.";

  explicit CStravelAddMatrix(int nSmallFrame, CWnd* pParent = nullptr);
  ~CStravelAddMatrix() override;

  // ---- inputs (before DoModal)
  void SetModuleHelper(const CStravelModuleHelper* pHelper) { m_pHelper = pHelper; }
  void SetFreeSlots(const CWordArray& inputs, const CWordArray& outputs);
  void SetMatrixNames(const CStringArray& names);
  void SetMonitorNames(const CStringArray& names);
  void SetMultiviewerPresent(int n) { m_nMultiviewerPresent = n; }

  // ---- results (after OK)
  const StravelNewMatrix& GetResult() const { return m_result; }
  int GetInputsPerSlot() const { return m_nInputsPerSlot; }
  int GetOutputsPerSlot() const { return m_nOutputsPerSlot; }

  // ---- rules the dialog and its callers share
  // "Matrix %d" from the row count plus one, up while any name equals it.
  static CString DefaultName(const CStringArray& names);
  // The text without the rejected characters; true when any went.
  static bool CleanName(CString& strName);
  // Four free output slots from position i that make a Pallasto group.
  static bool IsPallastoGroup(const std::vector<WORD>& free, size_t i);
  // The module slots of nModules groups from the free list position on.
  static std::vector<WORD> TakePallastoSlots(const std::vector<WORD>& free, size_t nStart, int nModules);
  // The help topic of the chosen matrix type.
  UINT GetHelpTopic() const;

  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  const CStravelModule* ModuleOf(CComboBox& combo) const;
  void OnMatrixTypeChanged();
  void OnFormatChanged();
  void FillCardLists();
  void ChooseDefaults(bool bAutoOnly);
  void OnInputCardChanged();
  void OnOutputCardChanged();
  void OnCardChanged(bool bInput);
  void FillCountLists();
  void FillSide(bool bInput);
  void OnPhysicalChanged(bool bInput);
  void OnSlotCountChanged(bool bInput);
  void OnAuto();
  void OnManual();
  void UpdateAudioOptions();
  void OnAudioTypeChanged();
  void OnBreakAudio();
  void OnBreakPairs();
  void OnBreakChannels();
  void OnIndependentChanged();
  void OnNameChanged();
  void OnOffsetChanged(int nId);
  void FillPallastoLists();
  void ApplyLayout(bool bCompact);
  int PortsShown(bool bInput) const;
  static std::vector<WORD> SelectedItems(CListBox& list);
  int ItemData(CComboBox& combo) const;
  LRESULT OnCommandHelp(WPARAM, LPARAM);

  int m_nSmallFrame;
  const CStravelModuleHelper* m_pHelper = nullptr;
  std::vector<WORD> m_freeIn, m_freeOut;
  CStringArray m_names;
  CStringArray m_monitorNames;
  int m_nMultiviewerPresent = 0;
  StravelNewMatrix m_result;
  int m_nInputsPerSlot = 8;
  int m_nOutputsPerSlot = 8;
  int m_nType = 0;
  bool m_bCompact = false;
  bool m_bCleaning = false;
  std::unique_ptr<CComboBox> m_pType, m_pFormat, m_pLevel, m_pPhysIn, m_pPhysOut, m_pAudio, m_pIndependent;
  std::unique_ptr<CComboBox> m_pInputCard, m_pOutputCard, m_pStartIn, m_pStartOut, m_pInSlots, m_pOutSlots;
  std::unique_ptr<CComboBox> m_pPallastoCount, m_pPallastoStart;
  std::unique_ptr<CListBox> m_pInputPlugins, m_pOutputPlugins;
};
