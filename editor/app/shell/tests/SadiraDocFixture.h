// The editor's document on a real engine host: a hidden frame whose window
// is the document's engine key, the document, and the join of the engine
// that the fixture's own window runs on "studio.da4".
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "editor/app/shell/SadiraDoc.h"
#include "engine/RouterEngine.h"
#include "engine/tests/EngineFixture.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Wnd.h"
#include "platform/win/Messages.h"
#include "platform/ui/testing/UiHarness.h"

// The document with its link state and loading flag in the test's hand.
class CTestSadiraDoc : public CSadiraDoc {
 public:
  void ForceState(int nLinkState, BOOL bLoading) {
    m_nLinkState = nLinkState;
    m_bLoading = bLoading;
  }
};

// Another program on the engine that leaves when it is asked to close.
class CPoliteClient : public CWnd {
 public:
  CPoliteClient() {
    MapMessage(RegisterWindowMessage("RTTE_Close"), std::function<LRESULT(WPARAM, LPARAM)>([this](WPARAM, LPARAM) {
                 CloseEngineSession(GetSafeHwnd());
                 return 0;
               }));
  }
};

class SadiraDocFixture : public EngineTest {
 protected:
  void SetUp() override {
    uitest::InitUi();
    setenv("XDG_CONFIG_HOME", testenv::MakeTempDir("config").c_str(), 1);
    setenv("XDG_DATA_HOME", testenv::MakeTempDir("data").c_str(), 1);
    EngineTest::SetUp();
    m_frame = std::make_unique<CFrameWnd>();
    m_frame->m_bAutoDelete = FALSE;
    ASSERT_TRUE(m_frame->Create(nullptr, "Document host", WS_OVERLAPPEDWINDOW));
    m_doc = std::make_unique<CTestSadiraDoc>();
    m_doc->SetMainWindow(m_frame.get());
  }
  void TearDown() override {
    if (m_doc) {
      m_doc->SetModifiedFlag(FALSE);  // nothing to save: no question at close
      m_doc->QueryCloseDatabase();
    }
    m_doc.reset();
    if (m_frame) m_frame->DestroyWindow();
    m_frame.reset();
    EngineTest::TearDown();
  }
  // Joins the engine the fixture's window runs on studio.da4.
  void JoinStudio() {
    ASSERT_TRUE(Attach(DbPath("studio.da4").c_str()));
    uitest::ModalScript none;  // no question may be asked
    ASSERT_TRUE(m_doc->OnNewDocument());
    ASSERT_TRUE(m_doc->OnNewDocument());
    EXPECT_TRUE(none.Seen().empty());
  }
  // Joins, lets the fixture's window go and makes a new default database:
  // 64 sources and destinations, levels 0-2, the document alone on the engine.
  void StartDefaultDatabase() {
    JoinStudio();
    CloseEngineSession(m_window->GetSafeHwnd());
    m_attached.clear();
    uitest::ModalScript none;
    ASSERT_TRUE(m_doc->OnNewDocument());
    EXPECT_TRUE(none.Seen().empty());
  }
  // An empty database stored at the path through the engine, and then no
  // program running the engine.
  void StoreDatabase(const std::string& path) {
    ASSERT_TRUE(Attach(path.c_str()));
    ASSERT_EQ(AcquireWriteToken(m_window->GetSafeHwnd()), 1);
    ASSERT_EQ(SaveRouterState(m_window->GetSafeHwnd()), 1);
    ReleaseWriteToken(m_window->GetSafeHwnd());
    CloseEngineSession(m_window->GetSafeHwnd());
    m_attached.clear();
    ASSERT_TRUE(WaitNoHost(10000));
  }
  HWND Key() const { return m_frame->GetSafeHwnd(); }
  std::unique_ptr<CFrameWnd> m_frame;
  std::unique_ptr<CTestSadiraDoc> m_doc;
};

