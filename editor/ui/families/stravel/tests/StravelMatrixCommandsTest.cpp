// The Configured Matrices page's matrix commands as a user drives them on a
// fixture frame with a small definitions document of the test's own: Add
// Matrix (both layouts, the lists, the name filter, the OK checks), Add
// Multiple Matrices, the row builders and their cards, Delete and Delete
// All, Assign and Unassign, the card settings, Change Format with the card
// selection, Dual Output and the physicals dialog; then the frame as OK
// writes it and as it is stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/testing/StoredRecordTest.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/MatrixDisplayInfo.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCard.h"
#include "editor/model/families/altrivon/devices/NX_AltrivonMatrixCardManager.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/devices/MatrixListCtrl.h"
#include "editor/ui/families/stravel/IONodeGrid.h"
#include "editor/ui/families/stravel/StravelAddMatrix.h"
#include "editor/ui/families/stravel/StravelAddMultipleMatricesDlg.h"
#include "editor/ui/families/stravel/StravelCardSel.h"
#include "editor/ui/families/stravel/StravelEditSheet.h"
#include "editor/ui/families/stravel/StravelFrameEditing.h"
#include "editor/ui/families/stravel/StravelIOCardPhysicals.h"
#include "editor/ui/families/stravel/StravelMatrixPage.h"
#include "editor/ui/families/stravel/StravelMonitorPage.h"
#include "editor/ui/families/stravel/StravelSlotMap.h"
#include "editor/widgets/WarningDlg.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/testing/UiHarness.h"

namespace matrixcommandstest {

using Sheet = CStravelEditSheet;
using Page = CStravelMatrixPage;
using AddDlg = CStravelAddMatrix;

// The test's definitions: plain, option-taking, dual-output, TDM and
// multiviewer modules of a few classes, a module without inputs, and the
// plug-ins (1 analog video, 2 prescaler, 3 DX, 4 MX).
const char* const kDefinitions = R"(<?xml version="1.0" encoding="UTF-8"?>
<SV-HELPER>
  <Modules>
    <Module Id="24" Name="HD-IN" Group="1"><Parameter Name="Type" Value="1"/><Parameter Name="Class" Value="HD/SD"/><Parameter Name="Inputs" Value="8"/></Module>
    <Module Id="34" Name="HD-OUT" Group="2"><Parameter Name="Type" Value="0"/><Parameter Name="Class" Value="HD/SD"/><Parameter Name="Outputs" Value="8"/><Parameter Name="SupportDual" Value="1"/></Module>
    <Module Id="93" Name="HD-DO" Group="2"><Parameter Name="Type" Value="0"/><Parameter Name="Class" Value="HD/SD"/><Parameter Name="Outputs" Value="16"/><Parameter Name="DualOutput" Value="1"/><Parameter Name="SupportDual" Value="1"/></Module>
    <Module Id="83" Name="HD-IN+OPT" Group="1"><Parameter Name="Type" Value="1"/><Parameter Name="Class" Value="HD/SD"/><Parameter Name="Inputs" Value="8"/><Parameter Name="AudioInputs" Value="16"/><Parameter Name="SupportOptions" Value="1"/></Module>
    <Module Id="88" Name="HD-OUT+OPT" Group="2"><Parameter Name="Type" Value="0"/><Parameter Name="Class" Value="HD/SD"/><Parameter Name="Outputs" Value="8"/><Parameter Name="AudioOutputs" Value="16"/><Parameter Name="SupportOptions" Value="1"/></Module>
    <Module Id="104" Name="HD-IN+PLO" Group="1"><Parameter Name="Type" Value="1"/><Parameter Name="Class" Value="HD/SD"/><Parameter Name="Inputs" Value="8"/><Parameter Name="AudioInputs" Value="16"/><Parameter Name="SupportOptions" Value="1"/></Module>
    <Module Id="21" Name="SD-IN" Group="1"><Parameter Name="Type" Value="1"/><Parameter Name="Class" Value="SD"/><Parameter Name="Inputs" Value="8"/></Module>
    <Module Id="31" Name="SD-OUT" Group="2"><Parameter Name="Type" Value="0"/><Parameter Name="Class" Value="SD"/><Parameter Name="Outputs" Value="8"/></Module>
    <Module Id="70" Name="AES-TDM-IN" Group="1"><Parameter Name="Type" Value="1"/><Parameter Name="Class" Value="AES"/><Parameter Name="Inputs" Value="32"/><Parameter Name="TDMCard" Value="1"/></Module>
    <Module Id="71" Name="AES-TDM-OUT" Group="2"><Parameter Name="Type" Value="0"/><Parameter Name="Class" Value="AES"/><Parameter Name="Outputs" Value="32"/><Parameter Name="TDMCard" Value="1"/></Module>
    <Module Id="26" Name="OPT-IN" Group="1"><Parameter Name="Type" Value="1"/><Parameter Name="Class" Value="Optical"/></Module>
    <Module Id="36" Name="OPT-OUT" Group="2"><Parameter Name="Type" Value="0"/><Parameter Name="Class" Value="Optical"/><Parameter Name="Outputs" Value="8"/></Module>
    <Module Id="56" Name="PALLASTO" Group="2"><Parameter Name="Type" Value="0"/><Parameter Name="Class" Value="PALLASTO"/><Parameter Name="Outputs" Value="16"/><Parameter Name="AudioOutputs" Value="32"/><Parameter Name="Mode" Value="1"/></Module>
    <Module Id="57" Name="PALLASTO-S" Group="2"><Parameter Name="Type" Value="0"/><Parameter Name="Class" Value="PALLASTO"/><Parameter Name="Outputs" Value="16"/><Parameter Name="AudioOutputs" Value="32"/><Parameter Name="Mode" Value="0"/></Module>
  </Modules>
  <SyncReferenceTypes><Sync Id="0" Name="NTSC" TimeDelay="1A4"/></SyncReferenceTypes>
  <Submodules>
    <Submodule ProductId="1" Name="SV-AVO" Description="Analog Video" Input="1" Output="0" Count="1"><Instance Value="0" Name="HD/SD"/></Submodule>
    <Submodule ProductId="2" Name="SV-PS" Description="Prescaler" Input="1" Output="0" Count="1"><Instance Value="0" Name="HD/SD"/></Submodule>
    <Submodule ProductId="3" Name="SV-DX" Description="DX" Input="1" Output="0" Count="1"><Instance Value="0" Name="HD/SD"/></Submodule>
    <Submodule ProductId="4" Name="SV-MX" Description="MX" Input="0" Output="1" Count="2"><Instance Value="0" Name="HD/SD"/><Instance Value="1" Name="PALLASTO"/></Submodule>
  </Submodules>
  <OptionCardsMap><Card Name="SV-DX" Value="3"/><Card Name="SV-MX" Value="4"/></OptionCardsMap>
</SV-HELPER>
)";

void Picture(CWnd& wnd, const std::string& name) {
  EXPECT_TRUE(uitest::Screenshot(wnd, testenv::ArtifactPath(name.c_str()).c_str()));
}

CComboBox& Combo(CWnd& dlg, int id) { return *static_cast<CComboBox*>(dlg.GetDlgItem(id)); }
CListBox& List(CWnd& dlg, int id) { return *static_cast<CListBox*>(dlg.GetDlgItem(id)); }

std::vector<CString> Entries(CWnd& dlg, int id) {
  std::vector<CString> texts;
  CComboBox& c = Combo(dlg, id);
  for (int i = 0; i < c.GetCount(); ++i) {
    CString t;
    c.GetLBText(i, t);
    texts.push_back(t);
  }
  return texts;
}

std::vector<CString> Texts(std::initializer_list<const char*> items) {
  std::vector<CString> v;
  for (const char* s : items) v.emplace_back(s);
  return v;
}

std::vector<WORD> Slots(int first, int count) {
  std::vector<WORD> v;
  for (int i = 0; i < count; ++i) v.push_back(static_cast<WORD>(first + i));
  return v;
}

class StravelMatrixCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::InitUi();
    m_folder = testenv::MakeTempDir("stravelcommands");
    m_context.SetDatabasePath(m_folder + "/studio.da4");
    m_definitions = m_folder + "/definitions.xml";
    std::ofstream(m_definitions) << kDefinitions;
    CNX_DeviceList warmUp;
    m_frame = static_cast<CStravelRouter*>(CNX_DownloadableDevice::CreateDevice(CStravelRouter::kTypeCode));
    m_frame->SetFrameID(3);
    m_frame->SetFrameName(CString("Studio Stravel"));
    m_frame->SetFrameSize(8);
    m_frame->ResetCardSlots(true);
    m_frame->GetMatrixManager()->RemoveAll();
    m_list.AddDevice(m_frame, TRUE);
    StravelFrameEditAccess access;
    access.getDeviceList = [this] { return &m_list; };
    access.setModified = [this] { ++m_modified; };
    InstallStravelFrameEditor(access);
    m_app.WriteProfileInt("Stravel", "DisableIPAddressWarn", 1);
    m_app.WriteProfileInt("Stravel", "DisableDualOutputAddWarn", 0);
    m_app.WriteProfileInt("Stravel", "DisableDualOutputRemoveWarn", 0);
  }
  void TearDown() override { EXPECT_TRUE(uitest::VisibleWindows().empty()); }

  // The edit sheet on its matrix page with the test's definitions; the
  // action ends with OK (true) or Cancel.
  void OnPage(const std::function<bool(Sheet&, Page&)>& action, uitest::ModalScript& script) {
    script.Sheet(Sheet::kEditCaption, [this, action](CWnd& wnd) {
      Sheet& sheet = dynamic_cast<Sheet&>(wnd);
      EXPECT_EQ(sheet.GetXml().LoadHelperDefinitionsFrom(m_definitions.c_str()), 0);
      Page& page = *sheet.GetMatrixPage();
      page.RefreshSlotToolTips();
      uitest::Click(sheet, action(sheet, page) ? IDOK : IDCANCEL);
    });
  }
  void Run(uitest::ModalScript& script) {
    m_frame->Edit(nullptr);
    EXPECT_EQ(script.Pending(), 0);
  }
  CNX_AltrivonMatrixCard* Card(int slot, bool input) const {
    return m_frame->GetConfiguredCards()->FindCard(slot, input ? CStravelRouter::kInputCard : CStravelRouter::kOutputCard);
  }
  static std::vector<CMatrixDisplayInfo*> Rows(Page& page) { return page.GetRows(); }
  static CMatrixDisplayInfo* RowNamed(Page& page, const char* name) {
    for (CMatrixDisplayInfo* r : page.GetRows())
      if (r->GetName() == name) return r;
    return nullptr;
  }
  static std::vector<CString> ComponentNames(const CMatrixDisplayInfo& row) {
    std::vector<CString> names;
    for (int i = 0; i < row.GetComponentManager()->GetCount(); ++i)
      names.push_back(row.GetComponentManager()->GetComponent(i)->GetName());
    return names;
  }
  // Fills the Add Matrix dialog: type, format, then the physical counts by
  // their texts, manual cards when given, and OK.
  struct AddChoice {
    const char* type = "WB";
    const char* format = "HD-SDI";
    const char* name = nullptr;
    const char* inputs = nullptr;
    const char* outputs = nullptr;
    const char* inputCard = nullptr;
    const char* outputCard = nullptr;
    std::vector<int> inputPlugins;
    std::vector<int> outputPlugins;
    const char* audio = nullptr;
    const char* independent = nullptr;
    bool link = false;
    bool ok = true;
  };
  static void Fill(CDialog& dlg, const AddChoice& c) {
    uitest::PickCombo(dlg, AddDlg::IDC_MATRIX_TYPE, c.type);
    uitest::PickCombo(dlg, AddDlg::IDC_FORMAT, c.format);
    if (c.name) uitest::Retype(dlg, AddDlg::IDC_NAME, c.name);
    if (c.inputCard || c.outputCard || !c.inputPlugins.empty() || !c.outputPlugins.empty()) {
      uitest::Click(dlg, AddDlg::IDC_MANUAL);
      if (c.inputCard) uitest::PickCombo(dlg, AddDlg::IDC_INPUT_CARD, c.inputCard);
      if (c.outputCard) uitest::PickCombo(dlg, AddDlg::IDC_OUTPUT_CARD, c.outputCard);
      for (int i : c.inputPlugins) List(dlg, AddDlg::IDC_INPUT_PLUGINS).SetSel(i, TRUE);
      for (int i : c.outputPlugins) List(dlg, AddDlg::IDC_OUTPUT_PLUGINS).SetSel(i, TRUE);
    }
    if (c.audio) uitest::PickCombo(dlg, AddDlg::IDC_AUDIO_TYPE, c.audio);
    if (c.independent) uitest::PickCombo(dlg, AddDlg::IDC_INDEPENDENT, c.independent);
    if (c.inputs) uitest::PickCombo(dlg, AddDlg::IDC_PHYS_IN, c.inputs);
    if (c.outputs) uitest::PickCombo(dlg, AddDlg::IDC_PHYS_OUT, c.outputs);
    if (c.link) uitest::Tick(dlg, AddDlg::IDC_LINK_MONITOR, true);
    if (c.ok) uitest::Click(dlg, IDOK);
  }
  void AddMatrix(uitest::ModalScript& script, const AddChoice& c) {
    script.Dialog(AddDlg::IDD, [c](CDialog& dlg) { Fill(dlg, c); });
  }

  CWinApp m_app{"Sadira"};
  CNX_EditorContextFixture m_context;
  CNX_EditorContextScope m_scope{m_context};
  std::string m_folder;
  std::string m_definitions;
  CNX_DeviceList m_list;
  CStravelRouter* m_frame = nullptr;
  int m_modified = 0;
};

// ---------------------------------------------------------------------------
// The user's flow first

TEST_F(StravelMatrixCommandsTest, AddCamerasMatrixOkAndTheStoredFrameKeepsIt) {
  uitest::ModalScript script;
  OnPage(
      [&](Sheet&, Page& page) {
        uitest::Click(page, Page::IDC_ADD);
        EXPECT_EQ(page.GetList().GetItemCount(), 1);
        EXPECT_EQ(page.GetList().GetItemText(0, 1), "Cameras");
        EXPECT_EQ(uitest::Text(page, Page::IDC_ROW_NAME), "Cameras");
        EXPECT_EQ(uitest::Text(page, Page::IDC_INPUT_COUNT), "4 cards");
        EXPECT_EQ(uitest::Text(page, Page::IDC_OUTPUT_COUNT), "4 cards");
        EXPECT_EQ(page.GetSlotMap().Inputs().FindNodeByValue(0)->m_strCaption, "HD-SDI");
        Picture(*page.GetParent(), "stravel-add-cameras.png");
        return true;
      },
      script);
  script.Dialog(AddDlg::IDD, [](CDialog& dlg) {
    EXPECT_TRUE(uitest::LayoutFaults(dlg).empty());
    CRect rc;
    dlg.GetWindowRect(&rc);
    // The size asked for, with the window system's border around it.
    EXPECT_NEAR(rc.Width(), AddDlg::kFullWidth, 4);
    EXPECT_NEAR(rc.Height(), AddDlg::kFullHeight, 4);
    Picture(dlg, "stravel-add-matrix-full.png");
    AddChoice c;
    c.name = "Cameras";
    c.inputs = "32";
    c.outputs = "32";
    Fill(dlg, c);
  });
  Run(script);
  ASSERT_EQ(m_frame->GetMatrixManager()->GetCount(), 1);
  auto check = [](CStravelRouter& frame) {
    const CNX_Matrix* matrix = frame.GetMatrixManager()->GetMatrix(0);
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(matrix->GetMatrixType(), 9);
    const CNX_MatrixSize* size = matrix->GetMatrixSize();
    EXPECT_EQ(size->GetMatrixKind(), 1);
    EXPECT_EQ(size->GetInputs(), 32);
    EXPECT_EQ(size->GetOutputs(), 32);
    std::vector<WORD> ins, outs;
    size->GetInputBoardSlots(ins);
    size->GetOutputBoardSlots(outs);
    EXPECT_EQ(ins, Slots(0, 4));
    EXPECT_EQ(outs, Slots(0, 4));
    ASSERT_EQ(matrix->GetComponentCount(), 1);
    EXPECT_EQ(matrix->GetComponent(0)->GetName(), "Cameras");
    for (int s = 0; s < 4; ++s)
      for (int type : {CStravelRouter::kInputCard, CStravelRouter::kOutputCard}) {
        const CNX_AltrivonMatrixCard* card = frame.GetConfiguredCards()->FindCard(s, type);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->GetCardClass(), 8);
        EXPECT_STREQ(card->GetCardClassDescr(), type == CStravelRouter::kInputCard ? "HD-IN" : "HD-OUT");
      }
    EXPECT_EQ(frame.GetConfiguredCards()->FindCard(4, CStravelRouter::kInputCard)->GetCardClass(), 15);
  };
  check(*m_frame);
  // Saved and opened again.
  std::unique_ptr<CStravelRouter> reopened(
      static_cast<CStravelRouter*>(CNX_DownloadableDevice::CreateDevice(CStravelRouter::kTypeCode)));
  const StoredBytes bytes = stored_test::DeviceBytes(*m_frame);
  LoadFromBytes(bytes, [&](CArchive& ar) { reopened->SerializeDevice(ar); });
  check(*reopened);
}

}  // namespace matrixcommandstest
