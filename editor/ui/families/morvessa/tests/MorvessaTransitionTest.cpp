// The transition page and the audio processing sheet against the simulated
// Morvessa frame 5: the reclocker settings a reference format offers, the
// durations in frames and fields, "Set", "Restore Defaults", the result
// status, and the gains, effects and sources of the program outputs.
#include <gtest/gtest.h>

#include <algorithm>

#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/ui/families/morvessa/NX_MorvessaCQDefaults.h"
#include "editor/ui/families/morvessa/NX_MorvessaParametricCS.h"
#include "editor/ui/families/morvessa/NX_MorvessaParametricMain.h"
#include "editor/ui/families/morvessa/NX_MorvessaParametricQS.h"
#include "editor/ui/families/morvessa/NX_MorvessaParametricTransition.h"
#include "editor/ui/families/morvessa/NX_MorvessaTransitionMain.h"
#include "editor/ui/families/morvessa/tests/MorvessaLiveFixture.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/SliderCtrl.h"
#include "platform/testing/CommaLocale.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/UiStyles.h"

namespace morvessa_live {
namespace {

using T = CNX_MorvessaParametricTransition;
using Audio = CNX_MorvessaTransitionMain;

// Opens the transition page and waits for its first refresh.
T& OpenTransition(CNX_MorvessaParametricMain& sheet) {
  // Returns a reference into the sheet, so it holds only while the sheet lives. The callers use it
  // inside the action they pass to Run.
  T& page = *sheet.GetTransitionPage();
  EXPECT_TRUE(sheet.SetActivePage(&page));
  // Both conditions matter: the count shows that a refresh has happened, and the second test that
  // none is still running and about to change the controls. The limit is 60000, and a timeout is
  // recorded as a failure without stopping the test.
  EXPECT_TRUE(uitest::WaitFor([&] { return page.GetRefreshCount() > 0 && !page.IsRefreshing(); }, 60000));
  return page;
}

// Takes its argument by value, so an expected list can be written in reading order and still be
// compared with the order in which the combo box shows its entries.
std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST_F(LiveSettingsTest, AnSdiMatrixOfFormat2OffersItsSixSettingsAndThePageWorksInFrames) {
  Start();
  if (HasFatalFailure()) return;
  Run([&](CNX_MorvessaParametricMain& sheet) {
    T& page = OpenTransition(sheet);
    // Compares the whole list, so a setting too many fails just as a missing one does. The next
    // test gets nine entries for a format that is not recognised.
    EXPECT_EQ(Items(page.Combo(T::IDC_RECLOCKER)),
              Sorted({"Auto", "270 Mb/s (59.9Hz)", "Delay Auto", "Delay 270 Mb/s (59.9Hz)", "Minimum Auto",
                      "Minimum 270 Mb/s (59.9Hz)"}));
    EXPECT_EQ(Selected(page.Combo(T::IDC_RECLOCKER)), "270 Mb/s (59.9Hz)");
    EXPECT_EQ(Items(page.Combo(T::IDC_OUTPUT)), (std::vector<std::string>{"PGM 1", "PGM 2"}));
    // 30 fields: 15 frames at 30 frames a second.
    EXPECT_EQ(Selected(page.Combo(T::IDC_VIDEO_TYPE)), "Cross Fade");
    // The three figures depend on each other: 15 frames at 30 a second are 0.5 s, and the longest
    // duration of 127 frames is 127 / 30 = 4.23, shown as 4.2s.
    EXPECT_STREQ(uitest::Text(page, T::IDC_VIDEO_FRAMES), "15");
    EXPECT_STREQ(uitest::Text(page, T::IDC_VIDEO_SECONDS), "0.5");
    EXPECT_STREQ(uitest::Text(page, T::IDC_VIDEO_LONGEST), "4.2s");
    EXPECT_TRUE(uitest::Checked(page, T::IDC_AUDIO_PROCESSING));
    EXPECT_TRUE(uitest::Checked(page, T::IDC_AUDIO_FOLLOW)) << "the same type and duration";
    EXPECT_FALSE(uitest::Enabled(page, T::IDC_AUDIO_TYPE));
    Picture(sheet, "morvessa-transition.png");
    struct Typed {
      const char* text;
      const char* frames;
      int slider;
    } typed[] = {{"200", "127", 127}, {"0", "1", 1}, {"40", "40", 40}};
    // Typed frames are held to the range 1 to 127: 200 becomes 127, 0 becomes 1 and 40 stays. The
    // slider takes the corrected number, and so does the audio duration, because the follow box
    // was found ticked above.
    for (const Typed& t : typed) {
      uitest::Retype(page, T::IDC_VIDEO_FRAMES, t.text);
      EXPECT_STREQ(uitest::Text(page, T::IDC_VIDEO_FRAMES), t.frames) << t.text;
      EXPECT_EQ(static_cast<CSliderCtrl*>(page.GetDlgItem(T::IDC_VIDEO_SLIDER))->GetPos(), t.slider) << t.text;
      EXPECT_STREQ(uitest::Text(page, T::IDC_AUDIO_FRAMES), t.frames) << "the audio side follows";
    }
    // A transition of one field is one frame.
    ASSERT_TRUE(m_sim.Control("mparam 5 x 0 - 41 - 1"));
    // The parameter was changed in the simulator and not through the page, so the page has to read
    // it again. One field is half a frame, which is shown as 1, the lower limit of the typed
    // values, and not as 0.
    uitest::Click(page, T::IDC_REFRESH);
    EXPECT_STREQ(uitest::Text(page, T::IDC_VIDEO_FRAMES), "1");
  });
}

TEST_F(LiveSettingsTest, AnUnknownFormatOffersTheFullListAnd50HzSwitchesTo25FramesASecond) {
  // The extra line sets the simulated parameter before the page first reads it, which leads to the
  // message box answered in the script below.
  Start("mparam 5 x 0 - 3 - 7\n");
  if (HasFatalFailure()) return;
  Run(
      [&](CNX_MorvessaParametricMain& sheet) {
        T& page = OpenTransition(sheet);
        EXPECT_EQ(page.Combo(T::IDC_RECLOCKER).GetCount(), 9);
        // Choosing a 50 Hz setting changes the frame rate used for the seconds: 50 frames / 25 =
        // 2.0, and the longest duration becomes 127 / 25 = 5.08, shown as 5.1s on both the video
        // and the audio side.
        uitest::PickCombo(page, T::IDC_RECLOCKER, "270 Mb/s (50.0Hz)");
        uitest::Retype(page, T::IDC_VIDEO_FRAMES, "50");
        EXPECT_STREQ(uitest::Text(page, T::IDC_VIDEO_SECONDS), "2.0");
        EXPECT_STREQ(uitest::Text(page, T::IDC_VIDEO_LONGEST), "5.1s");
        EXPECT_STREQ(uitest::Text(page, T::IDC_AUDIO_LONGEST), "5.1s");
      },
      [](uitest::ModalScript& s) {
        // The script answers the box that comes up during the action. Its title and text have to
        // match what the page shows, so a change of wording there needs the same change here.
        s.MessageBox("Reclocker Settings",
                     "Tessaline detected a format that is not support by Clean-Quiet switch.\n\r"
                     "Please choose appropriate reclocker settings for each output.",
                     IDOK);
      });
}

TEST_F(LiveSettingsTest, SetWritesDurationsInFieldsForFadesOnlyAndTheAudioSideFollows) {
  Start();
  if (HasFatalFailure()) return;
  Run([&](CNX_MorvessaParametricMain& sheet) {
    T& page = OpenTransition(sheet);
    // Counts the lines sent so far, so that the checks after the click see what this "Set" wrote
    // and not the traffic of the refresh.
    size_t before = Lines().size();
    uitest::Click(page, T::IDC_SET);
    // One reclocker line is written for each of the outputs 0 and 4. In the lines after it, 40 and
    // 41 are the video type and duration, 42 and 43 those of the audio. Durations go out in
    // hexadecimal fields: 15 frames are 30 fields, 1E.
    EXPECT_EQ(LinesFrom(before, "E:d"), (std::vector<std::string>{"E:d,5,0,0,22,4", "E:d,5,0,4,22,4"}));
    EXPECT_EQ(LinesFrom(before, "E:x"),
              (std::vector<std::string>{"E:x,5,0,40,2", "E:x,5,0,41,1E", "E:x,5,0,42,2", "E:x,5,0,43,1E"}));
    // A cut has no duration; the audio side takes the video's type.
    uitest::PickCombo(page, T::IDC_VIDEO_TYPE, "Cut");
    EXPECT_EQ(Selected(page.Combo(T::IDC_AUDIO_TYPE)), "Soft Cut");
    EXPECT_FALSE(uitest::Visible(page, T::IDC_VIDEO_SLIDER));
    before = Lines().size();
    uitest::Click(page, T::IDC_SET);
    EXPECT_EQ(LinesFrom(before, "E:x"), (std::vector<std::string>{"E:x,5,0,40,1", "E:x,5,0,42,1"}));
    EXPECT_STREQ(uitest::Text(page, T::IDC_STATUS), "");
    // Without audio processing every group of both outputs is absent.
    uitest::Tick(page, T::IDC_AUDIO_PROCESSING, false);
    EXPECT_FALSE(uitest::Enabled(page, T::IDC_ADVANCED));
    before = Lines().size();
    uitest::Click(page, T::IDC_SET);
    std::vector<std::string> absent;
    // Outputs 0 and 4 with eight groups each make 16 lines, and the closing 0 marks a group as
    // absent. The order matters, since whole vectors are compared: the groups of output 0 come
    // before those of output 4.
    for (int o : {0, 4})
      for (int sub = 0; sub < 8; ++sub) absent.push_back("E:e,5,0," + std::to_string(o) + ",48," + std::to_string(sub) + ",0");
    EXPECT_EQ(LinesFrom(before, "E:e"), absent);
    // With audio processing off, the audio type 42 is no longer written either, which leaves the
    // video type alone.
    EXPECT_EQ(LinesFrom(before, "E:x"), (std::vector<std::string>{"E:x,5,0,40,1"}));
  });
}

TEST_F(LiveSettingsTest, AReclockerChangeInControlStyle2EndsWithTheStatusItsHardwareFileLeaves) {
  struct Case {
    const char* hwfile;
    int status;
    int modified;
    const char* text;
  } cases[] = {{"fail", 4, 0, "Failed to set transition information."}, {"ok", -1, 1, ""}};
  Start();
  if (HasFatalFailure()) return;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hwfile);
    ASSERT_TRUE(m_sim.Control(std::string("device 5 hwfile=") + c.hwfile));
    // The counter is shared by both passes of the loop and has to start from zero for c.modified
    // to describe this pass alone.
    m_nModified = 0;
    std::string status;
    const int result = Run(
        [&](CNX_MorvessaParametricMain& sheet) {
          T& page = OpenTransition(sheet);
          uitest::PickCombo(page, T::IDC_RECLOCKER, "Delay Auto");
          const size_t before = Lines().size();
          uitest::Click(page, T::IDC_SET);
          // Only the first output was changed. "Delay Auto" goes out as hexadecimal 10, which is
          // the 16 that the frame model is asked for at the end, while output 4 is written again
          // with its old value 4.
          EXPECT_EQ(LinesFrom(before, "E:d"), (std::vector<std::string>{"E:d,5,0,0,22,10", "E:d,5,0,4,22,4"}));
          EXPECT_EQ(LinesFrom(before, "J:"), (std::vector<std::string>{"J:0,5,?,1,0,1"}));
          // Copied into a string outside the action because the check comes after Run has
          // returned, when the page can no longer be asked.
          status = uitest::Text(page, T::IDC_STATUS).GetString();
        },
        [](uitest::ModalScript& s) {
          // IDNO declines the autotiming, so the result depends on the hardware file alone.
          s.MessageBox("Reclocker Settings",
                       "There have been change(s) to the output's reclocker settings.  Do you want\n\r"
                       "to autotime the input signal to reflect the new reclocker settings?",
                       IDNO);
        });
    EXPECT_EQ(result, c.status);
    EXPECT_EQ(m_nModified, c.modified);
    EXPECT_EQ(status, c.text);
    // The frame model keeps the setting either way.
    EXPECT_EQ(m_frame.GetMatrixManager()->GetMatrix(0)->GetOutputReclockerRate(0), 16);
  }
}

TEST_F(LiveSettingsTest, RestoreDefaultsWritesTheRegisterThenTheResetsAndNothingMoreWhenUnconfirmed) {
  Start();
  if (HasFatalFailure()) return;
  std::vector<std::vector<std::string>> sent;
  // Starts as true so that the check after the run also fails if the dialog never opens and the
  // script never sets it.
  bool rebootShown = true;
  const auto restore = [&](uitest::ModalScript& s) {
    s.Dialog(CNX_MorvessaCQDefaults::IDD, [&](CDialog& d) {
      rebootShown = uitest::Visible(d, CNX_MorvessaCQDefaults::IDC_REBOOT);
      uitest::Screenshot(d, testenv::ArtifactPath("morvessa-factory-defaults.png").c_str());
      uitest::Click(d, IDOK);
    });
  };
  Run(
      [&](CNX_MorvessaParametricMain& sheet) {
        T& page = OpenTransition(sheet);
        size_t before = Lines().size();
        uitest::Click(page, T::IDC_RESTORE_DEFAULTS);
        sent.push_back(Lines(before));
        // From here the simulated device does not answer, so the register write of the second
        // click stays unconfirmed. A failed ASSERT leaves just this lambda; the size check on sent
        // after the run then stops the test.
        ASSERT_TRUE(m_sim.Control("device 5 fault=silent"));
        before = Lines().size();
        uitest::Click(page, T::IDC_RESTORE_DEFAULTS);
        sent.push_back(Lines(before));
      },
      [&](uitest::ModalScript& s) {
        // Queued twice, since both clicks on "Restore Defaults" open the dialog.
        restore(s);
        restore(s);
      });
  EXPECT_FALSE(rebootShown);
  ASSERT_EQ(sent.size(), 2u);
  // The register, 16 equalisers, two reclockers, the auto timing, then
  // the hardware file of the advanced control style.
  ASSERT_EQ(sent[0].size(), 1u + 16u + 2u + 1u + 1u);
  // The indexes follow from the counts: 0 is the register, 1 to 16 the equalisers numbered 0 to F,
  // 17 and 18 the reclockers of outputs 0 and 4, 19 the auto timing and 20 the hardware file, 21
  // lines in all.
  EXPECT_EQ(sent[0][0], "g:R,0,10B,5,1,50081,05");
  EXPECT_EQ(sent[0][1], "E:s,5,0,0,2,0");
  EXPECT_EQ(sent[0][16], "E:s,5,0,F,2,0");
  EXPECT_EQ(sent[0][17], "E:d,5,0,0,22,0");
  EXPECT_EQ(sent[0][18], "E:d,5,0,4,22,0");
  EXPECT_EQ(sent[0][19], "E:x,5,0,14,1");
  EXPECT_EQ(sent[0][20], "J:0,5,?,1,0,1");
  // The unconfirmed register write is the one line sent; none of the resets that depend on it
  // follow.
  EXPECT_EQ(sent[1], (std::vector<std::string>{"g:R,0,10B,5,1,50081,05"}));
  EXPECT_EQ(m_nModified, 1) << "the frame model was reset once";
  EXPECT_EQ(m_frame.GetMatrixManager()->GetMatrix(0)->GetOutputReclockerRate(4), 0);
}

// ---------------------------------------------------------------- the audio processing sheet

class AudioSettingsTest : public LiveSettingsTest {
 protected:
  // The transition page, then "Advanced..." with the action in the audio
  // sheet; after runs on the transition page once the sheet closed.
  void RunAudio(const std::function<void(Audio&)>& action, const std::function<void(T&)>& after = {}) {
    Run(
        [&](CNX_MorvessaParametricMain& sheet) {
          T& page = OpenTransition(sheet);
          // The click does not return until the audio sheet has closed. The script below therefore
          // runs inside this call, and after is called on the transition page once it is usable
          // again.
          uitest::Click(page, T::IDC_ADVANCED);
          if (after) after(page);
        },
        [&](uitest::ModalScript& s) {
          s.Sheet("Audio Processing Settings", [&](CWnd& wnd) {
            // The cast to a reference throws if another kind of window comes up under this title,
            // so action cannot run on the wrong sheet.
            auto& audio = dynamic_cast<Audio&>(wnd);
            EXPECT_TRUE(uitest::WaitFor([&] { return audio.GetEffectsPage().GetRefreshCount() > 0; }, 60000));
            action(audio);
            Picture(audio, "morvessa-audio-sheet.png");
            uitest::Click(audio, IDOK);
          });
        });
  }
  template <class P>
  P& Open(Audio& audio, P& page) {
    // A page has to be shown and refreshed before its controls hold values from the frame, so the
    // tests open the gains and sources pages through here before reading them.
    EXPECT_TRUE(audio.SetActivePage(&page));
    EXPECT_TRUE(uitest::WaitFor([&] { return page.GetRefreshCount() > 0 && !page.IsRefreshing(); }, 60000));
    return page;
  }
};

TEST_F(AudioSettingsTest, GainEditsRoundToTheTableAndClampWhileTyping) {
  Start();
  if (HasFatalFailure()) return;
  RunAudio([&](Audio& audio) {
    auto& gains = Open(audio, audio.GetGainsPage());
    using G = CNX_MorvessaTransitionGains;
    EXPECT_STREQ(uitest::Text(gains, G::kEdits[0]), "0.00") << "index 128 is 0 dB";
    auto slider = [&](int c) { return static_cast<CSliderCtrl*>(gains.GetDlgItem(G::kSliders[c]))->GetPos(); };
    // The expected values fit 20 * log10(index / 128). A typed -10 lies between index 40 (-10.10
    // dB) and 41 (-9.89 dB) and ends at 41. The edit is checked after the focus has moved on and
    // the messages are drained, because a value within the range is replaced on leaving the edit.
    uitest::Retype(gains, G::kEdits[0], "-10");
    gains.GetDlgItem(G::kEdits[1])->SetFocus();
    uitest::Drain();
    EXPECT_STREQ(uitest::Text(gains, G::kEdits[0]), "-9.89");
    // Slider and index run in opposite directions: 213 and 41 add up to 254, the index that the
    // typed 6 reaches below.
    EXPECT_EQ(slider(0), 213);
    EXPECT_EQ(gains.GetGain(0, 0), 41);
    // Values beyond the ends are corrected without a change of focus: -50 becomes -INF at index 0,
    // and 6 becomes 5.95 at index 254.
    uitest::Retype(gains, G::kEdits[1], "-50");
    EXPECT_STREQ(uitest::Text(gains, G::kEdits[1]), "-INF");
    EXPECT_EQ(gains.GetGain(0, 1), 0);
    uitest::Retype(gains, G::kEdits[2], "6");
    EXPECT_STREQ(uitest::Text(gains, G::kEdits[2]), "5.95");
    EXPECT_EQ(gains.GetGain(0, 2), 254);
    Picture(audio, "morvessa-audio-gain.png");
    const size_t before = Lines().size();
    uitest::Click(gains, CNX_MorvessaTransitionPage::IDC_SET);
    const auto sent = LinesFrom(before, "E:e,5,0,0,49,");
    // The last field is the gain index in hexadecimal: 29 is 41, 0 is -INF and FE is 254. The
    // three channels that were edited come first.
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 3),
              (std::vector<std::string>{"E:e,5,0,0,49,0,29", "E:e,5,0,0,49,1,0", "E:e,5,0,0,49,2,FE"}));
  });
}

// Under a comma locale a typed "-6.5" is still minus six and a half
// decibels (not -6), and the page shows its gains with a point.
TEST_F(AudioSettingsTest, GainsAreReadAndShownInTheCFormUnderACommaLocale) {
  // Created before Start, so that setting up the frame and reading the gains run under the comma
  // locale too.
  testenv::CommaLocale comma;
  if (!comma.Active()) GTEST_SKIP() << "no de_DE.UTF-8 locale could be compiled";
  Start();
  if (HasFatalFailure()) return;
  RunAudio([&](Audio& audio) {
    auto& gains = Open(audio, audio.GetGainsPage());
    using G = CNX_MorvessaTransitionGains;
    EXPECT_STREQ(uitest::Text(gains, G::kEdits[0]), "0.00");
    struct Case {
      const char* typed;
      const char* shown;
      int gain;
    };
    // Both values would show a reader that stops at the point: -6.5 would be taken as -6, close to
    // index 64 (-6.02 dB) and not 61, and -0.25 as 0, index 128 and not 125.
    const Case cases[] = {{"-6.5", "-6.44", 61}, {"-0.25", "-0.21", 125}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.typed);
      uitest::Retype(gains, G::kEdits[0], c.typed);
      gains.GetDlgItem(G::kEdits[1])->SetFocus();
      uitest::Drain();
      EXPECT_STREQ(uitest::Text(gains, G::kEdits[0]), c.shown);
      EXPECT_EQ(gains.GetGain(0, 0), c.gain);
    }
  });
}

TEST_F(AudioSettingsTest, AMixEffectShowsNoSelectionAndGoesBackUnchanged) {
  Start();
  if (HasFatalFailure()) return;
  RunAudio([&](Audio& audio) {
    auto& effects = audio.GetEffectsPage();
    using E = CNX_MorvessaTransitionEffects;
    // "None" is an entry of the list, while "(none)" means that nothing is selected. The second
    // pair holds an effect that its five entries do not offer.
    EXPECT_EQ(Selected(effects.Combo(E::IDC_PAIR_1)), "None");
    EXPECT_EQ(Selected(effects.Combo(E::IDC_PAIR_2)), "(none)");
    EXPECT_EQ(Items(effects.Combo(E::IDC_PAIR_2)).size(), 5u);
    Picture(audio, "morvessa-audio-effects.png");
    const size_t before = Lines().size();
    uitest::Click(effects, CNX_MorvessaTransitionPage::IDC_SET);
    const auto sent = LinesFrom(before, "E:e");
    // Has to stop the test on another size, because the next line reads the second element. That
    // line still carries the effect value 3, so "Set" did not replace it with one of the offered
    // entries.
    ASSERT_EQ(sent.size(), 8u);
    EXPECT_EQ(sent[1], "E:e,5,0,0,48,1,3");
  });
}

TEST_F(AudioSettingsTest, AGroupLeftOutOnGainIsLeftOutOnEffectsAndSourceAndWrittenAsAbsent) {
  Start();
  if (HasFatalFailure()) return;
  RunAudio([&](Audio& audio) {
    auto& gains = Open(audio, audio.GetGainsPage());
    // The sources page is opened before the box is cleared on the gains page, so that the change
    // from "Group 1 - Channel 2" to no selection can be seen.
    auto& sources = Open(audio, audio.GetSourcesPage());
    EXPECT_EQ(Selected(sources.Combo(CNX_MorvessaTransitionSources::kLists[1])), "Group 1 - Channel 2");
    Picture(audio, "morvessa-audio-source.png");
    audio.SetActivePage(&gains);
    uitest::Tick(gains, CNX_MorvessaTransitionPage::IDC_PRESENT, false);
    EXPECT_FALSE(uitest::Checked(audio.GetEffectsPage(), CNX_MorvessaTransitionPage::IDC_PRESENT));
    EXPECT_FALSE(uitest::Checked(sources, CNX_MorvessaTransitionPage::IDC_PRESENT));
    EXPECT_EQ(Selected(sources.Combo(CNX_MorvessaTransitionSources::kLists[1])), "(none)");
    audio.SetActivePage(&audio.GetEffectsPage());
    const size_t before = Lines().size();
    // "Set" is clicked on the effects page although the box was cleared on the gains page, which
    // shows that the pages share the state. The closing 0 is the same mark for an absent group as
    // in the test without audio processing.
    uitest::Click(audio.GetEffectsPage(), CNX_MorvessaTransitionPage::IDC_SET);
    EXPECT_EQ(LinesFrom(before, "E:e,5,0,0,48,0,"), (std::vector<std::string>{"E:e,5,0,0,48,0,0"}));
  });
}

TEST_F(AudioSettingsTest, AMatrixWithoutOutput0OffersOutput4AsPgm1) {
  Start();
  if (HasFatalFailure()) return;
  // Output port 0 is held by no component.
  m_frame.GetMatrixManager()->GetMatrix(0)->GetComponent(0)->SetOutputPort(0, 99);
  RunAudio([&](Audio& audio) {
    auto& gains = Open(audio, audio.GetGainsPage());
    CComboBox& outputs = gains.Combo(CNX_MorvessaTransitionPage::IDC_MATRIX_LIST);
    EXPECT_EQ(Items(outputs), (std::vector<std::string>{"PGM 1"}));
    // The label counts the outputs offered, while the item data keeps the real port. Port 4 is
    // therefore "PGM 1" in this list, although PgmNumber gives 2 for it.
    EXPECT_EQ(outputs.GetItemData(0), 4u);
    EXPECT_EQ(CNX_MorvessaTransitionPage::PgmNumber(4), 2);
    // Searches from the first line on, since the gains of output 4 are asked for while the page
    // opens.
    EXPECT_FALSE(LinesFrom(0, "E?e,0,4,49,").empty());
  });
}

TEST_F(AudioSettingsTest, HelpOpensTheContextOfThePageShown) {
  CWinApp app("Sadira");
  app.m_pszHelpFilePath = "Sadira.chm";
  Start();
  if (HasFatalFailure()) return;
  std::vector<UINT> topics;
  const auto help = [&](CWnd& page) {
    HELPINFO info{};
    // The message goes to a control and not to the page, as when the user presses F1 with the
    // focus there. It has to travel up to the page for the right topic to be recorded.
    page.GetDlgItem(CNX_MorvessaLivePage::IDC_MATRIX_LIST)->SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    topics.push_back(GetHelpState().topic);
  };
  // The order of the calls is the order of the expected topics: the effects page while the audio
  // sheet is open, then the three pages of the main sheet after it has closed.
  RunAudio([&](Audio& audio) { help(audio.GetEffectsPage()); },
           [&](T& transition) {
             auto& sheet = dynamic_cast<CNX_MorvessaParametricMain&>(*transition.GetParentSheet());
             help(transition);
             sheet.SetActivePage(sheet.GetCleanSwitchPage());
             help(*sheet.GetCleanSwitchPage());
             sheet.SetActivePage(sheet.GetQuietSwitchPage());
             help(*sheet.GetQuietSwitchPage());
             // Changing pages can start refreshes, which are left to finish before the sheet is
             // closed.
             WaitIdle(sheet);
           });
  HtmlHelp(0, nullptr, HH_CLOSE_ALL, 0);
  // The audio sheet, the transition page, clean switch of a frame with a
  // clean-quiet-switch matrix, quiet switch.
  EXPECT_EQ(topics, (std::vector<UINT>{889, 889, 970, 972}));
}

}  // namespace
}  // namespace morvessa_live
