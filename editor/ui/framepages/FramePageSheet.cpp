/*
 * Holds the out-of-line destructor of the abstract sheet interface.
 */
#include "editor/ui/framepages/FramePageSheet.h"

CNX_FramePageSheet::~CNX_FramePageSheet() = default;
