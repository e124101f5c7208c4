/*
 * Edits a copy of the frame's effects, each with two to five segments whose states sit in stages 0
 * to 5 of channels A and B. Selecting a tree row sets m_nEffect and m_nStage, fills m_fields and
 * decides which controls are open. Edit handlers limit the typed number, put it into m_fields,
 * copy that into the effect and refresh the row texts or the swatch. While code itself fills an
 * edit, m_nUpdating is raised so that these handlers stay quiet. Adding and deleting stages shifts
 * both channels together and rebuilds the child rows.
 */
#include "editor/ui/mastercontrol/EditMCSqueeze.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <vector>

#include "editor/model/mastercontrol/NX_MasterControlFrame.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DC.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Edit.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"

IMPLEMENT_DYNAMIC(CEditMCSqueeze, CMcFramePage)

namespace {

using SqueezePage = CEditMCSqueeze;
using Ids = SqueezePage::ChannelIds;

// The index here is both the value of effect.background and the selection in the background list,
// so the order is fixed.
constexpr const char* kBackgrounds[] = {"ExtBackground", "Preset"};
// UpdateRowTexts addresses the columns by number, so a change of order here has to be made there
// too.
constexpr const char* kColumnTitles[] = {"Name",       "Sequence",   "Squeeze H", "Squeeze V",
                                         "Position H", "Position V", "Priority",  "Background"};

// Both channels' controls lie on top of each other.
std::vector<DialogItem> ChannelItems(const Ids& c) {
  using namespace dlg;
  // The position edits go without ES_NUMBER because they must accept a minus sign. The end edits
  // have the same rectangle as the squeeze edits; ShowEndEdits swaps one pair for the other.
  const DWORD e = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
  return {
      EDITTEXT(c.posH, 64, 144, 30, 12, e),
      EDITTEXT(c.posV, 100, 144, 30, 12, e),
      EDITTEXT(c.squeezeH, 64, 160, 30, 12, e | ES_NUMBER),
      EDITTEXT(c.squeezeV, 100, 160, 30, 12, e | ES_NUMBER),
      EDITTEXT(c.endH, 64, 160, 30, 12, e | ES_NUMBER),
      EDITTEXT(c.endV, 100, 160, 30, 12, e | ES_NUMBER),
      AUTOCHECKBOX("Maintain Aspect Ratio", c.aspect, 8, 176, 110, 10, WS_TABSTOP),
      AUTOCHECKBOX("Layer Priority", c.layer, 8, 190, 110, 10, WS_TABSTOP),
      EDITTEXT(c.width, 318, 112, 30, 12, e | ES_NUMBER),
      EDITTEXT(c.lum, 300, 145, 30, 12, e | ES_NUMBER),
      EDITTEXT(c.sat, 338, 145, 30, 12, e | ES_NUMBER),
      EDITTEXT(c.hue, 376, 145, 30, 12, e | ES_NUMBER),
      EDITTEXT(c.softness, 366, 160, 30, 12, e),
      EDITTEXT(c.cropLeft, 294, 196, 26, 12, e | ES_NUMBER),
      EDITTEXT(c.cropRight, 348, 196, 26, 12, e | ES_NUMBER),
      EDITTEXT(c.cropTop, 294, 212, 26, 12, e | ES_NUMBER),
      EDITTEXT(c.cropBottom, 348, 212, 26, 12, e | ES_NUMBER),
  };
}

// The list box is a placeholder: CreateTree takes over its rectangle and hides it. The edits of
// both channels are appended to the shared items when the template is built on the first call.
const DialogTemplate& SqueezeTemplate() {
  using namespace dlg;
  static const DialogTemplate t = [] {
    DialogTemplate d{SqueezePage::IDD, "Effects", 420, 232, WS_CHILD | WS_CAPTION, {}};
    d.items = {
        LISTBOX(SqueezePage::IDC_LIST, 7, 4, 406, 90, WS_BORDER),
        AUTORADIOBUTTON("Channel A", SqueezePage::IDC_CHANNEL_A, 8, 100, 50, 10, WS_GROUP),
        AUTORADIOBUTTON("Channel B", SqueezePage::IDC_CHANNEL_B, 62, 100, 50, 10),
        LTEXT("Name", IDC_STATIC, 8, 115, 30, 9),
        EDITTEXT(SqueezePage::IDC_NAME, 40, 113, 60, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
        AUTOCHECKBOX("Channel  &B enabled", SqueezePage::IDC_B_ENABLED, 108, 114, 86, 10, WS_TABSTOP),
        LTEXT("Background Source", IDC_STATIC, 8, 131, 66, 9),
        COMBOBOX(SqueezePage::IDC_BACKGROUND, 76, 129, 80, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        LTEXT("Position", IDC_STATIC, 8, 146, 52, 9),
        LTEXT("Squeeze Ratio", IDC_STATIC, 8, 162, 52, 9),
        AUTOCHECKBOX("Set Channel B for Preview", SqueezePage::IDC_PREVIEW_B, 140, 100, 126, 10, WS_TABSTOP),
        LTEXT("Restore Default Effects", IDC_STATIC, 8, 206, 80, 9),
        PUSHBUTTON("Restore", SqueezePage::IDC_RESTORE, 90, 204, 44, 14, WS_TABSTOP),
        AUTOCHECKBOX("Enable Borders", SqueezePage::IDC_ENABLE_BORDERS, 272, 100, 100, 10, WS_TABSTOP),
        LTEXT("Width :", IDC_STATIC, 272, 114, 40, 9),
        LTEXT("( 0 - 100 ) % of Max Width", IDC_STATIC, 318, 125, 95, 9),
        LTEXT("Color :", IDC_STATIC, 272, 147, 26, 9),
        LTEXT("Lum", IDC_STATIC, 300, 136, 30, 8),
        LTEXT("Sat", IDC_STATIC, 338, 136, 30, 8),
        LTEXT("Hue", IDC_STATIC, 376, 136, 30, 8),
        AUTOCHECKBOX("Soft Borders", SqueezePage::IDC_SOFT_BORDERS, 272, 162, 56, 10, WS_TABSTOP),
        LTEXT("Softness :", IDC_STATIC, 330, 162, 36, 9),
        LTEXT("( 0 - 100 ) %", IDC_STATIC, 366, 174, 47, 9),
        AUTOCHECKBOX("Enable Crop", SqueezePage::IDC_ENABLE_CROP, 272, 184, 56, 10, WS_TABSTOP),
        LTEXT("(0 - 100) %", IDC_STATIC, 330, 185, 48, 9),
        LTEXT("Left", IDC_STATIC, 272, 198, 20, 9),
        LTEXT("Right", IDC_STATIC, 324, 198, 22, 9),
        LTEXT("Top", IDC_STATIC, 272, 214, 20, 9),
        LTEXT("Bottom", IDC_STATIC, 322, 214, 26, 9),
        LTEXT("Segments", IDC_STATIC, 380, 184, 34, 9),
        PUSHBUTTON("Add", SqueezePage::IDC_ADD, 380, 195, 34, 14, WS_TABSTOP),
        PUSHBUTTON("Delete", SqueezePage::IDC_DELETE, 380, 211, 34, 14, WS_TABSTOP),
        LTEXT("Color Preview :", SqueezePage::IDC_PREVIEW_TEXT, 150, 220, 56, 9),
    };
    for (const DialogItem& item : ChannelItems(SqueezePage::kIds[0])) d.items.push_back(item);
    for (const DialogItem& item : ChannelItems(SqueezePage::kIds[1])) d.items.push_back(item);
    return d;
  }();
  return t;
}

// The enabled marks: an empty box (disabled) and a box with a green tick
// (enabled), 16 x 15 each, white transparent.
void BuildMarks(CImageList& images) {
  constexpr int kW = 16;
  constexpr int kH = 15;
  // Both images lie side by side in one strip 32 pixels wide. Pixel (4, 6) of image 1 is at index
  // 6 * 32 + 16 + 4 = 212.
  std::vector<std::uint32_t> pixels(static_cast<size_t>(kW * 2 * kH), 0x00FFFFFF);
  auto put = [&](int image, int x, int y, std::uint32_t rgb) {
    pixels[static_cast<size_t>(y * kW * 2 + image * kW + x)] = rgb;
  };
  for (int image = 0; image < 2; ++image) {
    // One counter draws all four sides: it runs over x from 2 to 13 for the horizontal lines and,
    // less one, over y from 1 to 12 for the vertical ones.
    for (int i = 2; i <= 13; ++i) {
      put(image, i, 1, 0x00606060);
      put(image, i, 12, 0x00606060);
      put(image, 2, i - 1, 0x00606060);
      put(image, 13, i - 1, 0x00606060);
    }
  }
  // The tick: down from (4,6) to (6,9), up to (11,3), two pixels thick.
  const int tick[][2] = {{4, 6}, {5, 7}, {6, 8}, {7, 7}, {8, 6}, {9, 5}, {10, 4}, {11, 3}};
  for (const auto& p : tick) {
    put(1, p[0], p[1], 0x0000A000);
    put(1, p[0], p[1] + 1, 0x0000A000);
  }
  CBitmap strip;
  strip.CreateBitmap(kW * 2, kH, 1, 32, pixels.data());
  images.Create(kW, kH, ILC_COLOR24 | ILC_MASK, 2, 0);
  // The strip is two images wide, so this single call adds both: 0 for disabled and 1 for enabled,
  // the numbers SetRowImage uses.
  images.Add(&strip, RGB(255, 255, 255));
}

// Both limits are allowed results; lo must not be above hi.
int ClampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

// Takes the data and registers the handlers, while the controls and the tree come later in
// OnInitDialog. The frame's operation standard is kept because it decides how border colours are
// converted to and from YCbCr.
CEditMCSqueeze::CEditMCSqueeze(CEditVestraMasterControl* pSheet) : CMcFramePage(SqueezeTemplate(), pSheet, kHelpTopic) {
  if (CNX_MasterControlFrame* pFrame = GetFrame()) {
    pFrame->GetEffects(m_effects);
    m_nSqueezeOption = pFrame->GetSqueezeOption();
    m_nStandard = McSqueezeColour::StandardOf(pFrame->GetOperationStandard());
  }
  MapNotify(TVN_SELCHANGED, IDC_TREE, &CEditMCSqueeze::OnSelChanged);
  MapNotify(NM_CLICK, IDC_TREE, &CEditMCSqueeze::OnTreeClick);
  MapNotify(TVN_ITEMCHANGED, IDC_TREE, &CEditMCSqueeze::OnTreeCheck);
  MapControl(BN_CLICKED, IDC_ADD, &CEditMCSqueeze::OnAdd);
  MapControl(BN_CLICKED, IDC_DELETE, &CEditMCSqueeze::OnDelete);
  MapControl(BN_CLICKED, IDC_RESTORE, &CEditMCSqueeze::OnRestore);
  MapControl(EN_CHANGE, IDC_NAME, &CEditMCSqueeze::OnNameChange);
  MapControl(BN_CLICKED, IDC_B_ENABLED, &CEditMCSqueeze::OnChannelB);
  MapControl(CBN_SELCHANGE, IDC_BACKGROUND, &CEditMCSqueeze::OnBackground);
  MapControl(BN_CLICKED, IDC_ENABLE_BORDERS, &CEditMCSqueeze::OnEnableBorders);
  MapControl(BN_CLICKED, IDC_SOFT_BORDERS, &CEditMCSqueeze::OnSoftBorders);
  MapControl(BN_CLICKED, IDC_ENABLE_CROP, &CEditMCSqueeze::OnEnableCrop);
  MapControl(BN_CLICKED, IDC_PREVIEW_B, &CEditMCSqueeze::OnPreviewB);
  for (int c = 0; c < 2; ++c) {
    const Ids& ids = kIds[c];
    // Wraps each edit handler in the m_nUpdating test, so a number written through SetText does
    // not return as if it had been typed. The channel index is captured by value in the handlers
    // below, since they run after the loop is gone.
    auto onChange = [this](int nId, std::function<void()> fn) {
      MapControl(EN_CHANGE, static_cast<UINT>(nId), [this, fn] {
        if (m_nUpdating == 0) fn();
      });
    };
    onChange(ids.posH, [this, c] { OnPositionChange(c, true); });
    onChange(ids.posV, [this, c] { OnPositionChange(c, false); });
    onChange(ids.squeezeH, [this, c] { OnSqueezeChange(c, true); });
    onChange(ids.squeezeV, [this, c] { OnSqueezeChange(c, false); });
    onChange(ids.endH, [this, c] { OnEndChange(c, true); });
    onChange(ids.endV, [this, c] { OnEndChange(c, false); });
    onChange(ids.width, [this, c] { OnWidthChange(c); });
    onChange(ids.softness, [this, c] { OnSoftnessChange(c); });
    onChange(ids.lum, [this, c] { OnColourChange(c, 0); });
    onChange(ids.sat, [this, c] { OnColourChange(c, 1); });
    onChange(ids.hue, [this, c] { OnColourChange(c, 2); });
    onChange(ids.cropLeft, [this, c] { OnCropChange(c, 0); });
    onChange(ids.cropRight, [this, c] { OnCropChange(c, 1); });
    onChange(ids.cropTop, [this, c] { OnCropChange(c, 2); });
    onChange(ids.cropBottom, [this, c] { OnCropChange(c, 3); });
    MapControl(BN_CLICKED, static_cast<UINT>(ids.aspect), [this, c] { OnAspect(c); });
    MapControl(BN_CLICKED, static_cast<UINT>(ids.layer), [this, c] { OnLayer(c); });
  }
}

// The tree was created by this page rather than by the dialog template, so its window is taken
// down here if it still exists.
CEditMCSqueeze::~CEditMCSqueeze() {
  if (m_tree.GetSafeHwnd()) m_tree.DestroyWindow();
}

// Channel A's enabled flag stands for the whole effect. Only the data changes here; the rows keep
// their marks until SetRowImage is called for them.
void CEditMCSqueeze::ClearEnabledMarks() {
  for (McEffect& effect : m_effects) effect.channelA.enabled = 0;
}

// ---- text helpers

void CEditMCSqueeze::SetText(int nId, const char* pszText) {
  // A counter and not a flag, so that a nested update does not lift the protection of an outer
  // one.
  ++m_nUpdating;
  SetDlgItemText(nId, pszText);
  --m_nUpdating;
}

// An unchanged number is not written again. Setting the text of an edit moves its caret, which
// would disturb the user while typing.
void CEditMCSqueeze::SetNumber(int nId, int nValue) {
  char text[16];
  std::snprintf(text, sizeof(text), "%d", nValue);
  CString current;
  GetDlgItemText(nId, current);
  if (current == text) return;
  SetText(nId, text);
}

// An empty edit and "0" both give 0; pEmpty lets the caller tell them apart.
int CEditMCSqueeze::Number(int nId, bool* pEmpty) {
  CString text;
  GetDlgItemText(nId, text);
  if (pEmpty) *pEmpty = text.IsEmpty();
  return std::atoi(text);
}

// ---- start-up and activation

BOOL CEditMCSqueeze::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  ++m_nUpdating;
  if (auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_BACKGROUND)))
    for (const char* pszText : kBackgrounds) pList->AddString(pszText);
  // Matches the eight characters that OnNameChange copies into the effect.
  if (auto* pName = static_cast<CEdit*>(GetDlgItem(IDC_NAME))) pName->LimitText(8);
  --m_nUpdating;
  // The swatch's label sits just left of it.
  if (CWnd* pLabel = GetDlgItem(IDC_PREVIEW_TEXT)) {
    // GetWindowRect answers in screen coordinates while MoveWindow expects those of the dialog,
    // hence the conversion.
    CRect rc;
    pLabel->GetWindowRect(&rc);
    ScreenToClient(&rc);
    pLabel->MoveWindow(kSwatch.left - rc.Width() - 4, kSwatch.top + 4, rc.Width(), rc.Height());
  }
  m_nEffect = 0;
  m_nStage = 0;
  m_nRowKind = 0;
  m_bBStageRow = m_bEndBRow = FALSE;
  // An effect with n segments ends at stage n, and the stages stop at index 5. A stored count
  // outside 2 to 5 is replaced by 2 before any rows are built from it.
  for (McEffect& effect : m_effects)
    if (effect.segmentCount < 2 || effect.segmentCount > 5) effect.segmentCount = 2;
  // Loads both channels of the first effect. StartDefaults below then replaces channel A's values
  // by those of the start row, which stay on view until a row is selected.
  LoadStage();
  CheckDlgButton(IDC_PREVIEW_B, m_nSqueezeOption == 1 ? BST_CHECKED : BST_UNCHECKED);
  EnableChannel(0, FALSE);
  StartDefaults(0);
  HideEndEdits();
  ShowFields();
  for (int nId : {IDC_ADD, IDC_DELETE})
    if (CWnd* pItem = GetDlgItem(nId)) pItem->EnableWindow(FALSE);
  CreateTree();
  CNX_MasterControlFrame* pFrame = GetFrame();
  m_nEffectsOn = pFrame ? pFrame->GetEffectsEnabled() : 0;
  // With effects switched off in the frame the whole page is closed, tree included.
  if (m_nEffectsOn == 1) {
    GetDlgItem(IDC_PREVIEW_B)->EnableWindow(TRUE);
    m_tree.EnableWindow(TRUE);
  } else {
    EnableEveryControl(FALSE);
  }
  return TRUE;
}

BOOL CEditMCSqueeze::OnSetActive() {
  // Activation follows OnInitDialog and so has the last word on what is enabled. A transition hint
  // other than 1 closes the page; the marks are redrawn first, because ClearEnabledMarks leaves
  // the rows as they were.
  const BOOL bResult = CPropertyPage::OnSetActive();
  ShowFields();
  CNX_MasterControlFrame* pFrame = GetFrame();
  if (pFrame && pFrame->GetTransitionHint() == 1) {
    GetDlgItem(IDC_PREVIEW_B)->EnableWindow(TRUE);
    m_tree.EnableWindow(TRUE);
  } else {
    for (int e = 0; e < kEffects; ++e) SetRowImage(e);
    EnableEveryControl(FALSE);
  }
  return bResult;
}

// Puts the tree in the place of the list box. The image list and the columns come before the rows,
// since inserting a row already refers to both.
void CEditMCSqueeze::CreateTree() {
  CWnd* pList = GetDlgItem(IDC_LIST);
  CRect rc;
  pList->GetWindowRect(&rc);
  ScreenToClient(&rc);
  pList->ShowWindow(SW_HIDE);
  pList->EnableWindow(FALSE);
  m_tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                    TVS_SHOWSELALWAYS | TVS_CHECKBOXES,
                TVXS_FULLROWSEL, rc, this, IDC_TREE);
  BuildMarks(m_images);
  m_tree.SetImageList(&m_images, TVSIL_NORMAL);
  CClientDC dc(&m_tree);
  for (int c = 0; c < 8; ++c) {
    // The first column gets extra room for the expander, check box and mark in front of the name.
    const int nWidth = dc.GetTextExtent(CString(kColumnTitles[c])).cx + (c == 0 ? 78 : 20);
    m_tree.InsertColumn(c, kColumnTitles[c], LVCFMT_CENTER, nWidth);
  }
  for (int e = 0; e < kEffects; ++e) FillEffectRows(e);
}

// ---- rows

void CEditMCSqueeze::FillEffectRows(int nEffect) {
  const McEffect& effect = m_effects[nEffect];
  // The spare zero byte closes a name that fills its whole field.
  char name[sizeof(effect.name) + 1] = {0};
  std::memcpy(name, effect.name, strnlen(effect.name, sizeof(effect.name)));
  const int nImage = effect.channelA.enabled ? 1 : 0;
  m_effectRows[nEffect] = m_tree.InsertItem(name, nImage, nImage);
  // The top row's item data is the effect's index, from which the selection, click and check
  // handlers find the effect.
  m_tree.SetItemData(m_effectRows[nEffect], static_cast<DWORD_PTR>(nEffect));
  // Comes after m_effectRows is set. A notification raised here finds the data already in the same
  // state, and OnTreeCheck changes nothing.
  m_tree.SetCheck(m_effectRows[nEffect], effect.channelA.enabled ? TRUE : FALSE);
  BuildChildRows(nEffect);
}

// Rebuilds the child rows in an order from which a row's stage can be counted. Without channel B,
// n segments give n children and child h is stage h. With it there are 2n + 1: the start's B row,
// then an A and a B row for each stage. With n = 3 that makes 7 children, child 4 being A and
// child 5 B of stage 2. ChildRow, UpdateRowTexts and OnSelChanged depend on this order.
void CEditMCSqueeze::BuildChildRows(int nEffect) {
  HTREEITEM hTop = m_effectRows[nEffect];
  while (HTREEITEM hChild = m_tree.GetChildItem(hTop)) m_tree.DeleteItem(hChild);
  const McEffect& effect = m_effects[nEffect];
  const bool bB = HasChannelB(nEffect);
  const int n = effect.segmentCount;
  auto add = [&](const char* pszText, DWORD_PTR nData) {
    // Only the top rows carry a mark.
    HTREEITEM h = m_tree.InsertItem(TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE, "", -1, -1, 0, 0,
                                    static_cast<LPARAM>(nData), hTop, TVI_LAST);
    m_tree.SetItemState(h, 0, TVIS_STATEIMAGEMASK);
    m_tree.SetSubItemText(h, 1, pszText);
  };
  if (bB) add("        B", 0);
  for (int j = 1; j < n; ++j) {
    char text[24];
    std::snprintf(text, sizeof(text), " %s%i A", "Seg", j);
    add(text, 0);
    if (bB) add("          B", 0);
  }
  // The end rows carry values of their own because OnSelChanged treats them differently; the other
  // children carry 0.
  add("End A", kEndARow);
  if (bB) add("        B", kEndBRow);
  UpdateRowTexts(nEffect);
  m_tree.Expand(hTop, TVE_EXPAND);
}

// Rewrites the cells of existing rows, so an edit keeps the selection and the expanded state. The
// rows have to match the segment count and channel B already; when either changes, BuildChildRows
// is needed, which ends up here as well.
void CEditMCSqueeze::UpdateRowTexts(int nEffect) {
  if (!m_tree.GetSafeHwnd()) return;
  const McEffect& effect = m_effects[nEffect];
  const bool bB = HasChannelB(nEffect);
  const int n = effect.segmentCount;
  auto show = [&](HTREEITEM h, const McEffectStage& stage, int nSqueezeH, int nSqueezeV, const char* pszBackground) {
    char text[16];
    // In the order of columns 2 to 6: squeeze before position, then priority.
    const int values[] = {nSqueezeH, nSqueezeV, stage.posH, stage.posV, stage.onTop};
    for (int c = 0; c < 5; ++c) {
      std::snprintf(text, sizeof(text), "%d", values[c]);
      m_tree.SetSubItemText(h, c + 2, text);
    }
    m_tree.SetSubItemText(h, 7, pszBackground);
  };
  HTREEITEM hTop = m_effectRows[nEffect];
  const McEffectStage& start = effect.channelA.stages[0];
  show(hTop, start, start.squeezeH, start.squeezeV, "ExtBackground");
  m_tree.SetSubItemText(hTop, 1, "Start A");
  int h = 0;
  for (HTREEITEM hChild = m_tree.GetChildItem(hTop); hChild; hChild = m_tree.GetNextSiblingItem(hChild)) {
    ++h;
    // Children are counted from 1. With channel B the odd ones are B rows and h / 2 is the stage:
    // child 1 is B at the start, children 2 and 3 are A and B of stage 1.
    const bool bRowB = bB && (h % 2 == 1);
    const int s = bB ? h / 2 : h;
    const McEffectChannel& channel = bRowB ? effect.channelB : effect.channelA;
    if (s > 5) continue;
    const McEffectStage& stage = channel.stages[s];
    if (s == n) {
      // The end has no squeeze of its own on display; it reads 0 or 100 from the fullAtEnd flags.
      // When channel B is full, channel A shows 0 whatever its own flag says.
      const int nEnd = bRowB ? 100 * effect.channelB.fullAtEnd
                             : (effect.channelB.fullAtEnd == 1 ? 0 : 100 * effect.channelA.fullAtEnd);
      show(hChild, stage, nEnd, nEnd, bRowB ? "" : "Preset");
    } else {
      const char* pszBackground = bRowB || s == 0 ? "" : kBackgrounds[effect.background == 1 ? 1 : 0];
      show(hChild, stage, stage.squeezeH, stage.squeezeV, pszBackground);
    }
  }
}

// The image and the check box both show the enabled flag and are set together. Setting the check
// may notify OnTreeCheck, which sees no difference from the data and stops, so the two do not call
// each other endlessly.
void CEditMCSqueeze::SetRowImage(int nEffect) {
  if (!m_effectRows[nEffect]) return;
  const int nImage = m_effects[nEffect].channelA.enabled ? 1 : 0;
  m_tree.SetItemImage(m_effectRows[nEffect], nImage, nImage);
  m_tree.SetCheck(m_effectRows[nEffect], nImage ? TRUE : FALSE);
}

// Turns a stage and channel back into a row. With channel B, stage 2 is child 4 for A and child 5
// for B; without it, child 2. Stage 0 of channel A is the top row and not a child, so it gives
// null, as does a stage past the end.
HTREEITEM CEditMCSqueeze::ChildRow(int nEffect, int nStage, int nChannel) const {
  const bool bB = HasChannelB(nEffect);
  const int nWanted = bB ? 2 * nStage + (nChannel == 1 ? 1 : 0) : nStage;
  int h = 0;
  for (HTREEITEM hChild = m_tree.GetChildItem(m_effectRows[nEffect]); hChild; hChild = m_tree.GetNextSiblingItem(hChild))
    if (++h == nWanted) return hChild;
  return nullptr;
}

// Moving the selection makes the tree notify OnSelChanged, which reloads the fields and controls.
// Null is accepted, so the result of ChildRow can be passed on directly.
void CEditMCSqueeze::SelectRow(HTREEITEM hItem) {
  if (!hItem) return;
  m_tree.SelectItem(hItem);
  m_tree.EnsureVisible(hItem);
}

// ---- selection

void CEditMCSqueeze::OnSelChanged(NMHDR*, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  HTREEITEM hItem = m_tree.GetSelectedItem();
  if (!hItem) return;
  // Starts from a neutral state with both channels closed, channel A on view, the end edits hidden
  // and both stage buttons open. The branches below then open what the selected row allows.
  m_bBStageRow = m_bEndBRow = FALSE;
  EnableChannel(0, FALSE);
  EnableChannel(1, FALSE);
  ShowChannel(0);
  InvalidatePreview();
  HideEndEdits();
  GetDlgItem(IDC_ADD)->EnableWindow(TRUE);
  GetDlgItem(IDC_DELETE)->EnableWindow(TRUE);

  m_hRow = hItem;
  HTREEITEM hParent = m_tree.GetParentItem(hItem);
  m_hEffectRow = hParent ? hParent : hItem;
  int nStage = 0;
  if (!hParent) {
    m_nEffect = static_cast<int>(m_tree.GetItemData(hItem));
    GetDlgItem(IDC_DELETE)->EnableWindow(FALSE);
  } else {
    m_nEffect = static_cast<int>(m_tree.GetItemData(hParent));
    // A child row does not store its stage; its position among its siblings gives it.
    for (HTREEITEM h = m_tree.GetChildItem(hParent); h; h = m_tree.GetNextSiblingItem(h)) {
      ++nStage;
      if (h == hItem) break;
    }
  }
  if (m_nEffect < 0 || m_nEffect >= kEffects) m_nEffect = 0;
  bool bRowB = false;
  if (HasChannelB(m_nEffect)) {
    // The same counting as in UpdateRowTexts: position 5 is odd, so it is channel B, and 5 / 2
    // makes it stage 2.
    bRowB = nStage % 2 == 1;
    nStage /= 2;
  }
  m_nStage = nStage;
  // For a top row this is an effect index, which might equal one of the end values; the hParent
  // test further down keeps the two cases apart.
  m_nRowKind = hParent ? m_tree.GetItemData(hItem) : static_cast<DWORD_PTR>(m_nEffect);

  // LoadStage closes both channels and brings channel A to the front, so it has to run before the
  // branches that open controls. Rows of stage 0 show fixed values instead of loaded ones.
  if (m_nStage > 0)
    LoadStage();
  else
    StartDefaults(bRowB ? 1 : 0);
  const bool bPreviewB = IsDlgButtonChecked(IDC_PREVIEW_B) == BST_CHECKED;
  if (bRowB) {
    ShowChannel(1);
    if (m_nRowKind == kEndBRow) {
      // Replaces the position, squeeze, border and crop values just loaded but leaves the end
      // values, which are what ShowEndEdits puts on view.
      StartDefaults(1);
      GetDlgItem(IDC_ADD)->EnableWindow(FALSE);
      GetDlgItem(IDC_DELETE)->EnableWindow(FALSE);
      if (!bPreviewB) ShowEndEdits(1);
      m_bEndBRow = TRUE;
    } else {
      if (m_nStage > 0) {
        // With the preview set to channel B its value controls stay closed, and only the stage
        // buttons are offered.
        if (bPreviewB) {
          GetDlgItem(IDC_ADD)->EnableWindow(TRUE);
          GetDlgItem(IDC_DELETE)->EnableWindow(TRUE);
        } else {
          EnableChannelControls(1);
        }
      }
      m_bBStageRow = TRUE;
    }
  } else if (m_nRowKind == kEndARow && hParent) {
    StartDefaults(0);
    GetDlgItem(IDC_ADD)->EnableWindow(FALSE);
    GetDlgItem(IDC_DELETE)->EnableWindow(FALSE);
    // Channel A's end can be edited only with the Preset background or a channel B; otherwise the
    // row just shows its values.
    if (m_effects[m_nEffect].background == 1 || HasChannelB(m_nEffect)) ShowEndEdits(0);
  } else if (m_nStage > 0) {
    EnableChannelControls(0);
  }
  ApplyAddDeleteRules();
  ShowFields();
  RecomputePreview();
}

// Only ever disables, so callers have to enable the buttons first. At three segments stage 0
// leaves Add alone, stages 1 and 2 leave both, and stage 3, the end, leaves neither. Five segments
// rule out Add because there is no stage index above 5, and two rule out Delete.
void CEditMCSqueeze::ApplyAddDeleteRules() {
  const int n = m_effects[m_nEffect].segmentCount;
  const int s = m_nStage;
  if (n >= 5) GetDlgItem(IDC_ADD)->EnableWindow(FALSE);
  if (s == 0 || n <= 2) GetDlgItem(IDC_DELETE)->EnableWindow(FALSE);
  if (s == n) {
    GetDlgItem(IDC_ADD)->EnableWindow(FALSE);
    GetDlgItem(IDC_DELETE)->EnableWindow(FALSE);
  }
}

// ---- the controls

void CEditMCSqueeze::ShowFields() {
  // Writes the hidden channel as well, so bringing it to the front needs no reload. Going through
  // SetNumber keeps the edit handlers from storing these values again.
  for (int c = 0; c < 2; ++c) {
    const Fields& f = m_fields[c];
    const Ids& ids = kIds[c];
    const std::pair<int, int> values[] = {
        {ids.posH, f.posH},         {ids.posV, f.posV},         {ids.squeezeH, f.squeezeH}, {ids.squeezeV, f.squeezeV},
        {ids.endH, f.endH},         {ids.endV, f.endV},         {ids.width, f.width},       {ids.softness, f.softness},
        {ids.lum, f.lum},           {ids.sat, f.sat},           {ids.hue, f.hue},           {ids.cropLeft, f.cropLeft},
        {ids.cropRight, f.cropRight}, {ids.cropTop, f.cropTop}, {ids.cropBottom, f.cropBottom}};
    for (const auto& v : values) SetNumber(v.first, v.second);
  }
}

// Records the channel on which the shared border and crop boxes and the swatch act. The end edits
// are left out, because only an end row shows them.
void CEditMCSqueeze::ShowChannel(int nChannel) {
  m_nShownChannel = nChannel;
  for (int c = 0; c < 2; ++c) {
    const Ids& ids = kIds[c];
    const int nShow = c == nChannel ? SW_SHOW : SW_HIDE;
    for (int nId : {ids.posH, ids.posV, ids.squeezeH, ids.squeezeV, ids.aspect, ids.layer, ids.width, ids.lum, ids.sat,
                    ids.hue, ids.softness, ids.cropLeft, ids.cropRight, ids.cropTop, ids.cropBottom})
      if (CWnd* pItem = GetDlgItem(nId)) pItem->ShowWindow(nShow);
  }
  CheckDlgButton(IDC_CHANNEL_A, nChannel == 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_CHANNEL_B, nChannel == 1 ? BST_CHECKED : BST_UNCHECKED);
}

// The squeeze edits underneath have to go before the end edits appear. Call it after ShowChannel,
// which would bring the squeeze edits back.
void CEditMCSqueeze::ShowEndEdits(int nChannel) {
  const Ids& ids = kIds[nChannel];
  for (int nId : {ids.squeezeH, ids.squeezeV}) GetDlgItem(nId)->ShowWindow(SW_HIDE);
  for (int nId : {ids.endH, ids.endV}) {
    GetDlgItem(nId)->ShowWindow(SW_SHOW);
    GetDlgItem(nId)->EnableWindow(TRUE);
  }
}

void CEditMCSqueeze::HideEndEdits() {
  for (const Ids& ids : kIds)
    for (int nId : {ids.endH, ids.endV}) GetDlgItem(nId)->ShowWindow(SW_HIDE);
}

// The name, background, border and crop boxes serve both channels and follow either call. Closing
// one channel after opening the other would therefore close them again.
void CEditMCSqueeze::EnableChannel(int nChannel, BOOL bEnable) {
  const Ids& ids = kIds[nChannel];
  for (int nId : {ids.posH, ids.posV, ids.squeezeH, ids.squeezeV, ids.endH, ids.endV, ids.aspect, ids.layer, ids.width,
                  ids.lum, ids.sat, ids.hue, ids.softness, ids.cropLeft, ids.cropRight, ids.cropTop, ids.cropBottom})
    if (CWnd* pItem = GetDlgItem(nId)) pItem->EnableWindow(bEnable);
  for (int nId : {IDC_ENABLE_BORDERS, IDC_SOFT_BORDERS, IDC_ENABLE_CROP, IDC_NAME, IDC_BACKGROUND, IDC_B_ENABLED,
                  IDC_CHANNEL_A, IDC_CHANNEL_B})
    if (CWnd* pItem = GetDlgItem(nId)) pItem->EnableWindow(bEnable);
}

// Opens the controls of a stage row and needs m_fields loaded. The border, softness and crop boxes
// have no stored state: each is checked when one of its values is not zero. CheckDlgButton sends
// no BN_CLICKED, so setting them does not run the handlers that clear those values.
void CEditMCSqueeze::EnableChannelControls(int nChannel) {
  const Ids& ids = kIds[nChannel];
  const Fields& f = m_fields[nChannel];
  auto enable = [this](int nId, bool bOn) {
    if (CWnd* pItem = GetDlgItem(nId)) pItem->EnableWindow(bOn ? TRUE : FALSE);
  };
  for (int nId : {static_cast<int>(IDC_ADD), static_cast<int>(IDC_DELETE), static_cast<int>(IDC_RESTORE), ids.posH,
                  ids.posV, ids.squeezeH, ids.squeezeV, ids.aspect})
    enable(nId, true);
  if (nChannel == 0) {
    for (int nId : {IDC_CHANNEL_A, IDC_NAME, IDC_B_ENABLED, IDC_BACKGROUND}) enable(nId, true);
    // Priority decides between two channels, so channel A's box opens only when there is a channel
    // B.
    enable(ids.layer, HasChannelB(m_nEffect));
  } else {
    enable(IDC_CHANNEL_B, true);
    enable(kIds[0].layer, true);
    enable(kIds[1].layer, true);
  }
  const McEffectChannel& channel = Channel(nChannel);
  const bool bBorders = channel.borderWidthH != 0 || channel.borderWidthV != 0 || channel.borderSoftness != 0 ||
                        f.hue > 0 || f.lum > 0 || f.sat > 0;
  enable(IDC_ENABLE_BORDERS, true);
  CheckDlgButton(IDC_ENABLE_BORDERS, bBorders ? BST_CHECKED : BST_UNCHECKED);
  for (int nId : {ids.width, ids.lum, ids.sat, ids.hue, static_cast<int>(IDC_SOFT_BORDERS)}) enable(nId, bBorders);
  const bool bSoft = channel.borderSoftness != 0;
  CheckDlgButton(IDC_SOFT_BORDERS, bSoft ? BST_CHECKED : BST_UNCHECKED);
  enable(ids.softness, bSoft);
  const bool bCrop = channel.cropLeft != 0 || channel.cropRight != 0 || channel.cropTop != 0 || channel.cropBottom != 0;
  enable(IDC_ENABLE_CROP, true);
  CheckDlgButton(IDC_ENABLE_CROP, bCrop ? BST_CHECKED : BST_UNCHECKED);
  for (int nId : {ids.cropLeft, ids.cropRight, ids.cropTop, ids.cropBottom}) enable(nId, bCrop);
  RecomputePreview();
}

void CEditMCSqueeze::EnableEveryControl(BOOL bEnable) {
  EnableChannel(0, bEnable);
  EnableChannel(1, bEnable);
  for (int nId : {IDC_RESTORE, IDC_ADD, IDC_DELETE, IDC_PREVIEW_B})
    if (CWnd* pItem = GetDlgItem(nId)) pItem->EnableWindow(bEnable);
  if (m_tree.GetSafeHwnd()) m_tree.EnableWindow(bEnable);
}

// Fills the fields of both channels, not just the one on view, because the storing methods write
// both and stale fields would spoil the hidden channel. It leaves the controls closed with channel
// A in front, and the number edits are written only by the next ShowFields.
void CEditMCSqueeze::LoadStage() {
  const McEffect& effect = m_effects[m_nEffect];
  const int s = ClampInt(m_nStage, 0, 5);
  for (int c = 0; c < 2; ++c) {
    const McEffectChannel& channel = c == 0 ? effect.channelA : effect.channelB;
    Fields& f = m_fields[c];
    // The border colour is kept twice, as YCbCr and as lum, sat and hue. If the second set is all
    // zero, it is worked out from the first with the frame's standard.
    if (channel.borderLum == 0 && channel.borderSat == 0 && channel.borderHue == 0) {
      int nHue = 0;
      float fChroma = 0.0f;
      float fMin = 0.0f;
      RgbToHueSatLum(channel.borderY, channel.borderCr, channel.borderCb, m_nStandard, nHue, fChroma, fMin);
      f.hue = nHue;
      f.sat = RoundValue(fChroma * 100.0);
      f.lum = RoundValue(fMin * 100.0);
    } else {
      f.lum = channel.borderLum;
      f.sat = channel.borderSat;
      f.hue = channel.borderHue;
    }
    f.width = channel.borderWidthH;
    f.cropLeft = channel.cropLeft;
    f.cropRight = channel.cropRight;
    f.cropTop = channel.cropTop;
    f.cropBottom = channel.cropBottom;
    f.softness = channel.borderSoftness;
    f.posH = channel.stages[s].posH;
    f.posV = channel.stages[s].posV;
    f.squeezeH = channel.stages[s].squeezeH;
    f.squeezeV = channel.stages[s].squeezeV;
  }
  // The ends complement each other: a full channel B means 0 for A and 100 for B, otherwise B is 0
  // and A follows its own flag.
  if (effect.channelB.fullAtEnd == 1) {
    m_fields[0].endH = m_fields[0].endV = 0;
    m_fields[1].endH = m_fields[1].endV = 100;
  } else {
    m_fields[0].endH = m_fields[0].endV = 100 * effect.channelA.fullAtEnd;
    m_fields[1].endH = m_fields[1].endV = 0;
  }
  CheckDlgButton(IDC_B_ENABLED, effect.channelB.enabled ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kIds[0].layer, effect.channelA.stages[s].onTop ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kIds[1].layer, effect.channelB.stages[s].onTop ? BST_CHECKED : BST_UNCHECKED);
  if (auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_BACKGROUND))) pList->SetCurSel(effect.background == 1 ? 1 : 0);
  char name[sizeof(effect.name) + 1] = {0};
  std::memcpy(name, effect.name, strnlen(effect.name, sizeof(effect.name)));
  SetText(IDC_NAME, name);
  CheckDlgButton(kIds[0].aspect, effect.channelA.keepAspect ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kIds[1].aspect, effect.channelB.keepAspect ? BST_CHECKED : BST_UNCHECKED);
  EnableChannel(0, FALSE);
  EnableChannel(1, FALSE);
  ShowChannel(0);
}

// Shows a full-size picture at position 0 without border or crop. It changes m_fields and the
// controls but not the effect, and it leaves the end values alone.
void CEditMCSqueeze::StartDefaults(int nChannel) {
  Fields& f = m_fields[nChannel];
  f.lum = f.sat = f.hue = f.width = f.softness = 0;
  f.cropLeft = f.cropRight = f.cropTop = f.cropBottom = 0;
  f.posH = f.posV = 0;
  f.squeezeH = f.squeezeV = 100;
  CheckDlgButton(IDC_CHANNEL_A, nChannel == 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_CHANNEL_B, nChannel == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_B_ENABLED, nChannel == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kIds[0].layer, nChannel == 0 ? BST_CHECKED : BST_UNCHECKED);
  if (auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_BACKGROUND))) pList->SetCurSel(0);
  CheckDlgButton(kIds[0].aspect, BST_CHECKED);
  const McEffect& effect = m_effects[m_nEffect];
  char name[sizeof(effect.name) + 1] = {0};
  std::memcpy(name, effect.name, strnlen(effect.name, sizeof(effect.name)));
  SetText(IDC_NAME, name);
}

// Marks the colour as unknown, upon which OnPaint fills the swatch with the dialog's own face
// colour.
void CEditMCSqueeze::InvalidatePreview() {
  m_bPreviewValid = false;
  if (GetSafeHwnd()) InvalidateRect(&kSwatch, FALSE);
}

void CEditMCSqueeze::RecomputePreview() {
  const Fields& f = m_fields[m_nShownChannel];
  int r = 0;
  int g = 0;
  int b = 0;
  HueSatLumToRgb(ClampInt(f.hue, 0, 359), f.sat, f.lum, r, g, b);
  // The components arrive on a scale where 10000 is full: 5000 * 255 / 10000 gives 127.
  auto scale = [](int v) { return ClampInt(v * 255 / 10000, 0, 255); };
  m_preview = RGB(scale(r), scale(g), scale(b));
  m_bPreviewValid = true;
  if (GetSafeHwnd()) InvalidateRect(&kSwatch, FALSE);
}

void CEditMCSqueeze::OnPaint() {
  CPaintDC dc(this);
  CRect swatch(kSwatch);
  if (!m_bPreviewValid) {
    dc.FillSolidRect(swatch, ::GetSysColor(COLOR_BTNFACE));
    return;
  }
  CBrush brush(m_preview);
  CBrush* pOld = dc.SelectObject(&brush);
  dc.Rectangle(swatch);
  // The brush is declared after dc and so destroyed before it; it must no longer be selected at
  // that point.
  dc.SelectObject(pOld);
}

// ---- storing

void CEditMCSqueeze::StoreBorders() {
  // Stores both channels from m_fields. Lum, sat or hue out of range becomes 0 in the field too,
  // whereas a negative softness leaves the stored one unchanged. One typed width serves both
  // border directions.
  for (int c = 0; c < 2; ++c) {
    McEffectChannel& channel = Channel(c);
    Fields& f = m_fields[c];
    channel.borderWidthH = channel.borderWidthV = static_cast<std::uint16_t>(f.width);
    if (f.lum < 0 || f.lum > 100) f.lum = 0;
    if (f.sat < 0 || f.sat > 100) f.sat = 0;
    if (f.hue < 0 || f.hue > 359) f.hue = 0;
    channel.borderLum = static_cast<std::uint16_t>(f.lum);
    channel.borderSat = static_cast<std::uint16_t>(f.sat);
    channel.borderHue = static_cast<std::uint16_t>(f.hue);
    if (f.softness >= 0) channel.borderSoftness = static_cast<std::uint16_t>(f.softness);
    // Lum and sat share 100 percent. A pair such as 70 and 50 is not converted and the former
    // YCbCr values remain; OnColourChange trims the pair before it gets here.
    if (f.sat + f.lum <= 100) {
      int r = 0;
      int g = 0;
      int b = 0;
      HueSatLumToRgb(f.hue, f.sat, f.lum, r, g, b);
      int y = 0;
      int cr = 0;
      int cb = 0;
      if (m_nStandard == McSqueezeColour::kBt601)
        RgbToYCbCr601(r, g, b, y, cr, cb);
      else
        RgbToYCbCr709(r, g, b, y, cr, cb);
      channel.borderY = static_cast<std::uint16_t>(y);
      channel.borderCr = static_cast<std::uint16_t>(cr);
      channel.borderCb = static_cast<std::uint16_t>(cb);
    }
  }
}

// A side outside 0 to 100 is reset to 0 in the field before it is stored. The Enable Crop box
// belongs to the channel on view, so only for that channel does an unchecked box turn the stored
// sides into zeros.
void CEditMCSqueeze::StoreCrop(int nChannel) {
  Fields& f = m_fields[nChannel];
  for (int* p : {&f.cropLeft, &f.cropRight, &f.cropTop, &f.cropBottom})
    if (*p < 0 || *p > 100) *p = 0;
  McEffectChannel& channel = Channel(nChannel);
  channel.cropLeft = static_cast<std::uint16_t>(f.cropLeft);
  channel.cropRight = static_cast<std::uint16_t>(f.cropRight);
  channel.cropTop = static_cast<std::uint16_t>(f.cropTop);
  channel.cropBottom = static_cast<std::uint16_t>(f.cropBottom);
  if (nChannel == m_nShownChannel && IsDlgButtonChecked(IDC_ENABLE_CROP) != BST_CHECKED)
    channel.cropLeft = channel.cropRight = channel.cropTop = channel.cropBottom = 0;
}

// The position of stage 0 is fixed and not stored. Both channels are written, which relies on
// LoadStage having filled both.
void CEditMCSqueeze::StorePositions() {
  if (m_nStage < 1 || m_nStage > 5) return;
  for (int c = 0; c < 2; ++c) {
    Channel(c).stages[m_nStage].posH = static_cast<std::int16_t>(m_fields[c].posH);
    Channel(c).stages[m_nStage].posV = static_cast<std::int16_t>(m_fields[c].posV);
  }
}

// Skips stage 0 like StorePositions and likewise writes both channels, so the hidden one gets back
// the value it was loaded with.
void CEditMCSqueeze::StoreSqueeze() {
  if (m_nStage < 1 || m_nStage > 5) return;
  for (int c = 0; c < 2; ++c) {
    Channel(c).stages[m_nStage].squeezeH = static_cast<std::uint16_t>(m_fields[c].squeezeH);
    Channel(c).stages[m_nStage].squeezeV = static_cast<std::uint16_t>(m_fields[c].squeezeV);
  }
}

// ---- edits

void CEditMCSqueeze::OnNameChange() {
  // Mapped without the onChange wrapper, so it makes the test itself. Without it, filling the edit
  // for a newly selected row would count as typing.
  if (m_nUpdating) return;
  CString text;
  GetDlgItemText(IDC_NAME, text);
  McEffect& effect = m_effects[m_nEffect];
  std::memset(effect.name, 0, sizeof(effect.name));
  std::strncpy(effect.name, text.Left(8), 8);
  if (m_effectRows[m_nEffect]) m_tree.SetItemText(m_effectRows[m_nEffect], effect.name);
}

void CEditMCSqueeze::OnPositionChange(int nChannel, bool bHorizontal) {
  const Ids& ids = kIds[nChannel];
  const int nId = bHorizontal ? ids.posH : ids.posV;
  CString text;
  GetDlgItemText(nId, text);
  if (text.IsEmpty() || text == "0" || text == "-") return;
  int n = std::atoi(text);
  if (n == 0)
    SetText(nId, "0");
  else if (n < -100 || n > 100) {
    // A number beyond the limits is replaced in the edit too: 150 becomes 100 and -150 becomes
    // -100. SetNumber keeps that replacement from starting the handler again.
    n = n < -100 ? -100 : 100;
    SetNumber(nId, n);
  }
  (bHorizontal ? m_fields[nChannel].posH : m_fields[nChannel].posV) = n;
  StorePositions();
  UpdateRowTexts(m_nEffect);
}

// An empty edit counts as unfinished typing and changes nothing. With the aspect ratio kept,
// typing 60 in one direction writes 60 in the other; the second edit is filled under m_nUpdating,
// so the two handlers do not set each other off.
void CEditMCSqueeze::OnSqueezeChange(int nChannel, bool bHorizontal) {
  const Ids& ids = kIds[nChannel];
  const int nId = bHorizontal ? ids.squeezeH : ids.squeezeV;
  bool bEmpty = false;
  int n = Number(nId, &bEmpty);
  if (bEmpty) return;
  if (n > 100) {
    n = 100;
    SetText(nId, "100");
  }
  Fields& f = m_fields[nChannel];
  (bHorizontal ? f.squeezeH : f.squeezeV) = n;
  if (Channel(nChannel).keepAspect) {
    (bHorizontal ? f.squeezeV : f.squeezeH) = n;
    SetNumber(bHorizontal ? ids.squeezeV : ids.squeezeH, n);
  }
  StoreSqueeze();
  UpdateRowTexts(m_nEffect);
}

// Checking the box makes the vertical squeeze follow the horizontal one at once, so 80 by 50
// becomes 80 by 80. Unchecking leaves the numbers as they are.
void CEditMCSqueeze::OnAspect(int nChannel) {
  const bool bChecked = IsDlgButtonChecked(kIds[nChannel].aspect) == BST_CHECKED;
  Channel(nChannel).keepAspect = bChecked ? 1 : 0;
  if (bChecked) {
    m_fields[nChannel].squeezeV = m_fields[nChannel].squeezeH;
    SetNumber(kIds[nChannel].squeezeV, m_fields[nChannel].squeezeV);
    StoreSqueeze();
    UpdateRowTexts(m_nEffect);
  }
}

// In the fields an end is either 0 or 100, and the two channels take opposite values. Typing 0 for
// channel A makes B full, with A at 0 and B at 100; typing 40 for A counts as 100 and puts B at 0.
// An emptied edit is filled with "0" and treated as such. Only channel B's fullAtEnd is written
// here.
void CEditMCSqueeze::OnEndChange(int nChannel, bool bHorizontal) {
  const Ids& ids = kIds[nChannel];
  const int nId = bHorizontal ? ids.endH : ids.endV;
  bool bEmpty = false;
  int n = Number(nId, &bEmpty);
  if (bEmpty) {
    SetText(nId, "0");
    n = 0;
  } else if (n > 100) {
    SetText(nId, "100");
    n = 100;
  }
  m_fields[nChannel].endH = m_fields[nChannel].endV = n;
  SetNumber(bHorizontal ? ids.endV : ids.endH, n);
  McEffect& effect = m_effects[m_nEffect];
  const bool bZero = n == 0;
  if (nChannel == 0) {
    effect.channelB.fullAtEnd = bZero ? 1 : 0;
    m_fields[0].endH = m_fields[0].endV = bZero ? 0 : 100;
    m_fields[1].endH = m_fields[1].endV = bZero ? 100 : 0;
  } else {
    effect.channelB.fullAtEnd = bZero ? 0 : 1;
    m_fields[1].endH = m_fields[1].endV = bZero ? 0 : 100;
    m_fields[0].endH = m_fields[0].endV = bZero ? 100 : 0;
  }
  UpdateRowTexts(m_nEffect);
}

// One of the two channels is on top at a stage, so the boxes and the records are always set as
// opposites: clearing A's box checks B's. Unlike position and squeeze, this is stored for stage 0
// as well.
void CEditMCSqueeze::OnLayer(int nChannel) {
  const bool bChecked = IsDlgButtonChecked(kIds[nChannel].layer) == BST_CHECKED;
  CheckDlgButton(kIds[1 - nChannel].layer, bChecked ? BST_UNCHECKED : BST_CHECKED);
  if (m_nStage >= 0 && m_nStage <= 5) {
    Channel(nChannel).stages[m_nStage].onTop = bChecked ? 1 : 0;
    Channel(1 - nChannel).stages[m_nStage].onTop = bChecked ? 0 : 1;
  }
  UpdateRowTexts(m_nEffect);
}

// Checking the box only opens the edits, and nothing is stored until a number is typed. Unchecking
// has to zero the fields before StoreBorders, which saves from them; any value left over would
// check the box again on the next load.
void CEditMCSqueeze::OnEnableBorders() {
  const int c = m_nShownChannel;
  const Ids& ids = kIds[c];
  const bool bChecked = IsDlgButtonChecked(IDC_ENABLE_BORDERS) == BST_CHECKED;
  for (int nId : {ids.width, ids.lum, ids.sat, ids.hue, static_cast<int>(IDC_SOFT_BORDERS)})
    GetDlgItem(nId)->EnableWindow(bChecked ? TRUE : FALSE);
  if (bChecked) return;
  CheckDlgButton(IDC_SOFT_BORDERS, BST_UNCHECKED);
  GetDlgItem(ids.softness)->EnableWindow(FALSE);
  Fields& f = m_fields[c];
  f.width = f.lum = f.sat = f.hue = f.softness = 0;
  ShowFields();
  StoreBorders();
  RecomputePreview();
}

// An empty edit reads as 0 and is stored as width 0, unlike an empty squeeze edit, which is
// ignored.
void CEditMCSqueeze::OnWidthChange(int nChannel) {
  bool bEmpty = false;
  int n = Number(kIds[nChannel].width, &bEmpty);
  if (n > 100) {
    n = 100;
    SetText(kIds[nChannel].width, "100");
  }
  m_fields[nChannel].width = n;
  StoreBorders();
}

// Softness starts from 0 whichever way the box is clicked. Since EnableChannelControls derives the
// box from the stored softness, the check survives a reload only once a number above 0 has been
// typed.
void CEditMCSqueeze::OnSoftBorders() {
  const int c = m_nShownChannel;
  const bool bChecked = IsDlgButtonChecked(IDC_SOFT_BORDERS) == BST_CHECKED;
  GetDlgItem(kIds[c].softness)->EnableWindow(bChecked ? TRUE : FALSE);
  m_fields[c].softness = 0;
  SetNumber(kIds[c].softness, 0);
  StoreBorders();
}

// This edit accepts a minus sign, so the lower limit has to be enforced here as well.
void CEditMCSqueeze::OnSoftnessChange(int nChannel) {
  const int nId = kIds[nChannel].softness;
  int n = Number(nId);
  if (n > 100) {
    n = 100;
    SetText(nId, "100");
  } else if (n < 0) {
    n = 0;
    SetText(nId, "0");
  }
  m_fields[nChannel].softness = n;
  StoreBorders();
}

// nWhich is 0 for lum, 1 for sat and 2 for hue. Hue is limited and not wrapped around: 400 becomes
// 359.
void CEditMCSqueeze::OnColourChange(int nChannel, int nWhich) {
  const Ids& ids = kIds[nChannel];
  Fields& f = m_fields[nChannel];
  if (nWhich == 2) {
    bool bEmpty = false;
    int n = Number(ids.hue, &bEmpty);
    if (bEmpty) {
      SetText(ids.hue, "0");
      n = 0;
    } else if (n >= 360) {
      SetText(ids.hue, "359");
      n = 359;
    }
    f.hue = n;
  } else {
    const int nId = nWhich == 0 ? ids.lum : ids.sat;
    int n = Number(nId);
    if (n > 100) {
      n = 100;
      SetText(nId, "100");
    }
    int& typed = nWhich == 0 ? f.lum : f.sat;
    int& other = nWhich == 0 ? f.sat : f.lum;
    typed = n;
    // The number just typed wins and the other one gives way: lum 70 against sat 50 lowers sat to
    // 30. StoreBorders converts the colour only when the sum is within 100.
    if (typed + other > 100) {
      other = 100 - typed;
      SetNumber(nWhich == 0 ? ids.sat : ids.lum, other);
    }
  }
  StoreBorders();
  RecomputePreview();
}

// Checking the box opens the edits and stores nothing. Unchecking zeroes the fields of the channel
// on view before StoreCrop saves them.
void CEditMCSqueeze::OnEnableCrop() {
  const int c = m_nShownChannel;
  const bool bChecked = IsDlgButtonChecked(IDC_ENABLE_CROP) == BST_CHECKED;
  for (const Ids& ids : kIds)
    for (int nId : {ids.cropLeft, ids.cropRight, ids.cropTop, ids.cropBottom})
      GetDlgItem(nId)->EnableWindow(bChecked ? TRUE : FALSE);
  if (bChecked) return;
  Fields& f = m_fields[c];
  f.cropLeft = f.cropRight = f.cropTop = f.cropBottom = 0;
  ShowFields();
  StoreCrop(c);
}

void CEditMCSqueeze::OnCropChange(int nChannel, int nSide) {
  const Ids& ids = kIds[nChannel];
  const int sides[] = {ids.cropLeft, ids.cropRight, ids.cropTop, ids.cropBottom};
  Fields& f = m_fields[nChannel];
  int* values[] = {&f.cropLeft, &f.cropRight, &f.cropTop, &f.cropBottom};
  int n = Number(sides[nSide]);
  if (n > 100) {
    n = 100;
    SetText(sides[nSide], "100");
  }
  *values[nSide] = n;
  // The sides are ordered left, right, top, bottom, so flipping the lowest bit gives the opposite
  // one: 0 with 1, 2 with 3. Typing left 70 against right 50 lowers right to 30, which keeps the
  // pair within 100.
  const int nOpposite = nSide ^ 1;
  if (*values[nSide] + *values[nOpposite] > 100) {
    *values[nOpposite] = 100 - n;
    SetNumber(sides[nOpposite], *values[nOpposite]);
  }
  StoreCrop(nChannel);
}

// Switching channel B off resets its border, crop and stages and leaves channel A on top at each
// stage and full at the end. Either way the number of child rows changes, so they are rebuilt and
// the selection goes to the effect's own row, which exists in both layouts.
void CEditMCSqueeze::OnChannelB() {
  McEffect& effect = m_effects[m_nEffect];
  if (IsDlgButtonChecked(IDC_B_ENABLED) == BST_CHECKED) {
    effect.channelB.enabled = 1;
    GetDlgItem(kIds[0].layer)->EnableWindow(TRUE);
    if (effect.segmentCount < 2) effect.segmentCount = 2;
  } else {
    McEffectChannel& b = effect.channelB;
    b.enabled = 0;
    b.borderY = b.borderCr = b.borderCb = 0;
    b.borderWidthH = b.borderWidthV = b.borderSoftness = 0;
    b.cropLeft = b.cropRight = b.cropTop = b.cropBottom = 0;
    b.borderLum = b.borderSat = b.borderHue = 0;
    for (int s = 0; s < 6; ++s) {
      b.stages[s] = McSqueezeColour::DefaultStage(0);
      effect.channelA.stages[s].onTop = 1;
    }
    effect.channelA.fullAtEnd = 1;
    b.fullAtEnd = 0;
    GetDlgItem(kIds[0].layer)->EnableWindow(FALSE);
    CheckDlgButton(kIds[0].layer, BST_CHECKED);
    CheckDlgButton(kIds[1].layer, BST_UNCHECKED);
  }
  BuildChildRows(m_nEffect);
  SelectRow(m_effectRows[m_nEffect]);
}

void CEditMCSqueeze::OnBackground() {
  auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_BACKGROUND));
  McEffect& effect = m_effects[m_nEffect];
  if (pList->GetCurSel() == 0) {
    effect.background = 0;
    // Without channel B and with ExtBackground the end edits of channel A stay hidden. A fullAtEnd
    // left set on B would then hold A's end at 0 with no control to change it.
    if (!HasChannelB(m_nEffect)) effect.channelB.fullAtEnd = 0;
  } else if (pList->GetCurSel() == 1) {
    effect.background = 1;
  }
  UpdateRowTexts(m_nEffect);
}

// Matters to the controls only while a channel B row is selected: checking the box closes B's
// value controls, unchecking opens them again, or the end edits on the end row. On other rows just
// the option is recorded.
void CEditMCSqueeze::OnPreviewB() {
  const bool bChecked = IsDlgButtonChecked(IDC_PREVIEW_B) == BST_CHECKED;
  m_nSqueezeOption = bChecked ? 1 : 0;
  if (bChecked) {
    if (m_bBStageRow || m_bEndBRow) {
      EnableChannel(0, FALSE);
      EnableChannel(1, FALSE);
      InvalidatePreview();
      ShowChannel(1);
      HideEndEdits();
      GetDlgItem(IDC_ADD)->EnableWindow(TRUE);
      GetDlgItem(IDC_DELETE)->EnableWindow(TRUE);
    }
  } else if (m_bBStageRow) {
    ShowChannel(1);
    if (m_nStage > 0) EnableChannelControls(1);
  } else if (m_bEndBRow) {
    ShowEndEdits(1);
  }
  // The checked branch opens Add and Delete without looking at the stage, so the limits are
  // applied afterwards.
  if (m_hRow) ApplyAddDeleteRules();
}

// ---- stages

void CEditMCSqueeze::OnAdd() {
  if (!m_hRow) return;
  McEffect& effect = m_effects[m_nEffect];
  // The count and the stage are copied now, because rebuilding the rows can move the selection and
  // with it m_nStage.
  const int n = effect.segmentCount;
  const int s = m_nStage;
  if (n >= 5 || s == n) return;
  char text[64];
  std::snprintf(text, sizeof(text), s > 0 ? "Do you want to Add Stage Number %i ?" : "Do you want to add Stage Number %i ?",
                s + 1);
  if (ShowMessageBox(this, text, "Add Stage", MB_YESNO | MB_ICONWARNING) != IDYES) return;
  for (McEffectChannel* pChannel : {&effect.channelA, &effect.channelB}) {
    // Runs downwards so that no stage is overwritten before it has been copied. With n = 3 and s =
    // 1, stage 3 moves to 4 and 2 to 3, and the new stage takes index 2. As n is at most 4 here,
    // index 5 is the highest one written.
    for (int i = n; i >= s + 1; --i) pChannel->stages[i + 1] = pChannel->stages[i];
    pChannel->stages[s + 1] = McSqueezeColour::DefaultStage(pChannel == &effect.channelA ? 1 : 0);
  }
  effect.segmentCount = static_cast<std::uint8_t>(n + 1);
  BuildChildRows(m_nEffect);
  if (s > 0)
    SelectRow(ChildRow(m_nEffect, s + 1, 0));
  else
    SelectRow(m_effectRows[m_nEffect]);
  // Selecting the row that is already selected brings no notification, so the limits for the new
  // count are applied here directly.
  ApplyAddDeleteRules();
}

void CEditMCSqueeze::OnDelete() {
  if (!m_hRow) return;
  McEffect& effect = m_effects[m_nEffect];
  const int n = effect.segmentCount;
  const int s = m_nStage;
  // Repeats the conditions of ApplyAddDeleteRules: the start and the end cannot be deleted, and an
  // effect keeps at least two segments.
  if (s <= 0 || n <= 2 || s == n) return;
  char text[64];
  std::snprintf(text, sizeof(text), "Do you want to delete Stage Number %i ?", s);
  if (ShowMessageBox(this, text, "Delete Stage", MB_YESNO | MB_ICONWARNING) != IDYES) return;
  for (McEffectChannel* pChannel : {&effect.channelA, &effect.channelB}) {
    // Runs upwards, closing the gap. With n = 4 and s = 2, stage 3 moves to 2 and the end from 4
    // to 3; index 4 is then reset to a default stage.
    for (int i = s + 1; i <= n; ++i) pChannel->stages[i - 1] = pChannel->stages[i];
    pChannel->stages[n] = McSqueezeColour::DefaultStage(pChannel == &effect.channelA ? 1 : 0);
  }
  effect.segmentCount = static_cast<std::uint8_t>(n - 1);
  BuildChildRows(m_nEffect);
  // Index s now holds the stage that followed the deleted one, which may be the end.
  SelectRow(ChildRow(m_nEffect, s, 0));
}

void CEditMCSqueeze::OnRestore() {
  if (ShowMessageBox(this, "Do you want to restore default Effects 1 to 6?", "Restore Default",
                     MB_YESNO | MB_ICONWARNING) != IDYES)
    return;
  // Effects after the sixth are left alone. The child rows are rebuilt since a default effect may
  // differ in its segments or its channel B.
  for (int e = 0; e < 6; ++e) {
    m_effects[e] = McSqueezeColour::DefaultEffect(e);
    if (!m_effectRows[e]) continue;
    BuildChildRows(e);
    SetRowImage(e);
    char name[sizeof(m_effects[e].name) + 1] = {0};
    std::memcpy(name, m_effects[e].name, strnlen(m_effects[e].name, sizeof(m_effects[e].name)));
    if (m_tree.GetItemText(m_effectRows[e]) != name) m_tree.SetItemText(m_effectRows[e], name);
  }
  SelectRow(m_effectRows[0]);
}

// ---- the enabled mark and the context menu

void CEditMCSqueeze::OnTreeClick(NMHDR*, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  CPoint pt;
  // The click notification carries no position, so the cursor is read and converted to the tree's
  // coordinates for the hit test.
  GetCursorPos(&pt);
  m_tree.ScreenToClient(&pt);
  UINT nFlags = 0;
  HTREEITEM hItem = m_tree.HitTest(pt, &nFlags);
  // Only a hit on the mark image goes on from here. The check box beside it is a state icon with a
  // hit flag of its own, and its changes arrive through OnTreeCheck.
  if (!hItem || !(nFlags & TVHT_ONITEMICON)) return;
  HTREEITEM hSelected = m_tree.GetSelectedItem();
  if (!hSelected || m_tree.GetParentItem(hSelected)) return;
  const int nEffect = static_cast<int>(m_tree.GetItemData(hSelected));
  if (nEffect < 0 || nEffect >= kEffects) return;
  McEffectChannel& a = m_effects[nEffect].channelA;
  a.enabled = a.enabled ? 0 : 1;
  SetRowImage(nEffect);
}

// An effect row's check box is its enabled state: toggling it enables or
// disables the effect, and the row's image follows.
void CEditMCSqueeze::OnTreeCheck(NMHDR* pNMHDR, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  const auto* nm = reinterpret_cast<const NMTVITEMCHANGE*>(pNMHDR);
  if (!nm || !nm->hItem || m_tree.GetParentItem(nm->hItem)) return;
  const int nEffect = static_cast<int>(m_tree.GetItemData(nm->hItem));
  // While FillEffectRows is still inserting a row, its handle is not yet in m_effectRows, and
  // notifications for it are ignored.
  if (nEffect < 0 || nEffect >= kEffects || m_effectRows[nEffect] != nm->hItem) return;
  // Bits 12 to 15 hold the number of the state image, where 1 is an empty box and 2 a checked one:
  // 0x2000 gives 2 and enables the effect.
  const BYTE nEnabled = ((nm->uStateNew & TVIS_STATEIMAGEMASK) >> 12) == 2 ? 1 : 0;
  // Ends the chain when the change came from SetRowImage, which sets the check after the data.
  if (m_effects[nEffect].channelA.enabled == nEnabled) return;
  m_effects[nEffect].channelA.enabled = nEnabled;
  SetRowImage(nEffect);
}

void CEditMCSqueeze::OnContextMenu(CWnd* pWnd, CPoint pos) {
  if (!pWnd || pWnd->GetSafeHwnd() != m_tree.GetSafeHwnd()) {
    CMcFramePage::OnContextMenu(pWnd, pos);
    return;
  }
  CMenu menu;
  menu.CreatePopupMenu();
  // The entries copy the state of the two buttons, so the limits of ApplyAddDeleteRules hold for
  // the menu as well.
  menu.AppendMenu(MF_STRING | (GetDlgItem(IDC_ADD)->IsWindowEnabled() ? MF_ENABLED : MF_GRAYED), IDC_ADD, "Add");
  menu.AppendMenu(MF_STRING | (GetDlgItem(IDC_DELETE)->IsWindowEnabled() ? MF_ENABLED : MF_GRAYED), IDC_DELETE,
                  "Delete");
  // TPM_RETURNCMD hands back the chosen id instead of sending a command message, so the handlers
  // are called here directly. A menu closed without a choice returns 0 and does nothing.
  const UINT nCommand = menu.TrackPopupMenu(TPM_CENTERALIGN | TPM_RETURNCMD, pos.x, pos.y, this);
  if (nCommand == IDC_ADD) OnAdd();
  if (nCommand == IDC_DELETE) OnDelete();
}
