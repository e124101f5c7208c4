/*
 * Implements the edit control on two Qt widgets, QLineEdit for one line and QPlainTextEdit for
 * ES_MULTILINE, behind the system's messages and notifications. CreateEdit builds the widget and
 * turns its signals into EN_ codes for the parent, while EditProc answers the messages that most
 * CEdit methods send. Each control has an EditData with its limit, its text encoding and a flag
 * that silences the signals while code sets the text. Multi-line text has single "\n" breaks
 * inside Qt and "\r\n" outside, so text and positions are converted on the way in and out.
 */
#include "platform/ui/Edit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include "platform/ui/qt/QtControls.h"
#include "platform/ui/qt/QtUtil.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace {

// Extra state of one edit. While settingText is true the change handlers return at once, so
// whoever sets it must clear it again and send any notification itself.
struct EditData {
  int limit = 0x7FFFFFFE;
  bool settingText = false;
  bool path = false;  // text in the file system's encoding
};

// Made on first use. The cast relies on nothing else storing another type in the data slot of an
// edit's WndState.
EditData* EditDataOf(CWnd* w) {
  WndState* st = w->GetState();
  if (!st->data) st->data = std::make_shared<EditData>();
  return static_cast<EditData*>(st->data.get());
}

// LineOf and MultiOf give null for the other kind of widget, so at most one of them is non-null;
// callers use that to tell the two kinds apart.
QLineEdit* LineOf(CWnd* w) { return qobject_cast<QLineEdit*>(w->GetWidget()); }
QPlainTextEdit* MultiOf(CWnd* w) { return qobject_cast<QPlainTextEdit*>(w->GetWidget()); }

void Changed(WndHook* hook) {
  CWnd* w = hook->wnd;
  if (!w) return;
  uiqt::NotifyParent(w, EN_UPDATE);
  // The parent's EN_UPDATE handler may destroy the window, so hook->wnd is read again instead of
  // using w.
  if (hook->wnd) uiqt::NotifyParent(hook->wnd, EN_CHANGE);
}

// The signal handlers are connected with hook as their context object, so Qt drops them when the
// hook is destroyed, and each checks hook->wnd before using the window.
QWidget* CreateEdit(WndHook* hook, const CREATESTRUCT& cs, QWidget* parent) {
  const DWORD style = static_cast<DWORD>(cs.style);
  const bool framed = (style & WS_BORDER) || (cs.dwExStyle & WS_EX_CLIENTEDGE);
  WndState* st = hook->wnd->GetState();
  if (style & ES_MULTILINE) {
    auto* e = new QPlainTextEdit(parent);
    e->setFrameStyle(framed ? (QFrame::StyledPanel | QFrame::Sunken) : QFrame::NoFrame);
    e->setReadOnly(style & ES_READONLY);
    // Lines wrap at the widget's width unless either horizontal scrolling style is given.
    e->setLineWrapMode((style & (WS_HSCROLL | ES_AUTOHSCROLL)) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    e->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    e->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    e->setTabChangesFocus(true);
    e->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    // A QPlainTextEdit shows its text in the viewport, inside the frame and scroll bars, so that
    // is the client area rather than the outer widget.
    st->client = e->viewport();
    QObject::connect(e, &QPlainTextEdit::textChanged, hook, [hook, e] {
      CWnd* w = hook->wnd;
      if (!w) return;
      EditData* d = EditDataOf(w);
      if (d->settingText) return;
      QString t = e->toPlainText();
      // QPlainTextEdit has no length limit of its own, so excess text is cut after the fact. With
      // limit 5, "abcdefg" and the caret at 7 become "abcde" and 5. The blocker keeps setPlainText
      // from entering this handler again, and the caret is put back because setPlainText moves it
      // to the start.
      if (t.size() > d->limit) {
        QSignalBlocker block(e);
        QTextCursor c = e->textCursor();
        int pos = c.position();
        e->setPlainText(t.left(d->limit));
        c = e->textCursor();
        c.setPosition(std::min(pos, d->limit));
        e->setTextCursor(c);
        uiqt::NotifyParent(w, EN_MAXTEXT);
      }
      Changed(hook);
    });
    return e;
  }
  auto* e = new QLineEdit(parent);
  e->setFrame(framed);
  e->setReadOnly(style & ES_READONLY);
  if (style & ES_PASSWORD) e->setEchoMode(QLineEdit::Password);
  // The pattern also accepts empty text, so the field can be cleared. The edit is the validator's
  // parent and frees it unless WM_STYLECHANGED does so earlier.
  if (style & ES_NUMBER) e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
  if (style & ES_CENTER) e->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  else if (style & ES_RIGHT) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  e->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  e->setMaxLength(32767);
  // textEdited comes from user edits and not from setText, so the setText below cannot call this
  // handler again. The style is read at each edit, so a later change of the case styles takes
  // effect. setText moves the caret to the end, hence the saved position.
  QObject::connect(e, &QLineEdit::textEdited, hook, [hook, e](const QString& text) {
    CWnd* w = hook->wnd;
    if (!w) return;
    DWORD s = w->GetState()->style;
    if (s & (ES_UPPERCASE | ES_LOWERCASE)) {
      QString conv = (s & ES_UPPERCASE) ? text.toUpper() : text.toLower();
      if (conv != text) {
        int pos = e->cursorPosition();
        e->setText(conv);
        e->setCursorPosition(pos);
      }
    }
  });
  QObject::connect(e, &QLineEdit::textChanged, hook, [hook] {
    CWnd* w = hook->wnd;
    if (!w || EditDataOf(w)->settingText) return;
    Changed(hook);
  });
  return e;
}

// Returns the text as the system would, with "a\nb" in a multi-line edit coming out as "a\r\nb".
// Without either widget it falls back to the text stored in the state.
CString EditText(CWnd* w) {
  const bool path = EditDataOf(w)->path;
  if (auto* e = LineOf(w)) return path ? uiqt::CPath(e->text()) : uiqt::C(e->text());
  if (auto* m = MultiOf(w)) {
    QString t = m->toPlainText();
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return path ? uiqt::CPath(t) : uiqt::C(t);
  }
  return w->GetState()->text;
}

// Qt's own signals are silenced and one EN_UPDATE and EN_CHANGE pair is sent by hand at the end.
// Text set before the control counts as created reaches the parent without notification. The
// modified flag is cleared, since this is not a user's edit.
void SetEditText(CWnd* w, const CString& text) {
  w->GetState()->text = text;
  EditData* d = EditDataOf(w);
  // Setting the text raises EN_CHANGE like typing does, but only once.
  if (auto* e = LineOf(w)) {
    d->settingText = true;
    e->setText(d->path ? uiqt::QPath(text) : uiqt::Q(text));
    e->setModified(false);
    d->settingText = false;
  } else if (auto* m = MultiOf(w)) {
    d->settingText = true;
    m->setPlainText(uiqt::NormaliseLineBreaks(d->path ? uiqt::QPath(text) : uiqt::Q(text)));
    m->document()->setModified(false);
    d->settingText = false;
  }
  if (w->GetState()->created) {
    uiqt::NotifyParent(w, EN_UPDATE);
    uiqt::NotifyParent(w, EN_CHANGE);
  }
}

// Without a selection both ends are the caret position.
void GetSelection(CWnd* w, int* start, int* end) {
  *start = *end = 0;
  if (auto* e = LineOf(w)) {
    if (e->hasSelectedText()) {
      *start = e->selectionStart();
      *end = *start + static_cast<int>(e->selectedText().size());
    } else {
      *start = *end = e->cursorPosition();
    }
  } else if (auto* m = MultiOf(w)) {
    QTextCursor c = m->textCursor();
    // Positions count CR LF as two characters, as the system's text does.
    auto sysPos = [m](int p) {
      // Each break before p adds one: in "a\nbc", Qt position 3 has one break before it and
      // becomes 4.
      QString before = m->toPlainText().left(p);
      return p + static_cast<int>(before.count(u'\n'));
    };
    *start = sysPos(c.selectionStart());
    *end = sysPos(c.selectionEnd());
  }
}

// A start of -1 removes the selection, and a negative end means the end of the text. An end before
// the start is allowed and leaves the caret at the lower position.
void SetSelection(CWnd* w, int start, int end) {
  if (auto* e = LineOf(w)) {
    int len = static_cast<int>(e->text().size());
    if (start == -1) {
      e->deselect();
      return;
    }
    if (end < 0 || end > len) end = len;
    start = std::clamp(start, 0, len);
    // A negative length selects backwards: start 5 and end 2 give setSelection(5, -3), which
    // covers 2 to 5 with the caret at 2.
    if (start <= end) e->setSelection(start, end - start);
    else e->setSelection(start, -(start - end));
  } else if (auto* m = MultiOf(w)) {
    QString t = m->toPlainText();
    // The reverse of sysPos in GetSelection: in "a\nbc", 4 becomes 3. A position between CR and
    // LF, here 2, moves to just after the break, also 2 in Qt's count.
    auto qtPos = [&t](int p) {
      int sys = 0;
      for (int i = 0; i < t.size(); ++i) {
        if (sys >= p) return i;
        sys += t[i] == u'\n' ? 2 : 1;
      }
      return static_cast<int>(t.size());
    };
    QTextCursor c = m->textCursor();
    if (start == -1) {
      c.clearSelection();
    } else {
      int len = static_cast<int>(t.size());
      int s = qtPos(start), e = end < 0 ? len : qtPos(end);
      // The first call places the anchor and the second moves only the caret, so the direction of
      // the selection is kept.
      c.setPosition(std::clamp(s, 0, len));
      c.setPosition(std::clamp(e, 0, len), QTextCursor::KeepAnchor);
    }
    m->setTextCursor(c);
  }
}

// Returns true when the message is finished and *result is set. False leaves the message to the
// caller's further handling, which WM_PAINT and WM_STYLECHANGED rely on after doing their part
// here.
bool EditProc(CWnd* w, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  WndState* st = w->GetState();
  auto* e = LineOf(w);
  auto* m = MultiOf(w);
  switch (msg) {
    case EM_GETSEL: {
      int s, en;
      GetSelection(w, &s, &en);
      // Either pointer may be null. The packed result holds only the low 16 bits of each position,
      // while the pointers receive full 32-bit values.
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(s);
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(en);
      *result = MAKELONG(static_cast<WORD>(s), static_cast<WORD>(en));
      return true;
    }
    case EM_SETSEL:
      SetSelection(w, static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<int>(lParam));
      *result = 0;
      return true;
    case EM_REPLACESEL: {
      QString t = uiqt::Q(reinterpret_cast<LPCSTR>(lParam));
      // Both inserts replace the selected text, or insert at the caret when nothing is selected.
      if (e) e->insert(t);
      else if (m) m->insertPlainText(uiqt::NormaliseLineBreaks(t));
      *result = 0;
      return true;
    }
    case EM_LIMITTEXT: {
      // Zero asks for the largest limit. A single-line widget is still held to 32767 below, but
      // EM_GETLIMITTEXT reports the stored value.
      int n = wParam == 0 ? 0x7FFFFFFE : static_cast<int>(wParam);
      EditDataOf(w)->limit = n;
      if (e) {
        // The system's limit leaves the text's selection as it is; Qt sets
        // the text again, which drops it (an editor opened with its text
        // selected, then limited, showed the caret after the text).
        const int start = e->selectionStart();
        const int length = static_cast<int>(e->selectedText().size());
        // Remembers which end the caret was on: a selection of 2 to 5 with the caret at 2 is
        // restored as setSelection(5, -3). Without a selection, start is -1 and nothing is
        // restored.
        const bool caretFirst = start >= 0 && e->cursorPosition() == start;
        e->setMaxLength(std::min(n, 32767));
        if (start >= 0) e->setSelection(caretFirst ? start + length : start, caretFirst ? -length : length);
      }
      *result = 0;
      return true;
    }
    case WM_STYLECHANGED:
      // The digits-only style can be switched while the edit lives, as the
      // system's edit control allows.
      if (e && static_cast<int>(wParam) == -16) {
        const bool digits = (st->style & ES_NUMBER) != 0;
        // Checking for an existing validator keeps repeated style messages from adding another
        // one.
        if (digits && !e->validator()) {
          e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        } else if (!digits && e->validator()) {
          const QValidator* old = e->validator();
          // setValidator does not delete the old validator, so it is detached first and then
          // deleted.
          e->setValidator(nullptr);
          delete old;
        }
      }
      return false;
    case EM_GETLIMITTEXT:
      *result = EditDataOf(w)->limit;
      return true;
    case EM_SETREADONLY:
      if (e) e->setReadOnly(wParam != 0);
      if (m) m->setReadOnly(wParam != 0);
      // The style bit must follow the widget's state, because WM_PAINT reads it to choose the
      // colours.
      if (wParam) st->style |= ES_READONLY;
      else st->style &= ~ES_READONLY;
      *result = TRUE;
      return true;
    case EM_GETMODIFY:
      *result = e ? e->isModified() : (m ? m->document()->isModified() : 0);
      return true;
    case EM_SETMODIFY:
      if (e) e->setModified(wParam != 0);
      if (m) m->document()->setModified(wParam != 0);
      *result = 0;
      return true;
    // Blocks are paragraphs, so this counts line breaks plus one and not the rows made by
    // wrapping.
    case EM_GETLINECOUNT:
      *result = m ? m->document()->blockCount() : 1;
      return true;
    case EM_CANUNDO:
      *result = e ? e->isUndoAvailable() : (m ? m->document()->isUndoAvailable() : 0);
      return true;
    case EM_UNDO:
    case WM_UNDO:
      if (e) e->undo();
      if (m) m->undo();
      *result = TRUE;
      return true;
    case WM_CUT:
      if (e) e->cut();
      if (m) m->cut();
      *result = 0;
      return true;
    case WM_COPY:
      if (e) e->copy();
      if (m) m->copy();
      *result = 0;
      return true;
    case WM_PASTE:
      if (e) e->paste();
      if (m) m->paste();
      *result = 0;
      return true;
    case WM_CLEAR:
      if (e) e->del();
      if (m) m->textCursor().removeSelectedText();
      *result = 0;
      return true;
    case WM_PAINT: {
      // A read-only or disabled edit asks for the static control's colours.
      bool grey = (st->style & ES_READONLY) || !w->IsWindowEnabled();
      uiqt::ApplyCtlColor(w, grey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, st->widget, QPalette::Text, QPalette::Base);
      return false;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Qt handles the focus change first, so that selectAll acts on a widget that already has it.
      // The parent is told last, and w is not used after its handler has run.
      uiqt::RunQtDefault(w, msg, result);
      if (msg == WM_SETFOCUS && e && !(st->style & ES_MULTILINE)) e->selectAll();
      uiqt::NotifyParent(w, msg == WM_SETFOCUS ? EN_SETFOCUS : EN_KILLFOCUS);
      *result = 0;
      return true;
    case WM_GETDLGCODE:
      *result = DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS | ((st->style & ES_WANTRETURN) ? DLGC_WANTALLKEYS : 0);
      return true;
    default:
      return false;
  }
}

}  // namespace

namespace uiqt {

// Ties the functions above to the WC_EDIT name, the same one CEdit::Create passes on.
void RegisterEditClass() {
  WndClass c;
  c.name = WC_EDIT;
  c.style = CS_DBLCLKS;
  c.create = CreateEdit;
  c.proc = EditProc;
  c.getText = EditText;
  c.setText = SetEditText;
  c.qtPaints = true;
  c.qtMouse = true;
  c.makeObject = [] { return static_cast<CWnd*>(new CEdit); };
  RegisterWndClass(c);
}

}  // namespace uiqt

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_EDIT, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CEdit::SetLimitText(UINT nMax) { SendMessage(EM_LIMITTEXT, nMax); }
// SendMessage is not const, so the const getters cast that away; the messages they send only read
// the control.
UINT CEdit::GetLimitText() const { return static_cast<UINT>(const_cast<CEdit*>(this)->SendMessage(EM_GETLIMITTEXT)); }
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL) {
  SendMessage(EM_SETSEL, static_cast<WPARAM>(static_cast<INT_PTR>(nStartChar)), nEndChar);
}
void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll) {
  // The casts to SHORT keep the sign: a high word of 0xFFFF becomes -1, so a low word of 0 with it
  // selects the whole text.
  SetSel(static_cast<SHORT>(LOWORD(dwSelection)), static_cast<SHORT>(HIWORD(dwSelection)), bNoScroll);
}
void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
  DWORD s = 0, e = 0;
  const_cast<CEdit*>(this)->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  nStartChar = static_cast<int>(s);
  nEndChar = static_cast<int>(e);
}
DWORD CEdit::GetSel() const { return static_cast<DWORD>(const_cast<CEdit*>(this)->SendMessage(EM_GETSEL)); }
void CEdit::ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo) {
  SendMessage(EM_REPLACESEL, bCanUndo, reinterpret_cast<LPARAM>(lpszNewText ? lpszNewText : ""));
}
BOOL CEdit::SetReadOnly(BOOL bReadOnly) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, bReadOnly)); }
BOOL CEdit::GetModify() const { return static_cast<BOOL>(const_cast<CEdit*>(this)->SendMessage(EM_GETMODIFY)); }
void CEdit::SetModify(BOOL bModified) { SendMessage(EM_SETMODIFY, bModified); }
int CEdit::GetLineCount() const { return static_cast<int>(const_cast<CEdit*>(this)->SendMessage(EM_GETLINECOUNT)); }

// Copies line nIndex, counted from 0, without its break and without a terminating null, and
// returns the number of characters copied. A line past the end gives 0.
int CEdit::GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const {
  CString text;
  GetWindowText(text);
  int line = 0, start = 0;
  // Runs one step past the text so that a last line without a break is closed too. For "ab\r\ncd"
  // and index 1, the break at 3 sets start to 4, and i = 6 ends the line as "cd".
  for (int i = 0; i <= text.GetLength(); ++i) {
    bool end = i == text.GetLength() || text[i] == '\n';
    if (!end) continue;
    if (line == nIndex) {
      CString l = text.Mid(start, i - start);
      l.TrimRight('\r');
      int n = std::min(l.GetLength(), nMaxLength);
      if (lpszBuffer) std::memcpy(lpszBuffer, l.GetString(), static_cast<size_t>(n));
      return n;
    }
    ++line;
    start = i + 1;
  }
  return 0;
}

int CEdit::LineIndex(int nLine) const {
  CString text;
  GetWindowText(text);
  if (nLine < 0) {
    int s, e;
    GetSel(s, e);
    int line = 0;
    for (int i = 0; i < s && i < text.GetLength(); ++i)
      if (text[i] == '\n') ++line;
    nLine = line;
  }
  int line = 0;
  for (int i = 0; i < text.GetLength(); ++i) {
    if (line == nLine) return i;
    if (text[i] == '\n') ++line;
  }
  return line == nLine ? text.GetLength() : -1;
}

// Takes a line number, not a character position. A negative value means the current line, whose
// number is found by counting the breaks before its start. The result is capped at the size of
// buf.
int CEdit::LineLength(int nLine) const {
  char buf[4096];
  int line = nLine;
  if (line < 0) {
    int idx = LineIndex(-1);
    CString text;
    GetWindowText(text);
    line = 0;
    for (int i = 0; i < idx; ++i)
      if (text[i] == '\n') ++line;
  }
  return GetLine(line, buf, sizeof buf);
}

void CEdit::LineScroll(int nLines, int nChars) {
  if (auto* m = MultiOf(this)) {
    // Qt holds the value within the bar's range, so scrolling too far stops at the end.
    m->verticalScrollBar()->setValue(m->verticalScrollBar()->value() + nLines);
    m->horizontalScrollBar()->setValue(m->horizontalScrollBar()->value() + nChars);
  }
}

// Only zero or non-zero matters here: Qt chooses the mask character itself.
void CEdit::SetPasswordChar(char ch) {
  if (auto* e = LineOf(this)) e->setEchoMode(ch ? QLineEdit::Password : QLineEdit::Normal);
}

BOOL CEdit::CanUndo() const { return static_cast<BOOL>(const_cast<CEdit*>(this)->SendMessage(EM_CANUNDO)); }
BOOL CEdit::Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
void CEdit::Clear() { SendMessage(WM_CLEAR); }
void CEdit::Copy() { SendMessage(WM_COPY); }
void CEdit::Cut() { SendMessage(WM_CUT); }
void CEdit::Paste() { SendMessage(WM_PASTE); }

void SetPathEntry(CWnd* pEdit, BOOL bPath) {
  if (!pEdit) return;
  // The text keeps its bytes across the change of encoding.
  const CString text = EditText(pEdit);
  // Changed only after EditText has read the text under the old encoding; the same bytes are then
  // decoded under the new one.
  EditDataOf(pEdit)->path = bPath != FALSE;
  if (LineOf(pEdit) || MultiOf(pEdit)) {
    EditData* d = EditDataOf(pEdit);
    // Only the decoding changes, so the parent gets no EN_CHANGE.
    d->settingText = true;
    if (auto* e = LineOf(pEdit)) e->setText(d->path ? uiqt::QPath(text) : uiqt::Q(text));
    if (auto* m = MultiOf(pEdit)) m->setPlainText(uiqt::NormaliseLineBreaks(d->path ? uiqt::QPath(text) : uiqt::Q(text)));
    d->settingText = false;
  }
}

// The leading :: is needed because the member's name hides the free function.
void CEdit::SetPathEntry(BOOL bPath) { ::SetPathEntry(this, bPath); }
