// What the Stravel targets share: the shipped module definitions and the
// 5RU frame of the matrix documents, made once per run rather than once per
// input.
#pragma once

#include "editor/base/support/NX_EditorContextFixture.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/stravel/StravelModuleHelper.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/families/stravel/StravelXML.h"

namespace fuzz {

inline void CopyOptionCards(const CStravelModuleHelper& from, CStravelModuleHelper& to) {
  for (int i = 0; i < from.GetOptionCardCount(); ++i) {
    CString name;
    int value = 0;
    if (from.GetOptionCard(i, name, value)) to.AddOptionCard(name, value);
  }
}

// Gives the reader the definitions "TEStravelHelper.xml" holds, as
// LoadHelperDefinitions would.
inline void UseShippedStravelDefinitions(CStravelXML& xml) {
  // A copy of a helper takes its five lists, not its option cards: those
  // are copied one by one.
  static const CStravelModuleHelper* const shipped = [] {
    CStravelRouter frame;
    CStravelXML loader(&frame);
    loader.LoadHelperDefinitions();
    auto* copy = new CStravelModuleHelper(loader.GetModuleHelper());
    copy->RemoveAllOptionCards();
    CopyOptionCards(loader.GetModuleHelper(), *copy);
    return copy;
  }();
  CStravelModuleHelper& helper = xml.GetModuleHelper();
  helper = *shipped;
  helper.RemoveAllOptionCards();
  CopyOptionCards(*shipped, helper);
}

// The 5RU frame the matrix documents are read for, lent to one input. Its
// card slots cost more to make than most documents cost to read, so it is
// made once; the matrix readers change nothing of it but its matrices,
// which the input gets without any and which go when it is done (libFuzzer
// checks a run that ends holding more memory than it started with for
// leaks, at a cost of many runs).
class MatrixDocumentFrame {
 public:
  MatrixDocumentFrame() : m_frame(Shared()) { Clear(); }
  ~MatrixDocumentFrame() { Clear(); }
  MatrixDocumentFrame(const MatrixDocumentFrame&) = delete;
  MatrixDocumentFrame& operator=(const MatrixDocumentFrame&) = delete;
  CStravelRouter& Get() const { return m_frame; }

 private:
  static CStravelRouter& Shared() {
    static CStravelRouter* const frame = [] {
      CNX_EditorContextFixture context;
      CNX_EditorContextScope scope(context);
      auto* p = new CStravelRouter;
      p->SetFrameSize(9);
      p->ResetCardSlots(true);
      return p;
    }();
    return *frame;
  }
  void Clear() {
    m_frame.GetMatrixManager()->RemoveAll();
    m_frame.GetDetectedMatrixManager()->RemoveAll();
  }
  CStravelRouter& m_frame;
};

}  // namespace fuzz
