/*
 * Puts a program's main window on a QMainWindow and joins its menu bar, accelerators, tool bars
 * and status bar to one command route. Menu clicks, tool buttons and accelerator keys turn into
 * WM_COMMAND for the frame, and OnCmdMsg offers a command to the frame first and the program
 * object second. State flows the other way through CCmdUI: when a menu opens or the idle message
 * arrives, update handlers say what is enabled, checked or renamed, and the result is copied to
 * the menu or bar. A control bar needs a frame whose window already exists. It joins the frame's
 * m_bars when created and leaves it in its destructor.
 */
#include "platform/ui/FrameWnd.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "platform/ui/Bitmap.h"
#include "platform/ui/Icons.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/qt/QtGdi.h"
#include "platform/ui/qt/QtMenu.h"
#include "platform/ui/qt/QtUtil.h"
#include "platform/ui/qt/QtWnd.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

// The two standard bar ids get their toggle command and their menu check mark here, so a frame has
// both without mapping them itself. An id with no bar behind it shows as disabled and unchecked.
CFrameWnd::CFrameWnd() {
  for (UINT id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
    MapCommand(id, std::function<void()>([this, id] { OnBarCheck(id); }));
    MapUpdateUI(id, std::function<void(CCmdUI*)>([this](CCmdUI* ui) {
                  CControlBar* bar = GetControlBar(ui->m_nID);
                  ui->Enable(bar != nullptr);
                  ui->SetCheck(bar && bar->IsVisible() ? 1 : 0);
                }));
  }
}

CFrameWnd::~CFrameWnd() {
  // Cleared before DestroyWindow because PostNcDestroy would otherwise delete this object a second
  // time, from inside its own destructor.
  m_bAutoDelete = FALSE;
  if (GetWidget()) DestroyWindow();
}

// The main window holds a separate central widget as the client area, so menu and bars take their
// room outside it. It is recorded in the window state as the client.
QWidget* CFrameWnd::CreatePlainWidget(QWidget* parent, const CREATESTRUCT&) {
  auto* main = new QMainWindow(parent, Qt::Window);
  auto* client = new QWidget(main);
  // Mouse events the client leaves unhandled stop here instead of going on to the main window as
  // well.
  client->setAttribute(Qt::WA_NoMousePropagation, true);
  // Qt does not erase the background before a paint, so the client's painting has to cover every
  // pixel it is asked for.
  client->setAttribute(Qt::WA_OpaquePaintEvent, true);
  // Without tracking, Qt reports mouse moves only while a button is held down.
  client->setMouseTracking(true);
  client->setFocusPolicy(Qt::ClickFocus);
  main->setCentralWidget(client);
  GetState()->client = client;
  return main;
}

// The menu is loaded before the window exists but attached only afterwards, since SetMenu needs
// the window. Only a menu given as a resource id is loaded; a menu named by a string is ignored.
BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       LPCSTR lpszMenuName, DWORD dwExStyle, void*) {
  m_strTitle = lpszWindowName ? lpszWindowName : "";
  if (lpszMenuName && IS_INTRESOURCE(lpszMenuName)) {
    m_menu.LoadMenu(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszMenuName)));
  }
  CRect r(rect);
  // Only the left edge is tested for the default, so a rectangle with CW_USEDEFAULT there loses
  // its other three values too and becomes 640 by 480 at (40, 40).
  if (r.left == CW_USEDEFAULT) r = CRect(40, 40, 40 + 640, 40 + 480);
  if (!CreateEx(dwExStyle, lpszClassName ? lpszClassName : "AfxFrameOrView", lpszWindowName, dwStyle & ~WS_CHILD,
                r.left, r.top, r.Width(), r.Height(), pParentWnd ? pParentWnd->m_hWnd : 0, nullptr))
    return FALSE;
  // The rectangle is the window's, frame included: a place the program
  // saved from GetWindowRect opens the same next time.
  SetWindowPos(nullptr, 0, 0, r.Width(), r.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (m_menu.m_hMenu) SetMenu(&m_menu);
  return TRUE;
}

// The title is the resource string up to its first line break: "Monitor\nDoc" gives "Monitor". An
// empty result falls back to the program's name. Menu, accelerators and icon are optional, and a
// resource lacking them still yields a frame; only a failed window creation returns FALSE.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, void* pContext) {
  CString title = AfxLoadString(nIDResource);
  int nl = title.Find('\n');
  if (nl >= 0) title = title.Left(nl);
  if (title.IsEmpty()) title = AfxGetAppName();
  const bool hasMenu = CResourceTable::Get().FindMenu(nIDResource) != nullptr;
  if (!Create(nullptr, title, dwDefaultStyle, rectDefault, pParentWnd,
              hasMenu ? MAKEINTRESOURCE(nIDResource) : nullptr, 0, pContext))
    return FALSE;
  // Kept only when the resource gave a title of its own, so m_strProgramTitle stays as it was when
  // the program's name is used.
  if (title != AfxGetAppName()) m_strProgramTitle = title;
  LoadAccelTable(nIDResource);
  if (HICON icon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(nIDResource))) SetIcon(icon, TRUE);
  return TRUE;
}

// Replaces the whole table, with no merging. When the resource has none, the accelerators already
// loaded stay in force.
BOOL CFrameWnd::LoadAccelTable(UINT nIDResource) {
  const auto* a = CResourceTable::Get().FindAccelerators(nIDResource);
  if (!a) return FALSE;
  m_accels = *a;
  return TRUE;
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
  // -1 stands for no particular show command and becomes SW_SHOW.
  ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
  BringWindowToTop();
}

// Nothing to compute: QMainWindow lays out its bars and central widget by itself.
void CFrameWnd::RecalcLayout(BOOL) {}

void CFrameWnd::SetMessageText(LPCSTR lpszText) {
  for (CControlBar* b : m_bars)
    if (auto* s = dynamic_cast<CStatusBar*>(b)) {
      // The message goes to the first separator pane, or to pane 0 in a bar without one. In a bar
      // with no panes yet, SetPaneText refuses the index and nothing happens.
      int i = s->CommandToIndex(ID_SEPARATOR);
      s->SetPaneText(i < 0 ? 0 : i, lpszText);
    }
}

void CFrameWnd::SetMessageText(UINT nID) {
  // A command's string is "prompt\ntool tip"; the bar shows the prompt (an
  // id without a string shows nothing, AFX_IDS_IDLEMESSAGE the idle text).
  CString s = AfxLoadString(nID);
  int nl = s.Find('\n');
  SetMessageText(nl >= 0 ? s.Left(nl) : s);
}

CWnd* CFrameWnd::GetMessageBar() {
  for (CControlBar* b : m_bars)
    if (dynamic_cast<CStatusBar*>(b)) return b;
  return nullptr;
}

void CFrameWnd::SetTitle(LPCSTR lpszTitle) {
  m_strTitle = lpszTitle ? lpszTitle : "";
  SetWindowText(m_strTitle);
}

CString CFrameWnd::GetTitle() const { return m_strTitle; }

// Builds a new QMenuBar from the frame's CMenu. The top-level entries are copied once, so a change
// to them shows only after another call, while the submenus are filled again each time they open.
void CFrameWnd::BuildMenuBar() {
  auto* main = qobject_cast<QMainWindow*>(GetWidget());
  if (!main) return;
  CMenu* menu = GetMenu();
  if (!menu || !menu->m_hMenu) {
    main->setMenuBar(nullptr);
    return;
  }
  auto* bar = new QMenuBar(main);
  // The handlers below hold the window handle instead of the object and look the frame up when
  // they run, so an event that arrives after the frame is gone finds no window.
  HWND self = m_hWnd;
  HMENU h = menu->m_hMenu;
  for (size_t k = 0; k < h->items.size(); ++k) {
    const auto& item = h->items[k];
    if (!item.sub) {
      QAction* a = bar->addAction(uiqt::MenuText(item.text));
      UINT id = item.id;
      // Posted, not sent, so the command runs from the message queue after Qt has finished with
      // the click. A handler may then rebuild the menu without pulling it from under the running
      // signal.
      QObject::connect(a, &QAction::triggered, bar, [self, id] { ::PostMessage(self, WM_COMMAND, id, 0); });
      continue;
    }
    QMenu* sub = bar->addMenu(uiqt::MenuText(item.text));
    HMENU subH = item.sub;
    int index = static_cast<int>(k);
    auto onCommand = [self](UINT id) { ::PostMessage(self, WM_COMMAND, id, 0); };
    auto onShow = [self](HMENU m, int i) {
      if (CWnd* w = CWnd::FromHandlePermanent(self))
        w->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(m), static_cast<LPARAM>(i));
    };
    // The message pane shows the highlighted item's prompt while a menu is
    // open, and the idle text again once it closes.
    auto onHover = [self](UINT id) {
      if (auto* f = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(self))) f->SetMessageText(id);
    };
    QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, subH, index, onCommand, onShow, onHover] {
      // The order matters: WM_INITMENUPOPUP lets the update handlers set grey, check marks and
      // texts in the CMenu first, and the Qt menu is then filled from the result. The other way
      // round it would show the state of the previous opening.
      onShow(subH, index);
      uiqt::FillQMenu(sub, subH, onCommand, onShow, onHover);
    });
    QObject::connect(sub, &QMenu::aboutToHide, sub, [self] {
      if (auto* f = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(self))) f->SetMessageText(AFX_IDS_IDLEMESSAGE);
    });
    uiqt::FillQMenu(sub, subH, onCommand, onShow, onHover);
  }
  main->setMenuBar(bar);
}

BOOL CFrameWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The default bar update steps in only when no handler is mapped for the idle message; a class
  // that maps one takes over the job and must update the bars itself.
  if (message == WM_IDLEUPDATECMDUI && !FindMessageHandler(message, nullptr)) {
    UpdateControlBars();
    *pResult = 0;
    return TRUE;
  }
  BOOL handled = CWnd::OnWndMsg(message, wParam, lParam, pResult);
  return handled;
}

void CFrameWnd::UpdateControlBars() {
  for (CControlBar* b : m_bars) b->OnUpdateCmdUI(this, m_bAutoMenuEnable);
}

// Returns the first bar with this id in order of creation, so bars that are to be found by id need
// different ids.
CControlBar* CFrameWnd::GetControlBar(UINT nID) const {
  for (CControlBar* b : m_bars)
    if (b->GetDlgCtrlID() == static_cast<int>(nID)) return b;
  return nullptr;
}

// Acts on the Qt widget the user sees, as the bar's own window is created without WS_VISIBLE and
// only stands for it.
void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL) {
  if (!pBar) return;
  if (QWidget* w = BarWidgetOf(pBar)) w->setVisible(bShow != FALSE);
}

BOOL CFrameWnd::OnBarCheck(UINT nID) {
  CControlBar* bar = GetControlBar(nID);
  if (!bar) return FALSE;
  ShowControlBar(bar, bar->IsVisible() ? FALSE : TRUE, FALSE);
  return TRUE;
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) {
  CWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
  if (!pPopupMenu || bSysMenu) return;
  // Each item asks its update handler; items without any handler go grey.
  // A handler may put items in (the recent-file list does) and then says
  // where the walk goes on.
  for (UINT i = 0; i < pPopupMenu->GetMenuItemCount(); ++i) {
    UINT id = pPopupMenu->GetMenuItemID(static_cast<int>(i));
    // Separators and items that open a submenu have no command of their own to ask about.
    if (id == 0 || id == 0xFFFFFFFF) continue;
    CCmdUI ui;
    ui.m_nID = id;
    ui.m_nIndex = i;
    ui.m_pMenu = pPopupMenu;
    // Ids from 0xF000 up are asked too, but with automatic disabling off, so having no handler
    // does not grey them.
    ui.DoUpdate(this, m_bAutoMenuEnable && id < 0xF000);
    // A changed index means the handler has dealt with the items up to there. If the handler for
    // item 4 sets it to 6, the loop's own increment resumes at 7, and the inserted items are not
    // asked again.
    if (ui.m_nIndex != i) {
      i = ui.m_nIndex;
      continue;
    }
    if (ui.m_bEnableChanged)
      pPopupMenu->EnableMenuItem(i, MF_BYPOSITION | (ui.m_bEnabled ? MF_ENABLED : MF_GRAYED));
    // A negative m_nCheck means the handler said nothing about the check mark, so the item keeps
    // the one it has.
    if (ui.m_nCheck >= 0) pPopupMenu->CheckMenuItem(i, MF_BYPOSITION | (ui.m_nCheck ? MF_CHECKED : MF_UNCHECKED));
    if (ui.m_bTextSet) {
      // A new text keeps the item's grey and check marks.
      UINT state = pPopupMenu->GetMenuState(i, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MFT_RADIOCHECK);
      pPopupMenu->ModifyMenu(i, MF_BYPOSITION | MF_STRING | state, id, ui.m_strText);
    }
  }
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN) return CWnd::PreTranslateMessage(pMsg);
  const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0,
             alt = pMsg->message == WM_SYSKEYDOWN || GetKeyState(VK_MENU) < 0;
  // F1 first asks for help from the window in front (the focused view or
  // control, the frame's own topic last); a frame without one lets the key
  // go on to its accelerators.
  if (pMsg->wParam == VK_F1 && !shift && !ctrl && !alt) {
    // A key aimed at a window outside this frame asks for help on the frame itself.
    CWnd* target = FromHandlePermanent(pMsg->hwnd);
    if (ShowHelpFor(target && (target == this || IsChild(target)) ? target : this)) return TRUE;
  }
  for (const ACCEL& a : m_accels) {
    // Only entries given as virtual keys are matched; those given as characters are passed over.
    if (!(a.fVirt & FVIRTKEY)) continue;
    if (a.key != pMsg->wParam) continue;
    // All three modifiers must match exactly, so Ctrl+Shift+S does not set off an entry for
    // Ctrl+S. The first matching entry in the table wins.
    if (((a.fVirt & FSHIFT) != 0) != shift || ((a.fVirt & FCONTROL) != 0) != ctrl || ((a.fVirt & FALT) != 0) != alt)
      continue;
    // The 1 in the high word marks the command as coming from an accelerator. The key counts as
    // used even when no handler takes the command.
    SendMessage(WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
    return TRUE;
  }
  return CWnd::PreTranslateMessage(pMsg);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // Then the program object, as the class library routes commands.
  CWinApp* app = AfxGetApp();
  return app ? app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

void CFrameWnd::PostNcDestroy() {
  // A frame must therefore be made with new unless m_bAutoDelete is cleared, and nothing may touch
  // the object after this call.
  if (m_bAutoDelete) delete this;
}

// ---------------------------------------------------------------------------
// Control bars

CControlBar::~CControlBar() {
  // Takes the bar out of the frame's list, so the idle update does not call a dead object. Bars
  // that are members of a derived frame are destroyed before the CFrameWnd part, so the list still
  // exists at this point.
  if (m_pFrame) {
    auto& bars = m_pFrame->m_bars;
    bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
  }
}

void CControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

BOOL CControlBar::IsVisible() const {
  const QWidget* w = CFrameWnd::BarWidgetOf(this);
  // Uses isHidden rather than isVisible: a bar counts as visible while the frame itself is not yet
  // shown, and only an explicit hide turns it off.
  return w && !w->isHidden() ? TRUE : FALSE;
}

namespace {

// The style here leaves out the checked and disabled flags once set through SetButtonStyle; those
// live in the action, which clicks and update handlers change.
struct ToolButton {
  UINT id = 0;
  UINT style = TBBS_BUTTON;
  QAction* action = nullptr;
  CString text;
};

struct ToolData {
  std::vector<ToolButton> buttons;
  QImage strip;
  // Size of one picture in the strip; the pictures lie side by side, and this width is the step
  // between them.
  QSize image{16, 15};
};

// Creates the data on first use, so callers need no null check. The cast is unchecked: the same
// slot holds StatusData for a status bar, so this may only be called for a tool bar.
ToolData* ToolOf(const CWnd* w) {
  WndState* st = w->GetState();
  if (!st->data) st->data = std::make_shared<ToolData>();
  return static_cast<ToolData*>(st->data.get());
}

struct StatusPane {
  UINT id = 0;
  UINT style = 0;
  int width = 0;
  QLabel* label = nullptr;
};

struct StatusData {
  std::vector<StatusPane> panes;
};

// The status bar's counterpart of ToolOf, with the same unchecked cast.
StatusData* StatusOf(const CWnd* w) {
  WndState* st = w->GetState();
  if (!st->data) st->data = std::make_shared<StatusData>();
  return static_cast<StatusData*>(st->data.get());
}

}  // namespace

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, CRect, UINT nID) {
  auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd);
  if (!frame || !frame->GetWidget()) return FALSE;
  // WS_VISIBLE is kept from this window and applied to the Qt tool bar below, which is what
  // appears on screen.
  if (!CWnd::CreateEx(0, nullptr, nullptr, (dwStyle | WS_CHILD) & ~WS_VISIBLE, 0, 0, 0, 0, frame->m_hWnd,
                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
    return FALSE;
  // The window made above stands for the bar; the Qt tool bar shows it.
  auto* main = qobject_cast<QMainWindow*>(frame->GetWidget());
  auto* tb = new QToolBar(main);
  tb->setMovable(false);
  tb->setFloatable(false);
  tb->setIconSize(QSize(16, 15));
  main->addToolBar((dwStyle & CBRS_BOTTOM) ? Qt::BottomToolBarArea : Qt::TopToolBarArea, tb);
  tb->setVisible(dwStyle & WS_VISIBLE);
  GetState()->data = std::make_shared<ToolData>();
  ToolOf(this)->buttons.clear();
  m_pFrame = frame;
  frame->m_bars.push_back(this);
  tb->setObjectName(QStringLiteral("vt_toolbar"));
  // This property is the only link from the CToolBar to its Qt tool bar. QtBarOf searches for it,
  // so without it the bar could be neither filled nor shown or hidden.
  tb->setProperty("vt_hwnd", static_cast<qulonglong>(m_hWnd));
  return TRUE;
}

namespace {
QToolBar* QtBarOf(const CControlBar* bar) {
  if (!bar->m_pFrame) return nullptr;
  auto* main = qobject_cast<QMainWindow*>(bar->m_pFrame->GetWidget());
  if (!main) return nullptr;
  const auto bars = main->findChildren<QToolBar*>();
  for (QToolBar* t : bars)
    if (t->property("vt_hwnd").toULongLong() == bar->m_hWnd) return t;
  return nullptr;
}
}  // namespace

// A tool bar is found by its handle property, while a status bar is the one QStatusBar its main
// window has. Other kinds of bar yield null, so they count as not visible and ShowControlBar
// leaves them alone.
QWidget* CFrameWnd::BarWidgetOf(const CControlBar* pBar) {
  if (!pBar) return nullptr;
  if (dynamic_cast<const CToolBar*>(pBar)) return QtBarOf(pBar);
  if (dynamic_cast<const CStatusBar*>(pBar) && pBar->m_pFrame) {
    auto* main = qobject_cast<QMainWindow*>(pBar->m_pFrame->GetWidget());
    return main ? main->statusBar() : nullptr;
  }
  return nullptr;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource) {
  const auto* ids = CResourceTable::Get().FindToolBar(nIDResource);
  if (!ids) return FALSE;
  // Must come before SetButtons, which cuts the icons out of the strip as it makes the buttons. A
  // missing bitmap is no failure: the buttons are made without pictures.
  LoadBitmap(nIDResource);
  return SetButtons(ids->data(), static_cast<int>(ids->size()));
}

BOOL CToolBar::LoadBitmap(UINT nIDResource) {
  CBitmap bmp;
  if (!bmp.LoadBitmap(nIDResource)) return FALSE;
  ToolOf(this)->strip = uiqt::BitmapOf(bmp.m_hObject)->image;
  return TRUE;
}

// Affects how later SetButtons calls cut the strip; icons already made keep the cell they were cut
// from.
void CToolBar::SetSizes(SIZE, SIZE sizeImage) {
  ToolOf(this)->image = QSize(sizeImage.cx, sizeImage.cy);
  if (QToolBar* tb = QtBarOf(this)) tb->setIconSize(ToolOf(this)->image);
}

// Replaces all the buttons, so styles and texts set earlier are lost. It fails before the bar has
// been created.
BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
  QToolBar* tb = QtBarOf(this);
  ToolData* d = ToolOf(this);
  if (!tb) return FALSE;
  tb->clear();
  d->buttons.clear();
  HWND frame = m_pFrame->m_hWnd;
  int image = 0;
  for (int i = 0; i < nIDCount; ++i) {
    ToolButton b;
    b.id = lpIDArray ? lpIDArray[i] : 0;
    if (b.id == ID_SEPARATOR) {
      b.style = TBBS_SEPARATOR;
      b.action = tb->addSeparator();
    } else {
      b.action = tb->addAction(QString());
      // The picture is the next cell of the strip; the light grey of the
      // strip is transparent, as tool bar bitmaps have it.
      if (!d->strip.isNull()) {
        // With 16-pixel cells, picture 2 starts at x = 32. The conversion gives the cell an alpha
        // channel, without which its pixels could not be made transparent.
        QImage cell = d->strip.copy(image * d->image.width(), 0, d->image.width(), d->image.height())
                          .convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < cell.height(); ++y)
          for (int x = 0; x < cell.width(); ++x)
            if ((cell.pixel(x, y) & 0xFFFFFF) == 0xC0C0C0) cell.setPixel(x, y, 0);
        b.action->setIcon(QIcon(QPixmap::fromImage(cell)));
      }
      // Separators do not use up a picture: for the ids A, separator, B, button B takes cell 1
      // although its index is 2.
      ++image;
      UINT id = b.id;
      QObject::connect(b.action, &QAction::triggered, tb, [frame, id] { ::PostMessage(frame, WM_COMMAND, id, 0); });
      // A command's string is "prompt\ntool tip".
      CString tip = AfxLoadString(id);
      int nl = tip.Find('\n');
      // Text after the line break is the tip: "Save the settings\nSave" gives "Save". A string
      // without a break gives an empty tip.
      b.action->setToolTip(nl >= 0 ? uiqt::Q(tip.Mid(nl + 1)) : QString());
    }
    d->buttons.push_back(b);
  }
  return TRUE;
}

// The index counts separators as well, and -1 means not found.
int CToolBar::CommandToIndex(UINT nIDFind) const {
  const auto& b = ToolOf(this)->buttons;
  for (size_t i = 0; i < b.size(); ++i)
    if (b[i].id == nIDFind) return static_cast<int>(i);
  return -1;
}

UINT CToolBar::GetItemID(int nIndex) const {
  const auto& b = ToolOf(this)->buttons;
  return nIndex >= 0 && static_cast<size_t>(nIndex) < b.size() ? b[static_cast<size_t>(nIndex)].id : 0;
}

int CToolBar::GetCount() const { return static_cast<int>(ToolOf(this)->buttons.size()); }

// Joins the stored style with the action's present state, so a check or disable made by an update
// handler shows up here too.
UINT CToolBar::GetButtonStyle(int nIndex) const {
  const auto& b = ToolOf(this)->buttons;
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= b.size()) return 0;
  const ToolButton& t = b[static_cast<size_t>(nIndex)];
  UINT s = t.style & ~(TBBS_CHECKED | TBBS_DISABLED);
  if (t.action && t.action->isChecked()) s |= TBBS_CHECKED;
  if (t.action && !t.action->isEnabled()) s |= TBBS_DISABLED;
  return s;
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle) {
  auto& b = ToolOf(this)->buttons;
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= b.size()) return;
  ToolButton& t = b[static_cast<size_t>(nIndex)];
  t.style = nStyle & ~(TBBS_CHECKED | TBBS_DISABLED);
  if (!t.action) return;
  // An action can show as checked only when it is checkable, so TBBS_CHECKED makes it so even
  // without TBBS_CHECKBOX.
  t.action->setCheckable((nStyle & TBBS_CHECKBOX) || (nStyle & TBBS_CHECKED));
  t.action->setChecked(nStyle & TBBS_CHECKED);
  t.action->setEnabled(!(nStyle & TBBS_DISABLED));
}

BOOL CToolBar::SetButtonText(int nIndex, LPCSTR lpszText) {
  auto& b = ToolOf(this)->buttons;
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= b.size()) return FALSE;
  ToolButton& t = b[static_cast<size_t>(nIndex)];
  t.text = lpszText ? lpszText : "";
  if (t.action) t.action->setText(uiqt::Q(t.text));
  // The layout belongs to the whole tool bar: a text on one button switches them all to text under
  // the picture.
  if (QToolBar* tb = QtBarOf(this)) tb->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  return TRUE;
}

CString CToolBar::GetButtonText(int nIndex) const {
  const auto& b = ToolOf(this)->buttons;
  return nIndex >= 0 && static_cast<size_t>(nIndex) < b.size() ? b[static_cast<size_t>(nIndex)].text : CString();
}

// Runs once per button on each idle update. Only what a handler actually set is applied, and the
// flag decides whether a command without a handler is disabled.
void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  auto& b = ToolOf(this)->buttons;
  for (size_t i = 0; i < b.size(); ++i) {
    if (b[i].style & TBBS_SEPARATOR || !b[i].action) continue;
    CCmdUI ui;
    ui.m_nID = b[i].id;
    ui.m_nIndex = static_cast<UINT>(i);
    ui.m_pOther = this;
    ui.DoUpdate(pTarget, bDisableIfNoHndler);
    if (ui.m_bEnableChanged) b[i].action->setEnabled(ui.m_bEnabled);
    if (ui.m_nCheck >= 0) {
      b[i].action->setCheckable(true);
      b[i].action->setChecked(ui.m_nCheck != 0);
    }
  }
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  auto* frame = dynamic_cast<CFrameWnd*>(pParentWnd);
  if (!frame || !frame->GetWidget()) return FALSE;
  if (!CWnd::CreateEx(0, nullptr, nullptr, (dwStyle | WS_CHILD) & ~WS_VISIBLE, 0, 0, 0, 0, frame->m_hWnd,
                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
    return FALSE;
  // The main window has a single status bar, so a frame can show only one CStatusBar; a second
  // would put its labels into the same widget.
  auto* main = qobject_cast<QMainWindow*>(frame->GetWidget());
  main->statusBar()->setVisible(dwStyle & WS_VISIBLE);
  main->statusBar()->setSizeGripEnabled(false);
  GetState()->data = std::make_shared<StatusData>();
  m_pFrame = frame;
  frame->m_bars.push_back(this);
  return TRUE;
}

// Replaces all panes. The array must hold nIDCount ids, as it is read without a null test.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  auto* main = m_pFrame ? qobject_cast<QMainWindow*>(m_pFrame->GetWidget()) : nullptr;
  if (!main) return FALSE;
  QStatusBar* sb = main->statusBar();
  StatusData* d = StatusOf(this);
  // Deleting a label also takes it out of the Qt status bar, so the old panes leave no gap.
  for (auto& p : d->panes) delete p.label;
  d->panes.clear();
  for (int i = 0; i < nIDCount; ++i) {
    StatusPane p;
    p.id = lpIDArray[i];
    p.label = new QLabel(sb);
    p.label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (p.id == ID_SEPARATOR) {
      p.style = SBPS_NOBORDERS | SBPS_STRETCH;
      p.label->setFrameStyle(QFrame::NoFrame);
      // Separator panes stretch on the left, while the indicators are added as permanent widgets
      // on the right. The index follows the array, not the screen: for an indicator followed by a
      // separator, pane 0 appears to the right of pane 1.
      sb->addWidget(p.label, 1);
    } else {
      CString text = AfxLoadString(p.id);
      p.label->setText(uiqt::Q(text));
      // The width is measured from the indicator's own string, and as a minimum it keeps the pane
      // from shrinking when a shorter text is set.
      p.width = QFontMetrics(p.label->font()).horizontalAdvance(uiqt::Q(text)) + 6;
      p.label->setMinimumWidth(p.width);
      sb->addPermanentWidget(p.label);
    }
    d->panes.push_back(p);
  }
  return TRUE;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL) {
  StatusData* d = StatusOf(this);
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= d->panes.size()) return FALSE;
  d->panes[static_cast<size_t>(nIndex)].label->setText(uiqt::Q(lpszNewText));
  return TRUE;
}

CString CStatusBar::GetPaneText(int nIndex) const {
  StatusData* d = StatusOf(this);
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= d->panes.size()) return "";
  return uiqt::C(d->panes[static_cast<size_t>(nIndex)].label->text());
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
  StatusData* d = StatusOf(this);
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= d->panes.size()) return;
  StatusPane& p = d->panes[static_cast<size_t>(nIndex)];
  p.id = nID;
  p.style = nStyle;
  p.width = cxWidth;
  // A stretching pane keeps the width its layout gives it; any other is fixed to the requested
  // width plus 6 pixels.
  if (!(nStyle & SBPS_STRETCH)) p.label->setFixedWidth(cxWidth + 6);
  p.label->setFrameStyle((nStyle & SBPS_NOBORDERS) ? QFrame::NoFrame : (QFrame::Panel | QFrame::Sunken));
  p.label->setEnabled(!(nStyle & SBPS_DISABLED));
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
  StatusData* d = StatusOf(this);
  // An index out of range leaves the caller's three variables untouched, so they should be set
  // beforehand.
  if (nIndex < 0 || static_cast<size_t>(nIndex) >= d->panes.size()) return;
  const StatusPane& p = d->panes[static_cast<size_t>(nIndex)];
  nID = p.id;
  nStyle = p.style;
  cxWidth = p.width;
}

// Returns the first match, which for ID_SEPARATOR is the pane that SetMessageText writes to.
int CStatusBar::CommandToIndex(UINT nIDFind) const {
  StatusData* d = StatusOf(this);
  for (size_t i = 0; i < d->panes.size(); ++i)
    if (d->panes[i].id == nIDFind) return static_cast<int>(i);
  return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const {
  StatusData* d = StatusOf(this);
  return nIndex >= 0 && static_cast<size_t>(nIndex) < d->panes.size() ? d->panes[static_cast<size_t>(nIndex)].id : 0;
}

int CStatusBar::GetCount() const { return static_cast<int>(StatusOf(this)->panes.size()); }

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL) {
  StatusData* d = StatusOf(this);
  for (size_t i = 0; i < d->panes.size(); ++i) {
    StatusPane& p = d->panes[i];
    // The separator pane belongs to the message text, so no update handler is asked about it.
    if (p.id == ID_SEPARATOR) continue;
    CCmdUI ui;
    ui.m_nID = p.id;
    ui.m_nIndex = static_cast<UINT>(i);
    ui.m_pOther = this;
    // Automatic disabling is off whatever the frame asks for: an indicator without a handler keeps
    // its present look.
    ui.DoUpdate(pTarget, FALSE);
    if (ui.m_bEnableChanged) p.label->setEnabled(ui.m_bEnabled);
    if (ui.m_bTextSet) p.label->setText(uiqt::Q(ui.m_strText));
  }
}
