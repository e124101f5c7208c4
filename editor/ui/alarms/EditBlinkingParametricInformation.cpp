/*
 * Sets up the shared rule editor with the logical operator list and with conditions of type
 * kBlink; the rest is base class behaviour.
 */
#include "editor/ui/alarms/EditBlinkingParametricInformation.h"

#include "editor/model/alarms/NX_NumOperatorLookup.h"

IMPLEMENT_DYNAMIC(CEditBlinkingParametricInformation, CEditParametricInformation)

CEditBlinkingParametricInformation::CEditBlinkingParametricInformation(CWnd* pParent)
    : CEditParametricInformation(IDD, TRUE, CNX_NumOperatorLookup::kBlink, pParent) {}

CEditBlinkingParametricInformation::~CEditBlinkingParametricInformation() = default;
