// Key-cap printing: the outline, centring and font fitting services, the
// legend table, the print job over a set of panel addresses (pages,
// status, cancel, abort, the empty set) with the PDF it writes, and a
// picture of every panel kind's page drawn in page units.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/NXTag.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/panels/LFontPicker.h"
#include "editor/model/panels/NX_16x1SBA.h"
#include "editor/model/panels/NX_2RUABAPanel.h"
#include "editor/model/panels/NX_ABAPanel.h"
#include "editor/model/panels/NX_ButtonColor.h"
#include "editor/model/panels/NX_CommandList.h"
#include "editor/model/panels/NX_CommandString.h"
#include "editor/model/panels/NX_HD12x2Panel.h"
#include "editor/model/panels/NX_KeyCapJob.h"
#include "editor/model/panels/NX_KeyCapText.h"
#include "editor/model/panels/NX_VestraABAPanel.h"
#include "editor/model/panels/SingleBusPanel.h"
#include "editor/model/panels/XYControlPanel.h"
#include "editor/ui/panels/NX_PrintKeyCaps.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/DC.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/testing/UiHarness.h"
#include "platform/win/Messages.h"

namespace {

// Bold Arial with the other LOGFONT fields left at zero, the height included. The tests pass a
// start height separately, so the font itself carries none.
LOGFONT HardPanelFont() {
  LOGFONT lf{};
  lf.lfWeight = FW_BOLD;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Arial");
  return lf;
}

// The database every test prints against.
class KeyCapsTest : public ::testing::Test {
 protected:
  // Derived fixtures must run this first. The level mask 0x5 sets bits 0 and 2, so VIDEO and
  // AUDIO2 are enabled while AUDIO1 has a name but is switched off; salvo 7 is the only one added,
  // and the command list holds a single entry at index 0.
  void SetUp() override {
    uitest::InitUi();
    ctx.SetLogicalCounts(4, 2);
    ctx.SetSourceNames({"CAM 1", "CAM 2", "VTR A", "Studio Feed"});
    ctx.SetDestinationNames({"PGM", "MON 1"});
    ctx.SetLevels({"VIDEO", "AUDIO1", "AUDIO2"}, 0x5);
    ctx.AddLocalSalvo(7, "Morning");
    auto* command = new CNX_CommandString;
    command->SetText("Reset");
    commands.Add(command);
    ctx.SetCommandList(&commands);
  }

  CNX_EditorContextFixture ctx;
  // The scope is built from ctx, so ctx has to stay declared above it: members are constructed in
  // order of declaration and destroyed in reverse.
  CNX_EditorContextScope scope{ctx};
  CNX_CommandList commands;
};

// The expected texts follow the names set up by the fixture, so changing a name there means
// changing the table here.
TEST_F(KeyCapsTest, KeyCapTextByFunction) {
  struct Case {
    int code, arg1, arg2;
    const char* text;
  };
  // Which argument counts depends on the code. For code 1 the second one picks the source, so {1,
  // 0, 2} gives "VTR A"; for code 2 the first picks the destination, so {2, 1, 0} gives "MON 1".
  // Code 4 takes a salvo number, and 8 was not added, hence "Invalid". Code 6 indexes the command
  // list, and index 3 is past its end, hence an empty text. Code 14 takes a level mask: 0x6 has
  // bits 1 and 2 set and the lower one names the cap, even though level 1 is not enabled in the
  // fixture's mask.
  const Case cases[] = {
      {1, 0, 2, "VTR A"},   {3, 1, 3, "Studio Feed"}, {17, 0, 1, "CAM 2"}, {20, 0, 0, "CAM 1"},
      {2, 1, 0, "MON 1"},   {4, 7, 0, "Morning"},     {4, 8, 0, "Invalid"}, {5, 0, 0, ""},
      {6, 0, 0, "Reset"},   {6, 3, 0, ""},            {16, 0, 0, "Error!"}, {14, 0x6, 0, "AUDIO1"},
      {14, 0x2, 0, "AUDIO1"}, {14, 0, 0, ""},         {0, 0, 0, ""},        {21, 1, 1, ""},
      {40, 0, 0, ""},       {-1, 0, 0, ""},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(CNX_KeyCapText::TextOf(c.code, c.arg1, c.arg2), c.text) << c.code << " " << c.arg1;
  // The short names of the fixed functions.
  for (int code : {7, 8, 9, 10, 11, 12, 13, 15, 39})
    EXPECT_STREQ(CNX_KeyCapText::TextOf(code, 0, 0), CNX_ButtonDefinition::KeyCapName(code)) << code;
  // An object on which nothing has been set answers with an empty text, although the same function
  // code yields a source name through TextOf.
  CNX_KeyCapText none;
  EXPECT_STREQ(none.GetKeyCapText(1, 0), "");
}

TEST(KeyCapDrawing, OutlineCutsTheCornersAndTextCentres) {
  uitest::InitUi();
  // The cut is 15 percent of the side, rounded to the nearest unit: 390 gives 58.5 and so 59,
  // while 600, 100 and 20 come out even at 90, 15 and 3.
  EXPECT_EQ(CNX_KeyCapJob::CornerCut(390), 59);
  EXPECT_EQ(CNX_KeyCapJob::CornerCut(600), 90);
  EXPECT_EQ(CNX_KeyCapJob::CornerCut(100), 15);
  EXPECT_EQ(CNX_KeyCapJob::CornerCut(20), 3);
  CDC screen;
  screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&screen, 400, 400);
  // The previous bitmap is kept so that it can be selected back at the end: GDI does not delete an
  // object that is still selected, and the local bitmap is destroyed before dc.
  CBitmap* old = dc.SelectObject(&bitmap);
  dc.FillSolidRect(CRect(0, 0, 400, 400), RGB(255, 255, 255));
  CBrush black(RGB(0, 0, 0));
  CBrush* oldBrush = dc.SelectObject(&black);
  // The rectangle has its top above its bottom in value, as on a page whose y axis points up. This
  // memory DC keeps the default mapping of one unit to a pixel, so the outline covers pixels 0 to
  // 389 both ways.
  CNX_KeyCapJob::DrawKeyOutline(&dc, CRect(0, 390, 390, 0));
  dc.SelectObject(oldBrush);
  struct Pixel {
    int x, y;
    bool black;
  };
  // The four points 5 pixels in from the corners lie well within the 59 taken off there and must
  // stay white. The black ones are the centre, the middle of the left and top sides, and (59,389),
  // the first column past the cut in the last row.
  const Pixel pixels[] = {{5, 5, false}, {5, 385, false}, {385, 5, false}, {385, 385, false},
                          {195, 195, true}, {59, 389, true}, {5, 195, true}, {195, 5, true}};
  for (const Pixel& p : pixels) EXPECT_EQ(dc.GetPixel(p.x, p.y) == RGB(0, 0, 0), p.black) << p.x << "," << p.y;
  dc.SelectObject(old);
}

TEST(KeyCapDrawing, FontFittingOnlyGoesDown) {
  uitest::InitUi();
  CDC screen;
  screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  LOGFONT lf = HardPanelFont();
  // Each call starts with a fresh picker, and all its texts go through that one picker, so the
  // result is the height that suits the whole set.
  auto fitted = [&](std::initializer_list<const char*> texts, CRect rc, int start) {
    CLFontPicker picker(&screen);
    picker.SetFitRect(rc);
    picker.SetStartHeight(start);
    picker.SetLogFont(&lf);
    for (const char* t : texts) picker.FitText(t);
    return picker.GetHeight();
  };
  const std::string longText(120, 'W');
  EXPECT_EQ(fitted({"A"}, CRect(0, 0, 370, 370), 100), 100) << "a fitting text keeps the start height";
  EXPECT_EQ(fitted({longText.c_str()}, CRect(0, 0, 10, 10), 100), 1) << "a text that fits nowhere ends at 1";
  // The exact height depends on the font metrics of the machine, so only its bounds are checked,
  // and the value then serves as the reference for the two mixed sets.
  const int alone = fitted({longText.c_str()}, CRect(0, 0, 370, 370), 100);
  EXPECT_LT(alone, 100);
  EXPECT_GT(alone, 1);
  // The short text must not change the result on either side of the long one: placed first it
  // leaves the start height alone, placed last it must not raise the height again.
  EXPECT_EQ(fitted({"A", longText.c_str()}, CRect(0, 0, 370, 370), 100), alone);
  EXPECT_EQ(fitted({longText.c_str(), "A"}, CRect(0, 0, 370, 370), 100), alone);
  // No rectangle and no font are given here. Height 1 is the floor, so a text that is far too long
  // still leaves it at 1 and does not take it to 0.
  CLFontPicker picker(&screen);
  picker.SetStartHeight(1);
  picker.FitText(longText.c_str());
  EXPECT_EQ(picker.GetHeight(), 1);
}

// A job that draws pages straight into a window's picture.
class PageJob : public CNX_KeyCapJob {
 public:
  // The page is drawn inside OnPaint with no window to press Abort in, so the job reports that it
  // goes on.
  BOOL IsAborted() override { return FALSE; }
  CNX_KeyCapText* GetKeyCapText() override { return &text; }
  BOOL GetHardPanelFont(LOGFONT& lf) const override {
    lf = HardPanelFont();
    return TRUE;
  }
  const CNX_ButtonColor* GetButtonColors() const override { return &colors; }
  CNX_KeyCapText text;
  CNX_ButtonColor colors;
};

// Shows one panel's key-cap page, 11 x 8.5 inches at the screen's scale.
class PageView : public CWnd {
 public:
  explicit PageView(CControlPanel* p) : panel(p) {}
  CControlPanel* panel;
  PageJob job;

 protected:
  void OnPaint() override {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    // The fill has to come before the mapping mode changes, because rc is in pixels counted from
    // the top.
    dc.FillSolidRect(rc, RGB(255, 255, 255));
    // In MM_HIENGLISH a unit is a thousandth of an inch and y grows upwards from the origin. With
    // the origin moved to the bottom left of the client area, positive page coordinates land
    // inside the window; left at the top, they would fall above it.
    dc.SetMapMode(MM_HIENGLISH);
    dc.SetViewportOrg(0, rc.Height());
    panel->PrintKeyCaps(&job, &dc);
  }
  // Claims the background as erased, since OnPaint fills the whole client area itself.
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
};

// The order of the panels is fixed: the picture test pairs them by index with its list of file
// names.
std::vector<std::unique_ptr<CControlPanel>> EveryKind() {
  std::vector<std::unique_ptr<CControlPanel>> panels;
  auto aba = std::make_unique<CNX_ABAPanel>();
  aba->SetPanelName("Studio ABA");
  // A key definition is the function code and its two arguments, as in the text table: {1, 0, 3}
  // is source 3, "Studio Feed", and {4, 7, 0} is the salvo "Morning".
  aba->SetKeyDefinition(0, {1, 0, 0});
  aba->SetKeyDefinition(1, {1, 0, 3});
  aba->SetKeyDefinition(2, {4, 7, 0});
  aba->SetPairedKeyDefinition(0, 0, {22, 0, 0});
  panels.push_back(std::move(aba));
  auto aba2 = std::make_unique<CNX_2RUABAPanel>();
  aba2->SetPanelName("VPX-ABA2-XYp");
  for (int k = 0; k < 4; ++k) aba2->SetKeyDefinition(k, {1, 0, k});
  panels.push_back(std::move(aba2));
  auto sba = std::make_unique<CNX_16x1SBA>();
  sba->SetPanelName("Desk SBA");
  for (int k = 0; k < 4; ++k) sba->SetButtonDefinition(1, k, CNX_ButtonDefinition(1, 0, k));
  panels.push_back(std::move(sba));
  // This panel and the two after it get a name only, so their pages show the keys as the
  // constructors leave them.
  auto hd = std::make_unique<CNX_HD12x2Panel>();
  hd->SetPanelName("Edit 12x2");
  panels.push_back(std::move(hd));
  auto vestra = std::make_unique<CNX_VestraABAPanel>();
  vestra->SetPanelName("Vestra ABA");
  panels.push_back(std::move(vestra));
  auto xy = std::make_unique<CXYControlPanel>();
  xy->SetPanelName("VPX-16x16p");
  panels.push_back(std::move(xy));
  return panels;
}

TEST_F(KeyCapsTest, EveryPanelKindsPagePicture) {
  auto panels = EveryKind();
  // One name for each panel from EveryKind, in the same order. The loop runs over the panels, so a
  // new kind needs a name here too or the index goes past the end of this array.
  const char* files[] = {"keycaps-aba.png", "keycaps-aba2.png", "keycaps-16x1sba.png",
                         "keycaps-12x2.png", "keycaps-vestra-aba.png", "keycaps-xy.png"};
  for (size_t i = 0; i < panels.size(); ++i) {
    SCOPED_TRACE(files[i]);
    PageView view(panels[i].get());
    // 1056 by 816 pixels is 11 by 8.5 inches at 96 dots per inch.
    ASSERT_TRUE(view.CreateEx(0, nullptr, "Key caps", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1056, 816), nullptr, 0));
    uitest::Drain();
    EXPECT_TRUE(uitest::Screenshot(view, testenv::ArtifactPath(files[i]).c_str()));
    view.DestroyWindow();
  }
}

// ---------------------------------------------------------------- the job

std::string PdfText(const std::string& pdf) {
  // A missing PDF and a failed conversion both give an empty text, which PdfPages then counts as 0
  // pages.
  if (!std::filesystem::exists(pdf)) return "";
  const std::string txt = pdf + ".txt";
  const std::string command = "pdftotext -layout '" + pdf + "' '" + txt + "'";
  if (std::system(command.c_str()) != 0) return "";
  std::ifstream in(txt);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Whether the PDF's pages lie wider than high ("Page size: W x H pts").
bool PdfLandscape(const std::string& pdf) {
  const std::string info = pdf + ".info";
  if (std::system(("pdfinfo '" + pdf + "' > '" + info + "'").c_str()) != 0) return false;
  std::ifstream in(info);
  std::string line;
  while (std::getline(in, line)) {
    double w = 0, h = 0;
    // A blank in the sscanf format matches a run of blanks of any length, so the padding pdfinfo
    // puts after the colon does not matter. A landscape letter page reads 792 x 612, and 792 > 612
    // gives true. The first matching line decides.
    if (std::sscanf(line.c_str(), "Page size: %lf x %lf", &w, &h) == 2) return w > h;
  }
  return false;
}

int PdfPages(const std::string& pdf) {
  // pdftotext ends every page with a form feed.
  const std::string text = PdfText(pdf);
  int pages = 0;
  for (char c : text) pages += c == '\f' ? 1 : 0;
  return pages;
}

class PrintJobTest : public KeyCapsTest {
 protected:
  // Puts three panels at addresses 1, 2 and 3. The one at 2 is the kind that yields no key-cap
  // page, which the tests use to tell addresses from pages. The address set starts empty, and each
  // test sets its own bits.
  void SetUp() override {
    KeyCapsTest::SetUp();
    pdf = testenv::MakeTempDir("keycaps") + "/caps.pdf";
    auto* aba = new CNX_ABAPanel;
    aba->SetPanelName("Studio ABA");
    aba->SetPanelId(1);
    aba->SetKeyDefinition(0, {1, 0, 0});
    aba->SetKeyDefinition(1, {2, 1, 0});
    devices.AddDevice(aba);
    auto* soft = new CSingleBusPanel;
    soft->SetPanelName("Soft");
    soft->SetPanelId(2);
    devices.AddDevice(soft);
    auto* sba = new CNX_16x1SBA;
    sba->SetPanelName("Desk SBA");
    sba->SetPanelId(3);
    sba->SetButtonDefinition(1, 0, CNX_ButtonDefinition(1, 0, 2));
    devices.AddDevice(sba);
    addresses.Create(512);
  }
  // Runs the job; the print dialog is answered with ok, then extra runs.
  void Run(bool ok, const std::function<void(CNX_PrintKeyCaps&)>& during = {}) {
    CNX_PrintKeyCaps job(&addresses, &devices);
    job.SetHardPanelFont(HardPanelFont());
    job.SetOutputPath(pdf.c_str());
    uitest::ModalScript script;
    // The callback runs while the print dialog is still open, so whatever it does to the job
    // happens before the first page.
    script.Any([&, ok](ModalInfo& info) {
      EXPECT_EQ(info.kind, ModalKind::PrintDialog);
      if (during) during(job);
      info.end(ok ? IDOK : IDCANCEL);
    });
    job.DoModal();
    // The results are copied out because the job ends with this function.
    printed = job.GetPrintedCount();
    status = job.GetStatusText();
    shown = job.WasShown();
  }

  CNX_DeviceList devices;
  CNXTag addresses;
  std::string pdf;
  // Starts at -1 so that a run which stored nothing cannot pass for one that printed 0 pages.
  int printed = -1;
  CString status;
  BOOL shown = FALSE;
};

TEST_F(PrintJobTest, ThreeAddressesOneWithoutDownloadPrintTwoPages) {
  for (int a : {1, 2, 3}) addresses.SetBit(a);
  Run(true);
  EXPECT_EQ(printed, 2);
  // The total counts addresses and the running number counts pages: address 1 is 1 of 3, address 2
  // yields no page, and address 3 becomes 2 of 3.
  EXPECT_STREQ(status, "Printing Panel 2 of 3 ...");
  EXPECT_TRUE(shown);
  EXPECT_EQ(PdfPages(pdf), 2);
  EXPECT_TRUE(PdfLandscape(pdf)) << "the job asks for landscape";
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("Panel Name: Studio ABA"), std::string::npos) << text;
  EXPECT_NE(text.find("CAM 1"), std::string::npos) << text;
  EXPECT_NE(text.find("MON 1"), std::string::npos) << text;
  EXPECT_NE(text.find("Panel Name: Desk SBA"), std::string::npos) << text;
  // Looks for "VTR" alone, so the check also holds when the two words of "VTR A" stand on separate
  // lines of the cap.
  EXPECT_NE(text.find("VTR"), std::string::npos) << text;
  EXPECT_EQ(text.find("Panel Name: Soft"), std::string::npos);
}

TEST_F(PrintJobTest, EmptySetCancelAndAbort) {
  {
    SCOPED_TRACE("an empty set: no page and no window");
    Run(true);
    EXPECT_EQ(printed, 0);
    EXPECT_FALSE(shown);
    EXPECT_EQ(PdfPages(pdf), 0);
  }
  // Removes what the first run may have left, so that the check for a missing file below speaks of
  // the cancelled run alone. Removing a file that does not exist is no error.
  std::filesystem::remove(pdf);
  addresses.SetBit(1);
  addresses.SetBit(3);
  {
    SCOPED_TRACE("cancel prints nothing");
    Run(false);
    EXPECT_EQ(printed, 0);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(std::filesystem::exists(pdf));
  }
  {
    SCOPED_TRACE("abort during the first page finishes it and starts no other");
    Run(true, [](CNX_PrintKeyCaps& job) {
      // The click is posted, not sent, so it waits in the queue until the job next handles
      // messages. By then the dialog is answered and printing is under way, and of the two
      // addresses only the first gets its page.
      job.PostMessage(WM_COMMAND, MAKEWPARAM(CNX_PrintKeyCaps::IDC_ABORT, BN_CLICKED), 0);
    });
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_NE(PdfText(pdf).find("Panel Name: Studio ABA"), std::string::npos);
  }
}

// A panel that takes a picture of the job's window while its page prints.
class ShotPanel : public CNX_16x1SBA {
 public:
  void PrintKeyCaps(CNX_KeyCapJob* pJob, CDC* pDC) override {
    // Only the real print job has a window to look at; with another kind of job the panel just
    // prints.
    if (auto* job = dynamic_cast<CNX_PrintKeyCaps*>(pJob)) {
      visible = job->IsWindowVisible() != FALSE;
      status = uitest::Text(*job, CNX_PrintKeyCaps::IDC_STATUS);
      faults = uitest::LayoutFaults(*job);
      uitest::Screenshot(*job, testenv::ArtifactPath("print-key-caps.png").c_str());
    }
    // The base class still draws the page, so the PDF holds a normal one.
    CNX_16x1SBA::PrintKeyCaps(pJob, pDC);
  }
  bool visible = false;
  CString status;
  std::vector<CString> faults;
};

TEST_F(PrintJobTest, OnePanelObjectPrintsOnePage) {
  ShotPanel copy;
  copy.SetPanelName("Copy SBA");
  // With a single panel object selected, the job needs neither an address set nor a device list,
  // and the count reads 1 of 1.
  CNX_PrintKeyCaps job(nullptr, nullptr);
  job.SetPanelSelection(&copy);
  job.SetOutputPath(pdf.c_str());
  uitest::ModalScript script;
  script.PrintDialog(true);
  job.DoModal();
  EXPECT_STREQ(job.GetStatusText(), "Printing Panel 1 of 1 ...");
  EXPECT_TRUE(copy.visible);
  EXPECT_STREQ(copy.status, "Printing Panel 1 of 1 ...");
  EXPECT_TRUE(copy.faults.empty()) << (copy.faults.empty() ? "" : copy.faults[0].GetString());
  EXPECT_TRUE(uitest::VisibleWindows().empty()) << "no window is left over";
  EXPECT_EQ(PdfPages(pdf), 1);
  EXPECT_NE(PdfText(pdf).find("Panel Name: Copy SBA"), std::string::npos);
}

}  // namespace
