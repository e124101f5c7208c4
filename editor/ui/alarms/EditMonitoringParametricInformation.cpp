/*
 * Sets up the shared rule editor for conditions of type kRead and narrows two of its tests, so
 * that parameters of letter 'e' do not take outputs from the frame.
 */
#include "editor/ui/alarms/EditMonitoringParametricInformation.h"

#include "editor/model/alarms/NX_NumOperatorLookup.h"

IMPLEMENT_DYNAMIC(CEditMonitoringParametricInformation, CEditParametricInformation)

CEditMonitoringParametricInformation::CEditMonitoringParametricInformation(CWnd* pParent)
    : CEditParametricInformation(IDD, TRUE, CNX_NumOperatorLookup::kRead, pParent) {}

CEditMonitoringParametricInformation::~CEditMonitoringParametricInformation() = default;

bool CEditMonitoringParametricInformation::ListsFrameOutputs(const CParameter& parameter) const {
  return parameter.GetValidArgument() == 'd' && CEditParametricInformation::ListsFrameOutputs(parameter);
}

// Without 'e' here, FillInputOutputFromFrame leaves the fixed list alone when the frame or matrix
// changes.
bool CEditMonitoringParametricInformation::FollowsFrame(char cLetter) const { return cLetter == 's' || cLetter == 'd'; }
