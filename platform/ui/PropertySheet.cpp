/*
 * Runs a set of pages as a tabbed property sheet or a wizard, modal or modeless. DoModal and
 * Create both go through Build, which sizes the window from the page templates, makes the tabs and
 * buttons and shows the start page. From then on page changes go through ShowPage, whether they
 * come from a tab, a key, a wizard button or the program, and button clicks end in OnButton.
 * m_nActive is the index of the shown page, or -1 while there is none. EndDialog only records the
 * result and hides the window; DoModal destroys it afterwards.
 */
#include "platform/ui/PropertySheet.h"

#include <QWidget>

#include <algorithm>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/Static.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/qt/QtApp.h"
#include "platform/ui/qt/QtDialog.h"
#include "platform/ui/qt/QtGdi.h"

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

namespace {
constexpr int kMargin = 7;
constexpr int kButtonW = 75;
constexpr int kButtonH = 23;
constexpr int kGap = 6;
// Control id of the etched line above a wizard's buttons.
constexpr int kIdSeparator = 0x3026;
}  // namespace

CPropertySheet::CPropertySheet() = default;

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_pParentWnd(pParentWnd), m_strCaption(AfxLoadString(nIDCaption)) {
  m_psh.nStartPage = iSelectPage;
}

CPropertySheet::CPropertySheet(LPCSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_pParentWnd(pParentWnd), m_strCaption(pszCaption ? pszCaption : "") {
  m_psh.nStartPage = iSelectPage;
}

// The window goes while the object is still a CPropertySheet, since overrides of this class are
// out of reach once the base destructor runs. The pages are not deleted here.
CPropertySheet::~CPropertySheet() {
  if (GetWidget()) DestroyWindow();
}

// Build sets m_bModal before it creates the window, because the dialog widget takes it as a
// constructor argument.
QWidget* CPropertySheet::CreatePlainWidget(QWidget* parent, const CREATESTRUCT& cs) {
  return new uiqt::VtDialog(GetState()->hook, parent, (cs.style & WS_CHILD) != 0, m_bModal);
}

// Only the pointer is kept, so the page must outlive its use by the sheet. Before Build there is
// no tab control, and Build then inserts a tab for each page itself.
void CPropertySheet::AddPage(CPropertyPage* pPage) {
  if (!pPage) return;
  m_pages.push_back(pPage);
  pPage->m_pSheet = this;
  if (m_pTab) m_pTab->InsertItem(static_cast<int>(m_pages.size()) - 1, pPage->GetCaption());
}

void CPropertySheet::RemovePage(CPropertyPage* pPage) { RemovePage(GetPageIndex(pPage)); }

void CPropertySheet::RemovePage(int nPage) {
  if (nPage < 0 || nPage >= GetPageCount()) return;
  CPropertyPage* p = m_pages[static_cast<size_t>(nPage)];
  if (nPage == m_nActive) {
    // With no active page, ShowPage neither asks nor hides the page that is going.
    m_nActive = -1;
    // The neighbour is shown while the page is still in the list, so indexes and tabs still match.
    // Removing the active page 0 of 3 shows page 1, and the decrement below then makes m_nActive
    // 0.
    if (GetPageCount() > 1) ShowPage(nPage == 0 ? 1 : nPage - 1, false, 0);
  }
  if (p->GetWidget()) p->DestroyWindow();
  m_pages.erase(m_pages.begin() + nPage);
  if (m_nActive > nPage) --m_nActive;
  if (m_pTab) m_pTab->DeleteItem(nPage);
}

int CPropertySheet::GetPageCount() const { return static_cast<int>(m_pages.size()); }

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
  return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

// Before a page has been shown this is the start page, or null if that index is out of range.
CPropertyPage* CPropertySheet::GetActivePage() const {
  return m_nActive >= 0 ? GetPage(m_nActive) : GetPage(static_cast<int>(m_psh.nStartPage));
}

int CPropertySheet::GetActiveIndex() const { return m_nActive >= 0 ? m_nActive : static_cast<int>(m_psh.nStartPage); }

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const {
  for (size_t i = 0; i < m_pages.size(); ++i)
    if (m_pages[i] == pPage) return static_cast<int>(i);
  return -1;
}

// Without a window the index is only noted as the start page and TRUE says nothing about its
// validity; Build brings it into range.
BOOL CPropertySheet::SetActivePage(int nPage) {
  if (!GetWidget()) {
    m_psh.nStartPage = static_cast<UINT>(nPage);
    return TRUE;
  }
  return ShowPage(nPage, true, 0);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }

void CPropertySheet::SetTitle(LPCSTR lpszText, UINT nStyle) {
  m_strCaption = lpszText ? lpszText : "";
  // The prefix becomes part of the stored caption, so a window built later has it too.
  if (nStyle & PSH_PROPTITLE) m_strCaption = "Properties for " + m_strCaption;
  if (GetWidget()) SetWindowText(m_strCaption);
}

void CPropertySheet::SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
BOOL CPropertySheet::IsWizard() const { return (m_psh.dwFlags & PSH_WIZARD) != 0; }

void CPropertySheet::SetWizardButtons(DWORD dwFlags) {
  m_wizardButtons = dwFlags;
  UpdateWizardButtons();
}

void CPropertySheet::UpdateWizardButtons() {
  // Flags set before the window exists stay in m_wizardButtons, and Build applies them at its end.
  if (!IsWizard() || !GetWidget()) return;
  CWnd* back = GetDlgItem(ID_WIZBACK);
  CWnd* next = GetDlgItem(ID_WIZNEXT);
  CWnd* finish = GetDlgItem(ID_WIZFINISH);
  if (back) back->EnableWindow((m_wizardButtons & PSWIZB_BACK) != 0);
  // A finish text of its own is enough to show the button, but it is enabled only by PSWIZB_FINISH
  // or PSH_WIZARDHASFINISH.
  const bool showFinish = (m_wizardButtons & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) ||
                          (m_psh.dwFlags & PSH_WIZARDHASFINISH) || !m_strFinish.IsEmpty();
  if (next) {
    next->EnableWindow((m_wizardButtons & PSWIZB_NEXT) != 0);
    next->ShowWindow((m_wizardButtons & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) ? SW_HIDE : SW_SHOW);
  }
  if (finish) {
    finish->ShowWindow(showFinish ? SW_SHOW : SW_HIDE);
    finish->EnableWindow((m_wizardButtons & PSWIZB_FINISH) != 0 || (m_psh.dwFlags & PSH_WIZARDHASFINISH));
  }
}

void CPropertySheet::SetFinishText(LPCSTR lpszText) {
  m_strFinish = lpszText ? lpszText : "";
  if (CWnd* finish = GetDlgItem(ID_WIZFINISH)) finish->SetWindowText(m_strFinish);
  UpdateWizardButtons();
}

CTabCtrl* CPropertySheet::GetTabControl() const { return m_pTab; }

BOOL CPropertySheet::OnInitDialog() { return TRUE; }

// Fails when the window already exists or there are no pages. The state of an earlier run is reset
// first, so the same sheet can be run again.
BOOL CPropertySheet::Build(CWnd* pParentWnd, bool modal) {
  if (GetWidget() || m_pages.empty()) return FALSE;
  uiqt::EnsureUiApplication();
  m_bModal = modal;
  m_bEnded = false;
  m_nResult = -1;
  m_nActive = -1;
  m_bCancelToClose = false;
  m_controls.clear();
  m_pTab = nullptr;
  // The pages' common size, in the pixels of their own font.
  CSize pageSize(0, 0);
  HFONT font = nullptr;
  for (CPropertyPage* p : m_pages) {
    const DialogTemplate* t = p->GetTemplate();
    if (!t) continue;
    // Each template is measured in its own base units, as pages may use different fonts; the
    // largest width and the largest height are taken separately.
    CSize bu = TemplateBaseUnits(*t);
    CRect r = MapDialogUnits(CRect(0, 0, t->cx, t->cy), bu);
    pageSize.cx = std::max(pageSize.cx, static_cast<LONG>(r.Width()));
    pageSize.cy = std::max(pageSize.cy, static_cast<LONG>(r.Height()));
    // The first font that can be made from a template serves the sheet, its tabs and its buttons.
    if (!font) font = CreateTemplateFont(*t);
  }
  // Lets go of the font of an earlier build; m_font then owns the new one, and the plain handle is
  // still used below to hand it to the controls.
  m_font.DeleteObject();
  if (font) m_font.Attach(font);
  const bool wizard = IsWizard();
  const bool apply = !wizard && !(m_psh.dwFlags & PSH_NOAPPLYNOW);
  const bool help = (m_psh.dwFlags & PSH_HASHELP) != 0;
  std::vector<std::pair<UINT, const char*>> buttons;
  if (wizard) {
    buttons = {{ID_WIZBACK, "< &Back"}, {ID_WIZNEXT, "&Next >"}, {ID_WIZFINISH, "Finish"}, {IDCANCEL, "Cancel"}};
  } else {
    buttons = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    if (apply) buttons.push_back({ID_APPLY_NOW, "&Apply"});
  }
  if (help) buttons.push_back({IDHELP, "Help"});

  int tabBar = 21;
  CRect frame;
  if (wizard) {
    m_pageRect = CRect(kMargin, kMargin, kMargin + pageSize.cx, kMargin + pageSize.cy);
    frame = m_pageRect;
  } else {
    // Room for the tabs and borders around the page: a page of 200 by 100 gives a frame from 7,7
    // to 215,136. The exact page rectangle comes from AdjustRect once the tab control exists.
    frame = CRect(kMargin, kMargin, kMargin + pageSize.cx + 8, kMargin + pageSize.cy + tabBar + 8);
  }
  // Finish is left out of the count because it shares its room with Next. Three counted buttons
  // make a row of 3 * 75 + 2 * 6 = 237.
  int visibleButtons = static_cast<int>(buttons.size()) - (wizard ? 1 : 0);
  int rowW = visibleButtons * kButtonW + (visibleButtons - 1) * kGap;
  int width = std::max(static_cast<int>(frame.right) + kMargin, rowW + 2 * kMargin);
  int sepY = frame.bottom + kMargin;
  int rowY = wizard ? sepY + 2 + kMargin : frame.bottom + kMargin;
  int height = rowY + kButtonH + kMargin;

  CString caption = m_strCaption.IsEmpty() && m_psh.pszCaption ? CString(m_psh.pszCaption) : m_strCaption;
  CWnd* owner = pParentWnd ? pParentWnd : AfxGetMainWnd();
  // A child window given as parent is replaced by its top-level window; one without a widget
  // counts as no owner.
  if (owner) owner = owner->GetTopLevelParent();
  if (owner && !owner->GetWidget()) owner = nullptr;
  if (!CreateEx(0, "#32770", caption, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, width, height,
                owner ? owner->m_hWnd : 0, nullptr))
    return FALSE;
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (!wizard) {
    auto tab = std::make_unique<CTabCtrl>();
    tab->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, frame, this, AFX_IDC_TAB_CONTROL);
    tab->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (size_t i = 0; i < m_pages.size(); ++i) tab->InsertItem(static_cast<int>(i), m_pages[i]->GetCaption());
    m_pageRect = frame;
    tab->AdjustRect(FALSE, &m_pageRect);
    m_pTab = tab.get();
    m_controls.push_back(std::move(tab));
  } else {
    auto sep = std::make_unique<CStatic>();
    sep->Create("", WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ, CRect(kMargin, sepY, width - kMargin, sepY + 2), this,
                kIdSeparator);
    m_controls.push_back(std::move(sep));
  }
  // The button row is aligned to the right margin.
  int x = width - kMargin - rowW;
  for (const auto& b : buttons) {
    auto btn = std::make_unique<CButton>();
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP |
                  ((b.first == IDOK || b.first == ID_WIZNEXT) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    int bx = x;
    if (b.first == ID_WIZFINISH) bx = x - kButtonW;  // Finish takes Next's place
    btn->Create(b.first == ID_WIZFINISH && !m_strFinish.IsEmpty() ? m_strFinish.GetString() : b.second, style,
                CRect(bx, rowY, bx + kButtonW, rowY + kButtonH), this, b.first);
    btn->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Nothing is modified yet; OnPageModified enables Apply later.
    if (b.first == ID_APPLY_NOW) btn->EnableWindow(FALSE);
    // Next gets the gap that Back gives up, so the row still fills rowW: with Back at 0, Next is
    // at 75 and Cancel at 162, ending at 237.
    if (b.first != ID_WIZFINISH) x += kButtonW + (b.first == ID_WIZNEXT ? kGap * 2 : kGap);
    if (b.first == ID_WIZBACK) x -= kGap;  // Back and Next sit together
    m_controls.push_back(std::move(btn));
  }
  // OnInitDialog may destroy the window, so the handle is saved first and then checked to still
  // belong to this sheet.
  HWND self = m_hWnd;
  OnInitDialog();
  if (FromHandlePermanent(self) != this) return FALSE;
  // A start page of -1, as SetActivePage stores for an unknown page, becomes 0; 9 with three pages
  // becomes 2.
  int start = std::clamp(static_cast<int>(m_psh.nStartPage), 0, GetPageCount() - 1);
  // Direction 1 lets a wizard move forward past a start page that refuses activation.
  ShowPage(start, false, 1);
  UpdateWizardButtons();
  CenterWindow(owner);
  return TRUE;
}

// checkLeave asks the active page first through OnKillActive; callers pass false when it has been
// asked already or must not be. direction is the way a wizard goes on when a page refuses
// activation, 0 for no skipping.
BOOL CPropertySheet::ShowPage(int nPage, bool checkLeave, int direction) {
  if (nPage < 0 || nPage >= GetPageCount()) return FALSE;
  if (checkLeave && m_nActive >= 0 && m_nActive != nPage) {
    if (!m_pages[static_cast<size_t>(m_nActive)]->OnKillActive()) return FALSE;
  }
  CPropertyPage* page = m_pages[static_cast<size_t>(nPage)];
  if (!page->GetWidget()) {
    // m_nActive is still unchanged here, so a page that cannot be made leaves the former one
    // active and shown.
    if (!page->CreatePage(this)) return FALSE;
  }
  page->MoveWindow(&m_pageRect, FALSE);
  CPropertyPage* old = m_nActive >= 0 ? m_pages[static_cast<size_t>(m_nActive)] : nullptr;
  // Set before OnSetActive, so that a page asking the sheet for its active page there gets itself.
  m_nActive = nPage;
  if (old && old != page) old->ShowWindow(SW_HIDE);
  if (m_pTab) m_pTab->SetCurSel(nPage);
  page->ShowWindow(SW_SHOW);
  if (!page->OnSetActive()) {
    if (IsWizard() && direction != 0) {
      // A wizard page that refuses activation is skipped.
      int next = nPage + direction;
      // From page 0, Next to a refusing page 1 goes on to page 2. Where no page is left in that
      // direction, the refusing page stays shown.
      if (next >= 0 && next < GetPageCount()) return ShowPage(next, false, direction);
    } else if (!IsWizard() && old != nullptr && old != page) {
      // A property page that refuses activation leaves the former page shown.
      page->ShowWindow(SW_HIDE);
      // The index is looked up again by pointer, as OnSetActive may have added or removed pages
      // and shifted it.
      for (int i = 0; i < GetPageCount(); ++i)
        if (m_pages[static_cast<size_t>(i)] == old) m_nActive = i;
      if (m_pTab) m_pTab->SetCurSel(m_nActive);
      old->ShowWindow(SW_SHOW);
      return FALSE;
    }
  }
  // Pages are made when first shown, after the tabs and the buttons, and a
  // page may make controls of its own as it is shown; the keyboard still
  // goes from the tabs into the page, then to the buttons. (Qt orders only
  // widgets that take the focus, not the page itself.)
  if (m_pTab && m_pTab->GetWidget() && page->GetWidget()) {
    QWidget* pw = page->GetWidget();
    // The stops are collected before any reordering, because setTabOrder changes the very chain
    // being walked. Meeting a stop twice ends the walk.
    std::vector<QWidget*> stops;
    for (QWidget* w = pw->nextInFocusChain(); w && w != pw; w = w->nextInFocusChain()) {
      if (!pw->isAncestorOf(w)) continue;
      if (std::find(stops.begin(), stops.end(), w) != stops.end()) break;
      if (w->focusPolicy() & Qt::TabFocus) stops.push_back(w);
    }
    // The tabs take the keyboard in their bar, inside the control's
    // window.
    QWidget* before = m_pTab->GetWidget();
    // Moves on to the last widget inside the tab control that takes Tab, so that the page follows
    // the whole control.
    for (QWidget* w = before->nextInFocusChain(); w && m_pTab->GetWidget()->isAncestorOf(w); w = w->nextInFocusChain())
      if (w->focusPolicy() & Qt::TabFocus) before = w;
    // Each stop is placed after the one before it: stops a and b give tabs, a, b, in the order the
    // page had them.
    for (QWidget* w : stops) {
      QWidget::setTabOrder(before, w);
      before = w;
    }
  }
  // The keyboard starts on the page's first control; a page without one
  // leaves it on a wizard's Next or Finish, or on the sheet's tabs.
  auto usable = [this](UINT id) -> CWnd* {
    CWnd* button = GetDlgItem(static_cast<int>(id));
    // Visibility is taken relative to the sheet, since the sheet itself may not be shown yet while
    // Build runs.
    const bool shown = button && button->GetWidget() && button->GetWidget()->isVisibleTo(GetWidget());
    return shown && button->IsWindowEnabled() ? button : nullptr;
  };
  CWnd* focus = page->GetNextDlgTabItem(nullptr);
  if (!focus && IsWizard()) focus = usable(ID_WIZNEXT);
  if (!focus) focus = IsWizard() ? usable(ID_WIZFINISH) : m_pTab;
  if (focus) focus->SetFocus();
  return TRUE;
}

// Apply stays enabled while at least one page is modified, so clearing one page's mark does not
// grey it for the others. A wizard has no Apply button and nothing happens.
void CPropertySheet::OnPageModified() {
  bool any = false;
  for (CPropertyPage* p : m_pages) any = any || p->IsModified();
  if (CWnd* apply = GetDlgItem(ID_APPLY_NOW)) apply->EnableWindow(any);
}

bool CPropertySheet::ApplyAll() {
  // Every page made so far hears OK or Apply, changed or not.
  for (size_t i = 0; i < m_pages.size(); ++i) {
    CPropertyPage* p = m_pages[i];
    if (!p->GetWidget()) continue;
    if (!p->OnApply()) {
      // The refusing page comes to the front without asking the active one again; pages before it
      // have already applied their data.
      ShowPage(static_cast<int>(i), false, 0);
      return false;
    }
  }
  // Applied: nothing is pending any more.
  for (CPropertyPage* p : m_pages) p->m_bModified = FALSE;
  OnPageModified();
  return true;
}

void CPropertySheet::OnButton(UINT id) {
  CPropertyPage* active = GetPage(m_nActive);
  switch (id) {
    case IDOK:
      // Only the active page is asked; a page left through its tab was asked at that moment.
      if (active && !active->OnKillActive()) return;
      if (!ApplyAll()) return;
      EndDialog(IDOK);
      return;
    case ID_APPLY_NOW:
      if (active && !active->OnKillActive()) return;
      ApplyAll();
      return;
    case IDCANCEL:
      if (m_bCancelToClose) {
        OnButton(IDOK);
        return;
      }
      if (active && !active->OnQueryCancel()) return;
      // Pages never shown have no window and nothing to reset.
      for (CPropertyPage* p : m_pages)
        if (p->GetWidget()) p->OnReset();
      EndDialog(IDCANCEL);
      return;
    case ID_WIZBACK:
    case ID_WIZNEXT: {
      if (!active) return;
      LRESULT r = id == ID_WIZBACK ? active->OnWizardBack() : active->OnWizardNext();
      if (r == -1) return;
      int target = id == ID_WIZBACK ? m_nActive - 1 : m_nActive + 1;
      if (r != 0) {
        // An id that no template carries leaves -1, which ShowPage rejects, so the wizard stays
        // where it is. Back on the first page and Next on the last are rejected the same way.
        target = -1;
        for (size_t i = 0; i < m_pages.size(); ++i) {
          const DialogTemplate* t = m_pages[i]->GetTemplate();
          if (t && static_cast<LRESULT>(t->id) == r) target = static_cast<int>(i);
        }
      }
      ShowPage(target, true, id == ID_WIZBACK ? -1 : 1);
      return;
    }
    case ID_WIZFINISH:
      if (!active) return;
      // The data is checked before OnWizardFinish, so that handler can rely on an OnKillActive
      // that agreed.
      if (!active->OnKillActive()) return;
      if (!active->OnWizardFinish()) return;
      EndDialog(ID_WIZFINISH);
      return;
    case IDHELP:
      if (active) active->SendMessage(WM_COMMAND, ID_HELP, 0);
      return;
    default: return;
  }
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED &&
      (id == IDOK || id == IDCANCEL || id == ID_APPLY_NOW || id == ID_WIZBACK || id == ID_WIZNEXT ||
       id == ID_WIZFINISH || id == IDHELP)) {
    // The program's own handler of a sheet button comes first.
    if (OnCmdMsg(id, CN_COMMAND, nullptr, nullptr)) return TRUE;
    OnButton(id);
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

// The tab control reports a change in two steps. TRUE for TCN_SELCHANGING holds the old tab when
// the active page refuses to leave; TCN_SELCHANGE then shows the new page without asking a second
// time.
BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && m_pTab && hdr->hwndFrom == m_pTab->m_hWnd) {
    if (hdr->code == TCN_SELCHANGING) {
      CPropertyPage* active = GetPage(m_nActive);
      *pResult = (active && !active->OnKillActive()) ? TRUE : FALSE;
      return TRUE;
    }
    if (hdr->code == TCN_SELCHANGE) {
      ShowPage(m_pTab->GetCurSel(), false, 0);
      *pResult = 0;
      return TRUE;
    }
  }
  return CWnd::OnNotify(wParam, lParam, pResult);
}

// A query sent to the sheet goes to each page that has a window, and the first non-zero answer
// ends the round.
BOOL CPropertySheet::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == PSM_QUERYSIBLINGS) {
    for (CPropertyPage* p : m_pages)
      if (p->GetWidget())
        if (LRESULT r = p->SendMessage(message, wParam, lParam)) {
          *pResult = r;
          return TRUE;
        }
    *pResult = 0;
    return TRUE;
  }
  return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) {
  // GetKeyState is negative while a key is down, so without Ctrl the message goes on to the base.
  if (pMsg->message != WM_KEYDOWN || IsWizard() || GetPageCount() < 2 || GetKeyState(VK_CONTROL) >= 0)
    return CWnd::PreTranslateMessage(pMsg);
  int step = 0;
  if (pMsg->wParam == VK_TAB) step = GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
  else if (pMsg->wParam == VK_NEXT) step = 1;
  else if (pMsg->wParam == VK_PRIOR) step = -1;
  if (!step) return CWnd::PreTranslateMessage(pMsg);
  const int count = GetPageCount();
  // Adding count keeps the sum from going negative: back from page 0 of 3 is (0 - 1 + 3) % 3 = 2.
  // The key is used up even if the active page refuses to leave.
  ShowPage((GetActiveIndex() + step + count) % count, true, 0);
  return TRUE;
}

// nButton is a position in the table, so its order matters. TRUE means the button's action was
// run, not that the sheet closed; a missing or disabled button gives FALSE.
BOOL CPropertySheet::PressButton(int nButton) {
  static const UINT ids[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDOK, ID_APPLY_NOW, IDCANCEL, IDHELP};
  if (nButton < 0 || nButton > 6) return FALSE;
  UINT id = ids[nButton];
  CWnd* b = GetDlgItem(static_cast<int>(id));
  if (!b || !b->IsWindowEnabled()) return FALSE;
  OnButton(id);
  return TRUE;
}

INT_PTR CPropertySheet::DoModal() {
  uiqt::FocusKeeper focus;
  if (!Build(m_pParentWnd, true)) return -1;
  HWND self = m_hWnd;
  // A page or OnInitDialog may have called EndDialog during Build; the loop is then not entered.
  if (!m_bEnded) {
    uiqt::ShowModal(GetWidget());
    ModalInfo info;
    info.kind = ModalKind::PropertySheet;
    info.wnd = this;
    GetWindowText(info.caption);
    auto alive = info.alive;
    // The loop may call this late, so it first checks that the sheet is still there and still owns
    // the same window.
    info.end = [this, self, alive](int result) {
      if (*alive && FromHandlePermanent(self) == this) EndDialog(result);
    };
    uiqt::RunModalLoop(&m_pLoop, info, [this] { return m_bEnded; });
  }
  // The window may already be gone when the loop ends, and is destroyed only if it is still this
  // sheet's.
  if (FromHandlePermanent(self) == this) DestroyWindow();
  focus.Restore();
  // With no window left, GetActiveIndex falls back to the start page, and m_pTab must not lead to
  // a dead control.
  m_nActive = -1;
  m_pTab = nullptr;
  return m_nResult;
}

// dwStyle only decides whether the sheet is shown at once; the window's styles are fixed in Build.
BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD) {
  if (!Build(pParentWnd ? pParentWnd : m_pParentWnd, false)) return FALSE;
  if (dwStyle == static_cast<DWORD>(-1) || (dwStyle & WS_VISIBLE)) ShowWindow(SW_SHOW);
  return TRUE;
}

// The result and the flag are set before the loop is told to exit, because its end condition reads
// m_bEnded and DoModal returns m_nResult. A modeless sheet is only hidden and keeps its window.
void CPropertySheet::EndDialog(int nEndID) {
  m_nResult = nEndID;
  m_bEnded = true;
  if (m_bModal) {
    if (QWidget* w = GetWidget()) w->hide();
    uiqt::ExitModalLoop(m_pLoop);
  } else {
    ShowWindow(SW_HIDE);
  }
}
