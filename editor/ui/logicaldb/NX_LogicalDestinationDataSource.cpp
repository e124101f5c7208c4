/*
 * Turns the general grid data source into the one for destinations by answering its virtual
 * questions from the destination and output side of the model. Counts and items come from the
 * router image, marks from the error record, and the first used destination from the preferences.
 * The error record and the preferences may be absent, and the answers then fall back to 0; the
 * image is used without a test and must be there.
 */
#include "editor/ui/logicaldb/NX_LogicalDestinationDataSource.h"

#include "common/LogicalDestination.h"
#include "common/RouterImage.h"
#include "editor/model/devices/NX_Component.h"
#include "editor/model/logicaldb/NX_EditDatabasePreferences.h"
#include "editor/model/logicaldb/NX_LogicalDatabaseErrors.h"
#include "editor/model/matrixsize/NX_MatrixSize.h"
#include "editor/ui/logicaldb/LogicalGridTexts.h"

CNX_LogicalDestinationDataSource::CNX_LogicalDestinationDataSource(ILogicalDatabaseSheet* pSheet,
                                                                   CRouterImage* pImage,
                                                                   CNX_LogicalDatabaseErrors* pErrors)
    : CNX_LogicalDatabaseDataSource(pSheet, pImage, pErrors) {}

CNX_LogicalDestinationDataSource::~CNX_LogicalDestinationDataSource() = default;

int CNX_LogicalDestinationDataSource::ItemCount() const { return m_pImage->GetDestinationCount(); }

CLogicalRouterObject* CNX_LogicalDestinationDataSource::Item(int nItem) const {
  return m_pImage->GetLogicalDestination(nItem);
}

int CNX_LogicalDestinationDataSource::PhysicalCount(int nLevel) const {
  return m_pImage->GetPhysicalDestinationCount(nLevel);
}

// With no error record each cell reports 0, as WarningMark does.
int CNX_LogicalDestinationDataSource::ErrorMark(int nItem, int nLevel) const {
  return m_pErrors ? m_pErrors->GetDestinationError(nItem, nLevel) : 0;
}

int CNX_LogicalDestinationDataSource::WarningMark(int nItem, int nLevel) const {
  return m_pErrors ? m_pErrors->GetDestinationWarning(nItem, nLevel) : 0;
}

// Passes the item's former state along with its index, so the record can be updated for one item.
void CNX_LogicalDestinationDataSource::UpdateErrors(int nItem, const CLogicalRouterObject& previous) {
  if (m_pErrors) m_pErrors->UpdateDestination(nItem, &previous);
}

// The reading half of a pair with StorePort: both must stay on the output side, or an edited port
// would be written to one side and shown from the other.
int CNX_LogicalDestinationDataSource::MapPort(const CNX_Component& component, int nPhysical) const {
  return component.MapOutput(nPhysical);
}

int CNX_LogicalDestinationDataSource::LogicalPorts(const CNX_MatrixSize& size) const {
  return size.GetLogicalOutputs();
}

void CNX_LogicalDestinationDataSource::StorePort(CNX_Component& component, int nPhysical, int nPort) {
  component.SetMatrixOutputPort(nPhysical, nPort);
}

// Without preferences the level starts at destination 0.
int CNX_LogicalDestinationDataSource::FirstUsed(int nLevel) const {
  return m_pPreferences ? m_pPreferences->GetLevelFirstDestination(nLevel) : 0;
}

const char* CNX_LogicalDestinationDataSource::HeadingText() const { return logicalgrid::kDestinationsHeading; }

const char* CNX_LogicalDestinationDataSource::EmptyNameText() const { return logicalgrid::kEmptyDestinationName; }

const char* CNX_LogicalDestinationDataSource::DuplicateNameText() const {
  return logicalgrid::kDuplicateDestination;
}
