/*
 * Keeps lists of node records and shows them as small captioned buttons that can be selected,
 * assigned, linked into groups and read out by accessibility tools. A record carries the state, a
 * list owns its records, and a node container binds one record to one button and turns its state
 * into colours, frame, picture and text. A list container creates the buttons, takes over a list
 * and rebinds the buttons when scrolled. Many of its methods change records first and repaint when
 * asked, so changes also reach records that no button shows. The derived containers differ mainly
 * in how they place their buttons.
 */
#include "editor/ui/families/stravel/NodeWidgets.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "editor/widgets/ButtonST.h"
#include "editor/widgets/FramedButton.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/Wnd.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kMagenta = 0xFF00FF;
constexpr COLORREF kGreyText = 0x808080;

// What a reader hears of a node's colours: selected is the node checked,
// assigned the node lit, a node that cannot be picked unavailable, and
// the value puts them in words.
void TellReader(CButtonST& button, bool selectable, bool assigned, bool selected) {
  DWORD state = 0;
  CString value;
  // An unselectable node is reported as unavailable alone, even if its record still has marks,
  // which matches the precedence of its colour.
  if (!selectable) {
    state = STATE_SYSTEM_UNAVAILABLE;
    value = "Not selectable";
  } else {
    if (selected) state |= STATE_SYSTEM_CHECKED | STATE_SYSTEM_SELECTED;
    if (assigned) state |= STATE_SYSTEM_LIT;
    if (assigned && selected) value = "Assigned, selected";
    else if (assigned) value = "Assigned";
    else if (selected) value = "Selected";
  }
  button.SetAccessibleState(state, value);
}

// Natural order: runs of digits by value before runs of other characters,
// which compare without case; a caption with runs left over comes after.
std::vector<CString> Runs(const CString& text) {
  // "Aux12b" gives "Aux", "12" and "b". A run never comes out empty, so the comparison may read
  // its first character; one longer than 99 characters is continued in a further run.
  std::vector<CString> runs;
  const char* p = text.GetString();
  while (*p) {
    // The cast matters: isdigit is undefined for the negative values a signed char can hold.
    const bool digits = std::isdigit(static_cast<unsigned char>(*p)) != 0;
    CString run;
    while (*p && (std::isdigit(static_cast<unsigned char>(*p)) != 0) == digits && run.GetLength() < 99) run += *p++;
    runs.push_back(run);
  }
  return runs;
}

// "Mic2" comes before "Mic10", since the first runs match and 2 is less than 10. "7" and "007"
// compare as equal, because digit runs are judged by value.
int CompareNatural(const CString& a, const CString& b) {
  const std::vector<CString> ra = Runs(a);
  const std::vector<CString> rb = Runs(b);
  for (size_t i = 0; i < ra.size() && i < rb.size(); ++i) {
    const bool da = std::isdigit(static_cast<unsigned char>(ra[i][0])) != 0;
    const bool db = std::isdigit(static_cast<unsigned char>(rb[i][0])) != 0;
    if (da && db) {
      const long va = std::strtol(ra[i], nullptr, 10);
      const long vb = std::strtol(rb[i], nullptr, 10);
      if (va != vb) return va < vb ? -1 : 1;
    } else if (da != db) {
      return da ? -1 : 1;
    } else if (int c = ra[i].CompareNoCase(rb[i])) {
      return c;
    }
  }
  // All shared runs are equal here, so the caption with fewer runs goes first, "In" before "In2".
  if (ra.size() == rb.size()) return 0;
  return ra.size() < rb.size() ? -1 : 1;
}

// Key 1 compares the numeric value, 2 the caption without regard to case, and other keys use the
// natural order of captions.
int CompareBy(int nKey, const CRNodeData& a, const CRNodeData& b) {
  switch (nKey) {
    case 1: return a.m_nValue < b.m_nValue ? -1 : (a.m_nValue > b.m_nValue ? 1 : 0);
    case 2: return a.m_strCaption.CompareNoCase(b.m_strCaption);
    default: return CompareNatural(a.m_strCaption, b.m_strCaption);
  }
}

// Quicksort with the first record of a range as pivot.
void QuickSort(std::vector<CRNodeData*>& v, int lo, int hi, int nKey) {
  if (lo >= hi) return;
  CRNodeData* pivot = v[static_cast<size_t>(lo)];
  // store is the last position known to hold a record smaller than the pivot. With values 5 2 8 1
  // the loop leaves 5 2 1 8 and store at 2.
  int store = lo;
  for (int i = lo + 1; i <= hi; ++i)
    if (CompareBy(nKey, *v[static_cast<size_t>(i)], *pivot) < 0) std::swap(v[static_cast<size_t>(++store)], v[static_cast<size_t>(i)]);
  // Puts the pivot between the two parts, in the example 1 2 5 8, where it is final and left out
  // of both recursions. Records that compare equal may change their relative order.
  std::swap(v[static_cast<size_t>(lo)], v[static_cast<size_t>(store)]);
  QuickSort(v, lo, store - 1, nKey);
  QuickSort(v, store + 1, hi, nKey);
}

}  // namespace

namespace nodewidgets {

// Shared look of nodes and number labels. Without a parent the button keeps the font it has.
void StyleButton(CButtonST& button, CWnd* pParent, int nAlign) {
  button.SetFlat(TRUE, FALSE);
  button.SetDrawBorder(FALSE, FALSE);
  button.SetFlatFocus(FALSE, FALSE);
  button.SetAlign(static_cast<BYTE>(nAlign), FALSE);
  button.SetPressShift(2, FALSE);
  if (pParent) button.SetFont(pParent->GetFont(), FALSE);
}

// Takes a position on the screen and returns the rectangle in the parent's client coordinates, as
// child windows need it. Without a parent the rectangle stays in screen coordinates.
CRect ClientRectAt(CWnd* pParent, int x, int y, int cx, int cy) {
  CRect rc(x, y, x + cx, y + cy);
  if (pParent) pParent->ScreenToClient(&rc);
  return rc;
}

// Mode 0 clears the flag, 1 sets it and 2 toggles it; another mode changes nothing and just
// reports the present value. Toggling turns any nonzero flag into 0.
int ApplyMode(int& flag, int nMode) {
  const int previous = flag;
  if (nMode == 0) flag = 0;
  else if (nMode == 1) flag = 1;
  else if (nMode == 2) flag = flag ? 0 : 1;
  return previous;
}

// Gives the outermost selected positions and ignores gaps: records 2, 5 and 6 give 2 and 6. Both
// results are -1 if nothing is selected or there is no list.
void SelectedSpan(const CRNodeListData* pList, int& first, int& last) {
  first = last = -1;
  if (!pList) return;
  for (int i = 0; i < pList->GetCount(); ++i)
    if (pList->GetAt(i)->m_nSelected) {
      if (first < 0) first = i;
      last = i;
    }
}

// A click before the span extends it upwards to its old end, and any other click makes it run from
// the old start to the click. With a span of 3 to 6, clicking 1 gives 1 to 6, 9 gives 3 to 9, and
// 4 gives 3 to 4.
void SelectSpan(CRNodeListData& list, int clicked, int first, int last) {
  const int from = clicked < first ? clicked : first;
  const int to = clicked < first ? last : clicked;
  for (int i = from; i <= to; ++i)
    if (CRNodeData* d = list.GetAt(i)) d->m_nSelected = 1;
}

}  // namespace nodewidgets

using nodewidgets::ApplyMode;
using nodewidgets::ClientRectAt;
using nodewidgets::StyleButton;

// The picture's number serves both as its resource identifier and as part of its file name.
void RegisterStravelNodePictures(CResourceTable& table) {
  for (int id : kNodePictureIds) {
    CString file;
    file.Format("bitmaps/node%d.bmp", id);
    table.AddFile(CResourceTable::Kind::Bitmap, static_cast<UINT>(id), file);
  }
}

// ---- CRNodeData

CRNodeData::CRNodeData(const CRNodeData& other) : CObject() { operator=(other); }
CRNodeData::~CRNodeData() = default;

// Copies field by field; a field added to the record has to be added here and in operator==, or
// copies lose it and comparisons overlook it.
CRNodeData& CRNodeData::operator=(const CRNodeData& o) {
  if (this == &o) return *this;
  m_strCaption = o.m_strCaption;
  m_strTip = o.m_strTip;
  m_byImageFlags = o.m_byImageFlags;
  m_nSelectable = o.m_nSelectable;
  m_nAssigned = o.m_nAssigned;
  m_nSelected = o.m_nSelected;
  m_nValue = o.m_nValue;
  m_nFirstKey = o.m_nFirstKey;
  m_nSecondKey = o.m_nSecondKey;
  m_nIndex = o.m_nIndex;
  m_nLayoutState = o.m_nLayoutState;
  m_crColour = o.m_crColour;
  m_nOwner = o.m_nOwner;
  m_strName = o.m_strName;
  m_strReaderName = o.m_strReaderName;
  return *this;
}

BOOL CRNodeData::operator==(const CRNodeData& o) const {
  return m_strCaption == o.m_strCaption && m_strTip == o.m_strTip && m_byImageFlags == o.m_byImageFlags &&
         m_nSelectable == o.m_nSelectable && m_nAssigned == o.m_nAssigned && m_nSelected == o.m_nSelected &&
         m_nValue == o.m_nValue && m_nFirstKey == o.m_nFirstKey && m_nSecondKey == o.m_nSecondKey &&
         m_nIndex == o.m_nIndex && m_nLayoutState == o.m_nLayoutState && m_crColour == o.m_crColour &&
         m_nOwner == o.m_nOwner && m_strName == o.m_strName && m_strReaderName == o.m_strReaderName;
}

// ---- CRNodeListData

CRNodeListData::CRNodeListData(const CRNodeListData& other) { operator=(other); }
CRNodeListData::~CRNodeListData() { RemoveAll(); }

// Makes copies of the records, so the two lists never share one. Pointers to the former records
// become invalid, and nodes bound to them must be bound again.
CRNodeListData& CRNodeListData::operator=(const CRNodeListData& other) {
  // Without this test, assigning a list to itself would delete the records it is about to copy.
  if (this == &other) return *this;
  RemoveAll();
  for (const CRNodeData* p : other.m_records) m_records.push_back(new CRNodeData(*p));
  return *this;
}

BOOL CRNodeListData::operator==(const CRNodeListData& other) const {
  if (m_records.size() != other.m_records.size()) return FALSE;
  for (size_t i = 0; i < m_records.size(); ++i)
    if (*m_records[i] != *other.m_records[i]) return FALSE;
  return TRUE;
}

// Positions outside the list give null. Scrolling past the end and the methods that take arrays of
// positions depend on this.
CRNodeData* CRNodeListData::GetAt(int n) const {
  return n >= 0 && n < GetCount() ? m_records[static_cast<size_t>(n)] : nullptr;
}

// The list takes ownership of the record and deletes it later. m_nIndex becomes its position, on
// which span selection and the neighbour lookups rely. A null record is refused with -1.
int CRNodeListData::Add(CRNodeData* pRecord) {
  if (!pRecord) return -1;
  pRecord->m_nIndex = GetCount();
  m_records.push_back(pRecord);
  return pRecord->m_nIndex;
}

void CRNodeListData::RemoveAll() {
  for (CRNodeData* p : m_records) delete p;
  m_records.clear();
}

// With duplicate values the first record in list order is found.
CRNodeData* CRNodeListData::FindByValue(int nValue) const {
  for (CRNodeData* p : m_records)
    if (p->m_nValue == nValue) return p;
  return nullptr;
}

CRNodeData* CRNodeListData::FindByPair(int nFirst, int nSecond) const {
  for (CRNodeData* p : m_records)
    if (p->m_nFirstKey == nFirst && p->m_nSecondKey == nSecond) return p;
  return nullptr;
}

// A key of 0 or less leaves the order alone. Nodes keep pointing at the same records, so the
// buttons show the new order after the list is bound again.
void CRNodeListData::Sort(int nKey) {
  if (GetCount() < 2 || nKey <= 0) return;
  QuickSort(m_records, 0, GetCount() - 1, nKey);
  // Sorting moves the pointers alone, so the stored positions have to be brought back in line.
  for (int i = 0; i < GetCount(); ++i) m_records[static_cast<size_t>(i)]->m_nIndex = i;
}

// ---- CRNodeContainer

CRNodeContainer::CRNodeContainer() : m_crNormal(GetSysColor(COLOR_BTNFACE)) {}

CRNodeContainer::~CRNodeContainer() {
  if (m_pButton && m_pButton->GetSafeHwnd()) m_pButton->DestroyWindow();
}

// The default height of 13 and a gap of one pixel make up the 14-pixel row step of the list
// containers.
CSize CRNodeContainer::GetDefaultSize(int nType) {
  if (nType == 1) return CSize(30, 223);
  if (nType == 4) return CSize(30, 125);
  return CSize(100, 13);
}

int CRNodeContainer::Create(int x, int y, CWnd* pParent, int nNumber, int nType, int nAlign, CRNodeData* pData) {
  const CSize size = GetDefaultSize(nType);
  return CreateSized(x, y, pParent, nNumber, nType, nAlign, size.cx, size.cy, pData);
}

// Returns 0 if the node already exists or its window cannot be made, and 1 otherwise. x and y are
// screen coordinates; the size is kept for later moves.
int CRNodeContainer::CreateSized(int x, int y, CWnd* pParent, int nNumber, int nType, int nAlign, int cx, int cy,
                                 CRNodeData* pData) {
  if (m_bCreated) return 0;
  m_nNumber = nNumber;
  m_nType = nType;
  m_nAlign = nAlign;
  m_pParent = pParent;
  m_cx = cx;
  m_cy = cy;
  m_pButton = std::make_unique<CFramedButton>();
  if (!m_pButton->Create("", WS_CHILD | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP, ClientRectAt(pParent, x, y, cx, cy),
                         pParent, static_cast<UINT>(nNumber))) {
    m_pButton.reset();
    return 0;
  }
  // Has to precede Move and SetNodeData, which leave the button untouched until this is set.
  m_bCreated = TRUE;
  StyleButton(*m_pButton, pParent, nAlign);
  m_pButton->SetTipText("", FALSE);
  m_pButton->SetBackColor(m_crNormal, FALSE);
  for (BYTE i : {CButtonST::BTNST_COLOR_FG_IN, CButtonST::BTNST_COLOR_FG_OUT, CButtonST::BTNST_COLOR_FG_FOCUS})
    m_pButton->SetColor(i, kWhite, FALSE);
  Move(x, y, pParent);
  SetNodeData(pData);
  return 1;
}

// Reads exactly five identifiers, in the order in which GetImageId picks them.
void CRNodeContainer::SetBitmaps(const int ids[5]) { std::copy(ids, ids + 5, m_bitmaps); }

void CRNodeContainer::Move(int x, int y, CWnd* pParent) {
  if (!m_bCreated) return;
  const CRect rc = ClientRectAt(pParent ? pParent : m_pParent, x, y, m_cx, m_cy);
  m_pButton->MoveWindow(rc.left, rc.top, m_cx, m_cy, TRUE);
  // Unlike the window, which is placed in client coordinates, m_rect keeps the position on the
  // screen.
  m_rect = CRect(x, y, x + m_cx, y + m_cy);
}

CRect CRNodeContainer::GetWindowRect() const {
  CRect rc(0, 0, 0, 0);
  if (m_bCreated) m_pButton->GetWindowRect(&rc);
  return rc;
}

void CRNodeContainer::Show(int nCmdShow) {
  if (m_bCreated) m_pButton->ShowWindow(nCmdShow);
}

int CRNodeContainer::GetNumber() const { return m_bCreated ? m_pButton->GetDlgCtrlID() : -1; }

// The record is borrowed, not owned, and must stay alive until another one or null is bound. Every
// visible trait is set again, since the button may still show those of the previous record.
void CRNodeContainer::SetNodeData(CRNodeData* pData) {
  m_pData = pData;
  if (!m_bCreated) return;
  if (pData) {
    UpdateColours(FALSE);
    ApplyFrame(pData->m_nLayoutState, TRUE);
    m_pButton->SetWindowText(pData->m_strCaption);
    m_pButton->SetAccessibleName(pData->m_strReaderName);
    UpdateImage();
    m_pButton->SetTipText(pData->m_strTip, TRUE);
  } else {
    // Clears the state and value announced for the previous record; an empty node is reported as
    // neither unavailable nor marked.
    TellReader(*m_pButton, true, false, false);
    m_pButton->SetWindowText("");
    m_pButton->SetAccessibleName("");
    m_pButton->SetBitmapImages(0, kMagenta, 0, kMagenta);
    m_pButton->SetTipText("", FALSE);
    ApplyFrame(0, TRUE);
  }
}

void CRNodeContainer::Paint(COLORREF crBack, COLORREF crText, BOOL bRedraw) {
  if (!m_bCreated) return;
  m_pButton->SetBackColor(crBack, FALSE);
  m_pButton->SetColor(CButtonST::BTNST_COLOR_FG_IN, crText, FALSE);
  m_pButton->SetColor(CButtonST::BTNST_COLOR_FG_OUT, crText, FALSE);
  m_pButton->SetColor(CButtonST::BTNST_COLOR_FG_FOCUS, crText, bRedraw);
}

// Colours have room for one state, so unselectable wins over selected and selected over assigned.
// The accessible value can name both marks at once, which is why it is told the flags separately.
void CRNodeContainer::UpdateColours(BOOL bRedraw) {
  if (!m_pData) return;
  if (m_bCreated)
    TellReader(*m_pButton, m_pData->m_nSelectable != 0, m_pData->m_nAssigned != 0, m_pData->m_nSelected != 0);
  if (!m_pData->m_nSelectable) Paint(kUnselectableColour, kWhite, bRedraw);
  else if (m_pData->m_nSelected) Paint(kSelectedColour, kWhite, bRedraw);
  else if (m_pData->m_nAssigned) Paint(kAssignedColour, kWhite, bRedraw);
  else Paint(m_crNormal, kGreyText, bRedraw);
}

// Without a record the flag affects the button's paint and accessible state alone. With one,
// bClearMarks drops both the assigned and the selected mark.
void CRNodeContainer::SetSelectable(int nFlag, BOOL bClearMarks) {
  if (!m_pData) {
    Paint(nFlag ? m_crNormal : kUnselectableColour, nFlag ? kGreyText : kWhite, TRUE);
    if (m_bCreated) TellReader(*m_pButton, nFlag != 0, false, false);
    return;
  }
  m_pData->m_nSelectable = nFlag ? 1 : 0;
  if (bClearMarks) {
    m_pData->m_nAssigned = 0;
    m_pData->m_nSelected = 0;
  }
  UpdateColours(TRUE);
}

// A result of 0 means either that the node was unassigned or that the call was refused for want of
// a selectable record. Clearing the selection lets the assigned colour show, as the selected one
// would cover it.
int CRNodeContainer::SetAssigned(int nMode, BOOL bClearSelection) {
  if (!m_pData || !m_pData->m_nSelectable) return 0;
  const int previous = ApplyMode(m_pData->m_nAssigned, nMode);
  if (bClearSelection) m_pData->m_nSelected = 0;
  UpdateColours(TRUE);
  return previous;
}

int CRNodeContainer::SetSelected(int nMode) {
  if (!m_pData || !m_pData->m_nSelectable) return 0;
  const int previous = ApplyMode(m_pData->m_nSelected, nMode);
  UpdateColours(TRUE);
  return previous;
}

// The record keeps the requested state even if ApplyFrame declines it, and the result is the frame
// style actually in force.
int CRNodeContainer::SetLayoutState(int nState, BOOL bRedraw) {
  if (m_pData) m_pData->m_nLayoutState = nState;
  return ApplyFrame(nState, bRedraw);
}

void CRNodeContainer::ApplyLayoutState() {
  if (m_pData) ApplyFrame(m_pData->m_nLayoutState, TRUE);
}

// Switches the frame style and adjusts the height to match, so that linked buttons close the
// one-pixel gap between rows. Styles 1 and 2 can follow 0 or each other, 3 to 5 can follow only 0,
// and 6 and 0 can follow any style. A refused change returns the current style and moves nothing.
int CRNodeContainer::ApplyFrame(int nState, BOOL bRedraw) {
  if (!m_bCreated) return 0;
  const int current = m_pButton->GetFrameStyle();
  // Grows (positive) or shrinks the button's top and bottom by a pixel.
  int top = 0;
  int bottom = 0;
  switch (nState) {
    case 1:
      if (current != 0 && current != 2) return current;
      if (current == 2) bottom = -1;
      break;
    case 2:
      if (current != 0 && current != 1) return current;
      bottom = 1;
      if (current == 1) bottom = 1;
      break;
    case 3:
      if (current != 0) return current;
      bottom = 1;
      break;
    case 4:
    case 5:
      if (current != 0) return current;
      top = 1;
      // A button of 13 pixels becomes 15 high; going back to style 0 takes off the same two
      // pixels.
      bottom = 1;
      break;
    case 6: break;
    default:
      // Any other number counts as 0, and the growth made for the current style is undone.
      nState = 0;
      if (current == 0) return 0;
      if (current == 2 || current == 3) bottom = -1;
      if (current == 4 || current == 5) top = bottom = -1;
      break;
  }
  if (top != 0 || bottom != 0) {
    CRect rc;
    // GetWindowRect answers in screen coordinates, while MoveWindow expects the parent's client
    // coordinates for a child, hence the conversion.
    m_pButton->GetWindowRect(&rc);
    CWnd* pParent = m_pButton->GetParent();
    if (pParent) pParent->ScreenToClient(&rc);
    const CRect old = rc;
    rc.top -= top;
    rc.bottom += bottom;
    m_pButton->MoveWindow(&rc, FALSE);
    // A shrinking button uncovers a strip of its parent, so the old area is invalidated to have
    // the background drawn again.
    if ((top < 0 || bottom < 0) && pParent) pParent->InvalidateRect(&old, TRUE);
  }
  m_pButton->SetFrameStyle(nState, bRedraw);
  return m_pButton->GetFrameStyle();
}

void CRNodeContainer::SetImageFlags(BYTE byFlags) {
  if (!m_pData) return;
  m_pData->m_byImageFlags = byFlags;
  UpdateImage();
}

// Leaves the other bits as they are. With bRedraw FALSE several changes can be gathered before one
// UpdateImage.
void CRNodeContainer::ChangeImageFlags(BYTE byBits, BOOL bClear, BOOL bRedraw) {
  if (!m_pData) return;
  if (bClear) m_pData->m_byImageFlags = static_cast<BYTE>(m_pData->m_byImageFlags & ~byBits);
  else m_pData->m_byImageFlags = static_cast<BYTE>(m_pData->m_byImageFlags | byBits);
  if (bRedraw) UpdateImage();
}

// Either bit of 0x0C takes precedence over the two low bits, so flags 0x05 give entry 4. Flags of
// exactly 3 give entry 0, bit 0x01 entry 1, bit 0x02 entry 2, and none of these entry 3. Without a
// record the result is -1.
int CRNodeContainer::GetImageId() const {
  if (!m_pData) return -1;
  const BYTE f = m_pData->m_byImageFlags;
  if (f & 0x0C) return m_bitmaps[4];
  if (f == 3) return m_bitmaps[0];
  if (f & 0x01) return m_bitmaps[1];
  if (f & 0x02) return m_bitmaps[2];
  return m_bitmaps[3];
}

void CRNodeContainer::UpdateImage() {
  if (!m_bCreated || !m_pData) return;
  const int id = GetImageId();
  // Identifiers of 0 or less are passed as 0.
  m_pButton->SetBitmapImages(id > 0 ? id : 0, kMagenta, 0, kMagenta);
}

void CRNodeContainer::RefreshText(BOOL bActivate) {
  if (!m_bCreated || !m_pData) return;
  m_pButton->SetWindowText(m_pData->m_strCaption);
  m_pButton->SetAccessibleName(m_pData->m_strReaderName);
  m_pButton->SetTipText(m_pData->m_strTip, bActivate);
}

CString CRNodeContainer::GetCaption() const { return m_pData ? m_pData->m_strCaption : CString(); }

// The text is kept in the record, so without one the call has no effect. A null pointer counts as
// empty text.
void CRNodeContainer::SetText(const char* lpszText) {
  if (!m_pData) return;
  m_pData->m_strCaption = lpszText ? lpszText : "";
  if (m_bCreated) m_pButton->SetWindowText(m_pData->m_strCaption);
}

void CRNodeContainer::SetTipText(const char* lpszText) {
  if (!m_pData) return;
  m_pData->m_strTip = lpszText ? lpszText : "";
  if (m_bCreated) m_pButton->SetTipText(m_pData->m_strTip, TRUE);
}

// ---- CRNodeListContainer

CRNodeListContainer::CRNodeListContainer() = default;
CRNodeListContainer::~CRNodeListContainer() { Reset(); }

CRNodeContainer* CRNodeListContainer::AddNode() {
  m_nodes.push_back(std::make_unique<CRNodeContainer>());
  // The node gets its own copy of the identifiers, so BeginCreate must have set them beforehand.
  m_nodes.back()->SetBitmaps(m_bitmaps);
  return m_nodes.back().get();
}

// Starts every creation with Reset, so the old nodes and the old list are gone even when the count
// is refused. A null bitmaps pointer keeps the identifiers of the previous creation.
bool CRNodeListContainer::BeginCreate(int nFirst, int nCount, int nAlign, const int bitmaps[5]) {
  Reset();
  if (nCount <= 0) return false;
  m_nFirst = nFirst;
  m_nCount = nCount;
  m_byAlign = static_cast<BYTE>(nAlign);
  if (bitmaps) std::copy(bitmaps, bitmaps + 5, m_bitmaps);
  return true;
}

int CRNodeListContainer::Create(int x, int y, CWnd* pParent, int nFirst, int nCount, int nAlign, const int bitmaps[5]) {
  if (!BeginCreate(nFirst, nCount, nAlign, bitmaps)) return m_bCreated;
  // Node i gets the control number nFirst + i, which lets GetNodeByNumber find it by subtraction.
  for (int i = 0; i < nCount; ++i) AddNode()->Create(x, y + 14 * i, pParent, nFirst + i, 0, nAlign, nullptr);
  m_bCreated = TRUE;
  return m_bCreated;
}

void CRNodeListContainer::Reset() {
  // The nodes go before the list, so none is left pointing at a deleted record.
  m_nodes.clear();
  delete m_pList;
  m_pList = nullptr;
  m_bCreated = FALSE;
  m_nFirst = 0;
  m_nCount = 0;
  m_byAlign = 2;
}

void CRNodeListContainer::ShowAll(int nCmdShow) {
  for (auto& p : m_nodes) p->Show(nCmdShow);
}

CRNodeContainer* CRNodeListContainer::GetNode(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_nodes[static_cast<size_t>(nIndex)].get() : nullptr;
}

CRNodeContainer* CRNodeListContainer::GetNodeByNumber(int nNumber) const { return GetNode(nNumber - m_nFirst); }

// Takes ownership of the list and deletes the previous one unless it is the same. Buttons beyond
// the number of records are painted unselectable.
void CRNodeListContainer::SetListData(CRNodeListData* pList) {
  // Has to come before the delete, as the nodes still point into the old list.
  for (auto& p : m_nodes) p->SetNodeData(nullptr);
  if (pList != m_pList) delete m_pList;
  m_pList = pList;
  if (!m_pList) return;
  for (int i = 0; i < GetCount(); ++i) {
    CRNodeContainer& node = *m_nodes[static_cast<size_t>(i)];
    if (i < m_pList->GetCount()) node.SetNodeData(m_pList->GetAt(EntryForWidget(i, 0)));
    else node.SetSelectable(0, TRUE);
  }
}

void CRNodeListContainer::Bind(int nPosition) {
  if (!m_pList) return;
  // EntryForWidget turns button and scroll position into a list position; where that lies outside
  // the list, the button is left without a record.
  for (int i = 0; i < GetCount(); ++i) m_nodes[static_cast<size_t>(i)]->SetNodeData(m_pList->GetAt(EntryForWidget(i, nPosition)));
}

void CRNodeListContainer::ScrollTo(int nPosition) { Bind(nPosition); }

CRect CRNodeListContainer::GetColumnRect() const {
  if (m_nodes.empty()) return CRect(0, 0, 0, 0);
  CRect rc = m_nodes.front()->GetWindowRect();
  // The height comes from the 14-pixel step: 10 nodes give 14 * 10 - 1 = 139, without the gap
  // after the last. The first node supplies the left, top and right edges in screen coordinates.
  rc.bottom = rc.top + 14 * GetCount() - 1;
  return rc;
}

CRNodeContainer* CRNodeListContainer::FindWidgetByValue(int nValue) const {
  for (auto& p : m_nodes)
    if (p->GetNodeData() && p->GetNodeData()->m_nValue == nValue) return p.get();
  return nullptr;
}

CRNodeData* CRNodeListContainer::FindNodeByValue(int nValue) const {
  return m_pList ? m_pList->FindByValue(nValue) : nullptr;
}

// If a button with the preceding number exists, its record is the answer, even when that is null.
// For the first button the list is asked through m_nIndex, which finds a record scrolled out of
// view; before the first record the result is null.
CRNodeData* CRNodeListContainer::GetPreviousNodeData(int nNumber) const {
  if (CRNodeContainer* p = GetNodeByNumber(nNumber - 1)) return p->GetNodeData();
  CRNodeContainer* self = GetNodeByNumber(nNumber);
  if (!self || !self->GetNodeData() || !m_pList) return nullptr;
  return m_pList->GetAt(self->GetNodeData()->m_nIndex - 1);
}

// Mirrors GetPreviousNodeData: past the last button the list supplies the following record, or
// null at its end.
CRNodeData* CRNodeListContainer::GetNextNodeData(int nNumber) const {
  if (CRNodeContainer* p = GetNodeByNumber(nNumber + 1)) return p->GetNodeData();
  CRNodeContainer* self = GetNodeByNumber(nNumber);
  if (!self || !self->GetNodeData() || !m_pList) return nullptr;
  return m_pList->GetAt(self->GetNodeData()->m_nIndex + 1);
}

void CRNodeListContainer::RedrawAll() {
  for (auto& p : m_nodes)
    if (p->GetNodeData()) p->UpdateColours(TRUE);
}
void CRNodeListContainer::RefreshAllTexts() {
  for (auto& p : m_nodes)
    if (p->GetNodeData()) p->RefreshText(TRUE);
}
void CRNodeListContainer::UpdateAllImages() {
  for (auto& p : m_nodes)
    if (p->GetNodeData()) p->UpdateImage();
}
void CRNodeListContainer::ApplyLayoutAll() {
  for (auto& p : m_nodes)
    if (p->GetNodeData()) p->ApplyLayoutState();
}

// Returns the records to a neutral, selectable state but leaves their values, image flags and
// reader names. All records are changed first, then the bound buttons take over text, colours and
// frame.
void CRNodeListContainer::ResetAll() {
  if (!m_pList) return;
  for (int i = 0; i < m_pList->GetCount(); ++i) {
    CRNodeData* d = m_pList->GetAt(i);
    d->m_nSelectable = 1;
    d->m_nSelected = 0;
    d->m_nAssigned = 0;
    d->m_nLayoutState = 0;
    d->m_strCaption = " ";
    d->m_strTip.Empty();
  }
  RefreshAllTexts();
  RedrawAll();
  ApplyLayoutAll();
}

// Returns the former selected mark of the clicked node. The result is -1 if there is no node or
// record, or if a span was selected instead.
int CRNodeListContainer::ClickNode(int nNumber, int nKeyCode, int nMode) {
  CRNodeContainer* pNode = GetNodeByNumber(nNumber);
  if (!pNode) return -1;
  int first = -1;
  int last = -1;
  // The span has to be measured before the next line clears it.
  if (nKeyCode == 16) nodewidgets::SelectedSpan(m_pList, first, last);
  if (nKeyCode == 16 || nKeyCode == 0) ClearSelection();
  CRNodeData* pData = pNode->GetNodeData();
  if (!pData) return -1;
  if (nKeyCode == 16 && first >= 0 && m_pList) {
    // Marks records by list position, so those not on show are included; the loop below repaints
    // the selectable ones that have a button.
    nodewidgets::SelectSpan(*m_pList, pData->m_nIndex, first, last);
    for (auto& p : m_nodes)
      if (p->GetNodeData() && p->IsSelectable() && p->IsSelected()) p->UpdateColours(TRUE);
    return -1;
  }
  return pNode->SetSelected(nMode);
}

// Passes a selection on to the nodes linked with nNumber; the node itself is not changed here.
// Returns the value of the group's last node, the node's own value if no such partner is found, or
// -1 without a node or record.
int CRNodeListContainer::SetSelectedPair(int nNumber, int nMode) {
  CRNodeContainer* pNode = GetNodeByNumber(nNumber);
  if (!pNode || !pNode->GetNodeData()) return -1;
  const int own = pNode->GetNodeData()->m_nValue;
  // Members (offset, expected state); the returned value is the group's last.
  struct Member {
    int offset, state;
  };
  // States 2 and 1 form a pair, and 3, 4, 5, 6 a group of four on consecutive numbers. For node 12
  // in state 4 the partners are 13, 14 and 11, and the value returned is that of 14.
  std::vector<Member> members;
  switch (pNode->GetLayoutState()) {
    case 1: members = {{-1, 2}}; break;
    case 2: members = {{1, 1}}; break;
    case 3: members = {{1, 4}, {2, 5}, {3, 6}}; break;
    case 4: members = {{1, 5}, {2, 6}, {-1, 3}}; break;
    case 5: members = {{-1, 4}, {-2, 3}, {1, 6}}; break;
    case 6: members = {{-1, 5}, {-2, 4}, {-3, 3}}; break;
    default: break;
  }
  const int state = pNode->GetLayoutState();
  int result = own;
  for (const Member& m : members) {
    CRNodeContainer* other = GetNodeByNumber(nNumber + m.offset);
    // A neighbour in an unexpected state belongs to something else and is left alone. Partners are
    // sought among the buttons, so one without a button is skipped.
    if (!other || !other->GetNodeData() || other->GetLayoutState() != m.state) continue;
    other->SetSelected(nMode);
    const bool last = (state == 2 && m.state == 1) || (state >= 3 && state <= 5 && m.state == 6);
    if (last) result = other->GetNodeData()->m_nValue;
  }
  return result;
}

void CRNodeListContainer::ClearSelection() {
  // SetSelected repaints but ignores unselectable nodes; the loop over the list clears those and
  // the records without a button.
  for (auto& p : m_nodes) p->SetSelected(0);
  if (!m_pList) return;
  for (int i = 0; i < m_pList->GetCount(); ++i) m_pList->GetAt(i)->m_nSelected = 0;
}

void CRNodeListContainer::DeselectAll(BOOL bRedraw) {
  if (!m_pList) return;
  for (int i = 0; i < m_pList->GetCount(); ++i) {
    CRNodeData* d = m_pList->GetAt(i);
    if (d->m_nSelectable && d->m_nSelected) d->m_nSelected = 0;
  }
  if (bRedraw) RedrawAll();
}

int CRNodeListContainer::HasSelection() const {
  if (!m_pList) return 0;
  for (int i = 0; i < m_pList->GetCount(); ++i)
    if (m_pList->GetAt(i)->m_nSelectable && m_pList->GetAt(i)->m_nSelected) return 1;
  return 0;
}

// The array is emptied first, so it holds no old entries even without a list. Values are narrowed
// to 16 bits.
void CRNodeListContainer::GetSelectedValues(CWordArray& values) const {
  values.RemoveAll();
  if (!m_pList) return;
  for (int i = 0; i < m_pList->GetCount(); ++i) {
    const CRNodeData* d = m_pList->GetAt(i);
    if (d->m_nSelectable && d->m_nSelected) values.Add(static_cast<WORD>(d->m_nValue));
  }
}

// values receives the records whose mark really changed. With mode 1 and selected records 4,
// already assigned, and 7, not yet assigned, it holds just 7.
void CRNodeListContainer::AssignSelection(int nMode, CWordArray& values, BOOL bClearSelection) {
  values.RemoveAll();
  if (!m_pList) return;
  for (int i = 0; i < m_pList->GetCount(); ++i) {
    CRNodeData* d = m_pList->GetAt(i);
    if (!d->m_nSelectable || !d->m_nSelected) continue;
    if (nMode == 1 && !d->m_nAssigned) {
      d->m_nAssigned = 1;
      values.Add(static_cast<WORD>(d->m_nValue));
    } else if (nMode == 0 && d->m_nAssigned) {
      d->m_nAssigned = 0;
      values.Add(static_cast<WORD>(d->m_nValue));
    }
    // Applies to every selected, selectable record, whether or not its assignment changed.
    if (bClearSelection) d->m_nSelected = 0;
  }
  RedrawAll();
}

// Compares the stored number exactly, which matters because SetAssignedStates can store numbers
// other than 0 and 1.
void CRNodeListContainer::GetValuesByAssigned(CWordArray& values, int nState) const {
  values.RemoveAll();
  if (!m_pList) return;
  for (int i = 0; i < m_pList->GetCount(); ++i) {
    const CRNodeData* d = m_pList->GetAt(i);
    if (d->m_nSelectable && d->m_nAssigned == nState) values.Add(static_cast<WORD>(d->m_nValue));
  }
}

// The entries are list positions, not node values. Positions past the end are skipped, and
// unselectable records are marked as well.
void CRNodeListContainer::SelectIndexes(const CWordArray& positions, BOOL bRedraw, BOOL bSelect) {
  if (!m_pList) return;
  for (INT_PTR i = 0; i < positions.GetSize(); ++i)
    if (CRNodeData* d = m_pList->GetAt(positions[i])) d->m_nSelected = bSelect ? 1 : 0;
  if (bRedraw) RedrawAll();
}

void CRNodeListContainer::AssignPositions(const CWordArray& positions, BOOL bRedraw, BOOL bClear) {
  if (!m_pList) return;
  for (INT_PTR i = 0; i < positions.GetSize(); ++i)
    if (CRNodeData* d = m_pList->GetAt(positions[i])) d->m_nAssigned = bClear ? 0 : 1;
  if (bRedraw) RedrawAll();
}

// Also makes the records selectable, without which their assigned mark would neither be shown nor
// counted.
void CRNodeListContainer::AssignIndexes(const CWordArray& positions, BOOL bRedraw) {
  if (!m_pList) return;
  for (INT_PTR i = 0; i < positions.GetSize(); ++i)
    if (CRNodeData* d = m_pList->GetAt(positions[i])) {
      d->m_nAssigned = 1;
      d->m_nSelectable = 1;
    }
  if (bRedraw) RedrawAll();
}

// Touches records that are both selectable and assigned. With bKeepSelectable FALSE they become
// unselectable too, which reverses AssignIndexes.
void CRNodeListContainer::ClearAssignments(BOOL bKeepSelectable, BOOL bRedraw) {
  if (!m_pList) return;
  for (int i = 0; i < m_pList->GetCount(); ++i) {
    CRNodeData* d = m_pList->GetAt(i);
    if (!d->m_nSelectable || !d->m_nAssigned) continue;
    d->m_nAssigned = 0;
    d->m_nSelected = 0;
    if (!bKeepSelectable) d->m_nSelectable = 0;
  }
  if (bRedraw) RedrawAll();
}

// Without bCountSecondOfPair, records in layout state 2 are left out, so an assigned pair of
// states 2 and 1 counts once.
int CRNodeListContainer::CountAssigned(BOOL bCountSecondOfPair) const {
  if (!m_pList) return 0;
  int n = 0;
  for (int i = 0; i < m_pList->GetCount(); ++i) {
    const CRNodeData* d = m_pList->GetAt(i);
    if (d->m_nSelectable && d->m_nAssigned && (bCountSecondOfPair || d->m_nLayoutState != 2)) ++n;
  }
  return n;
}

// Both sides are compared as 16-bit numbers, and every record with a matching value is changed,
// duplicates included.
void CRNodeListContainer::SetSelectableByValues(int nFlag, const CWordArray& values, BOOL bRedraw) {
  if (!m_pList) return;
  for (int i = 0; i < m_pList->GetCount(); ++i) {
    CRNodeData* d = m_pList->GetAt(i);
    for (INT_PTR k = 0; k < values.GetSize(); ++k)
      if (values[k] == static_cast<WORD>(d->m_nValue)) d->m_nSelectable = nFlag;
  }
  if (bRedraw) RedrawAll();
}

void CRNodeListContainer::SetNodeFlags(int nValue, BYTE byBits, BOOL bClear) {
  if (CRNodeData* d = FindNodeByValue(nValue))
    d->m_byImageFlags = static_cast<BYTE>(bClear ? (d->m_byImageFlags & ~byBits) : (d->m_byImageFlags | byBits));
}

void CRNodeListContainer::SetNodeFlagsByValue(int nValue, BYTE byFlags) {
  if (CRNodeData* d = FindNodeByValue(nValue)) d->m_byImageFlags = byFlags;
}

// Changes the record alone; ApplyLayoutAll or a new binding carries the state to the button.
// Returns -1 for an unknown value.
int CRNodeListContainer::SetNodeLayoutState(int nValue, int nState) {
  CRNodeData* d = FindNodeByValue(nValue);
  if (!d) return -1;
  d->m_nLayoutState = nState;
  return nState;
}

// Records in layout state 2 keep both their caption and their tip. The buttons take over new texts
// through RefreshAllTexts.
void CRNodeListContainer::SetNodeTexts(int nValue, const char* lpszCaption, const char* lpszTip) {
  CRNodeData* d = FindNodeByValue(nValue);
  if (!d || d->m_nLayoutState == 2) return;
  d->m_strCaption = lpszCaption ? lpszCaption : "";
  d->m_strTip = lpszTip ? lpszTip : "";
}

// Returns the record even when layout state 2 kept its caption from being set, so null means that
// the value was not found.
CRNodeData* CRNodeListContainer::SetNodeFirstText(int nValue, const char* lpszCaption) {
  CRNodeData* d = FindNodeByValue(nValue);
  if (!d) return nullptr;
  if (d->m_nLayoutState != 2) d->m_strCaption = lpszCaption ? lpszCaption : "";
  return d;
}

void CRNodeListContainer::SetNodeSecondText(int nValue, const char* lpszTip) {
  if (CRNodeData* d = FindNodeByValue(nValue)) d->m_strTip = lpszTip ? lpszTip : "";
}

// Works on list positions and sets or clears the assigned mark, not the selected one.
void CRNodeListContainer::SelectValues(const CWordArray& positions, BOOL bRedraw, BOOL bClear) {
  AssignPositions(positions, bRedraw, bClear);
}

// ---- CRCtrlNodeListContainer

namespace {
// Offsets and sizes of the control-card layouts: x, y, width, height.
constexpr int kLayoutA[12][4] = {{0, 0, 49, 13},    {51, 0, 49, 13},   {0, 14, 100, 13},  {0, 28, 100, 13},
                                 {101, 0, 100, 13}, {101, 14, 100, 13}, {101, 28, 100, 13}, {231, 0, 100, 13},
                                 {231, 14, 100, 13}, {231, 28, 100, 13}, {231, 42, 100, 13}, {101, 42, 100, 13}};
// Node i takes row i, so the order of the rows decides the control numbers. The two halves at
// height 28 span 49 + 2 + 49 = 100 pixels, as wide as a full node.
constexpr int kLayoutB[8][4] = {{0, 0, 100, 13},  {0, 14, 100, 13},  {0, 28, 49, 13},   {51, 28, 49, 13},
                                {0, 42, 100, 13}, {110, 0, 100, 13}, {110, 14, 100, 13}, {110, 28, 100, 13}};
}  // namespace

int CRCtrlNodeListContainer::CreateLayout(int x, int y, CWnd* pParent, int nFirst, int nCount, int nAlign,
                                          const int bitmaps[5], const int (*layout)[4], int nNodes) {
  // The count given only says whether to create; the layout has its own.
  if (nCount <= 0 || !BeginCreate(nFirst, nNodes, nAlign, bitmaps)) {
    // With a count of 0 or less BeginCreate is never called, so the old nodes and list are cleared
    // here.
    Reset();
    return m_bCreated;
  }
  for (int i = 0; i < nNodes; ++i)
    AddNode()->CreateSized(x + layout[i][0], y + layout[i][1], pParent, nFirst + i, 3, nAlign, layout[i][2],
                           layout[i][3], nullptr);
  m_bCreated = TRUE;
  return m_bCreated;
}

int CRCtrlNodeListContainer::CreateLayoutA(int x, int y, CWnd* pParent, int nFirst, int nCount, int nAlign,
                                           const int bitmaps[5]) {
  return CreateLayout(x, y, pParent, nFirst, nCount, nAlign, bitmaps, kLayoutA, 12);
}

int CRCtrlNodeListContainer::CreateLayoutB(int x, int y, CWnd* pParent, int nFirst, int nCount, int nAlign,
                                           const int bitmaps[5]) {
  return CreateLayout(x, y, pParent, nFirst, nCount, nAlign, bitmaps, kLayoutB, 8);
}

// Here the entries are node values, looked up in the list, in contrast to the positions taken by
// the base class. The mark changed is again the assigned one.
void CRCtrlNodeListContainer::SelectValues(const CWordArray& values, BOOL bRedraw, BOOL bClear) {
  if (!m_pList) return;
  for (INT_PTR i = 0; i < values.GetSize(); ++i)
    if (CRNodeData* d = m_pList->FindByValue(values[i])) d->m_nAssigned = bClear ? 0 : 1;
  if (bRedraw) RedrawAll();
}

// ---- CRXpointNodeListContainer

int CRXpointNodeListContainer::Create(int x, int y, CWnd* pParent, int nFirst, int nCount, int nAlign,
                                      const int bitmaps[5], int nTall) {
  if (!BeginCreate(nFirst, nCount, nAlign, bitmaps)) return m_bCreated;
  const int type = nTall == 1 ? 1 : 4;
  const CSize size = CRNodeContainer::GetDefaultSize(type);
  int px = x;
  int py = y;
  for (int i = 0; i < nCount; ++i) {
    AddNode()->Create(px, py, pParent, nFirst + i, type, nAlign, nullptr);
    // Two nodes stand side by side in each row: the odd one starts 31 pixels to the right, then
    // the next row begins 224 pixels lower for type 1 or 126 for type 4.
    if (i % 2 == 0) {
      px += size.cx + 1;
    } else {
      px = x;
      py += size.cy + 1;
    }
  }
  m_bCreated = TRUE;
  return m_bCreated;
}

// Spans the block of nodes rather than one node. Four nodes of 30 by 125 give a width of 30 + 1 +
// 30 = 61 and a height of 126 * 2 - 1 = 251.
CRect CRXpointNodeListContainer::GetFirstNodeRect() const {
  if (m_nodes.empty()) return CRect(0, 0, 0, 0);
  CRect rc = m_nodes.front()->GetWindowRect();
  const int w = rc.Width();
  const int h = rc.Height();
  if (GetCount() >= 2) rc.right = rc.left + w + 1 + w;
  rc.bottom = rc.top + (h + 1) * (GetCount() / 2) - 1;
  return rc;
}

// Entry i belongs to the record at position i and is stored as it is. Surplus entries are ignored,
// and records without an entry keep their mark.
void CRXpointNodeListContainer::SetAssignedStates(const CWordArray& states, BOOL bRedraw) {
  if (!m_pList) return;
  for (INT_PTR i = 0; i < states.GetSize(); ++i)
    if (CRNodeData* d = m_pList->GetAt(static_cast<int>(i))) d->m_nAssigned = states[i];
  if (bRedraw) RedrawAll();
}

void CRXpointNodeListContainer::UnassignAll() {
  // Repaints the selectable nodes on show; the loop below clears the mark of the remaining records
  // as well.
  for (auto& p : m_nodes) p->SetAssigned(0, FALSE);
  if (!m_pList) return;
  for (int i = 0; i < m_pList->GetCount(); ++i) m_pList->GetAt(i)->m_nAssigned = 0;
}

// ---- CRNodeNumberList

CRNodeNumberList::CRNodeNumberList() = default;
CRNodeNumberList::~CRNodeNumberList() { Reset(); }

// The labels share one control number, so they are told apart by index and not by identifier.
int CRNodeNumberList::Create(int x, int y, CWnd* pParent, int nId, int nCount, int nAlign) {
  Reset();
  m_nId = nId;
  m_byAlign = static_cast<BYTE>(nAlign);
  for (int i = 0; i < nCount; ++i) {
    auto label = std::make_unique<CButtonST>();
    CString caption;
    caption.Format("%d", i + 1);
    if (!label->Create(caption, WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_AUTOCHECKBOX,
                       ClientRectAt(pParent, x, y + 14 * i, 30, 13), pParent, static_cast<UINT>(nId)))
      continue;
    StyleButton(*label, pParent, nAlign);
    m_labels.push_back(std::move(label));
  }
  // Counts the labels that were really created, since failed ones are skipped; with none the list
  // counts as not created.
  m_nCount = static_cast<int>(m_labels.size());
  m_bCreated = m_nCount > 0;
  return m_bCreated;
}

void CRNodeNumberList::Reset() {
  for (auto& p : m_labels)
    if (p->GetSafeHwnd()) p->DestroyWindow();
  m_labels.clear();
  m_bCreated = FALSE;
  m_nCount = 0;
  m_byAlign = 2;
}

void CRNodeNumberList::ShowAll(int nCmdShow) {
  for (auto& p : m_labels) p->ShowWindow(nCmdShow);
}

CRect CRNodeNumberList::GetBoundingRect() const {
  if (m_labels.empty()) return CRect(0, 0, 0, 0);
  CRect rc;
  m_labels.front()->GetWindowRect(&rc);
  // rc.Height() is read before bottom changes, so it is still the height of one label: 8 labels of
  // 13 pixels give 14 * 8 - 1 = 111.
  rc.bottom = rc.top + (rc.Height() + 1) * m_nCount - 1;
  return rc;
}

// Renumbers the labels in place after a scroll; with nFirst 5 they read 5, 6, 7 and so on.
void CRNodeNumberList::SetFirstNumber(int nFirst) {
  for (size_t i = 0; i < m_labels.size(); ++i) {
    CString caption;
    caption.Format("%d", nFirst + static_cast<int>(i));
    m_labels[i]->SetWindowText(caption);
  }
}

CButtonST* CRNodeNumberList::GetLabel(int nIndex) const {
  return nIndex >= 0 && nIndex < m_nCount ? m_labels[static_cast<size_t>(nIndex)].get() : nullptr;
}
