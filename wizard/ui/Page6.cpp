/*
 * Describes the sources step to CSelectionPage, which does the work.
 */
#include "wizard/ui/Page6.h"

#include "engine/RouterEngine.h"
#include "wizard/PanelSettings.h"
#include "wizard/ui/WizardResources.h"

IMPLEMENT_DYNAMIC(CPage6, CSelectionPage)

namespace {

// The defaults 5, 8 and 16 are picked by style; false leaves the wizard buttons as they are.
const SelectionPageKind kSources = {
    GetLogicalSources,   GetSourceName,           &PanelSettings::sources,
    &PanelSettings::numControls, {5, 8, 16},      IDS_NEED_SOURCE,
    IDS_NEED_VISIBLE_SOURCE,     IDS_MANY_SOURCES, IDS_SOURCE_FALLBACK,
    false,
};

}  // namespace

CPage6::CPage6() : CSelectionPage(IDD_PAGE6, kSources) {}
