// The page templates of the two-unit ABA panel editor sheet: auxiliary
// keys (220 small, 219 large: only the large one has the "Warning" frame),
// windows and pages (228 in both sizes), assignments under the 48 keys
// (215 small with arrow buttons, 216 large with "Assign"/"Delete").
#pragma once

#include "platform/ui/DialogTemplate.h"

namespace aba2rutemplates {

DialogTemplate FunctionKeysTemplate(bool bSmall);
DialogTemplate LevelsTemplate();
DialogTemplate AssignmentsTemplate(bool bSmall);

}  // namespace aba2rutemplates
