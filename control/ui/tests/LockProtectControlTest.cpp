// The lock and protect keys with the panel file's [Locks&Protects]
// UseBitmap: each key shows the picture of its state, whole, and keeps its
// caption as its name; without it the keys show their captions.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <fstream>
#include <string>
#include <vector>

#include "control/NXLockProtectPreferences.h"
#include "control/ui/NXLockProtectControl.h"
#include "editor/widgets/tests/WidgetFixture.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiMessages.h"
#include "platform/ui/testing/AccessibleTree.h"
#include "platform/ui/testing/UiHarness.h"

namespace {

using Control = CNXLockProtectControl;

class LockProtectControlTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_host.Open(200, 80)); }
  // The control on a panel file whose [Locks&Protects] is given, with room
  // for both pictures whole.
  void Open(const std::string& section) {
    const std::string panel = testenv::MakeTempDir("lockkeys") + "/Desk.pan";
    std::ofstream(panel) << "[Preferences]\nPanelStyle=SingleBusPanel\n[Locks&Protects]\n" << section;
    ASSERT_TRUE(m_control.Create(CRect(10, 10, 10 + 2 * 70, 10 + 40), &m_host, 794));
    m_control.SetPreferences(CNXLockProtectPreferences(panel.c_str()));
    m_control.SetCaptions("Lock", "Protect");
    uitest::Drain();
  }
  CButton* Key(int id) { return static_cast<CButton*>(m_control.GetDlgItem(id)); }
  // The picture's pixels, top row first.
  static std::vector<QRgb> Pixels(CBitmap& picture) {
    std::vector<QRgb> out(Control::kPictureWidth * Control::kPictureHeight);
    picture.GetBitmapBits(static_cast<DWORD>(out.size() * sizeof(QRgb)), out.data());
    return out;
  }
  // Whether the key, as drawn now, shows the picture whole in its middle.
  bool Shows(int id, Control::Picture which) {
    CButton* key = Key(id);
    const QImage drawn = uitest::Grab(*key).convertToFormat(QImage::Format_RGB32);
    const int x0 = (drawn.width() - Control::kPictureWidth) / 2;
    const int y0 = (drawn.height() - Control::kPictureHeight) / 2;
    if (x0 < 0 || y0 < 0) return false;
    const std::vector<QRgb> want = Pixels(m_control.PictureOf(which));
    for (int y = 0; y < Control::kPictureHeight; ++y)
      for (int x = 0; x < Control::kPictureWidth; ++x)
        if (qRgb(qRed(want[y * Control::kPictureWidth + x]), qGreen(want[y * Control::kPictureWidth + x]),
                 qBlue(want[y * Control::kPictureWidth + x])) != (drawn.pixel(x0 + x, y0 + y) | 0xff000000u))
          return false;
    return true;
  }
  CTestHost m_host;
  Control m_control;
};

}  // namespace

TEST_F(LockProtectControlTest, WithUseBitmapEachKeyShowsThePictureOfItsState) {
  ASSERT_NO_FATAL_FAILURE(Open("UseBitmap=1\n"));
  ASSERT_TRUE(m_control.ShowsPictures());
  const struct {
    int state;
    Control::Picture lock, protect;
  } rows[] = {
      {Control::kClear, Control::kPictureUnlocked, Control::kPictureUnprotected},
      {Control::kLocked, Control::kPictureLocked, Control::kPictureUnprotected},
      {Control::kProtected, Control::kPictureUnlocked, Control::kPictureProtected},
      {Control::kClear, Control::kPictureUnlocked, Control::kPictureUnprotected},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.state);
    m_control.SetState(r.state);
    uitest::Drain();
    EXPECT_TRUE(Shows(Control::IDC_LOCK_BUTTON, r.lock));
    EXPECT_TRUE(Shows(Control::IDC_PROTECT_BUTTON, r.protect));
  }
  uitest::Screenshot(m_host, testenv::ArtifactPath("lock-protect-pictures.png").c_str());
  // The captions stay the keys' names, for the keyboard and a reader.
  EXPECT_EQ(uitest::Text(Key(Control::IDC_LOCK_BUTTON)), CString("Lock"));
  EXPECT_EQ(uitest::Text(Key(Control::IDC_PROTECT_BUTTON)), CString("Protect"));
}

TEST_F(LockProtectControlTest, TheFourPicturesDifferAndHaveTheirSize) {
  ASSERT_NO_FATAL_FAILURE(Open("UseBitmap=1\n"));
  std::vector<std::vector<QRgb>> seen;
  for (int k = 0; k < Control::kPictureCount; ++k) {
    CBitmap& picture = m_control.PictureOf(static_cast<Control::Picture>(k));
    EXPECT_EQ(picture.GetSize(), CSize(Control::kPictureWidth, Control::kPictureHeight));
    seen.push_back(Pixels(picture));
    for (int j = 0; j < k; ++j) EXPECT_NE(seen[j], seen[k]) << "pictures " << j << " and " << k;
  }
}

TEST_F(LockProtectControlTest, WithoutUseBitmapTheKeysShowTheirCaptions) {
  ASSERT_NO_FATAL_FAILURE(Open("UseBitmap=0\n"));
  EXPECT_FALSE(m_control.ShowsPictures());
  m_control.SetState(Control::kLocked);
  uitest::Drain();
  EXPECT_EQ(Key(Control::IDC_LOCK_BUTTON)->GetCheck(), BST_CHECKED);
  EXPECT_FALSE(Shows(Control::IDC_LOCK_BUTTON, Control::kPictureLocked));
  EXPECT_EQ(uitest::Text(Key(Control::IDC_LOCK_BUTTON)), CString("Lock"));
}

// A press on a picture key reaches the panel as the captioned key's does.
TEST_F(LockProtectControlTest, APictureKeysPressTellsTheParent) {
  ASSERT_NO_FATAL_FAILURE(Open("UseBitmap=1\n"));
  m_host.Record(Control::kMsgLock);
  m_host.Record(Control::kMsgProtect);
  uitest::Click(Key(Control::IDC_PROTECT_BUTTON));
  uitest::Drain();
  EXPECT_EQ(m_host.Messages(Control::kMsgProtect).size(), 1u);
  EXPECT_TRUE(m_host.Messages(Control::kMsgLock).empty());
  uitest::Click(Key(Control::IDC_LOCK_BUTTON));
  uitest::Drain();
  EXPECT_EQ(m_host.Messages(Control::kMsgLock).size(), 1u);
  // The panel decides: a press alone lights nothing.
  EXPECT_TRUE(Shows(Control::IDC_LOCK_BUTTON, Control::kPictureUnlocked));
}

// A reader hears each key by its caption and whether it is down, with or
// without the pictures, and is told when the panel's state moves it.
TEST_F(LockProtectControlTest, AReaderHearsEachKeysCaptionAndState) {
  for (const char* section : {"UseBitmap=0\n", "UseBitmap=1\n"}) {
    SCOPED_TRACE(section);
    if (m_control.GetSafeHwnd()) m_control.DestroyWindow();
    ASSERT_NO_FATAL_FAILURE(Open(section));
    const struct {
      int state;
      bool locked, protectedNow;
    } rows[] = {
        {Control::kLocked, true, false},
        {Control::kProtected, false, true},
        {Control::kClear, false, false},
    };
    for (const auto& r : rows) {
      SCOPED_TRACE(r.state);
      uitest::AccessibleEvents events;
      m_control.SetState(r.state);
      uitest::Drain();
      const uitest::AccessibleNode lock = uitest::ReadAccessible(Key(Control::IDC_LOCK_BUTTON), 0);
      const uitest::AccessibleNode protect = uitest::ReadAccessible(Key(Control::IDC_PROTECT_BUTTON), 0);
      EXPECT_EQ(lock.name, "Lock");
      EXPECT_EQ(protect.name, "Protect");
      EXPECT_EQ(protect.role, "CheckBox");
      EXPECT_TRUE(lock.Has("checkable")) << uitest::DumpAccessible(lock);
      EXPECT_EQ(lock.Has("checked"), r.locked) << uitest::DumpAccessible(lock);
      EXPECT_EQ(protect.Has("checked"), r.protectedNow) << uitest::DumpAccessible(protect);
      EXPECT_EQ(lock.role, "CheckBox");
      // A picture key tells of its move itself (a captioned one is the
      // platform's check box, which does).
      if (m_control.ShowsPictures()) {
        const uitest::AccessibleNode& moved = r.state == Control::kLocked ? lock : protect;
        EXPECT_TRUE(events.Saw("StateChanged CheckBox '" + moved.name + "'")) << ::testing::PrintToString(events.Lines());
      }
    }
  }
}
