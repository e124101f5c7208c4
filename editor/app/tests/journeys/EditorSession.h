// The editor as its users start it, inside the test program: the real
// application object after the editor's own start-up function, on a
// database given on its command line, its windows driven through the
// harness of platform/ui/testing. Helpers reach the router window's device
// tree the way a user sees it (labels and columns).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UiTypes.h"

class CSadiraApp;
class CSadiraDoc;
class CWnd;
class CNX_TessalineMainWnd;
class CMultiColumnTreeCtrl;

namespace journeys {

class EditorSession {
 public:
  EditorSession();
  ~EditorSession();
  EditorSession(const EditorSession&) = delete;
  EditorSession& operator=(const EditorSession&) = delete;

  // InstallEditorStartup, then the application object's start on the
  // database (argv: "sadira", the path and the further arguments, such as
  // a workstation launch's "-TRV" options). False with the reason (a box the
  // start showed, answered OK, is one); routerWindow: the start is to show
  // the router window (else the window the profile chooses is the test's).
  bool Start(const std::string& database, std::string& error, const std::vector<std::string>& more = {},
             bool routerWindow = true);
  // Ends the program as File > Exit would, the document's changes
  // dropped; the engine host ends with the last session.
  void Close();

  CSadiraApp& App() const { return *m_app; }
  CWnd& MainFrame() const;
  // The view the main frame shows (the personality's window).
  CWnd* ActiveView() const;
  CSadiraDoc& Document() const;
  CNX_TessalineMainWnd& RouterWindow() const;
  CMultiColumnTreeCtrl& Tree() const;

  // The device tree in tree order: two blanks a level, then the columns'
  // texts joined by " | " (trailing empty columns left off).
  std::vector<std::string> Outline() const;
  // The first item whose label is the text, at any depth; null when none.
  HTREEITEM FindItem(const std::string& label) const;
  // The text of a column of an item (3: the Status column).
  std::string Column(HTREEITEM item, int column) const;
  // A user's click on the item's label.
  void ClickItem(HTREEITEM item) const;
  // A user's click on the label of the first item of that text; the item is
  // looked up again when the editor rebuilt its tree while it was scrolled
  // into view (as it does when it attaches to a new engine host). False
  // when no such item stays in the tree.
  bool ClickItem(const std::string& label) const;
  // A click on a button of the router window.
  void ClickButton(int id) const;

 private:
  std::unique_ptr<CSadiraApp> m_app;
  std::vector<std::string> m_args;
  std::vector<char*> m_argv;
};

}  // namespace journeys
