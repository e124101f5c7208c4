// The level editor run on a router image: one record per level 0 to 15
// filled from the image and the devices, the edit-levels dialog over them,
// and the edited records and logical counts written back into the image.
// The logical grids' "Edit Router Size..." uses it, and so may the router
// window's "Define Levels" (command 170).
#pragma once

#include "editor/model/logicaldb/LevelInfo.h"

class CRouterImage;
class CWnd;
class ILevelComponentSource;

namespace logicalgrid {

// The largest logical source and destination counts the dialog allows.
inline constexpr int kMaxLogicalSources = 16383;
inline constexpr int kMaxLogicalDestinations = 16383;

// The records of levels 0 to 15 of the image; the actual counts come from
// the devices (0 without them).
void FillLevelInfos(const CRouterImage& image, const ILevelComponentSource* pDevices, CLevelInfoArray& levels);
// The dialog's result into the image: the in-use flags, each level's name,
// colour and physical counts, then the logical counts.
void ApplyLevelInfos(CRouterImage& image, const CLevelInfoArray& levels, int nSources, int nDestinations);
// Runs the dialog for the image; on OK writes the result and returns IDOK.
int EditImageLevels(CWnd* pParent, CRouterImage& image, const ILevelComponentSource* pDevices);
// Registers the level dialog as the router window's "Define Levels"
// (command 170): it changes the database only when OK changed the image.
void InstallLevelsCommand();

}  // namespace logicalgrid
