#include "editor/app/mainwnd/NX_PrintQuillonDatabase.h"

#include <algorithm>

#include "common/LogicalDestination.h"
#include "common/LogicalSource.h"
#include "common/RouterImage.h"
#include "editor/base/support/NX_EditorContext.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devicelist/NX_DeviceListMatrixPartitioningInfo.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/logicaldb/NX_SortedIndexLists.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/logicaldb/NX_SortByDialog.h"
#include "platform/core/Profile.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/DC.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/GdiObject.h"
#include "platform/ui/HtmlHelp.h"
#include "platform/ui/UiStyles.h"
#include "platform/ui/WinApp.h"
#include "platform/win/MessageLoop.h"

IMPLEMENT_DYNAMIC(CNX_PrintQuillonDatabase, CDialog)

namespace {

using P = CNX_PrintQuillonDatabase;

const DialogTemplate& PrintTemplate() {
  using namespace dlg;
  static const DialogTemplate t{P::IDD, "Print Database", 160, 62, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                {
                                    CTEXT("Printing, One Moment Please...", P::IDC_PRINTING, 7, 12, 146, 10),
                                    DEFPUSHBUTTON("Abort", P::IDC_ABORT, 55, 38, 50, 14),
                                }};
  return t;
}

// The page's frame, in thousandths of an inch.
constexpr int kTop = 6900;
constexpr int kBottom = 500;
constexpr int kHeaderY = 7500;
// The narrowest level column; the columns widen to take the page's width.
constexpr int kLevelColumn = 1100;
// The right end of the levels page's rule: the width the tables may take.
constexpr int kTableRight = 10500;
constexpr int kFirstLevelColumn = 1400;
constexpr UINT kCellFormat = DT_LEFT | DT_SINGLELINE | DT_VCENTER;
constexpr UINT kCentred = DT_CENTER | DT_SINGLELINE | DT_VCENTER;
constexpr UINT kTopLeft = DT_LEFT | DT_TOP | DT_SINGLELINE;

CString Number(int n) {
  CString s;
  s.Format("%3d", n);
  return s;
}

}  // namespace

CNX_PrintQuillonDatabase::CNX_PrintQuillonDatabase(CWnd* pParent, CRouterImage* pImage, const CNX_DeviceList* pDeviceList)
    : CDialog(PrintTemplate(), pParent),
      m_pImage(pImage),
      m_pDeviceList(pDeviceList),
      m_pPartitioning(std::make_unique<CNX_DeviceListMatrixPartitioningInfo>(pDeviceList)) {
  MapCommand(IDC_ABORT, std::function<void()>([this] { m_nAbort = 1; }));
  MapMessage(WM_PRINT_DATABASE, &CNX_PrintQuillonDatabase::OnPrintDatabase);
  MapMessage(WM_COMMANDHELP, [](WPARAM, LPARAM) -> LRESULT {
    if (CWinApp* app = AfxGetApp()) app->HtmlHelp(kHelpTopic, HH_HELP_CONTEXT);
    return TRUE;
  });
}

CNX_PrintQuillonDatabase::~CNX_PrintQuillonDatabase() { delete m_pPrinterDC; }

BOOL CNX_PrintQuillonDatabase::OnInitDialog() {
  CDialog::OnInitDialog();
  const int nChoice = static_cast<int>(::GetProfileInt(kSection, "SortChoice", 1));
  const int nLevel = static_cast<int>(::GetProfileInt(kSection, "SortLevel", 0));
  CNX_SortByDialog sort(m_pImage, this, nChoice);
  sort.SetLevel(nLevel);
  if (sort.DoModal() == IDOK) {
    m_nSortChoice = sort.GetChoice();
    m_nSortLevel = sort.GetLevel();
    // The default printer's settings, turned to landscape.
    CPrintDialog printer(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION |
                                    PD_RETURNDC,
                         this);
    printer.GetDevMode()->dmOrientation = DMORIENT_LANDSCAPE;
    if (printer.DoModal() == IDOK && printer.GetPrinterDC()) {
      m_pPrinterDC = CDC::FromHandle(printer.GetPrinterDC());
      PostMessage(WM_PRINT_DATABASE, 0, 0);
      ::WriteProfileInt(kSection, "SortChoice", m_nSortChoice);
      ::WriteProfileInt(kSection, "SortLevel", m_nSortLevel);
    }
  }
  PostMessage(WM_CLOSE, 0, 0);
  return TRUE;
}

// A close that comes while the job runs waits for its end.
void CNX_PrintQuillonDatabase::OnCancel() {
  if (m_bPrinting) {
    m_bCloseAfterJob = true;
    return;
  }
  CDialog::OnCancel();
}

LRESULT CNX_PrintQuillonDatabase::OnPrintDatabase(WPARAM, LPARAM) {
  if (!m_pPrinterDC || m_bPrinting) return 0;
  m_bPrinting = true;
  RunJob();
  m_bPrinting = false;
  if (m_bCloseAfterJob) CDialog::OnCancel();
  return 0;
}

void CNX_PrintQuillonDatabase::RunJob() {
  m_levelsToPrint = m_pImage->GetLevelEnableMask().Value() & 0xFFFF;
  m_nPage = 1;
  CenterWindow();
  ShowWindow(SW_SHOW);

  CFont font;
  font.CreateFont(100, 60, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_ROMAN, "Roman");
  CFont* pOldFont = m_pPrinterDC->SelectObject(&font);

  m_pOrder = std::make_unique<CNX_SortedIndexLists>();
  m_pOrder->Init(m_pImage);
  m_pOrder->Sort(m_nSortChoice, m_nSortLevel);
  m_nRowHeight = m_pPartitioning->IsAnyLevelPartitioned() ? 600 : 300;
  // A few levels' columns share the page's width rather than crowd its
  // left side; many levels keep the narrowest column.
  m_nLevelColumn = kLevelColumn;
  if (const int levels = LevelsInUse(); levels > 0)
    m_nLevelColumn = std::max(kLevelColumn, (kTableRight - kFirstLevelColumn) / levels);

  if (m_nSortChoice == CNX_SortedIndexLists::kByIndex) m_sortLine = "Sorted By: Logical Index";
  else if (m_nSortChoice == CNX_SortedIndexLists::kByName) m_sortLine = "Sorted By: Logical Name";
  else m_sortLine.Format("Sorted By: %s", m_pImage->GetLevelName(m_nSortLevel));
  m_sortLine = m_sortLine.Left(39);
  m_databaseLine.Format("Database: %s", GetEditorContext().GetDatabasePath().GetString());

  m_pPrinterDC->StartDoc(kDocumentName);
  PumpMessages();
  if (!m_nAbort) PrintLevelsPage();
  PumpMessages();
  if (!m_nAbort) PrintSourcesPages();
  PumpMessages();
  if (!m_nAbort) PrintDestinationsPages();
  m_pPrinterDC->EndDoc();

  if (pOldFont) m_pPrinterDC->SelectObject(pOldFont);
  delete m_pPrinterDC;
  m_pPrinterDC = nullptr;
  m_sortLine.Empty();
  m_databaseLine.Empty();
  m_pOrder->Release();
  m_pOrder.reset();
}

// ---------------------------------------------------------------- pages

void CNX_PrintQuillonDatabase::StartPageInInches() {
  m_pPrinterDC->StartPage();
  m_pPrinterDC->SetMapMode(MM_HIENGLISH);
  m_pPrinterDC->SetViewportOrg(0, m_pPrinterDC->GetDeviceCaps(VERTRES));
}

void CNX_PrintQuillonDatabase::PageHeader() {
  m_pPrinterDC->TextOut(1000, kHeaderY, m_databaseLine);
  m_pPrinterDC->TextOut(7000, kHeaderY, m_sortLine);
}

void CNX_PrintQuillonDatabase::PageFooter() {
  CString footer;
  footer.Format("Page %d", m_nPage);
  m_pPrinterDC->TextOut(5000, 150, footer);
  m_pPrinterDC->EndPage();
  ++m_nPage;
}

void CNX_PrintQuillonDatabase::Cell(int nWidth, int nInset, int nHeight, const CString& text, UINT nFormat) {
  CRect cell(m_x + nInset, m_y, m_x + nWidth, m_y - nHeight);
  m_pPrinterDC->DrawText(text, text.GetLength(), &cell, nFormat ? nFormat : kCellFormat);
  m_x += nWidth;
}

void CNX_PrintQuillonDatabase::Line(int x1, int y1, int x2, int y2) {
  m_pPrinterDC->MoveTo(x1, y1);
  m_pPrinterDC->LineTo(x2, y2);
}

bool CNX_PrintQuillonDatabase::IsSplit(int nLevel) const { return m_pPartitioning->IsLevelPartitioned(nLevel) != FALSE; }

int CNX_PrintQuillonDatabase::LevelsInUse() const {
  int n = 0;
  for (int level = 0; level < 16; ++level) n += (m_levelsToPrint >> level) & 1;
  return n;
}

void CNX_PrintQuillonDatabase::PrintLevelsPage() {
  auto start = [this] {
    StartPageInInches();
    PageHeader();
    Line(500, 7000, 10500, 7000);
    const struct {
      int x;
      const char* text;
    } headings[] = {{1000, "Levels"}, {3000, "Name"}, {5500, "Sources"}, {8500, "Destinations"}};
    for (const auto& h : headings) {
      CRect box(h.x + 100, 7200, h.x + 1000, 7200 - 120);
      m_pPrinterDC->DrawText(h.text, -1, &box, kCentred);
    }
  };
  start();
  int y = kTop;
  for (int level = 0; level < 16; ++level) {
    if (!((m_levelsToPrint >> level) & 1)) continue;
    CString texts[4];
    texts[0].Format("L%d", level);
    texts[1].Format("%s", m_pImage->GetLevelName(level));
    texts[2].Format("%d", m_pImage->GetPhysicalSourceCount(level));
    texts[3].Format("%d", m_pImage->GetPhysicalDestinationCount(level));
    const int boxes[4][2] = {{1450, 1700}, {3000, 4000}, {6000, 6700}, {9000, 9700}};
    for (int i = 0; i < 4; ++i) {
      CRect box(boxes[i][0], y, boxes[i][1], y - 120);
      m_pPrinterDC->DrawText(texts[i], texts[i].GetLength(), &box, kTopLeft);
    }
    y -= 120;
    if (y < kBottom) {
      PageFooter();
      start();
      y = kTop;
    }
  }
  PageFooter();
}

void CNX_PrintQuillonDatabase::PrintSourcesPages() { PrintObjectsPages(true); }
void CNX_PrintQuillonDatabase::PrintDestinationsPages() { PrintObjectsPages(false); }

void CNX_PrintQuillonDatabase::ObjectsPageStart(int nRowsLeft, bool bSources) {
  StartPageInInches();
  PageHeader();
  const int rowH = m_nRowHeight;
  int bottom = kTop;
  for (int i = 0; i < nRowsLeft && bottom >= kBottom; ++i) bottom -= rowH;
  const int right = kFirstLevelColumn + m_nLevelColumn * LevelsInUse();
  for (int x : {200, 600, kFirstLevelColumn}) Line(x, kTop, x, bottom);
  for (int x = kFirstLevelColumn + m_nLevelColumn; x <= right; x += m_nLevelColumn) Line(x, kTop, x, bottom);
  Line(200, kTop, right, kTop);

  CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
  int rowTop = kTop;
  for (int i = 0; i < nRowsLeft; ++i) {
    const int rowBottom = rowTop - rowH;
    if (rowBottom < kBottom) break;
    Line(200, rowBottom, right, rowBottom);
    CPen* pOldPen = m_pPrinterDC->SelectObject(&dotted);
    int column = kFirstLevelColumn;
    for (int level = 0; level < 16; ++level) {
      if (!((m_levelsToPrint >> level) & 1)) continue;
      if (IsSplit(level)) {
        const int middle = rowTop - rowH / 2;
        Line(column, middle, column + m_nLevelColumn, middle);
        const int c = m_pPartitioning->GetComponentCountOfLevel(level);
        for (int j = 1; j < c; ++j) Line(column + j * m_nLevelColumn / c, middle, column + j * m_nLevelColumn / c, rowBottom);
      }
      column += m_nLevelColumn;
    }
    if (pOldPen) m_pPrinterDC->SelectObject(pOldPen);
    rowTop = rowBottom;
  }

  m_x = 200;
  m_y = 7300;
  Cell(1200, 100, 300, bSources ? "Logical Sources" : "Logical Outputs");
  for (int level = 0; level < 16; ++level)
    if ((m_levelsToPrint >> level) & 1) Cell(m_nLevelColumn, 300, 300, m_pImage->GetLevelName(level));
}

void CNX_PrintQuillonDatabase::PrintObjectsPages(bool bSources) {
  const int count = bSources ? m_pOrder->GetSourceCount() : m_pOrder->GetDestinationCount();
  ObjectsPageStart(count, bSources);
  m_y = kTop;
  for (int position = 0; position < count; ++position) {
    PrintObjectRow(position, bSources);
    m_y -= m_nRowHeight;
    if (m_y < kBottom) {
      PageFooter();
      ObjectsPageStart(count - position - 1, bSources);
      m_y = kTop;
    }
  }
  PageFooter();
}

void CNX_PrintQuillonDatabase::PrintObjectRow(int nPosition, bool bSources) {
  const CLogicalRouterObject* object =
      bSources ? static_cast<const CLogicalRouterObject*>(m_pOrder->GetSource(nPosition))
               : static_cast<const CLogicalRouterObject*>(m_pOrder->GetDestination(nPosition));
  const int index = bSources ? m_pOrder->GetSourceIndex(nPosition) : m_pOrder->GetDestinationIndex(nPosition);
  if (!object) return;
  const int rowH = m_nRowHeight;
  m_x = 200;
  Cell(400, 100, rowH, Number(index + 1));
  Cell(800, 100, rowH, object->GetName());
  for (int level = 0; level < 16; ++level) {
    if (!((m_levelsToPrint >> level) & 1)) continue;
    const int column = m_x;
    if (!object->IsValidOnLevel(level)) {
      m_x += m_nLevelColumn;
      continue;
    }
    const int physical = object->GetPhysicalIndex(level);
    const int physicalCount =
        bSources ? m_pImage->GetPhysicalSourceCount(level) : m_pImage->GetPhysicalDestinationCount(level);
    const bool valid = physical >= 0 && physical < physicalCount;
    const bool split = IsSplit(level);
    const int cellH = split ? rowH / 2 : rowH;
    if (bSources) {
      Cell(300, 100, cellH, valid ? Number(physical + 1) : CString("---"));
      Cell(m_nLevelColumn - 300, 100, cellH,
           valid ? CString(m_pImage->GetStatusNames().GetName(level, physical)) : CString("--------"));
    } else {
      Cell(m_nLevelColumn, 0, cellH, valid ? Number(physical + 1) : CString("---"), kCentred);
    }
    if (valid && split) {
      const int rowTop = m_y;
      m_x = column;
      m_y = rowTop - rowH / 2;
      PrintComponentPorts(level, physical, bSources);
      m_y = rowTop;
    }
    m_x = column + m_nLevelColumn;
  }
}

void CNX_PrintQuillonDatabase::PrintComponentPorts(int nLevel, int nPhysical, bool bSources) {
  const int c = std::max(1, m_pPartitioning->GetComponentCountOfLevel(nLevel));
  const int cellH = m_nRowHeight / 2;
  for (int j = 0; j < c; ++j) {
    const CNX_Component* component = m_pPartitioning->GetComponent(nLevel, j);
    int port = component ? (bSources ? component->MapInput(nPhysical) : component->MapOutput(nPhysical)) : -1;
    if (port < 0) {
      Cell(m_nLevelColumn / c, 0, cellH, "---", kCentred);
      continue;
    }
    if (m_pPartitioning->GetStereoHalf(nLevel, j) == 2) {
      if (const CNX_Matrix* matrix = m_pPartitioning->GetMatrix(nLevel, j))
        if (const CNX_MatrixSize* size = matrix->GetMatrixSize())
          port -= bSources ? size->GetLogicalInputs() : size->GetLogicalOutputs();
    }
    Cell(m_nLevelColumn / c, 0, cellH, Number(port + 1), kCentred);
  }
}
