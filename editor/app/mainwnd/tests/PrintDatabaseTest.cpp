// Printing the logical database as the user does: the order question, the
// printer question, then the job into a PDF, which poppler's tools read
// back (words with their places, pages and their size).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/LogicalDestination.h"
#include "common/LogicalSource.h"
#include "common/RouterImage.h"
#include "editor/app/mainwnd/NX_PrintQuillonDatabase.h"
#include "editor/app/mainwnd/tests/RouterWindowFixture.h"
#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/base/support/StoredRecord.h"
#include "editor/ui/logicaldb/NX_SortByDialog.h"
#include "platform/core/Archive.h"
#include "platform/core/Process.h"
#include "platform/core/Profile.h"
#include "platform/ui/ModalHook.h"

namespace {

using P = CNX_PrintQuillonDatabase;
using S = CNX_SortByDialog;

// One word of a printed page, in points from the top left of the page.
struct Word {
  int page;
  double x, y;
  std::string text;
};

struct Printed {
  double width = 0, height = 0;
  int pages = 0;
  std::vector<Word> words;

  // The words of a page joined by single blanks, in the order printed.
  std::string PageText(int page) const {
    std::string s;
    for (const Word& w : words)
      if (w.page == page) s += (s.empty() ? "" : " ") + w.text;
    return s;
  }
  std::string AllText() const {
    std::string s;
    for (int p = 1; p <= pages; ++p) s += PageText(p) + "\n";
    return s;
  }
  const Word* Find(const std::string& text, int page = 1) const {
    for (const Word& w : words)
      if (w.page == page && w.text == text) return &w;
    return nullptr;
  }
};

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Unescape(std::string s) {
  const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
  for (const auto& [from, to] : entities)
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1)) s.replace(at, strlen(from), to);
  return s;
}

// pdftotext -bbox: every word of every page with its box.
Printed ReadPdf(const std::string& pdf) {
  Printed out;
  const std::string html = pdf + ".html";
  CProcess p;
  ProcessStartOptions options;
  options.stderrPath = "/dev/null";
  EXPECT_TRUE(p.Start({"pdftotext", "-bbox", CString(pdf.c_str()), CString(html.c_str())}, options));
  EXPECT_TRUE(p.WaitForExit(60000));
  EXPECT_EQ(p.GetExitCode(), 0);
  const std::string text = ReadWhole(html);
  const std::regex page(R"RE(<page width="([0-9.]+)" height="([0-9.]+)">)RE");
  const std::regex word(R"RE(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="[0-9.]+">([^<]*)</word>)RE");
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, page)) {
      ++out.pages;
      out.width = std::stod(m[1]);
      out.height = std::stod(m[2]);
    } else if (std::regex_search(line, m, word)) {
      out.words.push_back({out.pages, std::stod(m[1]), std::stod(m[2]), Unescape(m[3])});
    }
  }
  ::unlink(html.c_str());
  // Lines from the top (words less than a point apart in height share
  // one), each from the left.
  std::stable_sort(out.words.begin(), out.words.end(), [](const Word& a, const Word& b) {
    return a.page != b.page ? a.page < b.page : a.y < b.y;
  });
  for (size_t first = 0; first < out.words.size();) {
    size_t end = first + 1;
    while (end < out.words.size() && out.words[end].page == out.words[first].page &&
           out.words[end].y - out.words[first].y < 1.0)
      ++end;
    std::stable_sort(out.words.begin() + static_cast<long>(first), out.words.begin() + static_cast<long>(end),
                     [](const Word& a, const Word& b) { return a.x < b.x; });
    first = end;
  }
  return out;
}

// Pictures of the first pages for the artifacts.
void PagePictures(const std::string& pdf, const std::string& name, int pages) {
  CProcess p;
  ProcessStartOptions options;
  options.stderrPath = "/dev/null";
  const std::string prefix = testenv::ArtifactPath(name);
  if (p.Start({"pdftoppm", "-png", "-r", "60", "-f", "1", "-l", CString(std::to_string(pages).c_str()),
               CString(pdf.c_str()), CString(prefix.c_str())},
              options))
    p.WaitForExit(60000);
}

// A small database: levels 0 "Video" and 2 "Audio" in use, level 1 not;
// sources and destinations named "S<n>" / "D<n>", each on its own physical
// number, status names "In<n>".
void FillImage(CRouterImage& image, int nSources, int nDestinations) {
  image.RemoveAll();
  image.SetLevelCount(3);
  const char* names[] = {"Video", "Spare", "Audio"};
  for (int level = 0; level < 3; ++level) {
    image.SetLevelName(level, names[level]);
    image.SetPhysicalSourceCount(level, 40);
    image.SetPhysicalDestinationCount(level, 30);
  }
  image.SetLevelEnableMask(CNXBitFlag(0x5));
  image.SetLogicalSourceCount(nSources);
  image.SetLogicalDestinationCount(nDestinations);
  for (int i = 0; i < nSources; ++i) image.GetLogicalSource(i)->SetName(("S" + std::to_string(i + 1)).c_str());
  for (int i = 0; i < 40; ++i) image.GetStatusNames().SetName(0, i, ("In" + std::to_string(i + 1)).c_str());
  for (int i = 0; i < nDestinations; ++i) image.GetLogicalDestination(i)->SetName(("D" + std::to_string(i + 1)).c_str());
}

class PrintDatabaseTest : public router_window::RouterWindowTest {
 protected:
  void SetUp() override {
    RouterWindowTest::SetUp();
    // After the document, which answers for the program until then.
    m_context.SetDatabasePath("/data/site/Studio.da4");
    m_scope = std::make_unique<CNX_EditorContextScope>(m_context);
    m_pdf = testenv::MakeTempDir("print") + "/db.pdf";
  }
  void TearDown() override {
    m_scope.reset();
    RouterWindowTest::TearDown();
  }

  // The two questions answered (sort: an action on the sort dialog, null
  // cancels it; printer: OK or Cancel), then the job.
  void Run(P& dlg, const std::function<void(CDialog&)>& sort, bool bPrinter = true, const char* picture = nullptr) {
    uitest::ModalScript script;
    script.Dialog(S::IDD, [&](CDialog& d) {
      if (picture) uitest::Screenshot(d, testenv::ArtifactPath(std::string(picture) + "-order.png").c_str());
      if (sort) sort(d);
      else uitest::Click(d, IDCANCEL);
    });
    if (!sort) {
      script.Dialog(P::IDD, [](CDialog&) {});
    } else {
      script.Any([&](ModalInfo& info) {
        EXPECT_EQ(info.kind, ModalKind::PrintDialog);
        if (!bPrinter) return info.end(IDCANCEL);
        info.answer(m_pdf.c_str());
        info.end(IDOK);
      });
      script.Dialog(P::IDD, [&](CDialog& d) {
          if (!picture) return;
          uitest::Screenshot(d, testenv::ArtifactPath(std::string(picture) + "-dialog.png").c_str());
          for (const CString& fault : uitest::LayoutFaults(d)) ADD_FAILURE() << fault.GetString();
        });
    }
    dlg.DoModal();
    uitest::Drain();
  }
  Printed Print(const std::function<void(CDialog&)>& sort = [](CDialog& d) { uitest::Click(d, IDOK); }) {
    P dlg(nullptr, m_doc->GetRouterImage(), m_doc->GetDeviceList());
    Run(dlg, sort);
    return ReadPdf(m_pdf);
  }
  // A print started elsewhere (a menu, a grid's command), its questions
  // answered: the order as offered, the PDF file as the printer.
  void PrintFrom(const std::function<void()>& start) {
    uitest::ModalScript script;
    script.Dialog(S::IDD, [](CDialog& d) { uitest::Click(d, IDOK); });
    script.Any([&](ModalInfo& info) {
      info.answer(m_pdf.c_str());
      info.end(IDOK);
    });
    script.Dialog(P::IDD, [](CDialog&) {});
    start();
    uitest::Drain();
  }
  CRouterImage& Image() { return *m_doc->GetRouterImage(); }
  // A frame whose level 0 is served by two components of one matrix.
  // Each component takes its inputs and outputs on ports 0 and up.
  void SplitLevelZero() {
    m_bSplit = true;
    CNX_Matrix* matrix = router_window::MakeMatrix(32, 32, {{"A", 0, 16, 16}, {"B", 0, 16, 16}});
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < 16; ++i) {
        matrix->GetComponentManager()->GetComponent(c)->SetInputPort(i, i);
        matrix->GetComponentManager()->GetComponent(c)->SetOutputPort(i, i);
      }
    AddFrame(0x42, "Split", 3, {matrix});
  }

  CNX_EditorContextFixture m_context;
  std::unique_ptr<CNX_EditorContextScope> m_scope;
  std::string m_pdf;
  bool m_bSplit = false;
};

bool PdfWritten(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

// Either question cancelled: nothing printed, no choice kept. The order
// opens on "Logical Name" while the profile holds none.
TEST_F(PrintDatabaseTest, CancelInEitherQuestionPrintsNothing) {
  FillImage(Image(), 3, 3);
  for (bool bSortAnswered : {false, true}) {
    SCOPED_TRACE(bSortAnswered);
    P dlg(nullptr, &Image(), m_doc->GetDeviceList());
    bool byName = false;
    Run(dlg, bSortAnswered ? std::function<void(CDialog&)>([&](CDialog& d) {
      byName = uitest::Checked(d, S::IDC_LOGICAL_NAME);
      uitest::Click(d, S::IDC_LOGICAL_INDEX);
      uitest::Click(d, IDOK);
    })
                           : nullptr,
        false);
    if (bSortAnswered) {
      EXPECT_TRUE(byName);
    }
    EXPECT_FALSE(PdfWritten(m_pdf));
    EXPECT_EQ(GetProfileInt(P::kSection, "SortChoice", -1), -1u);
    EXPECT_EQ(GetProfileInt(P::kSection, "SortLevel", -1), -1u);
  }
}

// The pages: landscape, the header and footer where the layout puts them
// (thousandths of an inch from the bottom left: the database line at
// (1000, 7500), the order at (7000, 7500), the page number at (5000, 150)),
// the levels page with the levels in use only, then the sources and the
// destinations. The order chosen is kept for the next time.
TEST_F(PrintDatabaseTest, PagesCarryTheLayoutsTexts) {
  FillImage(Image(), 3, 2);
  P dlg(nullptr, &Image(), m_doc->GetDeviceList());
  Run(dlg, [](CDialog& d) { uitest::Click(d, IDOK); }, true, "print-database");
  const Printed pdf = ReadPdf(m_pdf);
  PagePictures(m_pdf, "print-database-page", 3);
  ASSERT_EQ(pdf.pages, 3);
  EXPECT_EQ(dlg.GetPagesPrinted(), 3);
  EXPECT_GT(pdf.width, pdf.height);
  EXPECT_EQ(pdf.PageText(1),
            "Database: /data/site/Studio.da4 Sorted By: Logical Name Levels Name Sources Destinations "
            "L0 Video 40 30 L2 Audio 40 30 Page 1");
  EXPECT_EQ(pdf.PageText(2),
            "Database: /data/site/Studio.da4 Sorted By: Logical Name Logical Sources Video Audio "
            "1 S1 1 In1 1 2 S2 2 In2 2 3 S3 3 In3 3 Page 2");
  EXPECT_EQ(pdf.PageText(3),
            "Database: /data/site/Studio.da4 Sorted By: Logical Name Logical Outputs Video Audio "
            "1 D1 1 1 2 D2 2 2 Page 3");
  // 0.072 points a unit.
  const Word* database = pdf.Find("Database:");
  const Word* sorted = pdf.Find("Sorted");
  const Word* page = pdf.Find("Page");
  ASSERT_TRUE(database && sorted && page);
  EXPECT_NEAR(sorted->x - database->x, 6000 * 0.072, 1.5);
  EXPECT_NEAR(sorted->y, database->y, 0.5);
  EXPECT_NEAR(page->x - database->x, 4000 * 0.072, 1.5);
  EXPECT_NEAR(page->y - database->y, (7500 - 150) * 0.072, 1.5);
  EXPECT_EQ(GetProfileInt(P::kSection, "SortChoice", -1), 1u);
  EXPECT_EQ(GetProfileInt(P::kSection, "SortLevel", -1), 0u);
}

// Rows a page: 300 high from y 6900 down to 500, so 21 fill a page and a
// 22nd row is followed by a page with only its start and footer; a split
// level doubles every row (600), so 11 do.
TEST_F(PrintDatabaseTest, RowsPerPage) {
  const struct {
    int sources;
    bool split;
    int sourcePages;
    int lastRowPage;  // of the sources pages
  } rows[] = {{21, false, 1, 1}, {22, false, 2, 1}, {10, true, 1, 1}, {11, true, 2, 1}, {12, true, 2, 2}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.sources);
    if (r.split && !m_bSplit) SplitLevelZero();
    FillImage(Image(), r.sources, 1);
    const Printed pdf = Print([](CDialog& d) {
      uitest::Click(d, S::IDC_LOGICAL_INDEX);
      uitest::Click(d, IDOK);
    });
    ASSERT_EQ(pdf.pages, 1 + r.sourcePages + 1);
    const std::string lastName = " S" + std::to_string(r.sources) + " ";
    for (int page = 1; page <= r.sourcePages; ++page)
      EXPECT_EQ(pdf.PageText(1 + page).find(lastName) != std::string::npos, page == r.lastRowPage) << page;
    // A page after the last row holds only the page start and the footer.
    if (r.lastRowPage < r.sourcePages) {
      EXPECT_EQ(pdf.PageText(1 + r.sourcePages),
                "Database: /data/site/Studio.da4 Sorted By: Logical Index Logical Sources Video Audio Page " +
                    std::to_string(1 + r.sourcePages));
    }
  }
}

// An item valid on a level without a physical number there shows "---" (a
// source also "--------" for its status name); an item not valid on a level
// leaves its column empty. On a split level the components' ports come
// under the number: the first component carries input 1, the second not.
TEST_F(PrintDatabaseTest, MissingNumbersAndComponentPorts) {
  FillImage(Image(), 2, 2);
  Image().GetLogicalSource(0)->SetPhysicalIndex(0, -1);
  Image().GetLogicalDestination(0)->SetPhysicalIndex(0, -1);
  CNXBitFlag videoOnly(0x1);
  Image().GetLogicalSource(1)->SetValidLevelFlags(videoOnly);
  Printed pdf = Print();
  EXPECT_NE(pdf.PageText(2).find("1 S1 --- -------- 1 2 S2 2 In2 Page"), std::string::npos) << pdf.PageText(2);
  EXPECT_NE(pdf.PageText(3).find("1 D1 --- 1 2 D2 2 2 Page"), std::string::npos) << pdf.PageText(3);

  // Split: the number and status name in the upper half, the ports of
  // components A and B in the lower half; physical input 21 is B's port 5.
  SplitLevelZero();
  FillImage(Image(), 2, 1);
  Image().GetLogicalSource(1)->SetPhysicalIndex(0, 20);
  pdf = Print();
  PagePictures(m_pdf, "print-database-split-page", 2);
  EXPECT_NE(pdf.PageText(2).find("Audio 1 In1 1 S1 1 1 --- 21 In21 2 S2 2 --- 5 Page"), std::string::npos)
      << pdf.PageText(2);
  EXPECT_NE(pdf.PageText(3).find("Audio 1 1 D1 1 1 --- Page"), std::string::npos) << pdf.PageText(3);
}

// A database read from its files: a component's unset ports come back
// from their stored 0xFFFF as "---", not as "65536" over and over; and the
// few levels' columns spread over the landscape page instead of its left
// half.
TEST_F(PrintDatabaseTest, StoredUnsetPortsPrintAsDashesOverThePagesWidth) {
  SplitLevelZero();
  CNX_Matrix* matrix = nullptr;
  for (POSITION pos = Devices().GetHeadPosition(); pos && !matrix;)
    if (auto* frame = dynamic_cast<CNX_RouterFrame*>(Devices().GetNextDevice(pos)))
      matrix = frame->GetMatrixManager()->GetMatrix(0);
  ASSERT_NE(matrix, nullptr);
  for (int c = 0; c < 2; ++c) {
    CNX_Component* component = matrix->GetComponentManager()->GetComponent(c);
    for (int i = 8; i < 16; ++i) component->SetInputPort(i, -1);
    const StoredBytes bytes = StoreToBytes([&](CArchive& ar) { component->Serialize(ar); });
    LoadFromBytes(bytes, [&](CArchive& ar) { component->Serialize(ar); }, TRUE);
  }
  FillImage(Image(), 2, 1);
  Image().GetLogicalSource(1)->SetPhysicalIndex(0, 10);
  const Printed pdf = Print();
  PagePictures(m_pdf, "print-database-stored-page", 2);
  EXPECT_EQ(pdf.AllText().find("65536"), std::string::npos) << pdf.AllText();
  EXPECT_NE(pdf.PageText(2).find("Audio 1 In1 1 S1 1 1 --- 11 In11 2 S2 2 --- --- Page"), std::string::npos)
      << pdf.PageText(2);
  // The last level's heading sits in the page's right half.
  const Word* audio = pdf.Find("Audio", 2);
  ASSERT_NE(audio, nullptr);
  EXPECT_GT(audio->x, pdf.width / 2);
}

// "Abort" pressed while the sources print: every sources page comes out,
// no destinations page.
class AbortInSources : public CNX_PrintQuillonDatabase {
 public:
  using CNX_PrintQuillonDatabase::CNX_PrintQuillonDatabase;

 protected:
  void PrintSourcesPages() override {
    PostMessage(WM_COMMAND, MAKEWPARAM(IDC_ABORT, BN_CLICKED), 0);
    CNX_PrintQuillonDatabase::PrintSourcesPages();
  }
};

TEST_F(PrintDatabaseTest, AbortDuringTheSourcesSkipsTheDestinations) {
  FillImage(Image(), 30, 5);
  AbortInSources dlg(nullptr, &Image(), m_doc->GetDeviceList());
  Run(dlg, [](CDialog& d) { uitest::Click(d, IDOK); });
  const Printed pdf = ReadPdf(m_pdf);
  ASSERT_EQ(pdf.pages, 3);
  EXPECT_NE(pdf.PageText(3).find("S30"), std::string::npos);
  EXPECT_EQ(pdf.AllText().find("Logical Outputs"), std::string::npos);
}

// The order on a level's physical numbers names the level.
TEST_F(PrintDatabaseTest, OrderByPhysicalNumberNamesTheLevel) {
  FillImage(Image(), 3, 1);
  Image().GetLogicalSource(0)->SetPhysicalIndex(2, 5);
  const Printed pdf = Print([](CDialog& d) {
    uitest::Click(d, S::IDC_PHYSICAL_INDEX);
    uitest::PickCombo(d, S::IDC_LEVELS, "Audio");
    uitest::Click(d, IDOK);
  });
  EXPECT_NE(pdf.PageText(1).find("Sorted By: Audio"), std::string::npos) << pdf.PageText(1);
  EXPECT_NE(pdf.PageText(2).find("2 S2 2 In2 2 3 S3 3 In3 3 1 S1 1 In1 6"), std::string::npos) << pdf.PageText(2);
  EXPECT_EQ(GetProfileInt(P::kSection, "SortChoice", -1), 2u);
  EXPECT_EQ(GetProfileInt(P::kSection, "SortLevel", -1), 2u);
}

// From the router window's File menu; greyed and doing nothing while an
// editor is open.
TEST_F(PrintDatabaseTest, FileMenuPrintsUnlessAnEditorIsOpen) {
  FillImage(Image(), 2, 2);
  Open();
  EXPECT_TRUE(uitest::MenuItem(*m_frame, CNX_CommonMainWnd::ID_FILE_PRINT).enabled);
  PrintFrom([this] { EXPECT_TRUE(uitest::ChooseMenu(*m_frame, CNX_CommonMainWnd::ID_FILE_PRINT)); });
  EXPECT_NE(ReadPdf(m_pdf).PageText(2).find("1 S1 1 In1 1 2 S2 2 In2 2"), std::string::npos);
  m_app->m_bBusy = TRUE;
  EXPECT_FALSE(uitest::MenuItem(*m_frame, CNX_CommonMainWnd::ID_FILE_PRINT).enabled);
  {
    uitest::ModalScript none;
    m_view->OnFilePrint();
    uitest::Drain();
    EXPECT_TRUE(none.Seen().empty());
  }
  m_app->m_bBusy = FALSE;
}

}  // namespace

#include "editor/app/mainwnd/MainWindows.h"
#include "editor/ui/logicaldb/LogicalGridHooks.h"

namespace {

// The logical grids' Print Database reaches the same dialog once the
// program's commands are installed: it prints the grid's image with the
// database's devices (here a split level).
TEST_F(PrintDatabaseTest, TheLogicalGridsPrintThroughTheSameDialog) {
  InstallDatabaseBackupCommands();
  ASSERT_TRUE(logicalgrid::GetPrintHandler());
  SplitLevelZero();
  CRouterImage edited;
  FillImage(edited, 1, 1);
  PrintFrom([&] { logicalgrid::GetPrintHandler()(nullptr, &edited, &Devices()); });
  EXPECT_NE(ReadPdf(m_pdf).PageText(2).find("Audio 1 In1 1 S1 1 1 --- Page"), std::string::npos);
  logicalgrid::SetPrintHandler({});
}

}  // namespace
