/*
 * Runs the editor application in the test's own process and drives its windows by simulated input.
 * Start builds the application object and hands it a command line; the accessors then reach
 * through that object to the main frame, its active view and the device tree, so they need a
 * successful Start and no Close since. The clicks drain the message queue before they return, so a
 * caller sees their effects.
 */
#include "editor/app/tests/journeys/EditorSession.h"

#include <gtest/gtest.h>

#include "editor/app/mainwnd/NX_TessalineMainWnd.h"
#include "editor/app/shell/MainFrame.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/app/startup/EditorStartup.h"
#include "platform/ui/MultiColumnTreeCtrl.h"
#include "platform/ui/testing/TreeOutline.h"
#include "platform/ui/testing/UiHarness.h"

namespace journeys {

EditorSession::EditorSession() = default;

EditorSession::~EditorSession() { Close(); }

bool EditorSession::Start(const std::string& database, std::string& error, const std::vector<std::string>& more,
                          bool routerWindow) {
  uitest::InitUi();
  // The start-up installs commands on the application object, which the
  // editor's main() has as a global: it comes first.
  m_app = std::make_unique<CSadiraApp>();
  InstallEditorStartup();
  m_args = {"sadira", database};
  m_args.insert(m_args.end(), more.begin(), more.end());
  m_argv.clear();
  // The pointers aim into the strings of m_args, so that vector must be complete before this loop
  // and stay unchanged while the application runs. The closing null is not counted: one further
  // argument gives an argc of 3 and four entries.
  for (std::string& a : m_args) m_argv.push_back(a.data());
  m_argv.push_back(nullptr);
  m_app->m_argc = static_cast<int>(m_args.size());
  m_app->m_argv = m_argv.data();
  {
    // A box of the start is answered OK and fails the start with its text.
    uitest::ModalAnswers none;
    none.MessageBoxContaining("", IDOK);
    if (!m_app->InitInstance()) {
      error = "the editor did not start";
      // The application object stays in m_app after a failed start, until Close releases it.
      return false;
    }
    uitest::Drain();
    if (!none.Seen().empty()) error = "the start showed " + std::string(none.Seen().front().GetString());
  }
  if (!m_app->m_pMainWnd || !ActiveView()) {
    error = "the editor shows no window";
    return false;
  }
  if (routerWindow && !dynamic_cast<CNX_TessalineMainWnd*>(ActiveView())) {
    error = "the editor shows no router window";
    return false;
  }
  // A box's text in error fails the start only here, so error must come in empty.
  return error.empty();
}

void EditorSession::Close() {
  if (!m_app) return;
  if (CSadiraDoc* doc = m_app->GetActiveDocument()) {
    // Cleared before the close query, which then finds an unmodified document.
    doc->SetModifiedFlag(FALSE);
    doc->QueryCloseDatabase();
  }
  // A start that failed before it had a main window skips ExitInstance.
  if (m_app->m_pMainWnd) m_app->ExitInstance();
  uitest::Drain();
  m_app.reset();
}

CWnd& EditorSession::MainFrame() const { return *m_app->m_pMainWnd; }
CWnd* EditorSession::ActiveView() const { return static_cast<CMainFrame&>(MainFrame()).GetActiveView(); }
CSadiraDoc& EditorSession::Document() const { return *m_app->GetActiveDocument(); }
CNX_TessalineMainWnd& EditorSession::RouterWindow() const {
  return *dynamic_cast<CNX_TessalineMainWnd*>(static_cast<CMainFrame&>(MainFrame()).GetActiveView());
}
CMultiColumnTreeCtrl& EditorSession::Tree() const { return *RouterWindow().GetDeviceTree(); }

std::vector<std::string> EditorSession::Outline() const { return uitest::TreeOutline(Tree()); }

HTREEITEM EditorSession::FindItem(const std::string& label) const { return uitest::FindTreeItem(Tree(), label); }

std::string EditorSession::Column(HTREEITEM item, int column) const {
  return Tree().GetSubItemText(item, column).GetString();
}

void EditorSession::ClickItem(HTREEITEM item) const {
  uitest::ClickAt(&Tree(), uitest::TreeItemPoint(Tree(), item));
  uitest::Drain();
}

bool EditorSession::ClickItem(const std::string& label) const {
  CPoint point;
  // Each try looks the label up afresh, so no item handle outlives a rebuild of the tree.
  const bool shown = uitest::WaitFor([&] {
    const HTREEITEM item = FindItem(label);
    return item && uitest::TryTreeItemPoint(Tree(), item, 0, &point);
  });
  if (!shown) return false;
  uitest::ClickAt(&Tree(), point);
  uitest::Drain();
  return true;
}

void EditorSession::ClickButton(int id) const {
  uitest::Click(*RouterWindow().GetForm(), id);
  uitest::Drain();
}

}  // namespace journeys
