/*
 * Turns a router image into sixteen level records, lets the user edit them in CEditLevelsDialog
 * and writes the outcome back. EditImageLevels drives this: FillLevelInfos reads the image, the
 * dialog edits the records, and ApplyLevelInfos is reached only after IDOK, so a cancelled dialog
 * leaves the image as it was. InstallLevelsCommand wraps the same path as a window command and
 * reports whether the image changed.
 */
#include "editor/ui/logicaldb/EditLevels.h"

#include "common/NXBitFlag.h"
#include "common/RouterImage.h"
#include "editor/base/support/NX_RouterWindowFlows.h"
#include "editor/model/logicaldb/LevelComponentSource.h"
#include "editor/ui/logicaldb/EditLevelsDialog.h"

namespace logicalgrid {

namespace {

// The router window's "Define Levels".
constexpr UINT kDefineLevelsCommand = 170;

constexpr int kLevels = 16;

}  // namespace

void FillLevelInfos(const CRouterImage& image, const ILevelComponentSource* pDevices, CLevelInfoArray& levels) {
  levels.RemoveAll();
  for (int level = 0; level < kLevels; ++level) {
    CLevelInfo info;
    info.m_strName = image.GetLevelName(level);
    info.m_nActive = image.GetLevelEnableFlags().TestBit(level) ? 1 : 0;
    info.m_nID = level;
    info.m_color = image.GetLevelColor(level);
    info.m_nMaxInputs = image.GetSourceCount();
    info.m_nMaxOutputs = image.GetDestinationCount();
    info.m_nInputs = image.GetPhysicalSourceCount(level);
    info.m_nOutputs = image.GetPhysicalDestinationCount(level);
    info.m_nActualInputs = pDevices ? pDevices->GetLevelSourceCount(level) : 0;
    info.m_nActualOutputs = pDevices ? pDevices->GetLevelDestinationCount(level) : 0;
    levels.Add(info);
  }
}

void ApplyLevelInfos(CRouterImage& image, const CLevelInfoArray& levels, int nSources, int nDestinations) {
  // With no records nothing is written, not even the logical counts.
  if (levels.GetSize() == 0) return;
  CNXBitFlag enables;
  for (int i = 0; i < levels.GetSize(); ++i)
    if (levels[i].m_nID >= 0 && levels[i].m_nID < kLevels) enables.SetBit(levels[i].m_nID, levels[i].m_nActive ? 1 : 0);
  image.SetLevelEnableFlags(enables);
  int sources[kLevels] = {};
  int destinations[kLevels] = {};
  // Both arrays start from the image's present counts, so a level without a record passes its old
  // physical count on to the logical setters below.
  for (int level = 0; level < kLevels; ++level) {
    sources[level] = image.GetPhysicalSourceCount(level);
    destinations[level] = image.GetPhysicalDestinationCount(level);
  }
  for (int i = 0; i < levels.GetSize(); ++i) {
    const CLevelInfo& info = levels[i];
    // An ID indexes the sixteen-element arrays, so 16 or -1 must be skipped here; the enable loop
    // above applies the same bounds.
    if (info.m_nID < 0 || info.m_nID >= kLevels) continue;
    image.SetLevelName(info.m_nID, info.m_strName.Left(20));
    image.SetLevelColor(info.m_nID, info.m_color);
    image.SetPhysicalDestinationCount(info.m_nID, info.m_nOutputs);
    image.SetPhysicalSourceCount(info.m_nID, info.m_nInputs);
    sources[info.m_nID] = info.m_nInputs;
    destinations[info.m_nID] = info.m_nOutputs;
  }
  image.SetLogicalDestinationCount(nDestinations, destinations);
  image.SetLogicalSourceCount(nSources, sources);
}

int EditImageLevels(CWnd* pParent, CRouterImage& image, const ILevelComponentSource* pDevices) {
  CLevelInfoArray levels;
  FillLevelInfos(image, pDevices, levels);
  // FALSE hides Add and Delete and locks the ID column, which keeps the records at the sixteen IDs
  // filled in above.
  CEditLevelsDialog dlg(levels, image.GetSourceCount(), image.GetDestinationCount(), kMaxLogicalSources,
                        kMaxLogicalDestinations, FALSE, pParent);
  if (dlg.DoModal() != IDOK) return IDCANCEL;
  CLevelInfoArray edited;
  dlg.GetLevels(edited);
  ApplyLevelInfos(image, edited, dlg.GetSourceCount(), dlg.GetDestinationCount());
  return IDOK;
}

void InstallLevelsCommand() {
  CNX_RouterWindowFlows::InstallCommand(kDefineLevelsCommand, [](CNX_RouterWindowFlows::CommandContext& context) {
    if (!context.pImage) return FALSE;
    // EditImageLevels writes straight into the image, so the comparison needs a copy taken
    // beforehand; OK without a change then yields FALSE.
    const CRouterImage before(*context.pImage);
    if (EditImageLevels(context.pParent, *context.pImage, context.pLevels) != IDOK) return FALSE;
    return *context.pImage == before ? FALSE : TRUE;
  });
}

}  // namespace logicalgrid
