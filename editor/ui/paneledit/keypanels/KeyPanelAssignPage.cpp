/*
 * Runs one page of key buttons with a Delete button and, when listId is set, a list of sources or
 * destinations. Assignments change by drag and drop or through the function dialog of a clicked
 * key. The constructor connects the messages, and the child windows are made at the first
 * activation. A drag message is sorted into DropObjects, judged by the keyassign rules against
 * m_pRow and, once carried out, followed by AfterChange and a refresh. m_pRow holds the
 * assignments; buttons, tips and list markers mirror it and have to be refreshed after a change to
 * it.
 */
#include <algorithm>
#include <string>

#include "editor/base/support/NX_EditorContext.h"
#include "editor/base/utilities/Preferences.h"
#include "editor/model/panels/HardControlPanel.h"
#include "editor/model/panels/NX_ButtonColor.h"
#include "editor/model/panels/NX_ButtonInitializer.h"
#include "editor/ui/paneledit/base/Edit32Sizes.h"
#include "editor/ui/paneledit/base/KeyButtonRow.h"
#include "editor/ui/paneledit/base/PanelEditorAccess.h"
#include "editor/ui/paneledit/keypanels/KeyPanelPages.h"
#include "editor/ui/paneledit/keypanels/KeyPanelTemplates.h"
#include "editor/ui/paneledit/buttons/NXEditButtonFunction.h"
#include "editor/widgets/CustomButton.h"
#include "editor/widgets/CustomListBox.h"
#include "editor/widgets/HintDialog.h"
#include "editor/widgets/NXFontManager.h"
#include "platform/core/Profile.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/Icons.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CKeyPanelAssignPage, CNX_EditPropertyPage)

namespace {
// Where the XY sheets keep their marker colours.
constexpr char kMarkerSection[] = "Edit32XPanelDialog";
}  // namespace

using keyassign::DropObject;
using keyassign::ObjectKind;

CKeyPanelAssignPage::CKeyPanelAssignPage(CKeyPanelSheet* pSheet, const AssignPageValues& values, bool bSmall,
                                         std::unique_ptr<keyassign::KeyRow> row)
    : CNX_EditPropertyPage(pSheet->GetPanel(), AssignPageTemplate(values, bSmall), pSheet), m_pSheet(pSheet),
      m_values(values), m_pRow(std::move(row)), m_pFonts(std::make_unique<CNXFontManager>()) {
  // The message carries the zero-based key index in wParam, as OnCommand posts it.
  MapMessage(keypage::WM_EDIT_KEY, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM wParam, LPARAM) -> LRESULT {
               EditKeyFunction(static_cast<int>(wParam));
               return 0;
             }));
  // Help is handed on to the sheet by a post, so this handler has returned TRUE before the sheet
  // acts on it.
  MapMessage(WM_COMMANDHELP, std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) -> LRESULT {
               m_pSheet->PostMessage(WM_COMMANDHELP, 0, 0);
               return TRUE;
             }));
  MapMessage(CheckDropObjectMessage(), &CKeyPanelAssignPage::OnCheckDropObject);
  MapMessage(AcceptDropObjectMessage(), &CKeyPanelAssignPage::OnAcceptDropObject);
  // The answer is the same for the whole page; which spots take an object is decided later by
  // OnCheckDropObject.
  MapMessage(IsDropRecipientMessage(), std::function<LRESULT(WPARAM, LPARAM)>([](WPARAM, LPARAM) -> LRESULT {
               return DROP_RECIPIENT_ANSWER;
             }));
  MapMessage(WM_LISTITEM_GETTEXT, &CKeyPanelAssignPage::OnListText);
  MapMessage(WM_LISTITEM_DRAWPART, &CKeyPanelAssignPage::OnListDraw);
  // The default stands unless the profile overrides it channel by channel. A channel without a
  // stored value keeps its part of the default.
  m_markerColor = values.markerDefault;
  if (values.markerProfile != nullptr) {
    const std::string key = values.markerProfile;
    auto part = [&](const char* channel, int nDefault) {
      // The mask keeps a channel within 0 to 255: a stored 300 becomes 44.
      return static_cast<int>(::GetProfileInt(kMarkerSection, (key + channel).c_str(), nDefault)) & 0xFF;
    };
    m_markerColor = RGB(part("ColorR", GetRValue(values.markerDefault)), part("ColorG", GetGValue(values.markerDefault)),
                        part("ColorB", GetBValue(values.markerDefault)));
  }
}

CKeyPanelAssignPage::~CKeyPanelAssignPage() = default;

// Returns null for an index outside the row, which includes every index until CreateControls has
// filled m_keys.
CCustomButton* CKeyPanelAssignPage::GetKeyButton(int nKey) const {
  return nKey >= 0 && nKey < static_cast<int>(m_keys.size()) ? m_keys[static_cast<size_t>(nKey)].get() : nullptr;
}

// A page without a list has no entries, whatever the context counts.
int CKeyPanelAssignPage::EntryCount() const {
  if (m_values.listId == 0) return 0;
  const CNX_EditorContext& context = GetEditorContext();
  return m_values.destinationList ? context.GetDestinationCount() : context.GetSourceCount();
}

// The controls have to exist before RefreshKeys, because RefreshKey works through m_pInitializer.
// The refresh runs at each activation, so assignments changed while another page was in front show
// up here.
BOOL CKeyPanelAssignPage::OnSetActive() {
  if (m_bFirst) {
    m_bFirst = false;
    FirstActivation();
  }
  m_pSheet->SetActivePageIndex();
  RefreshKeys(false);
  const BOOL bResult = CNX_EditPropertyPage::OnSetActive();
  m_pSheet->SetActivePageIndex();
  return bResult;
}

// The order matters: the initializer comes before the first RefreshKeys, the windows before their
// layout, and the key texts before the fonts that are fitted to them. The tool tips come last
// because they attach to finished key windows; until then RefreshKey skips its tip update.
void CKeyPanelAssignPage::FirstActivation() {
  // A colour table, when there is one, overrides the marker colour the constructor took from the
  // default or the profile.
  if (const CNX_ButtonColor* pColors = PanelEditorButtonColors())
    m_markerColor = pColors->GetKeyColor(m_values.markerFunction);
  m_pInitializer = std::make_unique<CNX_ButtonInitializer>();
  m_pInitializer->SetColorTable(PanelEditorButtonColors());
  CreateControls();
  LayOutControls();
  RefreshKeys(false);
  UpdateKeyFonts();
  if (m_pList) {
    if (m_pList->GetCount() > 0) m_pList->SetCurSel(0);
    m_pList->ShowWindow(SW_SHOW);
  }
  m_pToolTips = std::make_unique<CToolTipCtrl>();
  if (m_pToolTips->Create(this)) {
    for (size_t k = 0; k < m_keys.size(); ++k) {
      // The tip text is set here for the first time; RefreshKey replaces it after each later
      // change.
      m_pToolTips->AddTool(m_keys[k].get(), m_pSheet->GetKeyToolTip(DisplayedKey(static_cast<int>(k))));
    }
    m_pToolTips->Activate(TRUE);
    m_pToolTips->SetDelayTime(TTDT_INITIAL, 200);
  }
}

// Makes the windows hidden and with placeholder rectangles; LayOutControls gives them their places
// and shows them.
void CKeyPanelAssignPage::CreateControls() {
  paneledit::UseDragCursors();
  for (int k = 0; k < m_values.keyCount; ++k) {
    auto pKey = std::make_unique<CCustomButton>();
    // The control IDs run on from firstKeyId without gaps. OnCommand and ClassifyDropObject turn
    // an ID back into a key index by subtraction, so this numbering must stay contiguous.
    pKey->Create(nullptr, KeyCaption(k), WS_CHILD, CRect(0, 0, 10, 10), this, static_cast<UINT>(m_values.firstKeyId + k));
    pKey->SetCheck(TRUE);
    pKey->SetWrapAtBlank(TRUE);
    pKey->EnableDrag(1);
    if (m_values.destinationLayout || m_values.flatKeys) pKey->SetDrawBevel(FALSE);
    m_keys.push_back(std::move(pKey));
  }
  m_pDelete = std::make_unique<CCustomButton>();
  m_pDelete->Create(nullptr, "Delete", WS_CHILD, CRect(0, 0, 90, 60), this, static_cast<UINT>(m_values.deleteId));
  m_pDelete->SetIcon(paneledit::LoadTrashIcon());
  m_pDelete->SetDrawBevel(FALSE);
  m_pDelete->SetFont(GetFont(), FALSE);
  m_pDelete->EnableDrag(1);
  // Without a list m_pList stays null, which the refresh methods test before they touch it.
  if (m_values.listId == 0) return;
  const CEdit32Sizes* pSizes = m_pSheet->GetSizes();
  // The sheet may have no size table; the sizes for a screen 1024 wide then stand in.
  // LayOutControls makes the same choice, and the two must agree.
  const CEdit32Sizes fallback = CEdit32Sizes::ForScreenWidth(1024);
  const CEdit32Sizes& sizes = pSizes != nullptr ? *pSizes : fallback;
  const int nMargin = m_values.destinationList ? sizes.DestListMargin : sizes.SourceListMargin;
  const int nName = m_values.destinationList ? sizes.DestListNameFieldSize : sizes.SourceListNameFieldSize;
  const int nKey = m_values.destinationList ? sizes.DestListKeyFieldSize : sizes.SourceListKeyFieldSize;
  const int nFont = m_values.destinationList ? sizes.DestListFontSize : sizes.SourceListFontSize;
  m_pList = std::make_unique<CCustomListBox>();
  m_pList->m_nColumns = 2;
  // Column limits count characters of the list's font, not pixels. With margin 1, name field 10
  // and key field 5 the columns run from 1 to 11 and from 11 to 16.
  m_pList->m_Columns[0] = {nMargin, nMargin + nName, TRUE, CLB_KIND_TEXT};
  m_pList->m_Columns[1] = {nMargin + nName, nMargin + nName + nKey, TRUE, CLB_KIND_PAINTED};
  m_pList->m_LogFont.lfHeight = nFont;
  m_pList->m_LogFont.lfWeight = 700;
  m_pList->Create(WS_CHILD | WS_VSCROLL | WS_BORDER | LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                  CRect(0, 0, 100, 100), this, static_cast<UINT>(m_values.listId));
  const int nEntries = EntryCount();
  // The rows are added with empty strings because OnListText supplies the names on request. The
  // row index is the entry number throughout the page, so the rows must stay in entry order.
  for (int i = 0; i < nEntries; ++i) {
    m_pList->AddString("");
    m_pList->SetItemFlag(i, 0, TRUE);
  }
  // The headings' font, before the layout measures the headings in it.
  m_pTitleFont = std::make_unique<CFont>();
  m_pTitleFont->CreateFont(sizes.LegendFontSize, 0, 0, 0, 100, FALSE, FALSE, FALSE, 0, 0, 0, 0, FF_ROMAN, nullptr);
  // The font lives in a member because the headings go on using it after SetFont.
  for (int nId : {keypage::IDC_LIST_TITLE_NAME, keypage::IDC_LIST_TITLE_KEY})
    if (CWnd* pTitle = GetDlgItem(nId)) pTitle->SetFont(m_pTitleFont.get());
}

// Widens a column that is narrower than its heading, in whole characters, and never narrows one.
// With 8 pixels a character, a column of 10 characters has 80 pixels; a heading of 95 pixels is 15
// short, so (15 + 7) / 8 = 2 characters are added. Needs m_pList and the headings' font to be in
// place.
void CKeyPanelAssignPage::WidenColumnsToHeadings() {
  m_pList->GetColumnStartX(0);  // measures the list font's character width
  const int nChar = m_pList->GetCharWidth();
  // Without a measured character width there is nothing to convert with, and the division below
  // would be by zero.
  if (nChar <= 0) return;
  // The name heading starts 10 pixels into the source list's column.
  const struct {
    int nTitle, nIndent;
  } columns[] = {{keypage::IDC_LIST_TITLE_NAME, m_values.destinationList ? 0 : 10}, {keypage::IDC_LIST_TITLE_KEY, 0}};
  for (int c = 0; c < 2; ++c) {
    CWnd* pTitle = GetDlgItem(columns[c].nTitle);
    if (pTitle == nullptr) continue;
    CString text;
    pTitle->GetWindowText(text);
    CClientDC dc(pTitle);
    // A new device context starts with the system font, so the heading's own font is selected for
    // the measurement and taken out again before the context goes.
    CFont* pOld = dc.SelectObject(pTitle->GetFont());
    const int nText = dc.GetTextExtent(text).cx;
    dc.SelectObject(pOld);
    const CustomListColumn& column = m_pList->m_Columns[c];
    const int nShort = columns[c].nIndent + nText - (column.nEnd - column.nStart) * nChar;
    if (nShort <= 0) continue;
    const int nMore = (nShort + nChar - 1) / nChar;
    m_pList->m_Columns[c].nEnd += nMore;
    // Widening the name column shifts the key column by the same amount, which keeps the key
    // column's width and prevents an overlap.
    if (c == 0) {
      m_pList->m_Columns[1].nStart += nMore;
      m_pList->m_Columns[1].nEnd += nMore;
    }
  }
}

// Places the controls from top to bottom: PlaceKeys sets the keys and returns G, the top of the
// area below them, and the rest hangs on G or on the last key. With a list, the final width of the
// list must be settled before the headings, Delete and the error controls are placed.
void CKeyPanelAssignPage::LayOutControls() {
  const CEdit32Sizes* pSizes = m_pSheet->GetSizes();
  const CEdit32Sizes fallback = CEdit32Sizes::ForScreenWidth(1024);
  const CEdit32Sizes& sizes = pSizes != nullptr ? *pSizes : fallback;
  const CRect K = sizes.GetButtonRect();
  const CPoint margins = sizes.GetMargins();
  const CRect rcList = m_values.destinationList ? sizes.GetDestListRect() : sizes.GetSourceListRect();
  CRect C;
  GetClientRect(&C);
  const int mx = margins.x, my = margins.y;
  CRect last = K;
  const int G = PlaceKeys(sizes, last);
  for (auto& key : m_keys) key->ShowWindow(SW_SHOW);
  CWnd* pWarning = GetDlgItem(IDC_WARNING);
  CWnd* pView = GetDlgItem(IDC_VIEW_ERRORS);
  CRect view(0, 0, 90, 21);
  if (pView != nullptr) {
    pView->GetWindowRect(&view);
    // Moving the screen rectangle to the origin leaves just the button's size; the 90 by 21 above
    // serves when the button is absent.
    view.OffsetRect(-view.left, -view.top);
  }
  if (m_values.listId == 0) {
    // The Crosspoints page: Delete beside the keys, the warning below them.
    m_pDelete->MoveWindow(mx + last.right + 20, my + 5, 90, 60);
    m_pDelete->ShowWindow(SW_SHOW);
    const int B = my + last.bottom;
    // Room for the sentence on three lines.
    if (pWarning != nullptr) pWarning->MoveWindow(mx - 5, B + 10, 300, 100);
    SetErrorTextRect(CRect(mx + 15, B + 30, mx + 275, B + 75));
    if (pView != nullptr) pView->MoveWindow(mx + 110, B + 80, view.Width(), view.Height());
    return;
  }
  CRect L = rcList;
  // L is captured by reference, so a second call after L.right has grown places frame and list
  // anew. The list starts 45 pixels below the frame's top to leave room for the headings, and ends
  // 10 above the frame's bottom.
  auto placeList = [&] {
    if (CWnd* pFrame = GetDlgItem(keypage::IDC_LIST_FRAME)) pFrame->MoveWindow(L.left, G, L.Width(), C.bottom - my - G);
    m_pList->MoveWindow(mx + L.left, G + 45, (L.right - my) - (mx + L.left), (C.bottom - my - 10) - (G + 45));
  };
  placeList();
  // Each column holds its heading (the default ten characters of the
  // list's font are narrower than "Destination" in the headings' font).
  WidenColumnsToHeadings();
  // The list is made wide enough for its two columns and a scroll bar
  // (the default list rectangle is narrower than its default columns);
  // what stands right of it moves with it.
  CPoint origin(0, 0);
  // The column positions are in the page's coordinates, so the left edge of the list's client area
  // is needed in them too.
  m_pList->MapWindowPoints(this, &origin, 1);
  CRect window, client;
  m_pList->GetWindowRect(&window);
  m_pList->GetClientRect(&client);
  // Border and scroll bar; a list not shown yet has no scroll bar.
  int nChrome = window.Width() - client.Width();
  if (nChrome < ::GetSystemMetrics(SM_CXVSCROLL)) nChrome += ::GetSystemMetrics(SM_CXVSCROLL);
  // With a column end at 260, an origin of 30 and 21 pixels of border and scroll bar, 251 pixels
  // are needed; a window of 200 makes L.right grow by 51.
  const int nNeeded = (m_pList->GetColumnEndX(1) - origin.x) + nChrome;
  if (nNeeded > window.Width()) {
    L.right += nNeeded - window.Width();
    placeList();
  }
  // The columns are read only now, after the list has its final place, so that the headings stand
  // exactly over them.
  const int nStart0 = m_pList->GetColumnStartX(0), nEnd0 = m_pList->GetColumnEndX(0);
  const int nStart1 = m_pList->GetColumnStartX(1), nEnd1 = m_pList->GetColumnEndX(1);
  const int nTitleStart = m_values.destinationList ? nStart0 : nStart0 + 10;
  if (CWnd* pTitle = GetDlgItem(keypage::IDC_LIST_TITLE_NAME))
    pTitle->MoveWindow(nTitleStart, G + 25, std::max(1, nEnd0 - nTitleStart), 15);
  if (CWnd* pTitle = GetDlgItem(keypage::IDC_LIST_TITLE_KEY))
    pTitle->MoveWindow(nStart1, G + 25, std::max(1, nEnd1 - nStart1), 15);
  // These controls are measured from L.right and therefore make way for a widened list.
  m_pDelete->MoveWindow(L.right + 20, G + 5, 90, 60);
  if (m_values.deleteShown) m_pDelete->ShowWindow(SW_SHOW);
  if (pWarning != nullptr) pWarning->MoveWindow(L.right + 15, G + 75, 300, 100);
  SetErrorTextRect(CRect(L.right + 35, G + 95, L.right + 295, G + 140));
  if (pView != nullptr) pView->MoveWindow(L.right + 130, G + 145, view.Width(), view.Height());
}

// Returns the size table's key rectangle, or a smaller one of about the same proportions when
// nPerRow keys would run past the right margin less nReserve. Twelve keys 60 by 40 from x 20 with
// gaps of 10 end at 850. If only 730 is available, the width becomes (730 - 20 - 110) / 12 = 50
// and the height 33; the gaps are not scaled.
CRect CKeyPanelAssignPage::FitKeyRect(const CEdit32Sizes& sizes, int nPerRow, int nReserve) const {
  CRect K = sizes.GetButtonRect();
  // Both values are divisors further down.
  if (nPerRow <= 0 || K.Width() <= 0) return K;
  CRect C;
  GetClientRect(&C);
  const int dx = sizes.GetButtonOffset().x;
  // The key frame ends MarginX right of the last key's right side.
  const int nRight = C.right - sizes.GetMargins().x - nReserve;
  if (K.left + nPerRow * K.Width() + (nPerRow - 1) * dx <= nRight) return K;
  const int nWidth = std::max(1, (nRight - K.left - (nPerRow - 1) * dx) / nPerRow);
  const int nHeight = std::max(1, MulDiv(K.Height(), nWidth, K.Width()));
  return CRect(K.left, K.top, K.left + nWidth, K.top + nHeight);
}

// Moves the keys and their frames and returns the y at which the area below them starts. On
// return, last is the rectangle of the last key, except in the destination layout, where it stays
// that of the first.
int CKeyPanelAssignPage::PlaceKeys(const CEdit32Sizes& sizes, CRect& last) {
  const CPoint offset = sizes.GetButtonOffset();
  const CPoint margins = sizes.GetMargins();
  const int mx = margins.x, my = margins.y;
  // The Crosspoints page keeps room for "Delete" right of its keys.
  const int nPerRow = m_values.twoRows ? 12 : m_values.keyCount;
  const CRect K = m_values.destinationLayout ? sizes.GetButtonRect()
                                             : FitKeyRect(sizes, nPerRow, m_values.listId == 0 ? 20 + 90 : 0);
  last = K;
  int G = 0;
  if (m_values.destinationLayout) {
    m_keys[0]->MoveWindow(&K);
    CRect b = K;
    // The second key stands one and three quarter steps lower, which leaves room for a frame of
    // its own: height 40 and offset 10 give 87 pixels.
    b.OffsetRect(0, static_cast<int>(1.75 * (K.Height() + offset.y)));
    m_keys[1]->MoveWindow(&b);
    if (CWnd* pA = GetDlgItem(m_values.frameId)) {
      pA->MoveWindow(mx, my, K.right, K.bottom);
      pA->SetWindowText("Dest-A");
    }
    const int nFrameHeight = K.bottom;
    const int nBottom = b.bottom + my;
    // The second frame is as high as the first and ends my below its key, just as the first one
    // does.
    if (CWnd* pB = GetDlgItem(401)) {
      pB->MoveWindow(mx, nBottom - nFrameHeight, b.right, nFrameHeight);
      pB->SetWindowText("Dest-B");
    }
    G = nBottom + mx;
  } else {
    for (int k = 0; k < m_values.keyCount; ++k) {
      // Twelve keys make a row: index 17 goes to column 5 of row 1.
      const int nColumn = m_values.twoRows ? k % 12 : k;
      const int nRow = m_values.twoRows ? k / 12 : 0;
      CRect rc = K;
      rc.OffsetRect(nColumn * (K.Width() + offset.x), nRow * (K.Height() + offset.y));
      m_keys[static_cast<size_t>(k)]->MoveWindow(&rc);
      last = rc;
    }
    if (CWnd* pFrame = GetDlgItem(m_values.frameId)) {
      pFrame->MoveWindow(mx, my, last.right, last.bottom);
      if (m_values.frameTitle != nullptr) pFrame->SetWindowText(m_values.frameTitle);
    }
    G = last.bottom + my + mx;
  }
  return G;
}

// Captions count from 1 while key indexes count from 0.
CString CKeyPanelAssignPage::KeyCaption(int nKey) const {
  CString caption;
  caption.Format("%d", nKey + 1);
  return caption;
}

// The fonts are made for the whole row together, so one caption that does not fit affects all
// keys. The former set is released only after MakeFonts has returned the new one.
void CKeyPanelAssignPage::UpdateKeyFonts() {
  std::vector<CCustomButton*> keys;
  for (auto& key : m_keys) keys.push_back(key.get());
  m_pFonts = KeyButtonRow::MakeFonts(keys);
}

CNX_ButtonDefinition CKeyPanelAssignPage::DisplayedKey(int nKey) const { return m_pRow->GetKey(nKey); }

// Brings one button up to date with the row. The key number goes in first, then the initializer
// and the sheet's reference name work on the button, so this order decides which text stays. An
// index outside the row is ignored.
void CKeyPanelAssignPage::RefreshKey(int nKey, bool bRepaint) {
  CCustomButton* pKey = GetKeyButton(nKey);
  if (pKey == nullptr) return;
  pKey->SetText(KeyCaption(nKey));
  const CNX_ButtonDefinition key = DisplayedKey(nKey);
  m_pInitializer->InitButton(pKey, key.GetFunctionCode(), key.GetArg1(), key.GetArg2());
  m_pSheet->ShowKeyReferenceName(pKey, key);
  if (m_pToolTips && m_pToolTips->GetWidget()) m_pToolTips->UpdateTipText(m_pSheet->GetKeyToolTip(key), pKey);
  if (!bRepaint) return;
  // A caption that fits costs one repaint; otherwise the fonts of the row are made again and all
  // its keys are repainted.
  if (pKey->MeasureCaption()) {
    pKey->Invalidate();
    return;
  }
  CWaitCursor wait;
  UpdateKeyFonts();
  for (auto& button : m_keys) button->Invalidate();
}

bool CKeyPanelAssignPage::IsEntryHeld(int nEntry) const { return m_pRow->KeyHolding(nEntry) >= 0; }

// Marks one entry as held or free; a page without a list or an entry outside it is passed over.
void CKeyPanelAssignPage::RefreshListItem(int nEntry, bool bRepaint) {
  if (!m_pList || nEntry < 0 || nEntry >= m_pList->GetCount()) return;
  m_pList->SetItemFlag(nEntry, 1, IsEntryHeld(nEntry) ? TRUE : FALSE);
  if (bRepaint) m_pList->RedrawItem(nEntry);
}

// Updates all keys and then the held marks of the list. With bRepaint false the key fonts stay as
// they are, but the list is repainted in both cases.
void CKeyPanelAssignPage::RefreshKeys(bool bRepaint) {
  if (m_keys.empty()) return;
  for (int k = 0; k < m_values.keyCount; ++k) RefreshKey(k, false);
  if (bRepaint) {
    // The key fonts are made again once for the row, when a caption does
    // not fit, rather than once for every key.
    bool bFits = true;
    // MeasureCaption stands left of the && so that each key is still measured after one that does
    // not fit.
    for (auto& key : m_keys) bFits = key->MeasureCaption() && bFits;
    if (!bFits) {
      CWaitCursor wait;
      UpdateKeyFonts();
    }
    for (auto& key : m_keys) key->Invalidate();
  }
  if (!m_pList) return;
  // Every entry is re-marked without repainting; the list is repainted once.
  std::vector<char> held(static_cast<size_t>(m_pList->GetCount()), 0);
  // One pass over the keys replaces a KeyHolding search for each entry. Keys that hold 3, -1 and 3
  // mark entry 3 once; numbers outside the list are skipped.
  for (int k = 0; k < m_pRow->GetKeyCount(); ++k) {
    const int nEntry = m_pRow->HeldEntry(k);
    if (nEntry >= 0 && nEntry < static_cast<int>(held.size())) held[static_cast<size_t>(nEntry)] = 1;
  }
  for (size_t i = 0; i < held.size(); ++i) m_pList->SetItemFlag(static_cast<int>(i), 1, held[i] ? TRUE : FALSE);
  m_pList->Invalidate();
}

BOOL CKeyPanelAssignPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && nId >= m_values.firstKeyId && nId < m_values.firstKeyId + m_values.keyCount) {
    // The click is posted rather than handled here, so the button's notification has ended before
    // the modal dialog opens.
    PostMessage(keypage::WM_EDIT_KEY, static_cast<WPARAM>(nId - m_values.firstKeyId), 0);
    return TRUE;
  }
  return CNX_EditPropertyPage::OnCommand(wParam, lParam);
}

BOOL CKeyPanelAssignPage::PreTranslateMessage(MSG* pMsg) {
  // The tips learn of mouse movement only through the messages relayed here, ahead of their
  // dispatch.
  if (m_pToolTips && m_pToolTips->GetWidget()) m_pToolTips->RelayEvent(pMsg);
  return CNX_EditPropertyPage::PreTranslateMessage(pMsg);
}

// Turns a control ID and a list position into what the rules understand. With firstKeyId 500,
// control 503 is key 3. In the list, column 0 is the entry and column 1 its marker; a position
// below the last row or an unknown control gives None.
DropObject CKeyPanelAssignPage::ClassifyDropObject(int nControlId, int nItem, int nColumn) const {
  if (nControlId >= m_values.firstKeyId && nControlId < m_values.firstKeyId + m_values.keyCount)
    return DropObject{ObjectKind::Key, nControlId - m_values.firstKeyId};
  if (nControlId == m_values.deleteId && m_values.deleteShown) return DropObject{ObjectKind::Delete, 0};
  if (m_values.listId != 0 && nControlId == m_values.listId && nItem >= 0) {
    if (nColumn == 0) return DropObject{ObjectKind::Entry, nItem};
    if (nColumn == 1) return DropObject{ObjectKind::Marker, nItem};
  }
  return DropObject{};
}

// Answers while a drag is under way and changes no assignment. The target's control ID comes in
// wParam; the verdict goes back through bAccept and hCursor, while the return value is 1 in any
// case.
LRESULT CKeyPanelAssignPage::OnCheckDropObject(WPARAM wParam, LPARAM lParam) {
  auto* pInfo = reinterpret_cast<DropInfo*>(lParam);
  if (!IsLiveDropInfo(pInfo)) return 1;
  const DropObject dragged = ClassifyDropObject(pInfo->nSourceID, pInfo->nSourceItem, pInfo->nSourceColumn);
  const DropObject target = ClassifyDropObject(static_cast<int>(wParam), pInfo->nTargetItem, pInfo->nTargetColumn);
  const bool bCopy = (pInfo->nKeyState & MK_CONTROL) != 0;
  const keyassign::Verdict v = keyassign::CheckDrop(*m_pRow, m_values.rules, dragged, target, bCopy);
  pInfo->bAccept = paneledit::IsAccepted(v.verdict) ? 1 : 0;
  pInfo->hCursor = paneledit::LoadPanelEditCursor(paneledit::CursorNameOf(v.verdict));
  return 1;
}

// Sorts both ends the same way as OnCheckDropObject, so the drop is judged on the same terms as
// the cursor shown before it.
LRESULT CKeyPanelAssignPage::OnAcceptDropObject(WPARAM wParam, LPARAM lParam) {
  auto* pInfo = reinterpret_cast<DropInfo*>(lParam);
  if (!IsLiveDropInfo(pInfo)) return 1;
  const DropObject dragged = ClassifyDropObject(pInfo->nSourceID, pInfo->nSourceItem, pInfo->nSourceColumn);
  const DropObject target = ClassifyDropObject(static_cast<int>(wParam), pInfo->nTargetItem, pInfo->nTargetColumn);
  const bool bCopy = (pInfo->nKeyState & MK_CONTROL) != 0;
  if (keyassign::AcceptDrop(*m_pRow, m_values.rules, dragged, target, bCopy,
                            [this](keyassign::Question q) { return Ask(q); })) {
    AfterChange();
    // One drop can change more than the target key, for example when the entry is taken from its
    // former holder, so the whole row is refreshed.
    RefreshKeys(true);
  }
  RefreshConfigurationErrors();
  return 1;
}

// Puts the rules' question to the user and returns whether the drop may go on. Without preferences
// the question is always asked.
bool CKeyPanelAssignPage::Ask(keyassign::Question question) {
  CPreferences* pPreferences = PanelEditorPreferences();
  const bool bDelete = question == keyassign::Question::Delete;
  const int nOn = pPreferences == nullptr ? 1
                  : bDelete               ? pPreferences->GetWarnOnDeletePanelAssignments()
                                          : pPreferences->GetWarnOnPanelReAssignment();
  // A warning that is switched off counts as a yes.
  if (nOn == 0) return true;
  CHintDialog hint(this);
  hint.SetHideFirstButton(TRUE);
  hint.SetTitle("Warning!");
  hint.SetMessage(bDelete ? "Are you sure you want to delete this assignment?"
                          : "You are about the change the assignment of another button. Are you sure that you want "
                            "to continue?");
  hint.SetIcon(::LoadIcon(nullptr, IDI_WARNING));
  hint.DoModal();
  // The wish not to be asked again is saved whatever the answer was, and only for the kind of
  // question just shown.
  if (hint.IsDontShowAgain() && pPreferences != nullptr) {
    if (bDelete) pPreferences->SetWarnOnDeletePanelAssignments(0);
    else pPreferences->SetWarnOnPanelReAssignment(0);
    pPreferences->Save();
  }
  // Only choice 2 stops the drop; another result lets it go on.
  return hint.GetChoice() != 2;
}

LRESULT CKeyPanelAssignPage::OnListText(WPARAM, LPARAM lParam) {
  auto* pRequest = reinterpret_cast<ListItemTextRequest*>(lParam);
  if (pRequest == nullptr || pRequest->nColumn != 0) return 0;
  const CNX_EditorContext& context = GetEditorContext();
  // The text is a member because the list reads it through pszText after this handler has
  // returned. It is emptied first so that a failed lookup cannot show the name of the row before.
  m_listText.Empty();
  if (m_values.destinationList) context.GetDestinationName(pRequest->nRow, m_listText);
  else context.GetSourceName(pRequest->nRow, m_listText);
  pRequest->pszText = m_listText;
  return 1;
}

// Draws the marker of the key that holds the row's entry. An entry without a key still answers 1,
// with the cell left unmarked.
LRESULT CKeyPanelAssignPage::OnListDraw(WPARAM, LPARAM lParam) {
  auto* pRequest = reinterpret_cast<ListItemPaintRequest*>(lParam);
  if (pRequest == nullptr || pRequest->nColumn != 1 || pRequest->pDC == nullptr) return 0;
  // A fresh lookup: the key holding the entry now.
  const int nKey = m_pRow->KeyHolding(pRequest->nRow);
  if (nKey >= 0) m_pSheet->DrawKeyMarker(pRequest->pDC, CRect(pRequest->rcCell), MarkerKey(nKey), m_markerColor);
  return 1;
}

void CKeyPanelAssignPage::StoreDialogResult(int nKey, const CNX_ButtonDefinition& result) { m_pRow->SetKey(nKey, result); }

// Edits a local copy of the key, so Cancel leaves the row as it was. The copy is declared before
// the dialog, which keeps a pointer to it.
void CKeyPanelAssignPage::EditKeyFunction(int nKey) {
  if (nKey < 0 || nKey >= m_values.keyCount) return;
  CNX_ButtonDefinition key = DisplayedKey(nKey);
  CNXEditButtonFunction dlg(this);
  dlg.SetLevelCount(m_pSheet->GetPanel()->GetLevelCount());
  dlg.SetButtonDefinition(&key);
  dlg.SetIniFilePath(CNXEditButtonFunction::GetEditButtonIniPath());
  dlg.SetTagSet(m_pSheet->GetFunctionSet(m_values.kind));
  // Taken before the dialog runs, because SettleKeyDialog needs the definition from before the
  // edit next to the new one.
  const CNX_ButtonDefinition former = key;
  m_pSheet->PrepareKeyDialog(dlg, former);
  if (dlg.DoModal() == IDOK) {
    m_pSheet->SettleKeyDialog(dlg, former, key);
    // The result must be in the row before the refreshes below, since they read the keys from
    // there.
    StoreDialogResult(nKey, key);
    AfterChange();
    // Storing one key may affect others, so all are brought up to date; the second call then
    // refits and repaints the edited one.
    RefreshKeys(false);
    RefreshKey(nKey, true);
    if (m_pList) m_pList->Invalidate();
  }
  // This runs after Cancel as well as after OK, so salvo keys are shown afresh whenever the dialog
  // closes.
  if (m_values.refreshesSalvoKeys)
    for (int k = 0; k < m_values.keyCount; ++k)
      if (m_pRow->GetKey(k).GetFunctionCode() == CNX_ButtonDefinition::kSalvo) RefreshKey(k, true);
  RefreshConfigurationErrors();
}
