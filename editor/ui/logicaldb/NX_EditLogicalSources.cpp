/*
 * Supplies the sources variant of the logical items page: its dialog template, traits,
 * preferences, grid and data source. The constructor passes the template and traits to the base
 * class, while the Make overrides create the matching objects from the image, devices, errors and
 * sheet held in the base.
 */
#include "editor/ui/logicaldb/NX_EditLogicalSources.h"

#include "common/RouterImage.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/logicaldb/NX_EditSourcesPreferences.h"
#include "editor/ui/logicaldb/LogicalSheetTexts.h"
#include "editor/ui/logicaldb/NX_EditLogicalDatabase.h"
#include "editor/ui/logicaldb/NX_EditLogicalSourceGrid.h"
#include "editor/ui/logicaldb/NX_LogicalSourceDataSource.h"
#include "platform/ui/DialogTemplate.h"

IMPLEMENT_DYNAMIC(CNX_EditLogicalSources, CNX_EditLogicalItemsPage)

namespace {

constexpr DWORD kPageStyle = WS_CHILD | WS_CAPTION | DS_CONTROL;

// Built on the first call and kept until the program ends, so the returned reference stays valid
// for the page.
const CNX_EditLogicalItemsPage::Traits& SourcesTraits() {
  static const CNX_EditLogicalItemsPage::Traits traits{"editsour.prf", "EditLogicalSourcesGridPositions", FALSE,
                                                       FALSE};
  return traits;
}

}  // namespace

// Runs while the constructor's base arguments are being evaluated, before any part of the page
// exists, so it must not depend on page members. The templates are static because callers receive
// references to them.
const DialogTemplate& CNX_EditLogicalSources::Template(UINT nTemplate) {
  static const DialogTemplate small{CNX_EditLogicalDatabase::kSmallSourcesTemplate, logicalsheet::kSourcesCaption,
                                    407, 220, kPageStyle, {}};
  static const DialogTemplate medium{CNX_EditLogicalDatabase::kMediumSourcesTemplate, logicalsheet::kSourcesCaption,
                                     516, 294, kPageStyle, {}};
  static const DialogTemplate large{CNX_EditLogicalDatabase::kLargeSourcesTemplate, logicalsheet::kSourcesCaption,
                                    666, 398, kPageStyle, {}};
  if (nTemplate == CNX_EditLogicalDatabase::kSmallSourcesTemplate) return small;
  if (nTemplate == CNX_EditLogicalDatabase::kMediumSourcesTemplate) return medium;
  // Any id other than the small and medium ones ends here, so an unknown id still gives a usable
  // page.
  return large;
}

CNX_EditLogicalSources::CNX_EditLogicalSources(CRouterImage* pImage, CNX_DeviceList* pDevices,
                                               CNX_LogicalDatabaseErrors* pErrors, UINT nTemplate,
                                               CNX_EditLogicalDatabase* pSheet)
    : CNX_EditLogicalItemsPage(Template(nTemplate), CNX_EditLogicalDatabase::kSources, SourcesTraits(), pImage,
                               pDevices, pErrors, pSheet) {}

CNX_EditLogicalSources::~CNX_EditLogicalSources() = default;

CNX_EditDatabasePreferences* CNX_EditLogicalSources::MakePreferences() {
  return new CNX_EditSourcesPreferences(m_pDevices);
}

CNX_EditLogicalGrid* CNX_EditLogicalSources::MakeGrid() { return new CNX_EditLogicalSourceGrid; }

// The sheet, image and errors are the ones given to the constructor, so grid and page work on the
// same data.
CNX_LogicalDatabaseDataSource* CNX_EditLogicalSources::MakeDataSource() {
  return new CNX_LogicalSourceDataSource(m_pSheet, m_pImage, m_pErrors);
}

// A page without an image counts as empty.
int CNX_EditLogicalSources::ItemCount() const { return m_pImage ? m_pImage->GetSourceCount() : 0; }
