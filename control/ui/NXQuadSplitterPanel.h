// CNXQuadSplitterPanel: panel style 3, the desk of a quad splitter fed by
// the router. Four router destinations feed the splitter's inputs, one
// router source carries its combined picture and one destination feeds a
// picture monitor, which shows either the combined picture or one chosen
// source. The operator picks an input or the monitor box and presses
// source keys to route there.
#pragma once

#include <memory>

#include "common/NXBitFlag.h"
#include "control/QuadMap.h"
#include "control/ui/NXSourceRowPanel.h"

class CButton;
class CCustomButton;
class CQuadDestinationControl;
class CStatic;

class CNXQuadSplitterPanel : public CNXSourceRowPanel {
  DECLARE_DYNAMIC(CNXQuadSplitterPanel)

 public:
  static constexpr int kBoxes = 5;
  static constexpr int kMonitorSlot = 4;
  enum : UINT {
    IDC_FIRST_SOURCE = 100,
    IDC_SOURCES_GROUP = 201,
    IDC_GROUP = 202,
    IDC_DISPLAY_SINGLE = 675,
    IDC_DISPLAY_QUAD = 677,
    IDC_FIRST_SPARE = 690,
    IDC_SCROLL = 720,
    IDC_FIRST_BOX = 800,
    IDC_HELP_BUTTON = 10000,
  };
  // What the monitor shows and what the source keys act on.
  enum Mode : int {
    kQuadInput = 0,     // combined picture, an input selected
    kQuadMonitor = 1,   // combined picture, the monitor box selected
    kSingleMonitor = 2, // one source, the monitor box selected
    kSingleInput = 3,   // one source, an input selected
  };

  explicit CNXQuadSplitterPanel(const char* panelFilePath = nullptr);
  ~CNXQuadSplitterPanel() override;

  // ---- notifications
  void OnDatabaseOpened() override;
  void OnCrosspointChanged(int flags, int level, int destination, int source) override;
  void OnPanelHook2(int source) override { OnSourceChanged(source); }
  void OnPanelHook3(int source) override { OnSourceChanged(source); }
  void OnPanelHook4(int source) override { OnSourceLevelsChanged(source); }
  void OnPanelHook6(int destination) override { OnDestinationLevelsChanged(destination); }
  void OnSourceChanged(int source);
  void OnSourceLevelsChanged(int source);
  void OnDestinationLevelsChanged(int destination);

  // ---- commands
  void OnSourceButton(UINT id);
  void OnBox(UINT id);
  void OnDisplayQuad();
  void OnDisplaySingle();
  void OnHelpButton();

  // ---- state
  const CQuadMap& GetQuadMap() const { return m_map; }
  int GetMode() const { return m_mode; }
  int GetSelectedSlot() const { return m_slot; }
  int GetSingleSource() const { return m_singleSource; }
  const CNXBitFlag& GetTakeLevels() const { return m_takeLevels; }
  CQuadDestinationControl* GetBox(int k) const { return k >= 0 && k < kBoxes ? m_boxes[k].get() : nullptr; }
  CCustomButton* GetQuadButton() const { return m_pQuad.get(); }
  CCustomButton* GetSingleButton() const { return m_pSingle.get(); }
  CCustomButton* GetHelpButton() const { return m_pHelp.get(); }
  CStatic* GetSpareLabel(int i) const { return i >= 0 && i < 3 ? m_spares[i].get() : nullptr; }
  // 0 "Quad Display", 1 "Single Display", 2 "Spare Destinations", 3 "Sources".
  CButton* GetGroup(int i) const { return i >= 0 && i < 4 ? m_groups[i].get() : nullptr; }

 protected:
  int OnCreate(LPCREATESTRUCT lpcs) override;
  void OnClose() override;
  bool IsBuilt() const override { return m_pQuad != nullptr; }
  void Rebuild() override;
  void Layout() override;
  void OnRowScrolled() override { RefreshLevels(); }

 private:
  void RefreshLevels();
  void ColourDisplayButtons();
  void SelectSlot(int slot);
  void ShowSingleSource();
  void ShowInputStatus();
  void ShowInputSource(int destination, int source);
  int Size(const char* key) const;
  // The routed-source level the input boxes show: the first level the
  // panel takes on.
  int StatusLevel() const;
  void Take(int source, int destination);

  CQuadMap m_map;
  int m_mode = kQuadInput;
  int m_slot = 0;
  int m_singleSource = 1;
  CNXBitFlag m_takeLevels;
  CNXBitFlag m_levelEnables;
  CNXBitFlag m_destLevels;

  std::unique_ptr<CQuadDestinationControl> m_boxes[kBoxes];
  std::unique_ptr<CCustomButton> m_pHelp;
  std::unique_ptr<CCustomButton> m_pSingle;
  std::unique_ptr<CCustomButton> m_pQuad;
  std::unique_ptr<CStatic> m_spares[3];
  std::unique_ptr<CButton> m_groups[4];
};
