#include "platform/ui/MessageBox.h"

#include <QWidget>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/DC.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Icons.h"
#include "platform/core/LocalPath.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/qt/QtAccessible.h"
#include "platform/ui/qt/QtApp.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/Static.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/qt/QtGdi.h"
#include "platform/ui/qt/QtUtil.h"

namespace {

constexpr int kIdText = 0xFFFF;
constexpr int kIdIcon = 20;

struct BoxButton {
  int id;
  const char* text;
};

std::vector<BoxButton> ButtonsOf(UINT type) {
  std::vector<BoxButton> b;
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: b = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}}; break;
    case MB_ABORTRETRYIGNORE: b = {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}}; break;
    case MB_YESNOCANCEL: b = {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}}; break;
    case MB_YESNO: b = {{IDYES, "&Yes"}, {IDNO, "&No"}}; break;
    case MB_RETRYCANCEL: b = {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}}; break;
    case MB_CANCELTRYCONTINUE: b = {{IDCANCEL, "Cancel"}, {IDTRYAGAIN, "&Try Again"}, {IDCONTINUE, "&Continue"}}; break;
    default: b = {{IDOK, "OK"}}; break;
  }
  if (type & MB_HELP) b.push_back({IDHELP, "Help"});
  return b;
}

// The longest run of characters without a space that a box's line holds
// before it is broken: about the width the text is measured at.
constexpr int kLongestRun = 64;

// A text as the box lays it out: a run longer than a line (a path has no
// spaces to break at) is broken after its last '/' that fits, else where
// the line ends, so that no box is wider than the screen.
CString WithLongRunsBroken(const CString& text) {
  std::string out;
  const std::string in = text.GetString();
  size_t runStart = 0;  // in out
  for (char c : in) {
    out += c;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      runStart = out.size();
      continue;
    }
    if (out.size() - runStart <= static_cast<size_t>(kLongestRun)) continue;
    const size_t slash = out.rfind('/', out.size() - 2);
    const size_t at = slash != std::string::npos && slash >= runStart ? slash + 1 : out.size() - 1;
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    runStart = at + 1;
  }
  return CString(out);
}

// The box: icon, text and a row of buttons, laid out in pixels of the
// dialog font once the text is measured.
class CMessageBoxDlg : public CDialog {
 public:
  CMessageBoxDlg(CWnd* owner, const CString& text, const CString& caption, UINT type)
      : CDialog(MakeTemplate(caption), owner),
        m_text(text),
        m_shown(PathAsLabel(m_text)),
        m_laidOut(WithLongRunsBroken(m_shown)),
        m_type(type) {}

  static DialogTemplate MakeTemplate(const CString& caption) {
    DialogTemplate t;
    t.id = 0;
    t.caption = caption;
    t.cx = 120;
    t.cy = 40;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    return t;
  }

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    const auto buttons = ButtonsOf(m_type);
    HICON icon = nullptr;
    switch (m_type & MB_ICONMASK) {
      case MB_ICONHAND: icon = LoadIcon(nullptr, IDI_HAND); break;
      case MB_ICONQUESTION: icon = LoadIcon(nullptr, IDI_QUESTION); break;
      case MB_ICONEXCLAMATION: icon = LoadIcon(nullptr, IDI_EXCLAMATION); break;
      case MB_ICONASTERISK: icon = LoadIcon(nullptr, IDI_ASTERISK); break;
      default: break;
    }
    // Measure the text in the dialog font, up to a sensible width.
    CDC dc;
    dc.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    dc.SelectObject(&m_font);
    CRect textRect(0, 0, 480, 0);
    dc.DrawText(m_laidOut, &textRect, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    const int margin = 11, gap = 6, bw = 75, bh = 23, iconSize = 32;
    int textLeft = margin + (icon ? iconSize + margin : 0);
    int textTop = margin;
    int contentH = textRect.Height();
    if (icon && contentH < iconSize) textTop = margin + (iconSize - contentH) / 2;
    int contentBottom = std::max(textTop + contentH, icon ? margin + iconSize : 0);
    int rowW = static_cast<int>(buttons.size()) * bw + (static_cast<int>(buttons.size()) - 1) * gap;
    int width = std::max({textLeft + textRect.Width() + margin, rowW + 2 * margin, 160});
    int buttonsTop = contentBottom + margin + 4;
    int height = buttonsTop + bh + margin;
    if (icon) {
      m_icon.Create("", WS_CHILD | WS_VISIBLE | SS_ICON, CRect(margin, margin, margin + iconSize, margin + iconSize), this,
                    kIdIcon);
      m_icon.SetIcon(icon);
    }
    m_label.Create(m_laidOut, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                   CRect(textLeft, textTop, textLeft + textRect.Width() + 2, textTop + contentH), this, kIdText);
    m_label.SetFont(&m_font, FALSE);
    int defIndex = static_cast<int>((m_type & MB_DEFMASK) >> 8);
    if (defIndex >= static_cast<int>(buttons.size())) defIndex = 0;
    int x = (width - rowW) / 2;
    m_buttons.clear();
    for (size_t i = 0; i < buttons.size(); ++i) {
      auto b = std::make_unique<CButton>();
      DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP |
                    (static_cast<int>(i) == defIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
      b->Create(buttons[i].text, style, CRect(x, buttonsTop, x + bw, buttonsTop + bh), this,
                static_cast<UINT>(buttons[i].id));
      b->SetFont(&m_font, FALSE);
      MapCommand(static_cast<UINT>(buttons[i].id), [this, id = buttons[i].id] { EndDialog(id); });
      x += bw + gap;
      m_buttons.push_back(std::move(b));
    }
    SetDefID(static_cast<UINT>(buttons[static_cast<size_t>(defIndex)].id));
    if (QWidget* w = GetWidget()) {
      w->setFixedSize(width, height);
      // Assistive technology reads the box as an alert: the caption, then
      // the message.
      uiqt::SetAccessibleRole(w, QAccessible::AlertMessage);
      uiqt::SetAccessibleDescription(w, m_shown);
    }
    CenterWindow(GetOwner());
    m_buttons[static_cast<size_t>(defIndex)]->SetFocus();
    return FALSE;
  }

  void OnCancel() override {
    // Escape and the close box answer Cancel only where there is one
    // (and OK for a box with OK alone).
    for (const auto& b : ButtonsOf(m_type)) {
      if (b.id == IDCANCEL) {
        EndDialog(IDCANCEL);
        return;
      }
    }
    if ((m_type & MB_TYPEMASK) == MB_OK) EndDialog(IDOK);
  }
  void OnOK() override {}

  INT_PTR Run() { return DoModal(); }

 protected:
  void DescribeModal(ModalInfo& info) override {
    info.kind = ModalKind::MessageBox;
    info.text = m_text;
    info.type = m_type;
  }

 public:

  CString m_text;
  // What the box shows: a path named in the text (the file system's UTF-8)
  // in the code page of the box's labels.
  CString m_shown;
  // The shown text as laid out: long runs (a path) broken into lines.
  CString m_laidOut;
  UINT m_type;
  CStatic m_icon;
  CStatic m_label;
  std::vector<std::unique_ptr<CButton>> m_buttons;
};

int g_beeps = 0;

// Test-only: with "VT_TEST_MESSAGE_BOXES" naming a file, a child process
// under test shows no box. Each box appends one line to the file (caption,
// a tab, the text with CR, LF, tab and backslash written as \r \n \t \\)
// and is answered with the next id of "VT_TEST_MESSAGE_BOX_ANSWERS"
// (comma-separated, used in order), else with its default button.
bool AnswerForTest(const CString& caption, LPCSTR text, UINT type, int& answer) {
  const char* log = std::getenv("VT_TEST_MESSAGE_BOXES");
  if (!log || !*log) return false;
  static std::size_t s_used = 0;
  std::string line = caption.GetString();
  line += '\t';
  for (const char* p = text ? text : ""; *p; ++p) {
    switch (*p) {
      case '\r': line += "\\r"; break;
      case '\n': line += "\\n"; break;
      case '\t': line += "\\t"; break;
      case '\\': line += "\\\\"; break;
      default: line += *p; break;
    }
  }
  line += '\n';
  if (FILE* f = std::fopen(log, "a")) {
    std::fputs(line.c_str(), f);
    std::fclose(f);
  }
  const auto buttons = ButtonsOf(type);
  int defIndex = static_cast<int>((type & MB_DEFMASK) >> 8);
  if (defIndex >= static_cast<int>(buttons.size())) defIndex = 0;
  answer = buttons[static_cast<std::size_t>(defIndex)].id;
  std::vector<int> answers;
  if (const char* list = std::getenv("VT_TEST_MESSAGE_BOX_ANSWERS")) {
    for (const char* p = list; *p;) {
      char* end = nullptr;
      const long v = std::strtol(p, &end, 10);
      if (end == p) break;
      answers.push_back(static_cast<int>(v));
      p = *end == ',' ? end + 1 : end;
    }
  }
  if (s_used < answers.size()) answer = answers[s_used++];
  return true;
}

// The application's title as its windows show it: the title the main frame
// took from the program's resources (the personality's, "Norvex
// Tessaline"), else the program's name.
CString ApplicationTitle() {
  if (CWinApp* app = AfxGetApp())
    if (auto* frame = dynamic_cast<CFrameWnd*>(app->m_pMainWnd))
      if (!frame->GetProgramTitle().IsEmpty()) return frame->GetProgramTitle();
  return AfxGetAppName();
}

}  // namespace

int ShowMessageBox(CWnd* pOwner, LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
  uiqt::EnsureUiApplication();
  // A box without a caption, or with the program's name for one (the
  // application's name, as the callers ask for it), carries the title.
  CString caption = lpszCaption && CString(lpszCaption) != AfxGetAppName() ? CString(lpszCaption) : ApplicationTitle();
  if (caption.IsEmpty()) caption = "Error";
  CWnd* owner = pOwner;
  if (!owner) owner = CWnd::GetActiveWindow();
  if (!owner) owner = AfxGetMainWnd();
  // Off screen nobody sees the box: its words go to standard error too.
  if (uiqt::OffscreenPlatform())
    std::fprintf(stderr, "%s: %s\n", caption.GetString(), lpszText ? lpszText : "");
  if (int answer = 0; AnswerForTest(caption, lpszText, nType, answer)) return answer;
  CMessageBoxDlg box(owner, lpszText ? lpszText : "", caption, nType);
  INT_PTR r = box.Run();
  if (r < 0) r = IDCANCEL;
  return static_cast<int>(r);
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp) {
  if (CWinApp* app = AfxGetApp()) return app->DoMessageBox(lpszText, nType, nIDHelp);
  return ShowMessageBox(nullptr, lpszText, nullptr, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  CString text = AfxLoadString(nIDPrompt);
  return AfxMessageBox(text, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}

int MessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  return ShowMessageBox(CWnd::FromHandlePermanent(hWnd), lpText, lpCaption ? lpCaption : "Error", uType);
}

BOOL MessageBeep(UINT) {
  ++g_beeps;
  return TRUE;
}

int BeepCount() { return g_beeps; }
