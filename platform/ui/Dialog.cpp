/*
 * Builds dialogs from templates as Qt widgets and runs them modally or modelessly.
 * CreateFromTemplate makes the window and its controls and then sends WM_INITDIALOG; DoModal adds
 * a nested event loop that lasts until EndDialog. Escape and the close box become a WM_COMMAND
 * with IDCANCEL, which the constructor maps to OnCancel, as it maps IDOK to OnOK. EndDialog and
 * the loop share m_bEnded, m_nModalResult and m_pLoop. A handler may destroy the window during a
 * message, so the code keeps the handle and checks that it still belongs to this object before
 * going on.
 */
#include "platform/ui/Dialog.h"

#include <algorithm>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEventLoop>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/ModalHook.h"
#include "platform/ui/qt/QtApp.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/qt/QtControls.h"
#include "platform/ui/qt/QtDialog.h"
#include "platform/ui/qt/QtGdi.h"
#include "platform/ui/qt/QtUtil.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace {

constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
// Stands in the high word of a DM_GETDEFID answer to mark the low word as a real button id;
// keyPressEvent falls back to IDOK without it.
constexpr WORD DC_HASDEFID = 0x534B;

// A letter that no control took, as a dialog takes it: the button whose
// mnemonic it is is pressed, as with Alt and the letter (a check box or a
// radio button gets the focus too); where several share the letter the
// focus moves to the next of them.
bool PressMnemonic(QWidget* window, QKeyEvent* e) {
  // Shift and the keypad still count as plain typing; Ctrl, Alt or Meta make the key something
  // else.
  if (e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) return false;
  const QString text = e->text();
  if (text.size() != 1 || !text[0].isLetterOrNumber()) return false;
  // The mnemonic as Qt reads it from a text: Alt and the letter.
  const QKeySequence key(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(text[0].toUpper().unicode())));
  // The search goes through all nested children, so buttons on an inner page are found too; the
  // window test drops those that belong to another top-level window.
  std::vector<QAbstractButton*> matches;
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
    if (b->window() == window && b->isVisible() && b->isEnabled() && QKeySequence::mnemonic(b->text()) == key)
      matches.push_back(b);
  if (matches.empty()) return false;
  if (matches.size() > 1) {
    // With three matches, focus on the second moves to the third, and focus on the third or
    // outside them moves to the first. Nothing is clicked, since the letter is ambiguous.
    auto at = std::find(matches.begin(), matches.end(), QApplication::focusWidget());
    QAbstractButton* next = at == matches.end() || at + 1 == matches.end() ? matches.front() : *(at + 1);
    next->setFocus(Qt::ShortcutFocusReason);
    return true;
  }
  QAbstractButton* b = matches.front();
  if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) b->setFocus(Qt::ShortcutFocusReason);
  // The click can run a handler that closes the dialog, so nothing of the window is touched
  // afterwards.
  b->click();
  return true;
}

}  // namespace

namespace uiqt {

VtDialog::VtDialog(WndHook* hook, QWidget* parent, bool child, bool modal)
    : QDialog(parent, child ? Qt::Widget : Qt::Dialog), m_hook(hook) {
  // QDialog makes itself a window unless told otherwise.
  if (child) setWindowFlags(Qt::Widget);
  setSizeGripEnabled(false);
  setModal(false);
  if (modal && !child) setWindowModality(Qt::ApplicationModal);
}

// QDialog calls this for Escape. It only sends the Cancel command and does not hide the widget, so
// the dialog stays open unless OnCancel ends it.
void VtDialog::reject() {
  if (CWnd* w = m_hook ? m_hook->wnd : nullptr) w->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

void VtDialog::keyPressEvent(QKeyEvent* e) {
  // A dialog inside another (a sheet's page) leaves Enter and Escape to the
  // dialog around it, whose buttons they press.
  const bool dialogKey = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape;
  if (dialogKey && !isWindow()) {
    // An ignored key event travels on to the parent widget, and so reaches the outer dialog.
    e->ignore();
    return;
  }
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->modifiers()) {
    const auto buttons = findChildren<QPushButton*>();
    for (QPushButton* pb : buttons)
      if (pb->isDefault() && pb->isVisible() && pb->window() == window()) {
        // A disabled default button still uses up the key, so Enter does not fall through to IDOK.
        if (pb->isEnabled()) pb->click();
        return;
      }
    if (CWnd* w = m_hook ? m_hook->wnd : nullptr) {
      // No visible default push button was found, so the window is asked for its default id, and
      // the command is sent even if no button has that id.
      DWORD def = static_cast<DWORD>(w->SendMessage(DM_GETDEFID));
      UINT id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
      w->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
    }
    return;
  }
  // (A page leaves it to its sheet, which looks at the whole window.)
  if (isWindow() && PressMnemonic(this, e)) return;
  // Escape in a top-level dialog arrives here, and QDialog turns it into reject().
  QDialog::keyPressEvent(e);
}

// Runs a nested event loop and publishes it in *loopSlot for ExitModalLoop. The slot is written
// again after the loop, so its owner must live until this returns.
void RunModalLoop(void** loopSlot, ModalInfo& info, const std::function<bool()>& ended) {
  QEventLoop loop;
  *loopSlot = &loop;
  AnnounceModal(info);
  // Asked after the announcement, which may already have ended the dialog: an exit sent to a loop
  // that is not yet running is lost, and exec would then wait on.
  if (!ended()) loop.exec(QEventLoop::DialogExec);
  RetireModal(info);
  *loopSlot = nullptr;
}

void ExitModalLoop(void* loop) {
  // Null when a dialog ends before its loop exists, for instance from OnInitDialog.
  if (loop) static_cast<QEventLoop*>(loop)->exit(0);
}

FocusKeeper::FocusKeeper() : m_focus(QApplication::focusWidget()) {}

void FocusKeeper::Restore() {
  QWidget* w = m_focus.data();
  // A widget that has been hidden or disabled meanwhile does not get the focus back.
  if (!w || !w->isVisible() || !w->isEnabled()) return;
  w->window()->activateWindow();
  w->setFocus(Qt::ActiveWindowFocusReason);
}

void ShowModal(QWidget* w) {
  if (w->windowModality() != Qt::ApplicationModal) {
    // Shown already, the window would stay modeless: Qt takes a modality
    // only as a window is shown.
    if (w->isVisible()) w->hide();
    w->setWindowModality(Qt::ApplicationModal);
  }
  w->show();
  RaiseWindow(w);
  w->activateWindow();
}

}  // namespace uiqt

namespace {

// The class's own answers to dialog messages; false leaves a message to others. TRUE for
// WM_INITDIALOG asks CreateFromTemplate to place the first focus.
bool DialogProc(CWnd* w, UINT msg, WPARAM wParam, LPARAM, LRESULT* result) {
  switch (msg) {
    case WM_INITDIALOG:
      *result = TRUE;
      return true;
    case WM_CLOSE:
      // The close box is Cancel (the program may refuse it in OnCancel).
      w->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      *result = 0;
      return true;
    case DM_GETDEFID:
      // A window of this class need not be a CDialog object; such a window answers with IDOK.
      if (auto* d = dynamic_cast<CDialog*>(w)) *result = static_cast<LRESULT>(d->GetDefID());
      else *result = MAKELONG(IDOK, DC_HASDEFID);
      return true;
    case DM_SETDEFID:
      if (auto* d = dynamic_cast<CDialog*>(w)) d->SetDefID(static_cast<UINT>(wParam));
      *result = TRUE;
      return true;
    default:
      return false;
  }
}

}  // namespace

namespace uiqt {

// Must have run before a dialog is created, because CreateFromTemplate asks for the class by this
// name.
void RegisterDialogClass() {
  WndClass c;
  c.name = "#32770";
  c.style = CS_DBLCLKS | CS_SAVEBITS;
  c.background = GetSysColorBrush(COLOR_3DFACE);
  c.proc = DialogProc;
  c.dialog = true;
  RegisterWndClass(c);
}

}  // namespace uiqt

// ---------------------------------------------------------------------------
// CDialog

CDialog::CDialog() {
  MapCommand(IDOK, [this] { OnOK(); });
  MapCommand(IDCANCEL, [this] { OnCancel(); });
}

// Delegates to the default constructor, which maps the OK and Cancel commands.
CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog() {
  m_nIDTemplate = nIDTemplate;
  m_nIDHelp = nIDTemplate;
  m_pParentWnd = pParentWnd;
}

CDialog::CDialog(const DialogTemplate& tmpl, CWnd* pParentWnd) : CDialog() {
  // A copy, so the caller's template need not outlive the constructor.
  m_pOwnTemplate = std::make_unique<DialogTemplate>(tmpl);
  m_nIDTemplate = tmpl.id;
  m_pParentWnd = pParentWnd;
}

CDialog::~CDialog() {
  // The derived part is already gone here, so messages sent by this destruction no longer reach a
  // derived class's overrides.
  if (GetWidget()) DestroyWindow();
}

// The dialog's own copy comes first, then the template last used, then the resource with the
// stored id.
const DialogTemplate* CDialog::GetTemplate() const {
  if (m_pOwnTemplate) return m_pOwnTemplate.get();
  if (m_pTemplate) return m_pTemplate;
  return CResourceTable::Get().FindDialog(m_nIDTemplate);
}

QWidget* CDialog::CreatePlainWidget(QWidget* parent, const CREATESTRUCT& cs) {
  // Reads m_bModal, which therefore has to be set before CreateEx.
  return new uiqt::VtDialog(GetState()->hook, parent, (cs.style & WS_CHILD) != 0, m_bModal);
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // A handler in the message map takes precedence; only without one is OnInitDialog called. Its
  // result decides about the default focus.
  if (message == WM_INITDIALOG && !FindMessageHandler(message, nullptr)) {
    *pResult = OnInitDialog();
    return TRUE;
  }
  return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CDialog::CreateFromTemplate(const DialogTemplate& tmpl, CWnd* pParentWnd, bool modal) {
  if (GetWidget()) return FALSE;
  uiqt::EnsureUiApplication();
  // Only the address is kept, so the template must live as long as the dialog may use it.
  m_pTemplate = &tmpl;
  m_items.clear();
  // Reset before the first message goes out, because a handler may call EndDialog during creation.
  m_bEnded = false;
  m_bModal = modal;
  m_nModalResult = -1;
  m_font.DeleteObject();
  m_font.Attach(CreateTemplateFont(tmpl));
  // Template measures are in units of the dialog's font, so the font has to exist before any
  // position or size is worked out.
  const CSize bu = uiqt::DialogBaseUnits(uiqt::QFontOf(static_cast<HFONT>(m_font.m_hObject)));
  const CRect client = MapDialogUnits(CRect(0, 0, tmpl.cx, tmpl.cy), bu);
  // The window stays hidden while it is being built; it is shown at the end, or by DoModal.
  DWORD style = tmpl.style & ~WS_VISIBLE;
  const bool child = (style & WS_CHILD) != 0;
  CWnd* owner = pParentWnd;
  if (!child) {
    // A top-level dialog without a parent belongs to the main window. The owner is then raised to
    // its top-level window, and dropped if that has no widget.
    if (!owner) owner = AfxGetMainWnd();
    if (owner) owner = owner->GetTopLevelParent();
    if (owner && !owner->GetWidget()) owner = nullptr;
  }
  CRect pos = MapDialogUnits(CRect(tmpl.x, tmpl.y, tmpl.x, tmpl.y), bu);
  if (!CreateEx(tmpl.exStyle, "#32770", tmpl.caption, style, pos.left, pos.top, client.Width(), client.Height(),
                owner ? owner->m_hWnd : 0, child ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(tmpl.id)) : nullptr))
    return FALSE;
  HWND self = m_hWnd;
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.m_hObject), FALSE);
  for (const DialogItem& item : tmpl.items) {
    const WndClass* cls = uiqt::FindWndClass(item.cls);
    CWnd* obj = cls && cls->makeObject ? cls->makeObject() : new CWnd;
    m_items.emplace_back(obj);
    // Corners are mapped, not sizes, so neighbours round alike: an item at 10 with width 20 ends
    // exactly where an item at 30 begins.
    CRect r = MapDialogUnits(CRect(item.x, item.y, item.x + item.cx, item.y + item.cy), bu);
    if (!obj->CreateEx(item.exStyle, item.cls, item.text, item.style | WS_CHILD, r.left, r.top, r.Width(), r.Height(),
                       m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(static_cast<UINT>(item.id)))))
      continue;
    obj->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.m_hObject), FALSE);
    // Creating a control sends messages that may destroy the dialog; the loop must then stop
    // before it uses m_items again.
    if (FromHandlePermanent(self) != this) return FALSE;
  }
  // The title bar shows the whole caption: a window narrower than its
  // title is widened to it. The window manager draws the title in its own
  // face, commonly the desktop's sans serif in bold at 8 or 9 points, wider
  // than the dialogs' condensed one: the wider of the two, beside the icon,
  // the three buttons of the bar and the room between them.
  if (!child && (style & WS_CAPTION) == WS_CAPTION && !tmpl.caption.IsEmpty()) {
    QFont title = QApplication::font();
    title.setBold(true);
    QFont desktop(QStringLiteral("Sans"), 9);
    desktop.setBold(true);
    const QString caption = QString::fromUtf8(tmpl.caption.GetString());
    const QFontMetrics fm(title), dm(desktop);
    const int text = std::max(fm.horizontalAdvance(caption), dm.horizontalAdvance(caption));
    // With a text 200 pixels wide and a font height of 16 this gives 200 + 5 * 24 = 320.
    const int need = text + 5 * (std::max(fm.height(), dm.height()) + 8);
    if (QWidget* w = GetWidget(); w && w->width() < need) w->resize(need, w->height());
  }
  // A template position of 0, 0 stands for no position, and the dialog is centred.
  if (!child && tmpl.x == 0 && tmpl.y == 0) CenterWindow(owner);
  PreInitDialog();
  // Sent once the controls exist, because OnInitDialog fills them through UpdateData(FALSE).
  LRESULT focusDefault = SendMessage(WM_INITDIALOG, 0, 0);
  if (FromHandlePermanent(self) != this) return FALSE;
  // A zero result means the handler has placed the focus itself.
  if (focusDefault && !m_bEnded) {
    if (CWnd* first = GetNextDlgTabItem(nullptr)) first->SetFocus();
  }
  if ((tmpl.style & WS_VISIBLE) && !modal && !m_bEnded) ShowWindow(SW_SHOW);
  return TRUE;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  m_nIDTemplate = nIDTemplate;
  // A null parent keeps the one given to the constructor.
  if (pParentWnd) m_pParentWnd = pParentWnd;
  const DialogTemplate* t = GetTemplate();
  return t ? CreateFromTemplate(*t, m_pParentWnd, false) : FALSE;
}

BOOL CDialog::CreateIndirect(const DialogTemplate& tmpl, CWnd* pParentWnd) {
  m_pOwnTemplate = std::make_unique<DialogTemplate>(tmpl);
  if (pParentWnd) m_pParentWnd = pParentWnd;
  return CreateFromTemplate(*m_pOwnTemplate, m_pParentWnd, false);
}

// Gives the result passed to EndDialog, or -1 when there is no template or the window could not be
// made. The object itself must outlive the call, since members are read after the loop.
INT_PTR CDialog::DoModal() {
  const DialogTemplate* t = GetTemplate();
  if (!t) return -1;
  // Taken before the dialog exists, as the dialog will move the focus.
  uiqt::FocusKeeper focus;
  if (!CreateFromTemplate(*t, m_pParentWnd, true)) return -1;
  HWND self = m_hWnd;
  // If WM_INITDIALOG already ended the dialog, it is never shown and no loop runs.
  if (!m_bEnded) {
    uiqt::ShowModal(GetWidget());
    ModalInfo info;
    info.kind = ModalKind::Dialog;
    info.wnd = this;
    info.templateId = t->id;
    GetWindowText(info.caption);
    DescribeModal(info);
    auto alive = info.alive;
    // The callback may be called after the dialog is gone, so it holds its own copy of alive and
    // tests that before touching this.
    info.end = [this, self, alive](int result) {
      if (*alive && FromHandlePermanent(self) == this) EndDialog(result);
    };
    uiqt::RunModalLoop(&m_pLoop, info, [this] { return m_bEnded; });
  }
  // A handler may have destroyed the window already; the focus goes back only after it is gone.
  if (FromHandlePermanent(self) == this) DestroyWindow();
  focus.Restore();
  return m_nModalResult;
}

// Only records the result and hides the window, so a handler can call it and still return
// normally. DoModal destroys a modal dialog after its loop; a modeless one stays hidden until the
// program destroys it.
void CDialog::EndDialog(int nResult) {
  m_nModalResult = nResult;
  m_bEnded = true;
  if (m_bModal) {
    if (QWidget* w = GetWidget()) w->hide();
    uiqt::ExitModalLoop(m_pLoop);
  } else {
    ShowWindow(SW_HIDE);
  }
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // A failed check leaves the dialog open, with the focus on the offending control.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// Called between the creation of the controls and WM_INITDIALOG.
void CDialog::PreInitDialog() {}

void CDialog::DescribeModal(ModalInfo&) {}

void CDialog::NextDlgCtrl() const {
  CWnd* next = GetNextDlgTabItem(GetFocus(), FALSE);
  if (next) next->SetFocus();
}

void CDialog::PrevDlgCtrl() const {
  CWnd* prev = GetNextDlgTabItem(GetFocus(), TRUE);
  if (prev) prev->SetFocus();
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl) {
  if (pWndCtrl) pWndCtrl->SetFocus();
}

// Keeps Qt's default flag and the style bits in step across the direct children. If no button has
// the id, none is default, and Enter sends that id as a command.
void CDialog::SetDefID(UINT nID) {
  m_nDefID = nID;
  for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
    if (auto* pb = qobject_cast<QPushButton*>(c->GetWidget())) {
      bool def = static_cast<UINT>(c->GetDlgCtrlID()) == nID;
      pb->setDefault(def);
      DWORD type = c->GetStyle() & BS_TYPEMASK;
      // Only the two plain push button types are swapped; other button types keep their type bits.
      if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)
        c->GetState()->style = (c->GetState()->style & ~BS_TYPEMASK) | (def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    }
  }
}

DWORD CDialog::GetDefID() const { return MAKELONG(static_cast<WORD>(m_nDefID), DC_HASDEFID); }

void CDialog::MapDialogRect(LPRECT lpRect) const {
  if (!lpRect) return;
  // Before the dialog has a font the system's base units are used, with the horizontal unit in the
  // low word and the vertical in the high word.
  CSize bu = m_font.m_hObject ? uiqt::DialogBaseUnits(uiqt::QFontOf(static_cast<HFONT>(m_font.m_hObject)))
                              : CSize(LOWORD(GetDialogBaseUnits()), HIWORD(GetDialogBaseUnits()));
  *lpRect = MapDialogUnits(CRect(lpRect), bu);
}
