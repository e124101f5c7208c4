/*
 * Describes the destinations step to CSelectionPage, which does the work.
 */
#include "wizard/ui/Page7.h"

#include "engine/RouterEngine.h"
#include "wizard/PanelSettings.h"
#include "wizard/ui/WizardResources.h"

IMPLEMENT_DYNAMIC(CPage7, CSelectionPage)

namespace {

// The single-bus default is 1, as that style controls one destination at a time; true makes
// activation enable Back and Next.
const SelectionPageKind kDestinations = {
    GetLogicalDestinations,          GetDestinationName,  &PanelSettings::destinations,
    &PanelSettings::numDestControls, {1, 6, 16},          IDS_NEED_DESTINATION,
    IDS_NEED_VISIBLE_DESTINATION,    IDS_MANY_DESTINATIONS, IDS_DESTINATION_FALLBACK,
    true,
};

}  // namespace

CPage7::CPage7() : CSelectionPage(IDD_PAGE7, kDestinations) {}
