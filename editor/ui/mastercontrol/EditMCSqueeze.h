// CEditMCSqueeze: "Effects", the frame's sixteen squeeze effects in a
// two-level tree list (one top row per effect, one child row per stage and
// channel) with the controls of one stage of one channel under it, and
// "Set Channel B for Preview". Edits go into the working copy at once and
// are corrected in place (ranges, lightness plus saturation and opposite
// crops at most 100). The working copy reaches the frame only through the
// sheet after OK. The transition page's "Enable Effects" clears every
// effect's enabled byte here and switches the page off through the frame's
// transition hint. The border colour operations are the model's
// (McSqueezeColour), offered here as members.
#pragma once

#include <cstdint>

#include "editor/model/mastercontrol/CfgMasterControl.h"
#include "editor/model/mastercontrol/McSqueezeColour.h"
#include "editor/ui/mastercontrol/McFramePage.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MultiColumnTreeCtrl.h"

class CEditMCSqueeze : public CMcFramePage {
  DECLARE_DYNAMIC(CEditMCSqueeze)
 public:
  static constexpr UINT IDD = 328;
  enum : int {
    IDC_LIST = 1001,
    IDC_TREE = 815,
    IDC_CHANNEL_A = 728,
    IDC_CHANNEL_B = 729,
    IDC_NAME = 732,
    IDC_B_ENABLED = 707,
    IDC_BACKGROUND = 731,
    IDC_ENABLE_BORDERS = 1009,
    IDC_SOFT_BORDERS = 717,
    IDC_ENABLE_CROP = 730,
    IDC_RESTORE = 683,
    IDC_ADD = 685,
    IDC_DELETE = 686,
    IDC_PREVIEW_B = 708,
    IDC_PREVIEW_TEXT = 2017,
  };
  // One channel's controls.
  struct ChannelIds {
    int posH, posV, squeezeH, squeezeV, endH, endV, aspect, layer, width, lum, sat, hue, softness, cropLeft, cropRight,
        cropTop, cropBottom;
  };
  static constexpr ChannelIds kIds[2] = {
      {710, 711, 712, 713, 715, 718, 714, 725, 2013, 720, 721, 719, 726, 2015, 722, 723, 724},
      {734, 736, 735, 737, 727, 733, 746, 749, 2014, 740, 741, 739, 742, 2016, 743, 744, 745}};
  static constexpr int kHelpTopic = 799;
  static constexpr int kEffects = CCfgMasterControl::kEffects;
  static constexpr DWORD_PTR kEndARow = 17729;
  static constexpr DWORD_PTR kEndBRow = 17730;
  // The colour swatch, client pixels.
  static constexpr RECT kSwatch = {315, 319, 370, 343};

  explicit CEditMCSqueeze(CEditVestraMasterControl* pSheet);
  ~CEditMCSqueeze() override;

  const McEffect (&GetEffects() const)[kEffects] { return m_effects; }
  int GetSqueezeOption() const { return m_nSqueezeOption; }
  // The transition page switched effects off: every effect's enabled
  // byte is cleared (the marks follow when the page is next shown).
  void ClearEnabledMarks();

  // The tree list (none before the page is shown) and its rows.
  CMultiColumnTreeCtrl& GetTree() { return m_tree; }
  HTREEITEM GetEffectRow(int nEffect) const { return m_effectRows[nEffect]; }
  // The swatch's colour; false while it shows no colour.
  bool GetPreviewColour(COLORREF& colour) const {
    colour = m_preview;
    return m_bPreviewValid;
  }
  int GetCurrentEffect() const { return m_nEffect; }
  int GetCurrentStage() const { return m_nStage; }

  // ---- the colour operations
  static void HueSatLumToRgb(int nHue, int nSat, int nLum, int& nR, int& nG, int& nB) {
    McSqueezeColour::HueSatLumToRgb(nHue, nSat, nLum, nR, nG, nB);
  }
  static void RgbToYCbCr601(int nR, int nG, int nB, int& nY, int& nCr, int& nCb) {
    McSqueezeColour::RgbToYCbCr601(nR, nG, nB, nY, nCr, nCb);
  }
  static void RgbToYCbCr709(int nR, int nG, int nB, int& nY, int& nCr, int& nCb) {
    McSqueezeColour::RgbToYCbCr709(nR, nG, nB, nY, nCr, nCb);
  }
  static void YCbCrToRgb(float fY, float fCr, float fCb, int nStandard, float& fR, float& fG, float& fB) {
    McSqueezeColour::YCbCrToRgb(fY, fCr, fCb, nStandard, fR, fG, fB);
  }
  static void RgbToHueSatLum(int nY10, int nCr10, int nCb10, int nStandard, int& nHue, float& fChroma, float& fMin) {
    McSqueezeColour::RgbToHueSatLum(nY10, nCr10, nCb10, nStandard, nHue, fChroma, fMin);
  }
  static int RoundValue(double x) { return McSqueezeColour::RoundValue(x); }

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  void OnPaint() override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;

 private:
  // The edit fields of one channel.
  struct Fields {
    int posH = 0, posV = 0, squeezeH = 100, squeezeV = 100, endH = 100, endV = 100, width = 0, softness = 0, lum = 0,
        sat = 0, hue = 0, cropLeft = 0, cropRight = 0, cropTop = 0, cropBottom = 0;
  };
  McEffectChannel& Channel(int nChannel) {
    return nChannel == 0 ? m_effects[m_nEffect].channelA : m_effects[m_nEffect].channelB;
  }
  bool HasChannelB(int nEffect) const { return m_effects[nEffect].channelB.enabled != 0; }

  // ---- rows
  void CreateTree();
  void FillEffectRows(int nEffect);
  void BuildChildRows(int nEffect);
  void UpdateRowTexts(int nEffect);
  void SetRowImage(int nEffect);
  HTREEITEM ChildRow(int nEffect, int nStage, int nChannel) const;
  void SelectRow(HTREEITEM hItem);

  // ---- the controls
  void ShowFields();
  void ShowChannel(int nChannel);
  void ShowEndEdits(int nChannel);
  void HideEndEdits();
  void EnableChannel(int nChannel, BOOL bEnable);
  void EnableChannelControls(int nChannel);
  void EnableEveryControl(BOOL bEnable);
  void LoadStage();
  void StartDefaults(int nChannel);
  void ApplyAddDeleteRules();
  void RecomputePreview();
  void InvalidatePreview();
  int ShownChannel() const { return m_nShownChannel; }

  // ---- the working copy from the fields
  void StoreBorders();
  void StoreCrop(int nChannel);
  void StorePositions();
  void StoreSqueeze();

  // ---- handlers
  void OnSelChanged(NMHDR* pNotify, LRESULT* pResult);
  void OnTreeClick(NMHDR* pNotify, LRESULT* pResult);
  void OnTreeCheck(NMHDR* pNotify, LRESULT* pResult);
  void OnAdd();
  void OnDelete();
  void OnRestore();
  void OnNameChange();
  void OnChannelB();
  void OnBackground();
  void OnPositionChange(int nChannel, bool bHorizontal);
  void OnSqueezeChange(int nChannel, bool bHorizontal);
  void OnAspect(int nChannel);
  void OnEndChange(int nChannel, bool bHorizontal);
  void OnLayer(int nChannel);
  void OnEnableBorders();
  void OnWidthChange(int nChannel);
  void OnSoftBorders();
  void OnSoftnessChange(int nChannel);
  void OnColourChange(int nChannel, int nWhich);
  void OnEnableCrop();
  void OnCropChange(int nChannel, int nSide);
  void OnPreviewB();

  // Sets an edit's text without running its handler.
  void SetText(int nId, const char* pszText);
  void SetNumber(int nId, int nValue);
  int Number(int nId, bool* pEmpty = nullptr);

  McEffect m_effects[kEffects] = {};
  int m_nSqueezeOption = 0;
  int m_nEffectsOn = 0;
  int m_nStandard = McSqueezeColour::kBt601;
  int m_nEffect = 0;
  int m_nStage = 0;
  HTREEITEM m_hRow = nullptr;
  HTREEITEM m_hEffectRow = nullptr;
  DWORD_PTR m_nRowKind = 0;
  BOOL m_bBStageRow = FALSE;
  BOOL m_bEndBRow = FALSE;
  HTREEITEM m_effectRows[kEffects] = {};
  COLORREF m_preview = 0;
  bool m_bPreviewValid = false;
  Fields m_fields[2];
  int m_nShownChannel = 0;
  int m_nUpdating = 0;
  CMultiColumnTreeCtrl m_tree;
  CImageList m_images;
};
