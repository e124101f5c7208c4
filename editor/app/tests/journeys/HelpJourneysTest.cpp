// F1 as a user meets it on the demo: every page of every sheet the router
// window opens (each device's Edit, the logical database from each of its
// buttons) and the dialogs it opens, F1 pressed where the keyboard is, and
// the help shows the guide's place for the topic the window asked, never
// the guide's contents in place of a page, and a page's own section where
// the guide's page has one of the page's name. Then the about box and the
// Database Editor window, whose topics other windows share.
//
// The topics asked are written one a line ("<help file> <topic> <window>")
// to the file VT_HELP_TOPICS_ASKED names, for the guide's topics check
// (scripts/tests/help_topics.py), which runs this program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "editor/app/mainwnd/MainWindow.h"
#include "editor/app/mainwnd/NX_TessalineMainWnd.h"
#include "editor/app/tests/journeys/EditorSession.h"
#include "editor/app/tests/journeys/JourneyTest.h"
#include "platform/core/Profile.h"
#include "platform/core/String.h"
#include "platform/ui/FormView.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/MultiColumnTreeCtrl.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/TabCtrl.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/testing/GuideTopics.h"
#include "platform/ui/testing/UiHarness.h"

namespace journeys {
namespace {

using W = CNX_TessalineMainWnd;

// "/opt/x/sadira.chm" is the help file "sadira".
std::string HelpFileName(const CString& file) {
  std::string name = file.GetString();
  name = name.substr(0, name.find("::"));
  const size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// One F1: the window (sheet and page, or dialog), the page's tab and what
// the help showed.
struct Asked {
  std::string window;
  std::string tab;
  HelpState help;
};

// The headings of a guide page.
std::set<std::string> Headings(const std::string& path) {
  std::set<std::string> out;
  std::ifstream page(path);
  std::string line;
  while (std::getline(page, line)) {
    if (line.empty() || line[0] != '#') continue;
    const size_t text = line.find_first_not_of("# ");
    if (text != std::string::npos) out.insert(line.substr(text));
  }
  return out;
}

class HelpJourneys : public JourneyTest {
 protected:
  // F1 where the keyboard is in the window in front.
  static HelpState PressF1() {
    uitest::Drain();
    uitest::KeyHere(VK_F1);
    uitest::Drain();
    HelpState st = GetHelpState();
    HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
    return st;
  }
  // The keyboard on the first control of a window that takes it, else on
  // the window itself.
  static void FocusFirst(CWnd& in) {
    // The window in front again, as the help window that just went
    // leaves it.
    in.GetTopLevelParent()->SetForegroundWindow();
    uitest::Drain();
    CWnd* first = in.GetNextDlgTabItem(nullptr);
    (first ? first : &in)->SetFocus();
  }

  // Answers every window a command opens as a user looking for help does:
  // each page of a sheet in turn, F1, then Cancel; F1 in a dialog, then
  // Cancel; No, Cancel or the only button to a message box.
  static void WalkWhatOpens(const std::string& from, const std::function<void()>& command, std::vector<Asked>& asked) {
    uitest::ModalAnswers user(kModalBoundMs);
    user.When([](const ModalInfo& m) { return m.kind == ModalKind::PropertySheet; },
              [&](ModalInfo& m) {
                auto* sheet = dynamic_cast<CPropertySheet*>(m.wnd);
                ASSERT_NE(sheet, nullptr);
                const std::string caption = m.caption.GetString();
                for (int i = 0; i < sheet->GetPageCount(); ++i) {
                  sheet->SetActivePage(i);
                  uitest::Drain();
                  CPropertyPage* page = sheet->GetActivePage();
                  if (!page || sheet->GetActiveIndex() != i) continue;
                  CString tab;
                  if (CTabCtrl* tabs = sheet->GetTabControl()) {
                    TCITEM item{};
                    char text[128] = {};
                    item.mask = TCIF_TEXT;
                    item.pszText = text;
                    item.cchTextMax = sizeof text;
                    if (tabs->GetItem(i, &item)) tab = text;
                  }
                  FocusFirst(*page);
                  tab.Remove('&');
                  asked.push_back({from + ": " + caption + " / " + tab.GetString(), tab.GetString(), PressF1()});
                }
                m.end(IDCANCEL);
              });
    user.When([](const ModalInfo& m) { return m.kind == ModalKind::Dialog && m.wnd; },
              [&](ModalInfo& m) {
                FocusFirst(*m.wnd);
                asked.push_back({from + ": " + m.caption.GetString(), std::string(), PressF1()});
                m.end(IDCANCEL);
              });
    user.When([](const ModalInfo& m) { return m.kind == ModalKind::MessageBox; },
              [](ModalInfo& m) {
                switch (m.type & 0xF) {
                  case MB_OK: m.end(IDOK); break;
                  case MB_YESNO: m.end(IDNO); break;
                  default: m.end(IDCANCEL); break;
                }
              });
    command();
    uitest::Drain();
  }
};

TEST_F(HelpJourneys, F1OnEveryPageOfEverySheetOpensTheGuidesPlaceOfItsTopic) {
  std::vector<Asked> asked;
  // Every device of the tree, Edit.
  std::vector<std::string> labels;
  for (const std::string& line : Editor().Outline()) {
    std::string label = line.substr(line.find_first_not_of(' '));
    label = label.substr(0, label.find(" | "));
    labels.push_back(label);
  }
  ASSERT_FALSE(labels.empty());
  std::set<std::string> walked;
  for (const std::string& label : labels) {
    if (!walked.insert(label).second) continue;
    SCOPED_TRACE(label);
    if (!SelectOnly(Editor(), label)) continue;
    CWnd* edit = Editor().RouterWindow().GetDlgItem(W::IDC_EDIT);
    if (!edit || !edit->IsWindowEnabled()) continue;
    WalkWhatOpens(label, [] { Editor().ClickButton(W::IDC_EDIT); }, asked);
  }
  // The logical database and the levels, from the router window's buttons.
  for (int id : {W::IDC_SOURCES, W::IDC_DESTINATIONS, W::IDC_DEFINE_LEVELS, W::IDC_MESHLINE}) {
    SCOPED_TRACE(id);
    WalkWhatOpens("button " + std::to_string(id), [id] { Editor().ClickButton(id); }, asked);
  }
  ASSERT_FALSE(asked.empty());

  const std::string guide = CResourceTable::Get().ResolvePath("guide").GetString();
  const auto topics = uitest::GuideTopics(guide + "/topics.map", "sadira");
  std::ofstream out;
  if (const char* path = std::getenv("VT_HELP_TOPICS_ASKED")) out.open(path, std::ios::app);
  for (const Asked& a : asked) {
    SCOPED_TRACE(a.window);
    if (out) out << HelpFileName(a.help.file) << " " << a.help.topic << " " << a.window << "\n";
    if (!a.help.visible) {
      ADD_FAILURE() << "F1 opened no help";
      continue;
    }
    EXPECT_NE(a.help.topic, 0u) << "no topic asked";
    if (topics.count(a.help.topic) == 0) {
      ADD_FAILURE() << "topic " << a.help.topic << " has no line in the guide's topics map: it opens the contents";
      continue;
    }
    uitest::ExpectGuidePlace(a.help, a.help.topic, topics, guide, a.window);
    // A page that the guide's page has a section of its own for opens there.
    if (!a.tab.empty() && Headings(a.help.page.GetString()).count(a.tab)) {
      EXPECT_EQ(std::string(a.help.section.GetString()), a.tab) << "the page's own section";
    }
  }
}

// The windows whose topics other windows ask too: the about box (its topic
// also the master-control frame's embedded-audio page's) and the Database
// Editor, the window a profile choosing neither the router window nor the
// panel list opens (its topics also the panel list's). Each asks the topic
// its own, and the help shows the place the map gives that topic asked
// from that window, not the other window's page nor the window behind.
TEST_F(HelpJourneys, F1InTheAboutBoxAndTheDatabaseEditorOpensTheirOwnPages) {
  struct Want {
    std::string window;
    UINT topic;
    UINT form;  // the template the map's own line is for
    std::string page;
    std::string section;
  };
  const std::vector<Want> wants = {
      {"router window: About Tessaline", 710, 100, "index.md", "About Tessaline"},
      {"Database Editor", 737, 101, "database-editor.md", ""},
      {"Database Editor: Help", 0, 101, "database-editor.md", ""},
      {"Database Editor: About Tessaline", 710, 100, "index.md", "About Tessaline"},
  };
  std::vector<Asked> asked;
  WalkWhatOpens("router window", [] { EXPECT_TRUE(uitest::ChooseMenu(Editor().MainFrame(), 57664)); }, asked);

  // The same database in the Database Editor; the router window again after,
  // for the journeys that follow.
  Editor().Close();
  WriteProfileInt("Preferences", "Tessaline", 0);
  WriteProfileInt("Preferences", "Quillon", 0);
  {
    EditorSession editor;
    std::string error;
    if (editor.Start(Demo().Database(), error, {}, false)) {
      auto* form = dynamic_cast<CFormView*>(editor.ActiveView());
      EXPECT_NE(dynamic_cast<CMainWindow*>(editor.ActiveView()), nullptr) << "the Database Editor's window";
      if (form) {
        EXPECT_EQ(form->GetTemplateId(), CMainWindow::IDD_DATABASE_EDITOR);
        FocusFirst(*form);
        asked.push_back({"Database Editor", std::string(), PressF1()});
        FocusFirst(*form);
        uitest::Click(uitest::Item(*form->GetForm(), CMainWindow::IDC_HELP_BUTTON));
        uitest::Drain();
        asked.push_back({"Database Editor: Help", std::string(), GetHelpState()});
        HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
        WalkWhatOpens("Database Editor", [&] { EXPECT_TRUE(uitest::ChooseMenu(editor.MainFrame(), 57664)); },
                      asked);
      }
    } else {
      ADD_FAILURE() << error;
    }
    editor.Close();
  }
  WriteProfileInt("Preferences", "Tessaline", 1);
  std::string error;
  EXPECT_TRUE(Editor().Start(Demo().Database(), error)) << error;

  const std::string guide = CResourceTable::Get().ResolvePath("guide").GetString();
  std::ofstream out;
  if (const char* path = std::getenv("VT_HELP_TOPICS_ASKED")) out.open(path, std::ios::app);
  ASSERT_EQ(asked.size(), wants.size());
  for (size_t i = 0; i < wants.size(); ++i) {
    const Want& want = wants[i];
    const Asked& a = asked[i];
    SCOPED_TRACE(want.window);
    if (out) out << HelpFileName(a.help.file) << " " << a.help.topic << " " << want.window << "\n";
    const auto topics = uitest::GuideTopics(guide + "/topics.map", "sadira", want.form);
    ASSERT_EQ(topics.at(want.topic).page, want.page);
    ASSERT_EQ(topics.at(want.topic).section, want.section);
    uitest::ExpectGuidePlace(a.help, want.topic, topics, guide, want.window);
    EXPECT_EQ(a.help.form, want.form);
  }
}

}  // namespace
}  // namespace journeys
