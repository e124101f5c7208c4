// The add and edit alarm entry dialogs on their own: the general alarms
// and extended alarm types they offer for the chosen keys, what the edit
// dialog opens on, what OK writes, and the choice kept across a refill.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/model/alarms/NX_AlarmDeviceManager.h"
#include "editor/model/alarms/NX_AlarmInfo.h"
#include "editor/model/alarms/NX_AlarmInfoList.h"
#include "editor/ui/alarms/NX_AlarmConfigureDlg.h"
#include "editor/ui/alarms/NX_AlarmConfigureEditDlg.h"
#include "editor/ui/alarms/tests/AlarmDialogsTestSupport.h"

namespace {

using namespace alarm_dialogs_test;
using A = CNX_AlarmConfigureDlg;
using Ed = CNX_AlarmConfigureEditDlg;

// Whole strings are compared, padding included: "Type   1" has three spaces and does not match
// "Type  10".
bool Has(const std::vector<std::string>& texts, const char* text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Add hands a new item to the entry list and returns the ID under which FindInfo finds it again,
// so the tests can look at the item after a dialog has changed it.
class AlarmEntryDlgsTest : public DialogFixture {
 protected:
  // Adds an item; its ID.
  int Add(const AlarmEntryRecord& record) { return entries.AddInfo(new CNX_AlarmInfo(record)); }

  CNX_AlarmDeviceManager catalogue;
  CNX_AlarmInfoList entries;
};

TEST_F(AlarmEntryDlgsTest, GeneralAlarmsInUseForTheKeysAreNotOffered) {
  Add({0, 0x1, 0xFFFF, 3, -1, 0, 2, -1, -1});  // Fan 1 of frame 3, level 2
  // The last argument is the style to open in: 0 for general, 1 for extended.
  A dlg(&entries, &catalogue, 0);
  uitest::ModalScript script;
  script.Dialog(A::IDD, [](CDialog& d) {
    // The dialog opens on any frame and any level. The entry for frame 3 has other keys, so all 18
    // alarms are offered.
    EXPECT_EQ(ListBoxTexts(d, A::IDC_GENERAL_ALARMS).size(), 18u);
    uitest::PickCombo(d, A::IDC_FRAME_ID, "3");
    uitest::PickCombo(d, A::IDC_LEVEL, "Audio 2");
    std::vector<std::string> offered = ListBoxTexts(d, A::IDC_GENERAL_ALARMS);
    // Frame 3 with "Audio 2", which is level 2, matches the existing entry's keys, and its alarm
    // drops out: 18 - 1 = 17.
    EXPECT_EQ(offered.size(), 17u);
    EXPECT_FALSE(Has(offered, "Fan 1"));
    uitest::PickCombo(d, A::IDC_FRAME_ID, "4");
    EXPECT_TRUE(Has(ListBoxTexts(d, A::IDC_GENERAL_ALARMS), "Fan 1"));
    // "[IGNORE]" is any frame again.
    uitest::PickCombo(d, A::IDC_FRAME_ID, "[IGNORE]");
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // The record can be read after the dialog has closed. "[IGNORE]" became frame -1, while the
  // level chosen earlier stayed 2.
  EXPECT_EQ(dlg.GetRecord(), (AlarmEntryRecord{0, 0x1, 0xFFFF, -1, -1, 0, 2, -1, -1}));
}

TEST_F(AlarmEntryDlgsTest, ExtendedTypesListedForTheKeysAreNotOffered) {
  Add({1, 0, 0, 0, 0x41, 0, 0, -1, -1});
  Add({1, 0, 1, 0, 0x41, 0, 0, -1, -1});
  A dlg(&entries, &catalogue, 1);
  uitest::ModalScript script;
  script.Dialog(A::IDD, [](CDialog& d) {
    EXPECT_TRUE(uitest::Checked(d, A::IDC_EXTENDED));
    EXPECT_FALSE(Has(ComboTexts(d, A::IDC_FRAME_ID), "[IGNORE]"));
    std::vector<std::string> offered = ComboTexts(d, A::IDC_ALARM_TYPE);
    // The dialog opens on the keys of the two listed items, so 256 types less those two leave 254.
    EXPECT_EQ(offered.size(), 254u);
    EXPECT_FALSE(Has(offered, "Type   1"));
    EXPECT_FALSE(Has(offered, "Type   2"));
    // The chosen type stays chosen while it is offered.
    uitest::PickCombo(d, A::IDC_ALARM_TYPE, "Type  10");
    EXPECT_EQ(uitest::Text(d, A::IDC_DESCRIPTION), CString("Alarm Type  10"));
    uitest::PickCombo(d, A::IDC_LEVEL, "Slot 1");
    // Nothing is listed for slot 1, so all 256 types return.
    EXPECT_EQ(ComboTexts(d, A::IDC_ALARM_TYPE).size(), 256u);
    EXPECT_EQ(ComboSelection(d, A::IDC_ALARM_TYPE), "Type  10");
    uitest::PickCombo(d, A::IDC_FRAME_TYPE, "Stravel");
    EXPECT_EQ(ComboSelection(d, A::IDC_MODULE), "Default");
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // "Type  10" is stored as 9, since types count from 0, and slot 1 is kept although the frame
  // type changed after it was chosen.
  EXPECT_EQ(dlg.GetRecord(), (AlarmEntryRecord{1, 0, 9, 0, 0x4B, 0, 1, -1, -1}));
}

TEST_F(AlarmEntryDlgsTest, AnExtendedItemOpensOnItsOwnTypeAndCanTurnGeneral) {
  Add({1, 0, 0, 0, 0x41, 0, 0, -1, -1});
  // The final 7 and 8 are marker values that show whether an edit carries these two fields over.
  const int nId = Add({1, 0, 1, 0, 0x41, 0, 0, 7, 8});
  CNX_AlarmInfo* pItem = entries.FindInfo(nId);
  {
    Ed dlg(&entries, pItem, &catalogue);
    uitest::ModalScript script;
    script.Dialog(Ed::IDD, [](CDialog& d) {
      EXPECT_TRUE(uitest::Checked(d, Ed::IDC_EXTENDED));
      EXPECT_EQ(ComboSelection(d, Ed::IDC_ALARM_TYPE), "Type   2");
      // The item's own type stays on offer; only the other item's is withheld, hence 256 - 1 =
      // 255.
      EXPECT_EQ(ComboTexts(d, Ed::IDC_ALARM_TYPE).size(), 255u);
      EXPECT_EQ(uitest::Text(d, Ed::IDC_DESCRIPTION), CString("Alarm Type   2"));
      Picture(d, "alarm-edit-extended.png");
      uitest::Click(d, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // OK without a change writes back an equal record, the 7 and 8 included.
    EXPECT_EQ(*pItem->GetRecord(), (AlarmEntryRecord{1, 0, 1, 0, 0x41, 0, 0, 7, 8}));
  }
  Ed dlg(&entries, pItem, &catalogue);
  uitest::ModalScript script;
  script.Dialog(Ed::IDD, [](CDialog& d) {
    uitest::Click(d, Ed::IDC_GENERAL);
    EXPECT_TRUE(uitest::Visible(d, Ed::IDC_GENERAL_ALARMS));
    EXPECT_EQ(uitest::Text(d, Ed::IDC_LEVEL_LABEL), CString("Level:"));
    // Turning general keeps the frame the item had and does not fall back to "[IGNORE]".
    EXPECT_EQ(ComboSelection(d, Ed::IDC_FRAME_ID), "0");
    // Slot 0 reads as level 0.
    EXPECT_EQ(ComboSelection(d, Ed::IDC_LEVEL), "Video");
    uitest::PickList(d, Ed::IDC_GENERAL_ALARMS, 1);
    uitest::Click(d, IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  const AlarmEntryRecord& r = *pItem->GetRecord();
  // The change of style resets the frame type to -1 but keeps the module and the marker 7.
  EXPECT_EQ(r.detectionStyle, 0);
  EXPECT_EQ(r.frameType, -1);
  EXPECT_EQ(r.module, 0);
  EXPECT_EQ(r.generalAlarms, 0x2);  // "Fan 2", the second name in order
  EXPECT_EQ(r.reserved1, 7);
  // The item was edited in place: the same ID still leads to the same object, so pointers held
  // elsewhere, such as a list row's, stay valid.
  EXPECT_EQ(entries.FindInfo(nId), pItem);
}

TEST_F(AlarmEntryDlgsTest, AGeneralItemOpensOnItsOwnAlarm) {
  Add({0, 0x4, 0xFFFF, -1, -1, 0, -1, -1, -1});
  const int nId = Add({0, 0x1, 0xFFFF, 6, -1, 0, 4, -1, -1});
  CNX_AlarmInfo* pItem = entries.FindInfo(nId);
  Ed dlg(&entries, pItem, &catalogue);
  uitest::ModalScript script;
  script.Dialog(Ed::IDD, [](CDialog& d) {
    EXPECT_TRUE(uitest::Checked(d, Ed::IDC_GENERAL));
    EXPECT_EQ(ComboSelection(d, Ed::IDC_FRAME_ID), "6");
    EXPECT_EQ(ComboSelection(d, Ed::IDC_LEVEL), "Audio 1");
    auto* pList = static_cast<CListBox*>(d.GetDlgItem(Ed::IDC_GENERAL_ALARMS));
    // Without a selection GetCurSel is negative, so the test stops here before using it as an
    // index.
    ASSERT_GE(pList->GetCurSel(), 0);
    CString chosen;
    pList->GetText(pList->GetCurSel(), chosen);
    EXPECT_STREQ(chosen, "Fan 1");
    Picture(d, "alarm-edit-general.png");
    // Another frame: the keys are no longer the item's.
    uitest::PickCombo(d, Ed::IDC_FRAME_ID, "[IGNORE]");
    // With both keys ignored the dialog meets the other item's keys, and its 0x4, "Power Supply
    // 1", is withheld.
    uitest::PickCombo(d, Ed::IDC_LEVEL, "[IGNORE]");
    const std::vector<std::string> offered = ListBoxTexts(d, Ed::IDC_GENERAL_ALARMS);
    EXPECT_FALSE(Has(offered, "Power Supply 1"));
    EXPECT_TRUE(Has(offered, "Fan 1"));
    uitest::Click(d, IDCANCEL);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  // Cancel discards the changed keys; the item still has frame 6 and level 4.
  EXPECT_EQ(*pItem->GetRecord(), (AlarmEntryRecord{0, 0x1, 0xFFFF, 6, -1, 0, 4, -1, -1}));
}

}  // namespace
