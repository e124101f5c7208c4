// The router window's Stravel frame commands: the frame's last hardware
// snapshot opened in the system's browser, the TDM audio matrix mapped into
// the logical database as stereo pairs, and the frame's user groups.
#include "editor/app/mainwnd/NX_TessalineMainWnd.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/NXBitFlag.h"
#include "common/RouterImage.h"
#include "editor/app/mainwnd/StravelUserGroupMainDlg.h"
#include "editor/app/shell/SadiraDoc.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/devices/NX_Matrix.h"
#include "editor/model/devices/NX_MatrixManager.h"
#include "editor/model/families/stravel/StravelRouter.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "platform/core/FilePath.h"
#include "platform/core/Process.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiStyles.h"

namespace {

constexpr const char* kNoSnapshot = "Cannot find this Stravel hardware configuration file.";
constexpr const char* kOddComponents =
    "You have an odd number of components.  This operation is based on stereo pairs.\nPlease adjust the number of "
    "components and try again.";
constexpr const char* kSharedLevel =
    "Two or more of the components in this TDM matrix are on the same\nlevel.  Each component must be on a separate "
    "level.";
constexpr const char* kUnequalInputs =
    "One or more of the components have differing number of inputs.\nEach component must have the same number of "
    "inputs.";
constexpr const char* kMappingDone = "TDM audio mapping complete.";
constexpr int kTdmKind = 2;
constexpr UINT kProgressTemplate = 513;
constexpr int kProgressText = 1303;

// The template is built on the first call and lives until the program ends, so the returned
// reference stays valid for the dialog.
const DialogTemplate& ProgressTemplate() {
  using namespace dlg;
  static const DialogTemplate t{kProgressTemplate,
                                "TDM Audio Mapping",
                                160,
                                40,
                                WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                                {LTEXT("Re-mapping in progress...", kProgressText, 10, 14, 140, 10)}};
  return t;
}

// The progress window while the mapping runs, closed when it goes.
class CMappingProgress {
 public:
  explicit CMappingProgress(CWnd* pParent) : m_dlg(ProgressTemplate(), pParent) {
    // If the window cannot be created the mapping still runs, only without it; Close then finds no
    // handle and does nothing.
    if (m_dlg.CreateIndirect(ProgressTemplate(), pParent)) {
      m_dlg.CenterWindow(pParent);
      m_dlg.ShowWindow(SW_SHOW);
    }
  }
  ~CMappingProgress() { Close(); }
  // May be called more than once: OnTdmAudioMapping closes the window before its message boxes,
  // and the destructor calls this again.
  void Close() {
    if (m_dlg.GetSafeHwnd()) m_dlg.DestroyWindow();
  }

 private:
  CDialog m_dlg;
};

// Returns a pointer into the frame, not owned by the caller, or nullptr when there is no matrix
// manager or no matrix of this kind. Entries without a matrix or a size are passed over.
const CNX_Matrix* FirstTdmMatrix(const CStravelRouter& frame) {
  const CNX_MatrixManager* matrices = frame.GetMatrixManager();
  for (int i = 0; matrices && i < matrices->GetCount(); ++i) {
    const CNX_Matrix* matrix = matrices->GetMatrix(i);
    if (matrix && matrix->GetMatrixSize() && matrix->GetMatrixSize()->GetMatrixKind() == kTdmKind) return matrix;
  }
  return nullptr;
}

}  // namespace

// Only the name is taken from the frame's snapshot path; the folder is always the database's. With
// no snapshot path, frame 3 gives SV_Snapshot3.xml beside the database.
CString CNX_TessalineMainWnd::HardwareSnapshotPath(const CStravelRouter& frame, const CString& strDatabasePath) {
  CString name = PathFileTitle(frame.GetSnapshotPath());
  if (frame.GetSnapshotPath().IsEmpty()) name.Format("SV_Snapshot%d", frame.GetFrameID());
  return PathJoin(PathFolder(strDatabasePath), name + ".xml");
}

void CNX_TessalineMainWnd::OnViewHardwareSettings() {
  const auto* frame = dynamic_cast<const CStravelRouter*>(GetSelectedDevice());
  CSadiraDoc* doc = GetSadiraDoc();
  if (!frame || frame->GetDeviceType() != 0x4B || !doc) return;
  const CString path = HardwareSnapshotPath(*frame, doc->GetDatabasePath());
  // The file is opened only to find out whether it can be read, and closed again before the
  // browser starts.
  if (FILE* f = std::fopen(path, "rb")) {
    std::fclose(f);
    // The system's browser: $BROWSER, else the desktop's opener.
    const char* browser = std::getenv("BROWSER");
    // An empty BROWSER counts as unset. The value is used whole as the program name, with the path
    // as a separate argument.
    const CString program = browser && *browser ? browser : "xdg-open";
    StartDetachedProcess({program, path});
    return;
  }
  MessageBox(kNoSnapshot, "Tessaline", MB_OK | MB_ICONWARNING);
}

// Every refusal is returned before the image is first changed, so any result but kTdmMapped leaves
// it as it was. On success the first sources become the "RGB" ones and the "Mono" ones follow.
int CNX_TessalineMainWnd::MapTdmAudio(const CNX_Matrix& matrix, CRouterImage& image) {
  const int count = matrix.GetComponentCount();
  const int inputs = matrix.GetMatrixSize() ? matrix.GetMatrixSize()->GetLogicalInputs() : 0;
  // Nothing to pair (and nothing to divide by) counts as an odd count.
  if (count == 0 || count % 2 != 0 || inputs <= 0) return kTdmOddComponents;
  std::vector<int> levels;
  for (int c = 0; c < count; ++c) {
    const CNX_Component* component = matrix.GetComponent(c);
    // This pass also proves that each component exists, which the comparison of input counts below
    // relies on when it uses them unchecked.
    if (!component) return kTdmOddComponents;
    for (int level : levels)
      if (level == component->GetLevel()) return kTdmSharedLevel;
    levels.push_back(component->GetLevel());
  }
  for (int c = 1; c < count; ++c)
    if (matrix.GetComponent(c)->GetInputCount() != matrix.GetComponent(0)->GetInputCount()) return kTdmUnequalInputs;

  // With 2 components and 8 inputs, pairs is 4. An image of 8 sources grows to 12: sources 0 to 3
  // become RGB 1 to 4, and sources 4 to 11 become Mono 1 to 8.
  const int pairs = inputs / count;
  image.AddSources(pairs);
  // The source at index inputs - 1 lends its valid levels to those from index inputs on. If there
  // is none, they get empty flags.
  const CLogicalSource* model = image.GetLogicalSource(inputs - 1);
  const CNXBitFlag valid = model ? model->GetValidLevelFlags() : CNXBitFlag();
  for (int s = inputs; s < image.GetSourceCount(); ++s) {
    CLogicalSource* source = image.GetLogicalSource(s);
    source->SetValidLevelFlags(valid);
    for (size_t k = 0; k < levels.size(); ++k) source->SetPhysicalIndex(levels[k], static_cast<int>(k));
  }
  for (int level : levels) image.SetPhysicalSourceCount(level, image.GetSourceCount());
  for (int level : levels) image.SetPhysicalSourceCount(level, inputs);
  CNX_CategoryNameManager& categories = image.GetCategoryNames();
  for (const char* category : {"RGB ", "Mono "}) {
    int id = 0;
    // A category is added only when it is not found, so mapping the same database again does not
    // add it twice.
    if (!categories.FindByName(category, &id, 1)) categories.Add(category);
  }
  int physical = 0;
  char name[32];
  for (int s = 0; s < pairs && s < image.GetSourceCount(); ++s) {
    CLogicalSource* source = image.GetLogicalSource(s);
    std::snprintf(name, sizeof name, "RGB %d", s + 1);
    source->SetName(name);
    // The counter runs on across levels and sources, so each RGB source takes one input per
    // component. With two levels, RGB 1 gets 0 on the first and 1 on the second, and RGB 2 gets 2
    // and 3.
    for (int level : levels) source->SetPhysicalIndex(level, physical++);
  }
  // j counts from 1 for the name, while source and physical index count from 0. With pairs at 4,
  // Mono 1 is source 4 with index 0 on every level. The second condition stops the loop if the
  // image has fewer sources.
  for (int j = 1; j <= inputs && pairs + j - 1 < image.GetSourceCount(); ++j) {
    CLogicalSource* source = image.GetLogicalSource(pairs + j - 1);
    std::snprintf(name, sizeof name, "Mono %d", j);
    source->SetName(name);
    for (int level : levels) source->SetPhysicalIndex(level, j - 1);
  }
  return kTdmMapped;
}

void CNX_TessalineMainWnd::OnTdmAudioMapping() {
  const auto* frame = dynamic_cast<const CStravelRouter*>(GetSelectedDevice());
  CSadiraDoc* doc = GetSadiraDoc();
  CRouterImage* image = doc ? doc->GetRouterImage() : nullptr;
  if (!frame || !image) return;
  CMappingProgress progress(this);
  const CNX_Matrix* matrix = FirstTdmMatrix(*frame);
  // A frame without a TDM matrix has nothing to map.
  if (!matrix) return;
  // The mapping works on a copy, and the document's image is replaced only after success.
  CRouterImage mapped(*image);
  const int result = MapTdmAudio(*matrix, mapped);
  // Closed here rather than by the destructor, which would leave "in progress" on screen behind
  // the message box.
  progress.Close();
  if (result != kTdmMapped) {
    const char* text = result == kTdmSharedLevel ? kSharedLevel : result == kTdmUnequalInputs ? kUnequalInputs
                                                                                              : kOddComponents;
    MessageBox(text, nullptr, MB_OK | MB_ICONERROR);
    return;
  }
  *image = mapped;
  // The mapping is the logical database's: the engine keeps it and the
  // database is saved with it.
  doc->PushDefinitions();
  doc->SetModifiedFlag(TRUE);
  // The level list is refreshed only after the new image is in the document.
  RefreshLevelList();
  MessageBox(kMappingDone, nullptr, MB_OK | MB_ICONINFORMATION);
}

void CNX_TessalineMainWnd::OnUserAdministration() {
  auto* frame = dynamic_cast<CStravelRouter*>(GetSelectedDevice());
  if (!frame || frame->GetDeviceType() != 0x4B) return;
  // The group editor offers the numbers of the database's Stravel frames.
  std::vector<int> frames;
  if (CNX_DeviceList* devices = Devices()) {
    // The walk covers the whole list, so the numbers include the selected frame's own.
    for (POSITION pos = devices->GetHeadPosition(); pos != nullptr;)
      if (const auto* stravel = dynamic_cast<const CStravelRouter*>(devices->GetNextDevice(pos)))
        frames.push_back(stravel->GetFrameID());
  }
  CStravelUserGroupMainDlg dlg(*frame, this, frames);
  // The document is marked modified only when the dialog is confirmed and reports a change.
  if (dlg.DoModal() == IDOK && dlg.HasChanged())
    if (CSadiraDoc* doc = GetSadiraDoc()) doc->SetModifiedFlag(TRUE);
}
