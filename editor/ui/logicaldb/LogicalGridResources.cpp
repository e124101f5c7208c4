/*
 * Registers the pictures of the logical grids, the icon by name and the two bitmaps by number, so
 * the grids can ask for them by these constants.
 */
#include "editor/ui/logicaldb/LogicalGridResources.h"

#include "platform/ui/ResourceTable.h"

namespace logicalgrid {

void AddResources(CResourceTable& table) {
  table.AddFile(CResourceTable::Kind::Icon, kNoIconName, "icons/IDI_NOICON.ico");
  table.AddFile(CResourceTable::Kind::Bitmap, kStatusNameChangedBitmap, "bitmaps/statusnamechanged.bmp");
  table.AddFile(CResourceTable::Kind::Bitmap, kNotStatusLevelBitmap, "bitmaps/notstatuslevel.bmp");
}

}  // namespace logicalgrid
