// The router window in the editor's main frame, on a document without an
// engine: devices are put into the document's device list, the window
// rebuilds its tree, and the tests drive the tree as a user does (clicks,
// right clicks and their menus, label editing, drags) through the harness.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "editor/app/mainwnd/NX_TessalineMainWnd.h"
#include "editor/app/mainwnd/tests/EditorTestSetUp.h"
#include "editor/app/shell/MainFrame.h"
#include "editor/app/shell/SadiraApp.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/model/devicelist/DeviceListClasses.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_ComponentManager.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/frames/NX_RouterFrame.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "platform/core/Profile.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MultiColumnTreeCtrl.h"
#include "platform/ui/testing/TreeOutline.h"
#include "platform/ui/testing/UiHarness.h"

namespace router_window {

struct Part {
  const char* name;
  int level;
  int inputs;
  int outputs;
};

// A matrix of a size (catalogue code of the counts, or the custom code)
// with its components side by side.
inline CNX_Matrix* MakeMatrix(int nInputs, int nOutputs, std::initializer_list<Part> parts, int nType = 4) {
  CNX_Matrix* matrix = CNX_Matrix::CreateMatrix(nType);
  const int code = CNX_MatrixSize::FindCatalogueCode(nInputs, nOutputs);
  matrix->GetMatrixSize()->SetSizeCode(code, nInputs, nOutputs);
  matrix->GetMatrixSize()->SetLogicalSizeCode(code, nInputs, nOutputs);
  int in = 0, out = 0;
  for (const Part& p : parts) {
    auto* c = new CNX_Component;
    c->SetName(p.name);
    c->SetLevel(p.level);
    c->SetFirstInput(in);
    c->SetFirstOutput(out);
    c->SetInputCount(p.inputs);
    c->SetOutputCount(p.outputs);
    matrix->GetComponentManager()->AddComponent(c);
    in += p.inputs;
    out += p.outputs;
  }
  if (parts.size() > 1) matrix->SetPartitionType(1, false);
  return matrix;
}

class RouterWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartEditorTest();
    m_app = std::make_unique<CSadiraApp>();
    m_doc = std::make_unique<CSadiraDoc>();
  }
  void TearDown() override {
    if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
    m_frame.reset();
    m_doc.reset();
    m_app.reset();
  }

 public:
  // The frame of the router personality with the window in it.
  void Open() {
    m_frame = std::make_unique<CMainFrame>(m_doc.get(), FALSE, FALSE);
    ASSERT_TRUE(m_frame->CreateFrame(4));
    std::unique_ptr<CNX_TessalineMainWnd> view = CNX_TessalineMainWnd::Create(m_frame.get(), m_doc.get());
    ASSERT_TRUE(view);
    m_view = view.get();
    m_frame->AdoptPersonalityView(std::move(view));
    m_frame->ShowWindow(SW_SHOW);
    uitest::Drain();
  }
  CNX_DeviceList& Devices() { return *m_doc->GetDeviceList(); }
  CDeviceTree& DeviceTree() { return Devices().GetDeviceTree(); }
  CMultiColumnTreeCtrl& Tree() { return *m_view->GetDeviceTree(); }

  // A device of the code, filled in, added to the list.
  template <class T = CNX_DownloadableDevice>
  T* Add(int nCode, const std::function<void(T&)>& fill = {}) {
    auto* device = dynamic_cast<T*>(CNX_DownloadableDevice::CreateDevice(nCode));
    EXPECT_NE(device, nullptr) << nCode;
    if (!device) return nullptr;
    if (fill) fill(*device);
    EXPECT_GE(Devices().AddDevice(device), 0);
    return device;
  }
  CNX_RouterFrame* AddFrame(int nCode, const char* name, int nFrameID, std::initializer_list<CNX_Matrix*> matrices) {
    return Add<CNX_RouterFrame>(nCode, [&](CNX_RouterFrame& f) {
      f.SetFrameName(CString(name));
      f.SetFrameID(nFrameID);
      for (CNX_Matrix* m : matrices) f.GetMatrixManager()->AddMatrix(m);
    });
  }
  void Rebuild() {
    m_view->RebuildDeviceTree();
    uitest::Drain();
  }

  // The items in tree order: two blanks a level, then the texts of the
  // columns joined by " | " (trailing empty columns left off).
  std::vector<std::string> Outline() { return uitest::TreeOutline(Tree()); }
  // The first item in tree order whose label is the text.
  HTREEITEM Find(const char* text) {
    const HTREEITEM found = uitest::FindTreeItem(Tree(), text);
    EXPECT_NE(found, nullptr) << text;
    return found;
  }
  // The first item of a device (not of one of its matrices) in tree order;
  // null when none.
  HTREEITEM DeviceItem(const CNX_DownloadableDevice* device) {
    return uitest::FindTreeItem(Tree(), [&](HTREEITEM h) {
      const auto* record = m_view->GetItemRecord(h);
      return record && record->pDevice == device && record->nMatrix < 0;
    });
  }
  std::string Selected() {
    const HTREEITEM h = Tree().GetSelectedItem();
    return h ? std::string(Tree().GetItemText(h).GetString()) : std::string("(none)");
  }

  // ---- as a user
  void Click(HTREEITEM h, UINT mk = 0) {
    uitest::ClickAt(&Tree(), uitest::TreeItemPoint(Tree(), h), uitest::Button::Left, mk);
    uitest::Drain();
  }
  // Right-clicks the item (null: empty space) and answers the menu with a
  // command (0: dismissed); the menu as DescribeMenu gives it.
  // A warning text: the command answers that box next.
  std::string RightClick(HTREEITEM h, UINT command = 0, const char* picture = nullptr, const char* warning = nullptr) {
    std::string menu;
    {
      uitest::ModalScript script;
      script.Any([&](ModalInfo& info) {
        if (info.kind == ModalKind::PopupMenu) menu = uitest::DescribeMenu(info.menu).GetString();
        if (picture) uitest::ScreenshotPopup(testenv::ArtifactPath(picture).c_str());
        info.end(static_cast<int>(command));
      });
      if (warning) script.MessageBox("", warning, IDOK);
      const CPoint at = h ? uitest::TreeItemPoint(Tree(), h) : uitest::TreeEmptyPoint(Tree());
      uitest::ClickAt(&Tree(), at, uitest::Button::Right);
      uitest::Drain();
    }
    uitest::Drain();
    return menu;
  }
  // Right-clicks where no menu may come (any modal fails the test).
  void RightClickExpectingNothing(HTREEITEM h) {
    uitest::ModalScript none;
    uitest::ClickAt(&Tree(), h ? uitest::TreeItemPoint(Tree(), h) : uitest::TreeEmptyPoint(Tree()),
                    uitest::Button::Right);
    uitest::Drain();
    EXPECT_TRUE(none.Seen().empty());
  }
  // Right-clicks and chooses a command of the menu (which answers with the
  // warning, when one is given).
  void Choose(HTREEITEM h, UINT command, const char* warning = nullptr) { RightClick(h, command, nullptr, warning); }

  std::unique_ptr<CSadiraApp> m_app;
  std::unique_ptr<CSadiraDoc> m_doc;
  std::unique_ptr<CMainFrame> m_frame;
  CNX_TessalineMainWnd* m_view = nullptr;
};

}  // namespace router_window
