// The button-function dialog on the editor's document attached to a real
// engine host: the names, icons, salvos and commands its editors list are
// the database's, read through the document as the program wires it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/NXTag.h"
#include "editor/app/shell/tests/SadiraDocFixture.h"
#include "editor/model/panels/NX_ButtonDefinition.h"
#include "editor/model/panels/NX_CommandList.h"
#include "editor/model/panels/NX_CommandString.h"
#include "editor/ui/paneledit/buttons/NXEditButtonFunction.h"
#include "editor/ui/paneledit/buttons/NX_EditCommandButton.h"
#include "editor/ui/paneledit/buttons/NX_EditSalvoButton.h"
#include "engine/RouterEngine.h"
#include "platform/testing/TestFiles.h"
#include "platform/ui/ComboBox.h"

namespace {

using D = CNXEditButtonFunction;

std::vector<std::string> ComboTexts(CWnd& d, int nID, int nMost = 1 << 20) {
  auto* pCombo = static_cast<CComboBox*>(d.GetDlgItem(nID));
  std::vector<std::string> out;
  for (int i = 0; pCombo && i < pCombo->GetCount() && i < nMost; ++i) {
    CString text;
    pCombo->GetLBText(i, text);
    out.emplace_back(text.GetString());
  }
  return out;
}

std::string SelectedText(CWnd& d, int nID) {
  auto* pCombo = static_cast<CComboBox*>(d.GetDlgItem(nID));
  const int nSel = pCombo ? pCombo->GetCurSel() : -1;
  if (nSel < 0) return "";
  CString text;
  pCombo->GetLBText(nSel, text);
  return text.GetString();
}

class ButtonFunctionOnDocumentTest : public SadiraDocFixture {
 protected:
  void SetUp() override {
    SadiraDocFixture::SetUp();
    setenv("VT_SCREEN_SIZE", "1366x768", 1);
    // As the program wires the key editors to its document.
    CNX_EditCommandButton::SetCommandListAccess({[this] { return m_doc->GetCommandList(); },
                                                 [this] { m_doc->SetModifiedFlag(TRUE); }});
    CNX_EditSalvoButton::SetSalvoEditing({[this] { m_doc->ReloadLocalSalvos(); }, {}});
  }
  void TearDown() override {
    CNX_EditCommandButton::SetCommandListAccess({});
    CNX_EditSalvoButton::SetSalvoEditing({});
    unsetenv("VT_SCREEN_SIZE");
    SadiraDocFixture::TearDown();
  }

  // The small database: named sources with icons, salvos 1 "Zeta", 2
  // "Alpha" and 5 "Mid" (the engine numbers new salvos from 0 up), two
  // commands.
  void WriteSmallDatabase() {
    StartDefaultDatabase();
    const char* sources[] = {"CAM 1", "CAM 2", "VTR 1", "VTR 2", "GFX"};
    for (int i = 0; i < 5; ++i) {
      ASSERT_TRUE(m_doc->SetSourceName(i, sources[i]));
      ASSERT_TRUE(m_doc->SetSourceIcon(i, i + 1));
    }
    ASSERT_TRUE(m_doc->SetDestinationName(0, "MON 1"));
    ASSERT_TRUE(m_doc->SetDestinationName(1, "TX"));
    for (int i = 0; i < 6; ++i) ASSERT_EQ(NewSalvo(Key(), 1), i);
    for (int id : {0, 3, 4}) ASSERT_GE(DeleteSalvo(Key(), id, 1), 0);
    const std::pair<int, const char*> salvos[] = {{1, "Zeta"}, {2, "Alpha"}, {5, "Mid"}};
    for (const auto& [id, name] : salvos) ASSERT_EQ(SetSalvoName(Key(), id, name, 1), 0);
    m_doc->ReloadLocalSalvos();
    for (const char* name : {"Lights On", "Lights Off"}) {
      auto* command = new CNX_CommandString;
      command->SetText(name);
      m_doc->GetCommandList()->Add(command);
    }
  }

  // Runs the dialog on a key with every kind offered; the action ends it.
  void Run(CNX_ButtonDefinition& def, const std::function<void(D&)>& action) {
    CNXTag all;
    all.Create(40);
    all.SetAll();
    D dlg;
    dlg.SetButtonDefinition(&def);
    dlg.SetTagSet(all);
    // The program folder of the engine fixture is its own: the layout is
    // the shipped one, copied (the dialog writes beside it).
    dlg.SetIniFilePath(testenv::CopyIntoTempDir(BUTTONS_RESOURCES "/editbutn.ini").c_str());
    uitest::ModalScript script;
    script.Dialog(D::IDD, [&](CDialog&) { action(dlg); });
    dlg.DoModal();
  }
};

TEST_F(ButtonFunctionOnDocumentTest, TheEditorsListTheDatabasesNamesSalvosAndCommands) {
  WriteSmallDatabase();
  ASSERT_EQ(m_doc->GetLocalSalvoCount(), 3);

  // A Source key on source 4 lists the database's sources in order.
  CNX_ButtonDefinition source(1, 0, 3);
  Run(source, [](D& d) {
    EXPECT_EQ(SelectedText(d, D::IDC_FUNCTION), "Source");
    EXPECT_EQ(ComboTexts(d, 510, 5), (std::vector<std::string>{"CAM 1", "CAM 2", "VTR 1", "VTR 2", "GFX"}));
    EXPECT_EQ(SelectedText(d, 510), "VTR 2");
    uitest::Drain();
    EXPECT_TRUE(uitest::Visible(d, D::IDC_PROPERTIES));
    EXPECT_TRUE(uitest::Visible(d, 510));
    uitest::Screenshot(d, testenv::ArtifactPath("key-function-document-source.png").c_str());
    uitest::Click(d, IDOK);
  });

  // A new Salvo key lists the engine's salvos by name and takes the first:
  // salvo 2.
  CNX_ButtonDefinition salvo(0, 0, 0);
  Run(salvo, [](D& d) {
    uitest::PickCombo(d, D::IDC_FUNCTION, "Salvo");
    uitest::Drain();
    uitest::Screenshot(d, testenv::ArtifactPath("key-function-document-salvo.png").c_str());
    EXPECT_EQ(ComboTexts(d, 200), (std::vector<std::string>{"Alpha", "Mid", "Zeta"}));
    EXPECT_EQ(SelectedText(d, 200), "Alpha");
    uitest::Click(d, IDOK);
  });
  int code = 0, arg1 = 0, arg2 = 0;
  salvo.GetFunction(code, arg1, arg2);
  EXPECT_EQ(std::vector<int>({code, arg1, arg2}), std::vector<int>({4, 2, 0}));

  // A Command key on command 1 lists the document's commands; a command
  // added there is the document's at once, also when the dialog is
  // cancelled.
  CNX_ButtonDefinition command(6, 1, 0);
  Run(command, [](D& d) {
    EXPECT_EQ(ComboTexts(d, CNX_EditCommandButton::IDC_COMMAND), (std::vector<std::string>{"Lights On", "Lights Off"}));
    EXPECT_EQ(SelectedText(d, CNX_EditCommandButton::IDC_COMMAND), "Lights Off");
    uitest::Click(d, CNX_EditCommandButton::IDC_ADD);
    EXPECT_EQ(SelectedText(d, CNX_EditCommandButton::IDC_COMMAND), "New Command 2");
    uitest::Click(d, IDCANCEL);
  });
  ASSERT_EQ(m_doc->GetCommandList()->GetCount(), 3);
  EXPECT_STREQ(m_doc->GetCommandList()->GetCommand(2)->GetText(), "New Command 2");
  command.GetFunction(code, arg1, arg2);
  EXPECT_EQ(std::vector<int>({code, arg1, arg2}), std::vector<int>({6, 1, 0})) << "cancelled";
  m_doc->SetModifiedFlag(FALSE);
}

// Add on a Salvo key: the control program saves a new salvo into the
// engine while the dialog waits; the key's list then holds it, selected,
// and OK gives the key that salvo.
TEST_F(ButtonFunctionOnDocumentTest, AddSelectsTheSalvoTheControlProgramSaved) {
  WriteSmallDatabase();
  int added = -1;
  CNX_EditSalvoButton::SetSalvoEditing({[this] { m_doc->ReloadLocalSalvos(); },
                                        [&](CWnd*, const CNXSalvoMap&, int nSalvoID) -> BOOL {
                                          EXPECT_EQ(nSalvoID, -1);
                                          added = NewSalvo(Key(), 1);
                                          EXPECT_EQ(SetSalvoName(Key(), added, "Beta", 1), 0);
                                          m_doc->SetModifiedFlag(TRUE);
                                          return TRUE;
                                        }});
  CNX_ButtonDefinition salvo(4, 5, 0);
  Run(salvo, [](D& d) {
    EXPECT_EQ(SelectedText(d, 200), "Mid");
    uitest::Click(d, CNX_EditSalvoButton::IDC_ADD);
    EXPECT_EQ(ComboTexts(d, 200), (std::vector<std::string>{"Alpha", "Beta", "Mid", "Zeta"}));
    EXPECT_EQ(SelectedText(d, 200), "Beta");
    uitest::Click(d, IDOK);
  });
  ASSERT_GE(added, 0);
  int code = 0, arg1 = 0, arg2 = 0;
  salvo.GetFunction(code, arg1, arg2);
  EXPECT_EQ(std::vector<int>({code, arg1, arg2}), std::vector<int>({4, added, 0}));
  m_doc->SetModifiedFlag(FALSE);
}

}  // namespace
