/*
 * Supplies the destination-specific parts of a logical items page: its template and traits, and
 * factories for the preferences, the grid and the data source. The three objects belong together:
 * the grid reads the image, errors and sheet through the data source, and expects the destination
 * type of preferences.
 */
#include "editor/ui/logicaldb/NX_EditLogicalDestinations.h"

#include "common/RouterImage.h"
#include "editor/model/devicelist/NX_DeviceList.h"
#include "editor/model/logicaldb/NX_EditDestinationsPreferences.h"
#include "editor/ui/logicaldb/LogicalSheetTexts.h"
#include "editor/ui/logicaldb/NX_EditLogicalDatabase.h"
#include "editor/ui/logicaldb/NX_EditLogicalDestinationGrid.h"
#include "editor/ui/logicaldb/NX_LogicalDestinationDataSource.h"
#include "platform/ui/DialogTemplate.h"

IMPLEMENT_DYNAMIC(CNX_EditLogicalDestinations, CNX_EditLogicalItemsPage)

namespace {

// A free function with a local static, because the base constructor needs the template before any
// member of the page exists. It is built on the first call and shared by later ones.
const DialogTemplate& DestinationsTemplate() {
  static const DialogTemplate t{CNX_EditLogicalDestinations::IDD, logicalsheet::kDestinationsCaption, 407, 220,
                                WS_CHILD | WS_CAPTION | DS_CONTROL, {}};
  return t;
}

const CNX_EditLogicalItemsPage::Traits& DestinationsTraits() {
  static const CNX_EditLogicalItemsPage::Traits traits{"editdest.prf", "EditLogicalDestinationsGridPositions", TRUE,
                                                       TRUE};
  return traits;
}

}  // namespace

CNX_EditLogicalDestinations::CNX_EditLogicalDestinations(CRouterImage* pImage, CNX_DeviceList* pDevices,
                                                         CNX_LogicalDatabaseErrors* pErrors,
                                                         CNX_EditLogicalDatabase* pSheet)
    : CNX_EditLogicalItemsPage(DestinationsTemplate(), CNX_EditLogicalDatabase::kDestinations, DestinationsTraits(),
                               pImage, pDevices, pErrors, pSheet) {}

CNX_EditLogicalDestinations::~CNX_EditLogicalDestinations() = default;

// The type matters: the grid's EditPreferences casts to CNX_EditDestinationsPreferences and does
// nothing for another type. The device list given here is the one the grid later asks for frames
// and gateways.
CNX_EditDatabasePreferences* CNX_EditLogicalDestinations::MakePreferences() {
  return new CNX_EditDestinationsPreferences(m_pDevices);
}

CNX_EditLogicalGrid* CNX_EditLogicalDestinations::MakeGrid() { return new CNX_EditLogicalDestinationGrid; }

// Hands over the same image that ItemCount reads, so the page's count and the grid's rows describe
// one list.
CNX_LogicalDatabaseDataSource* CNX_EditLogicalDestinations::MakeDataSource() {
  return new CNX_LogicalDestinationDataSource(m_pSheet, m_pImage, m_pErrors);
}

int CNX_EditLogicalDestinations::ItemCount() const { return m_pImage ? m_pImage->GetDestinationCount() : 0; }
