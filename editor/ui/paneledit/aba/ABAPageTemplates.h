// The page templates of the single-unit ABA panel editor sheet: small
// (layout set 161, 410 x 220 dialog units) and large (202, 518 x 292).
// Only the large templates of the key pages carry the warning frame (927)
// and "View Errors>>" (335) where a page shows them in its own place.
#pragma once

#include "platform/ui/DialogTemplate.h"

namespace abatemplates {

// The control IDs the pages use.
namespace ids {
// Auxiliary keys: the hidden placeholders of fixed keys 0-3.
constexpr int kPlaceLeftLock = 305, kPlaceLeftShift = 306, kPlaceRightLock = 212, kPlaceRightShift = 214;
// Assignments: the hidden sorted lists behind the five owner-drawn ones.
constexpr int kHiddenDbDest = 1001, kHiddenPanelDest = 281, kHiddenDbSource = 282, kHiddenPanelSource = 283,
              kHiddenCategories = 284;
constexpr int kAssignDest = 292, kAssignAllDest = 293, kDeleteDest = 294, kDeleteAllDest = 295;
constexpr int kAssignSource = 296, kAssignAllSource = 297, kDeleteSource = 298, kDeleteAllSource = 301;
constexpr int kClearAll = 289;
constexpr int kDestAlpha = 285, kDestLogical = 286, kSourceAlpha = 287, kSourceLogical = 288;
constexpr int kScrollAlpha = 773, kScrollLogical = 772;
constexpr int kDestCount = 290, kSourceCount = 291, kCategoryCount = 314;
constexpr int kTrashPlace = 351;
constexpr int kDestGroup = 400, kDestDbLabel = 401, kDestPanelLabel = 402, kDestOrderLabel = 403;
// Name page: brand.
constexpr int kBrandGroup = 1269, kBrandText = 1271, kFirstBrand = 228, kSecondBrand = 229;
constexpr int kEthernetGroup = 1155, kProtocol = 1235;
}  // namespace ids

DialogTemplate FunctionKeysTemplate(bool bSmall);
DialogTemplate LevelsTemplate(bool bSmall);
DialogTemplate AssignmentsTemplate(bool bSmall);
// An assignments page of another size: its id, size in dialog units, the
// lists' top and height, the scroll order box's left, the warning frame
// (none when empty; then "View Errors>>" alone when asked), and the list
// buttons in words ("Assign", "Delete", ...) instead of arrows.
struct AssignmentsLayout {
  UINT id = 0;
  int cx = 0, cy = 0, listTop = 0, listHeight = 0, scrollX = 0;
  CRect warning{0, 0, 0, 0};
  bool viewErrorsOnly = false;
  bool wordButtons = false;
};
DialogTemplate AssignmentsTemplate(const AssignmentsLayout& layout, bool bSmall);
// The single-unit page's layout (ids 200 and 203), which the Vestra page shares.
AssignmentsLayout SingleUnitAssignmentsLayout(bool bSmall);
// The key panels' name page with the brand controls.
DialogTemplate NameTemplate(bool bSmall);

}  // namespace abatemplates
