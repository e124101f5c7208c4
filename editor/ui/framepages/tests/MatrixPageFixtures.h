// What the matrix-page tests share: matrices and frames built with the
// models, a window that records the partition editors' notifications, and
// the pages hosted in the recording sheet.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/altrivon/rules/NX_AltrivonAllowedMatrixSignalList.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/model/panels/NX_HotSpot.h"
#include "editor/ui/framepages/tests/RecordingFrameSheet.h"
#include "editor/ui/hotspots/NX_HotSpotManager.h"
#include "platform/testing/TestEnv.h"
#include "platform/ui/PropertyPage.h"
#include "platform/ui/testing/UiHarness.h"

namespace matrixpages {

// A matrix of the type and catalogue size with the counts of its
// components (inputs = outputs when no inputs are given), dealt
// contiguously; partition type 2 when it has more than one component.
inline CNX_Matrix* MakeMatrix(int nType, int nSizeCode, std::vector<int> outputs = {},
                              std::vector<int> inputs = {}) {
  CNX_Matrix* m = CNX_Matrix::CreateMatrix(nType);
  int in = 0, out = 0;
  CNX_MatrixSize::LookupCatalogue(nSizeCode, in, out);
  m->GetMatrixSize()->SetSizeCode(nSizeCode, in, out);
  m->GetMatrixSize()->SetLogicalSizeCode(nSizeCode, in, out);
  if (outputs.empty()) outputs = {out};
  if (inputs.empty()) inputs = outputs;
  const int n = static_cast<int>(outputs.size());
  m->SetPartitionType(n > 1 ? 2 : 0, false);
  m->SetComponentCount(n);
  for (int k = 0; k < n; ++k) {
    m->GetComponent(k)->SetOutputCount(outputs[static_cast<size_t>(k)]);
    m->GetComponent(k)->SetInputCount(inputs[static_cast<size_t>(k)]);
  }
  m->RenumberContiguousPorts();
  CNX_AltrivonAllowedMatrixSignalList signals;
  for (int code : {0, 12, 18}) signals.AddSignal(code);
  m->SetAllowedSignalList(signals);
  return m;
}

using Texts = std::vector<std::string>;

inline std::vector<int> Outputs(const CNX_Matrix& m) {
  std::vector<int> out;
  for (int k = 0; k < m.GetComponentCount(); ++k) out.push_back(m.GetComponent(k)->GetOutputCount());
  return out;
}

inline std::vector<int> Inputs(const CNX_Matrix& m) {
  std::vector<int> out;
  for (int k = 0; k < m.GetComponentCount(); ++k) out.push_back(m.GetComponent(k)->GetInputCount());
  return out;
}

// The names of a hot-spot window's hot spots, in list order.
inline std::vector<std::string> HotSpotNames(const CNX_HotSpotManager& w) {
  std::vector<std::string> out;
  for (int i = 0; i < w.GetHotSpotList().GetCount(); ++i)
    out.push_back(static_cast<LPCTSTR>(w.GetHotSpotList().GetAt(i)->GetName()));
  return out;
}

// The pixels of a hot spot.
inline CRect HotSpotPixels(const CNX_HotSpotManager& w, int nPosition) {
  CRect rc;
  w.RelativeToClientRect(w.GetHotSpotList().GetAt(nPosition)->GetRect(), rc);
  return rc;
}

// A parent that records the editors' notifications as lines
// ("1529 Green 1 0 0").
class NotificationHost : public CWnd {
 public:
  NotificationHost() {
    for (UINT message : {1524u, 1525u, 1529u}) {
      MapMessage(message, [this, message](WPARAM, LPARAM lParam) -> LRESULT {
        char line[96];
        if (message == 1529) {
          const auto* r = reinterpret_cast<const HotSpotSelectRecord*>(lParam);
          std::snprintf(line, sizeof line, "1529 %s %d %d %d", r->szName, r->nId, r->x, r->y);
        } else {
          const auto* r = reinterpret_cast<const HotSpotMouseRecord*>(lParam);
          std::snprintf(line, sizeof line, "%u %s", message, r->szName);
        }
        if (message != 1524) lines.emplace_back(line);
        return 0;
      });
    }
  }
  std::vector<std::string> lines;
};

// A page hosted in the recording sheet, shown as a modeless sheet.
class HostedPage {
 public:
  HostedPage(CPropertyPage& page, bool bWizard, CPropertyPage* pSecond = nullptr) : sheet(bWizard) {
    sheet.AddPage(&page);
    if (pSecond) sheet.AddPage(pSecond);
    EXPECT_TRUE(sheet.Create());
    uitest::Drain();
  }
  ~HostedPage() {
    sheet.DestroyWindow();
    uitest::Drain();
  }
  void Picture(const char* file) {
    uitest::Drain();
    EXPECT_TRUE(uitest::Screenshot(sheet, testenv::ArtifactPath(file).c_str()));
    EXPECT_TRUE(uitest::LayoutFaults(sheet).empty()) << file;
    CRect outer;
    sheet.GetWindowRect(&outer);
    EXPECT_LE(outer.Width(), 1366) << file;
    EXPECT_LE(outer.Height(), 768) << file;
  }
  CRecordingFrameSheet sheet;
};

}  // namespace matrixpages
