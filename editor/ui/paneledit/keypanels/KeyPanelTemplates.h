// The page templates of the 12x2 and SBA panel editor sheets, large
// (518 x 292 dialog units) and small (410 x 220), built from the pages'
// values.
#pragma once

#include "platform/ui/DialogTemplate.h"

struct KeyPageValues;
struct AssignPageValues;

DialogTemplate KeyPageTemplate(const KeyPageValues& values, bool bSmall);
DialogTemplate AssignPageTemplate(const AssignPageValues& values, bool bSmall);
DialogTemplate LevelsPageTemplate(UINT nId, bool bSmall);
// bVersionColon: the version group reads "Version:" (the small templates).
DialogTemplate NamePageTemplate(UINT nId, bool bSmall);
