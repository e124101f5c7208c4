#include "platform/ui/HtmlHelp.h"

#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QObject>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

#include <filesystem>

#include "platform/ui/ResourceTable.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/qt/QtApp.h"
#include "platform/ui/qt/QtUtil.h"

namespace {

// Escape in the help window (or in its page, which does not take the key)
// puts it away, as its close box does.
class EscapeCloses : public QObject {
 public:
  EscapeCloses(QObject* parent, CWnd* wnd) : QObject(parent), m_wnd(wnd) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
      m_wnd->ShowWindow(SW_HIDE);
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  CWnd* m_wnd;
};

// The one help window of the program.
class CHelpWnd : public CWnd {
 public:
  QTextBrowser* browser = nullptr;

  bool Make() {
    if (GetWidget()) return true;
    if (!CreateEx(0, nullptr, "Help", WS_OVERLAPPEDWINDOW, 60, 60, 640, 480, 0, nullptr)) return false;
    QWidget* w = GetWidget();
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    browser = new QTextBrowser(w);
    browser->setOpenLinks(true);
    layout->addWidget(browser);
    w->installEventFilter(new EscapeCloses(w, this));
    return true;
  }

 protected:
  void OnClose() override { ShowWindow(SW_HIDE); }
};

CHelpWnd* g_help = nullptr;
HelpState g_state;

CString HelpFolder(const CString& file) {
  CString name = file;
  int sep = name.Find("::");
  if (sep >= 0) name = name.Left(sep);
  int slash = std::max(name.ReverseFind('/'), name.ReverseFind('\\'));
  if (slash >= 0) name = name.Mid(slash + 1);
  int dot = name.ReverseFind('.');
  if (dot > 0) name = name.Left(dot);
  return CResourceTable::Get().ResolvePath("help/" + name);
}

// The page of a context number: N.html, N.htm, or the folder's context.map.
CString PageFor(const CString& folder, UINT topic) {
  CString base;
  base.Format("%s/%u", folder.GetString(), topic);
  for (const char* ext : {".html", ".htm"}) {
    CString p = base + ext;
    if (std::filesystem::exists(p.GetString())) return p;
  }
  CString map = folder + "/context.map";
  FILE* f = std::fopen(map, "r");
  if (!f) return "";
  char line[1024];
  CString found;
  while (std::fgets(line, sizeof line, f)) {
    unsigned n = 0;
    char page[900] = {};
    if (std::sscanf(line, "%u %899s", &n, page) == 2 && n == topic) {
      found = folder + "/" + page;
      break;
    }
  }
  std::fclose(f);
  return std::filesystem::exists(found.GetString()) ? found : CString();
}

}  // namespace

HWND HtmlHelp(HWND, LPCSTR pszFile, UINT uCommand, DWORD_PTR dwData) {
  if (uCommand == HH_CLOSE_ALL) {
    if (g_help && g_help->GetWidget()) g_help->ShowWindow(SW_HIDE);
    g_state.visible = false;
    return 0;
  }
  uiqt::EnsureUiApplication();
  if (!g_help) g_help = new CHelpWnd;
  if (!g_help->Make()) return 0;
  CString file = pszFile ? pszFile : "";
  CString folder = HelpFolder(file);
  g_state = HelpState{};
  g_state.file = file;
  CString page;
  if (uCommand == HH_HELP_CONTEXT) {
    g_state.topic = static_cast<UINT>(dwData);
    page = PageFor(folder, g_state.topic);
  } else {
    int sep = file.Find("::");
    CString sub = sep >= 0 ? file.Mid(sep + 2) : CString("index.html");
    sub.TrimLeft('/');
    page = folder + "/" + sub;
    if (!std::filesystem::exists(page.GetString())) page.Empty();
  }
  if (!page.IsEmpty()) {
    g_state.page = page;
    g_help->browser->setSource(QUrl::fromLocalFile(uiqt::Q(page)));
  } else {
    CString text;
    if (uCommand == HH_HELP_CONTEXT) text.Format("no help for topic %u", g_state.topic);
    else text = "no help for this topic";
    g_help->browser->setPlainText(uiqt::Q(text));
  }
  g_state.text = uiqt::C(g_help->browser->toPlainText());
  g_help->SetWindowText(file.IsEmpty() ? "Help" : file.GetString());
  g_help->ShowWindow(SW_SHOW);
  g_state.visible = true;
  return g_help->m_hWnd;
}

HelpState GetHelpState() {
  HelpState s = g_state;
  s.visible = g_help && g_help->IsWindowVisible();
  return s;
}
