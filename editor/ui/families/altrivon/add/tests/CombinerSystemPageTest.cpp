// The combiner page in the "Edit Combiner" sheet as a user drives it: the
// size and frame-ID checks, the 576 x 120 layout, the thread offsets, the
// starting frame ID, the name, the overlap warnings, the rules that lack a
// format, "View System" and the system's Edit.
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editor/model/families/altrivon/devices/NX_AltrivonManager.h"
#include "editor/model/pollresults/NX_DevicePollResult.h"
#include "editor/model/tielines/NX_AltrivonTieLineInformationManager.h"
#include "editor/ui/families/altrivon/add/AltrivonAddEditing.h"
#include "editor/ui/families/altrivon/add/NX_CombinerSystemGui.h"
#include "editor/ui/families/altrivon/add/NX_EditCombinerSystem.h"
#include "editor/ui/families/altrivon/add/NX_EditCombinerSystemMain.h"
#include "editor/ui/families/altrivon/add/NX_EditCombinerSystemView.h"
#include "editor/ui/families/altrivon/add/tests/AltrivonAddTest.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PropertySheet.h"
#include "editor/model/panels/NX_HotSpot.h"

namespace {

using Page = CNX_EditCombinerSystem;

// Each test hands a system and a script of user actions to Run, which opens the real sheet modally
// and returns how it ended. The actions run inside the modal loop and have to end the sheet
// themselves through Finish or Cancel. Message boxes and dialogs that the actions raise are
// announced beforehand through the second callback, and Run fails the test if one of them never
// appears. The sheet edits the given system directly, so the tests read their results from it
// afterwards.
class CombinerPageTest : public AltrivonAddTest {
 protected:
  // The sheet on the system; the action drives the page and ends the sheet.
  INT_PTR Run(CNX_AltrivonCombinerSystem& system, const std::function<void(CWnd&, Page&)>& action,
              const std::function<void(uitest::ModalScript&)>& more = nullptr) {
    CNX_EditCombinerSystemMain sheet(&system, &m_devices, nullptr);
    // Wizard mode gives the sheet the Finish button that the tests press, and makes DoModal return
    // ID_WIZFINISH instead of IDOK.
    sheet.SetWizardMode();
    uitest::ModalScript script;
    script.Sheet(CNX_EditCombinerSystemMain::kCaption, [&](CWnd& wnd) {
      EXPECT_TRUE(uitest::LayoutFaults(wnd).empty());
      // The same page is passed twice: as a window for the uitest helpers, and as its own type for
      // calls such as GetRequiredFrameCount.
      action(*sheet.GetPage(), *sheet.GetPage());
    });
    if (more) more(script);
    const INT_PTR result = sheet.DoModal();
    // Something still pending means that an expected sheet, dialog or message box did not come up.
    EXPECT_EQ(script.Pending(), 0);
    return result;
  }
  // A refused finish leaves the sheet open, which is why tests that expect a refusal call Cancel
  // next. Draining lets the messages caused by the button run before the caller goes on.
  static void Finish(CWnd& page) {
    CPropertySheet* sheet = static_cast<CPropertyPage&>(page).GetParentSheet();
    sheet->PressButton(PSBTN_FINISH);
    uitest::Drain();
  }
  static void Cancel(CWnd& page) { static_cast<CPropertyPage&>(page).GetParentSheet()->PressButton(PSBTN_CANCEL); }
  // Returns the texts in list order, so front and back are the first and last choice. The ID has
  // to belong to a combo box, since the cast result is used unchecked.
  static std::vector<std::string> Entries(CWnd& page, int id) {
    auto* box = dynamic_cast<CComboBox*>(uitest::Item(page, id));
    std::vector<std::string> texts;
    for (int i = 0; i < box->GetCount(); ++i) {
      CString text;
      box->GetLBText(i, text);
      texts.emplace_back(text.str());
    }
    return texts;
  }
  // Apart from the ID, the system keeps its defaults, and tests lean on them: 256 sources, for
  // instance, is what a refused finish must leave in place.
  static CNX_AltrivonCombinerSystem NewSystem() {
    CNX_AltrivonCombinerSystem s;
    s.SetSystemID(512);
    return s;
  }

  CNX_DeviceList m_devices;
};

TEST_F(CombinerPageTest, SizesThatFitOneFrameAreRefusedByFormat) {
  struct Case {
    const char* format;
    const char* sources;
    const char* dests;
    bool refused;
  } cases[] = {
      {"Analog Video", "128", "64", true},  {"Analog Video", "160", "64", false},
      {"AES EBU", "128", "128", true},      {"Analog Video", "128", "128", false},
      {"Analog Mono Audio", "96", "128", true}, {"SDI", "64", "32", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + c.sources + "x" + c.dests);
    CNX_AltrivonCombinerSystem system = NewSystem();
    CString message;
    // The message quotes the sizes as picked, so the expected text is built from the same strings
    // that go into the combo boxes.
    message.Format(Page::kTooSmallMessage, std::atoi(c.sources), std::atoi(c.dests));
    const INT_PTR result = Run(
        system,
        [&](CWnd& page, Page&) {
          uitest::Retype(page, Page::IDC_NAME, "Big One");
          // The format is picked before the sizes because a change of format can alter the size
          // lists and the current choice in them.
          uitest::PickCombo(page, Page::IDC_FORMAT, c.format);
          uitest::PickCombo(page, Page::IDC_SOURCES, c.sources);
          uitest::PickCombo(page, Page::IDC_DESTS, c.dests);
          Finish(page);
          if (c.refused) Cancel(page);
        },
        [&](uitest::ModalScript& script) {
          if (c.refused) script.MessageBox(Page::kCaption, message, IDOK);
        });
    // After a refusal it is the following Cancel that ends the sheet, hence IDCANCEL.
    EXPECT_EQ(result, c.refused ? IDCANCEL : ID_WIZFINISH);
    if (!c.refused) {
      EXPECT_EQ(system.GetCombNumSources(), std::atoi(c.sources));
      EXPECT_EQ(system.GetCombNumDests(), std::atoi(c.dests));
      EXPECT_EQ(system.GetStoredName(), "Big One");
    } else {
      EXPECT_EQ(system.GetCombNumSources(), 256) << "a refused finish writes nothing";
    }
  }
}

TEST_F(CombinerPageTest, A256By160SystemExpandsAndNeedsNineFrameIDs) {
  // Frame IDs run from 0 to 127, so these 120 frames leave 8 free, one fewer than the 9 the system
  // needs.
  for (int id = 0; id < 120; ++id) AddFrame(m_devices, id);
  CNX_AltrivonCombinerSystem system = NewSystem();
  CString message;
  message.Format(Page::kTooManyFramesMessage, 9, 120);
  const INT_PTR result = Run(
      system,
      [&](CWnd& page, Page& p) {
        uitest::Retype(page, Page::IDC_NAME, "Wide");
        uitest::PickCombo(page, Page::IDC_FORMAT, "Analog Video");
        uitest::PickCombo(page, Page::IDC_SOURCES, "256");
        uitest::PickCombo(page, Page::IDC_DESTS, "160");
        EXPECT_EQ(uitest::Text(page, Page::IDC_SOURCES_EXPANDED), "256");
        // 160 destinations are expanded to 192, while 256 sources stay as they are; the frame
        // count below follows from the expanded size.
        EXPECT_EQ(uitest::Text(page, Page::IDC_DESTS_EXPANDED), "192");
        EXPECT_EQ(p.GetRequiredFrameCount(), 9);
        Picture(*p.GetParentSheet(), "combiner-page-256x160.png");
        Finish(page);
        Cancel(page);
      },
      [&](uitest::ModalScript& script) { script.MessageBox(Page::kCaption, message, IDOK); });
  EXPECT_EQ(result, IDCANCEL);
}

TEST_F(CombinerPageTest, The576By120LayoutLivesOnlyWithMultiRateDigital) {
  // The preference has to be set before the sheet is created, so that the page offers the
  // multi-rate choice.
  m_context.SetPreference(Page::kWidebandPreference, 1);
  struct Case {
    const char* what;
    std::function<void(CWnd&)> leave;
  } cases[] = {
      {"SDI combiner type", [](CWnd& page) { uitest::Click(page, Page::IDC_SDI); }},
      {"another format", [](CWnd& page) { uitest::PickCombo(page, Page::IDC_FORMAT, "Analog Video"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CNX_AltrivonCombinerSystem system = NewSystem();
    // Order matters here: the format reveals the multi-rate option, the option brings 576 into the
    // source list, and picking 576 fixes the destinations at 120. Leaving the layout by either
    // route has to undo all of it: the sources fall back to 512, both special sizes vanish from
    // their lists and the destinations can be chosen again.
    Run(system, [&](CWnd& page, Page&) {
      uitest::PickCombo(page, Page::IDC_FORMAT, "Multi-Rate Digital/SDI");
      EXPECT_TRUE(uitest::Visible(page, Page::IDC_MULTI_RATE));
      EXPECT_EQ(uitest::Text(page, Page::IDC_SIGNAL_LABEL), "Output Signal:");
      uitest::Click(page, Page::IDC_MULTI_RATE);
      EXPECT_FALSE(uitest::Enabled(page, Page::IDC_DUAL_OUTPUTS));
      uitest::PickCombo(page, Page::IDC_SOURCES, "576");
      EXPECT_EQ(uitest::Text(page, Page::IDC_DESTS), "120");
      EXPECT_FALSE(uitest::Enabled(page, Page::IDC_DESTS));
      c.leave(page);
      EXPECT_EQ(uitest::Text(page, Page::IDC_SOURCES), "512");
      const auto sources = Entries(page, Page::IDC_SOURCES);
      EXPECT_EQ(std::count(sources.begin(), sources.end(), "576"), 0);
      const auto dests = Entries(page, Page::IDC_DESTS);
      EXPECT_EQ(std::count(dests.begin(), dests.end(), "120"), 0);
      EXPECT_TRUE(uitest::Enabled(page, Page::IDC_DESTS));
      Cancel(page);
    });
  }
}

TEST_F(CombinerPageTest, ThreadOffsetsAreFixedUpTo128SourcesAndFilledAbove) {
  CNX_AltrivonCombinerSystem system = NewSystem();
  // The sizes are set before the sheet opens, so the first checks see the page's initial state
  // rather than its reaction to a change.
  system.SetCombNumSources(128);
  system.SetCombNumDests(128);
  Run(system, [&](CWnd& page, Page&) {
    for (int id : {int(Page::IDC_INPUT_THREAD), int(Page::IDC_OUTPUT_THREAD)}) {
      EXPECT_EQ(Entries(page, id), std::vector<std::string>{"0"});
      EXPECT_FALSE(uitest::Enabled(page, id));
    }
    uitest::PickCombo(page, Page::IDC_SOURCES, "160");
    // Above 128 sources each list starts at the system's own size: 160 for the inputs just picked,
    // and 128 for the outputs, whose count did not change.
    EXPECT_EQ(Entries(page, Page::IDC_INPUT_THREAD).front(), "160");
    EXPECT_EQ(Entries(page, Page::IDC_INPUT_THREAD).back(), "8160");
    EXPECT_EQ(Entries(page, Page::IDC_OUTPUT_THREAD).front(), "128");
    EXPECT_TRUE(uitest::Enabled(page, Page::IDC_INPUT_THREAD));
    EXPECT_TRUE(uitest::Enabled(page, Page::IDC_OUTPUT_THREAD));
    Cancel(page);
  });
}

TEST_F(CombinerPageTest, StartingFrameIDsAreTheFreeOnesOrTheSystemsOwn) {
  AddFrame(m_devices, 0);
  AddFrame(m_devices, 1);
  AddFrame(m_devices, 3);
  CNX_AltrivonCombinerSystem fresh = NewSystem();
  Run(fresh, [&](CWnd& page, Page&) {
    const auto ids = Entries(page, Page::IDC_STARTING_FRAME);
    // Of the 128 possible IDs three are taken, which leaves 125. With 0, 1 and 3 gone, the list
    // starts 2, 4, and the first free one is preselected.
    ASSERT_EQ(ids.size(), 125u);
    EXPECT_EQ(ids[0], "2");
    EXPECT_EQ(ids[1], "4");
    EXPECT_EQ(uitest::Text(page, Page::IDC_STARTING_FRAME), "2");
    Cancel(page);
  });
  CNX_AltrivonCombinerSystem existing = NewSystem();
  // A starting ID that is already set marks a system that has its place. The page then offers that
  // ID alone and locks the box, and a finish must bring back the same 40.
  existing.SetCombStartingFrameID(40);
  Run(existing, [&](CWnd& page, Page&) {
    EXPECT_EQ(Entries(page, Page::IDC_STARTING_FRAME), std::vector<std::string>{"40"});
    EXPECT_FALSE(uitest::Enabled(page, Page::IDC_STARTING_FRAME));
    uitest::Retype(page, Page::IDC_NAME, "Kept");
    uitest::PickCombo(page, Page::IDC_FORMAT, "Analog Video");
    Finish(page);
  });
  EXPECT_EQ(existing.GetCombStartingFrameID(), 40);
}

TEST_F(CombinerPageTest, ForbiddenNameCharactersAreUndoneAndTwentyAreStoredWhole) {
  CNX_AltrivonCombinerSystem system = NewSystem();
  Run(
      system,
      [&](CWnd& page, Page&) {
        uitest::Retype(page, Page::IDC_NAME, "Main");
        EXPECT_EQ(system.GetStoredName(), "Main") << "every accepted keystroke";
        uitest::Type(page, Page::IDC_NAME, "~");
        EXPECT_EQ(uitest::Text(page, Page::IDC_NAME), "Main");
        uitest::Type(page, Page::IDC_NAME, "\\");
        EXPECT_EQ(uitest::Text(page, Page::IDC_NAME), "Main");
        // 25 letters are typed and the first 20, A to T, are kept. No message box is scripted for
        // this, as the limit cuts silently.
        uitest::Retype(page, Page::IDC_NAME, "ABCDEFGHIJKLMNOPQRSTUVWXY");
        EXPECT_EQ(uitest::Text(page, Page::IDC_NAME), "ABCDEFGHIJKLMNOPQRST");
        Cancel(page);
      },
      [&](uitest::ModalScript& script) {
        // One box for each forbidden character, the tilde and the backslash; both show the same
        // message.
        script.MessageBox(Page::kCaption, Page::kBadNameMessage, IDOK);
        script.MessageBox(Page::kCaption, Page::kBadNameMessage, IDOK);
      });
  // The sheet ended with Cancel and the name is stored all the same: the page writes it to the
  // system at each accepted keystroke. A caller that wants Cancel to drop the edit has to pass a
  // copy.
  EXPECT_EQ(system.GetStoredName(), "ABCDEFGHIJKLMNOPQRST");
}

TEST_F(CombinerPageTest, AnEmptyNameIsRefusedAtFinish) {
  CNX_AltrivonCombinerSystem system = NewSystem();
  const INT_PTR result = Run(
      system,
      [&](CWnd& page, Page&) {
        uitest::Retype(page, Page::IDC_NAME, "");
        Finish(page);
        Cancel(page);
      },
      [&](uitest::ModalScript& script) { script.MessageBox(Page::kEmptyNameCaption, Page::kEmptyNameMessage, IDOK); });
  EXPECT_EQ(result, IDCANCEL);
}

TEST_F(CombinerPageTest, ThreadOffsetsInsideTheExternalRangeAreWarnedAbout) {
  CNX_AltrivonCombinerSystem system = NewSystem();
  system.SetCombFrameType(0);
  Run(
      system,
      [&](CWnd& page, Page&) {
        // 256 sources from 32 reach 287: the input thread offset 256 is inside.
        uitest::PickCombo(page, Page::IDC_SOURCE_OFFSET, "32");
        uitest::PickCombo(page, Page::IDC_DEST_OFFSET, "64");
        // Back at 0 the sources reach 255, just short of the thread offset 256, so this pick
        // brings no third warning. The two scripted boxes belong to the picks of 32 and 64.
        uitest::PickCombo(page, Page::IDC_SOURCE_OFFSET, "0");
        EXPECT_EQ(uitest::Text(page, Page::IDC_DEST_OFFSET), "64") << "the warning changes nothing";
        Cancel(page);
      },
      [&](uitest::ModalScript& script) {
        script.MessageBox(Page::kCaption, Page::kSourceOverlapMessage, IDOK);
        script.MessageBox(Page::kCaption, Page::kDestOverlapMessage, IDOK);
      });
}

TEST_F(CombinerPageTest, RulesWithoutTheFormatLeaveTheSignalListsEmptyAndRefuseFinish) {
  // This replaces the folder set by the fixture's constructor with an empty one, so no rules can
  // be found. It has to happen before the sheet opens.
  m_context.SetProgramFolder(testenv::MakeTempDir("norules"));
  CNX_AltrivonCombinerSystem system = NewSystem();
  const INT_PTR result = Run(
      system,
      [&](CWnd& page, Page&) {
        uitest::Retype(page, Page::IDC_NAME, "No Rules");
        // The format can still be picked without rules. The lack shows in the empty signal list
        // and is reported at finish.
        uitest::PickCombo(page, Page::IDC_FORMAT, "SDI");
        EXPECT_TRUE(Entries(page, Page::IDC_SIGNAL).empty());
        Finish(page);
        Cancel(page);
      },
      [&](uitest::ModalScript& script) { script.MessageBox(Page::kCaption, Page::kNoRulesMessage, IDOK); });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(system.GetCombFrameType(), 12);
}

// The device list's stored bytes.
std::vector<BYTE> Stored(CNX_DeviceList& devices) {
  // Comparing these bytes before and after an action reveals a change in whatever the devices
  // store, without naming single fields. The archive is closed before the read, so that no
  // buffered data is missing.
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    devices.Serialize(ar);
    ar.Close();
  }
  const auto size = static_cast<size_t>(file.GetLength());
  return std::vector<BYTE>(file.GetData(), file.GetData() + size);
}

TEST_F(CombinerPageTest, ViewSystemShowsTheMembersOrTheFramesThatWouldBeBuilt) {
  CNX_AltrivonCombinerSystem* system = AddSystem(m_devices, 1, 256, 256);
  // Taken once the system and its members are in the list, so it is the state that each case has
  // to leave untouched.
  const std::vector<BYTE> before = Stored(m_devices);
  struct Case {
    const char* what;
    const char* sources;
    int hotSpots;
    std::set<int> frameIDs;
  } cases[] = {
      // Unchanged: the members as they are (4 primary, 4 combiner frames).
      {"unchanged", "256", 8, {10, 11, 12, 13, 14, 15, 16, 17}},
      // 384 sources: 3 rows x 2 columns and 8 combiner frames, from the
      // first IDs the members do not hold once they are gone.
      {"changed", "384", 14, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The page writes into the system it is given, so each case edits a copy and the one in the
    // list stays at 256 sources.
    CNX_AltrivonCombinerSystem working(*system);
    Run(
        working,
        [&](CWnd& page, Page&) {
          uitest::PickCombo(page, Page::IDC_SOURCES, c.sources);
          uitest::Click(page, Page::IDC_VIEW_SYSTEM);
          Cancel(page);
        },
        [&](uitest::ModalScript& script) {
          script.Dialog(CNX_EditCombinerSystemView::IDD, [&](CDialog& d) {
            // The reference cast throws if a dialog of another type appears under this ID, rather
            // than letting the checks run on the wrong object.
            auto& view = dynamic_cast<CNX_EditCombinerSystemView&>(d);
            EXPECT_TRUE(uitest::LayoutFaults(d).empty());
            CString title;
            d.GetWindowText(title);
            EXPECT_EQ(title, "Studio");
            const CNX_HotSpotList& spots = view.GetPicture().GetHotSpotList();
            EXPECT_EQ(spots.GetCount(), c.hotSpots);
            std::set<int> ids;
            // A set ignores the order of the hot spots. Together with the count above, it also
            // shows that no frame ID occurs twice.
            for (int i = 0; i < spots.GetCount(); ++i) ids.insert(spots.GetAt(i)->GetId());
            EXPECT_EQ(ids, c.frameIDs);
            Picture(d, (std::string("combiner-view-") + c.what + ".png").c_str());
            uitest::Click(d, IDOK);
          });
        });
    EXPECT_EQ(Stored(m_devices), before) << "the view works on copies";
  }
}

// These tests go through EditCombinerSystem, the entry point that works on a system already in the
// device list, and not through the sheet alone. Edit scripts the sheet, counts the two
// notifications in m_modified and m_tieLinesChanged, and returns whether a change was reported.
// Members lists the frames that belong to a system, so a test can compare them before and after an
// edit.
class CombinerEditTest : public CombinerPageTest {
 protected:
  BOOL Edit(CNX_AltrivonCombinerSystem& system, const std::function<void(CWnd&)>& action) {
    AltrivonAddAccess access;
    access.setModified = [this] { ++m_modified; };
    access.setTieLinesChanged = [this] { ++m_tieLinesChanged; };
    uitest::ModalScript script;
    BOOL changed = FALSE;
    script.Sheet(CNX_EditCombinerSystemMain::kCaption, [&](CWnd& wnd) {
      // The sheet is created inside EditCombinerSystem, so the page is reached through the window
      // that the script receives.
      action(*static_cast<CPropertySheet&>(wnd).GetActivePage());
    });
    changed = EditCombinerSystem(system, m_devices, nullptr, access);
    EXPECT_EQ(script.Pending(), 0);
    return changed;
  }
  std::vector<int> Members(int nSystemID) const {
    std::vector<int> ids;
    m_devices.WalkDevices([&](CNX_DownloadableDevice* d) {
      const auto* f = dynamic_cast<const CNX_AltrivonFrame*>(d);
      // Frames name their system by its ID. Other devices, the combiner system itself among them,
      // fail the cast and are passed over; returning true keeps the walk going to the end of the
      // list.
      if (f && f->GetCombinerSystemID() == nSystemID) ids.push_back(d->GetDeviceID());
      return true;
    });
    return ids;
  }
  int m_modified = 0;
  int m_tieLinesChanged = 0;
};

TEST_F(CombinerEditTest, ANameChangeIsAssignedWithoutRebuildingTheMembers) {
  CNX_AltrivonCombinerSystem* system = AddSystem(m_devices, 1, 256, 256);
  const std::vector<int> before = Members(system->GetSystemID());
  // Four primary and four combiner frames. The check also makes sure that the comparison after the
  // edit is not between two empty lists.
  ASSERT_EQ(before.size(), 8u);
  EXPECT_TRUE(Edit(*system, [](CWnd& page) {
    uitest::Retype(page, Page::IDC_NAME, "Renamed");
    Finish(page);
  }));
  EXPECT_EQ(system->GetStoredName(), "Renamed");
  // The comparison is by device ID and in walk order, so members that were removed and created
  // again under new IDs would fail it.
  EXPECT_EQ(Members(system->GetSystemID()), before) << "the same devices";
  EXPECT_EQ(m_modified, 1);
  EXPECT_EQ(m_devices.GetDeviceStatus(system->GetDeviceID()), CNX_DevicePollResult::NeedsDownload);
}

TEST_F(CombinerEditTest, ALayoutChangeRebuildsTheMembersWithTheirTieLines) {
  CNX_AltrivonCombinerSystem* system = AddSystem(m_devices, 1, 256, 256);
  const std::vector<int> before = Members(system->GetSystemID());
  EXPECT_TRUE(Edit(*system, [](CWnd& page) {
    uitest::PickCombo(page, Page::IDC_SOURCES, "384");
    Finish(page);
  }));
  EXPECT_EQ(system->GetCombNumSources(), 384);
  const std::vector<int> after = Members(system->GetSystemID());
  // 384 sources give 3 rows x 2 columns of primary frames, 6 in all, plus 8 combiner frames.
  ASSERT_EQ(after.size(), 14u);
  EXPECT_EQ(system->GetCombNumPrimFrames(), 6);
  EXPECT_EQ(system->GetCombNumCombFrames(), 8);
  for (int id : after) {
    SCOPED_TRACE(id);
    // Rebuilt frames have to be marked for download one by one; a mark on the system alone would
    // not satisfy this loop.
    EXPECT_EQ(m_devices.GetDeviceStatus(id), CNX_DevicePollResult::NeedsDownload);
    const auto* frame = dynamic_cast<const CNX_AltrivonFrame*>(m_devices.FindDeviceByID(id));
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(frame->GetTieLineInformationManager(), nullptr);
    EXPECT_NE(frame->GetTieLineInformationManager()->FindByLevel(0), nullptr) << "tied on the system's level";
  }
  // Both notifications come once for the whole edit, not once for each of the 14 frames.
  EXPECT_EQ(m_tieLinesChanged, 1);
  EXPECT_EQ(m_modified, 1);
}

TEST_F(CombinerEditTest, CancelAndAnUnchangedOKChangeNothing) {
  CNX_AltrivonCombinerSystem* system = AddSystem(m_devices, 1, 256, 256);
  const std::vector<BYTE> before = Stored(m_devices);
  // The page stores a name while it is typed, so the unchanged bytes below show that the edit ran
  // on a copy of the system.
  EXPECT_FALSE(Edit(*system, [](CWnd& page) {
    uitest::Retype(page, Page::IDC_NAME, "Not kept");
    Cancel(page);
  }));
  // Finishing without a change has to count as no edit: the result is FALSE, the members are not
  // rebuilt and no notification of a modification is sent.
  EXPECT_FALSE(Edit(*system, [](CWnd& page) { Finish(page); }));
  EXPECT_EQ(Stored(m_devices), before);
  EXPECT_EQ(m_modified, 0);
}

}  // namespace
