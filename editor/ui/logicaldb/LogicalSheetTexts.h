// The fixed texts of the "Edit Logical Database" sheet and its pages, kept
// exactly as users have always read them (spelling included). Format
// arguments are named beside each text.
#pragma once

namespace logicalsheet {

inline constexpr const char kSheetCaption[] = "Edit Logical Database";
inline constexpr const char kLoseChanges[] = "Are you sure you want to exit and lose changes?";

// ---- page captions
inline constexpr const char kSourcesCaption[] = "Logical Sources";
inline constexpr const char kStatusNamesCaption[] = "Status Names";
// The same words as logicalgrid::kDestinationsHeading, yet a constant of its own: changing the
// page caption leaves the grid heading as it is.
inline constexpr const char kDestinationsCaption[] = "Logical Destinations";
inline constexpr const char kCategoriesCaption[] = "Categories";
inline constexpr const char kIndexesCaption[] = "Indexes";
// The constant speaks of tie lines, but the user reads "Meshline", as in kTooManyThreads and
// kOptimizing below; a new wording has to cover them all.
inline constexpr const char kTieLinesCaption[] = "Meshline";
inline constexpr const char kIconsCaption[] = "Icons Management";

// ---- the counters of the sources and destinations pages (%d the count)
inline constexpr const char kNumCategories[] = "Number of Categories: %d";
// The label is part of the format, so the whole text is made anew when the count changes: 12 gives
// "Number of Indexes: 12".
inline constexpr const char kNumIndexes[] = "Number of Indexes: %d";
inline constexpr const char kNumWarnings[] = "Number of Warnings: %d";
inline constexpr const char kNumErrors[] = "Number of Errors: %d";

// ---- status names page
inline constexpr const char kStatusNamesNote[] =
    "Note: This dialog allows you to edit the physical Status Names. Therefore, the cells in the grid below are "
    "listed in order of physical index. This is completely different than the previous grid for Logical Sources "
    "which are listed in order of logical index. Please, click the Help button below for more details.";
// The note can be brought back afterwards through ILogicalDatabaseSheet::ShowStatusNamesNote.
inline constexpr const char kHideNote[] = "Hide this Note";

// ---- categories and indexes pages
inline constexpr const char kNewEntry[] = "New";
// The count comes first: 3 gives "3 Not Accessible".
inline constexpr const char kNotAccessible[] = "%d Not Accessible";  // the count
inline constexpr const char kRenameNames[] =
    "Do you want to update the names of Sources and Destinations that use this Category?";
inline constexpr const char kDeleteCategory[] = "Are you sure you want to delete the currently selected category?";
// Worded for two or more: 4 gives "the 4 selected categories". A single one has its own text,
// kDeleteCategory, which takes no argument; the index questions are split the same way.
inline constexpr const char kDeleteCategories[] = "Are you sure you want to delete the %d selected categories?";
inline constexpr const char kDeleteAllCategories[] = "Are you sure you want to delete all categories?";
inline constexpr const char kDeleteUnused[] = "Are you sure you want to delete all unused categories?";
inline constexpr const char kDeleteIndex[] = "Are you sure you want to delete the currently selected Index?";
inline constexpr const char kDeleteIndexes[] = "Are you sure you want to delete the %d selected Indexes?";
inline constexpr const char kDeleteAllIndexes[] = "Are you sure you want to delete all indices?";
// The warnings about default indexes come in three forms, for one, several and all, beside the
// plain questions above. Their line breaks fall at different words, so each form has to be edited
// by itself.
inline constexpr const char kDeleteDefaultIndex[] =
    "Default Indices 0-9 and A-D are required by Vestra\nMaster Control Panels. Deleting any of these required\n"
    "indices can lead to unexpected results.  Do you wish\nto delete currently selected Index now? (Y/N)";
// Takes no count, unlike kDeleteIndexes, so it is shown as it stands without formatting.
inline constexpr const char kDeleteDefaultIndexes[] =
    "Default Indices 0-9 and A-D are required by\nVestra Master Control Panels. Deleting any of these\n"
    "required indices can lead to unexpected results.\nDo you wish to continue? (Y/N)";
// Asks about the whole list and, unlike the other two forms, does not end in "(Y/N)".
inline constexpr const char kDeleteAllDefaultIndexes[] =
    "Default Indices 0-9 and A-D are required by\nVestra Master Control Panels. Deleting any of\n"
    "these required indices can lead to unexpected\nresults. Do you wish to delete all indices now?";
// The same warning as a plain statement: it asks nothing and has no line breaks, so it wraps to
// the width of whatever shows it.
inline constexpr const char kMasterControlNote[] =
    "Default Indices 0-9 and A-D are required by Vestra Master Control Panels. Deleting any of these required "
    "indices can lead to unexpected results.";

// ---- Meshline page
inline constexpr const char kNoThreads[] = "No Threads";
inline constexpr const char kOneThread[] = "1 Thread";
// For counts other than 0 and 1, which have the two fixed texts above: 0 reads "No Threads", 1
// reads "1 Thread" and 5 reads "5 Threads".
inline constexpr const char kThreads[] = "%d Threads";  // the count
inline constexpr const char kShowDetail[] = "Detail >>";
// The counterpart of kShowDetail; the arrows of the two point in opposite directions.
inline constexpr const char kHideDetail[] = "<< Hide";
inline constexpr const char kSelectThread[] = "Please select a thread.";
inline constexpr const char kEditOneThread[] = "Only one thread can be edited at a time.";
inline constexpr const char kCombinerNoEdit[] =
    "One or more of the selected threads is part of a combiner system an cannot be edited.";
inline constexpr const char kDeleteAllThreads[] = "You are about to delete all threads.\n\rAre you sure you want to continue?";
// The "(s)" lets one text serve a single thread and several, so no separate singular form is
// needed as with categories.
inline constexpr const char kDeleteThreads[] =
    "You are about to delete %d thread(s).\n\rAre you sure you want to continue?";  // the count
// The number is that of the threads that could not be deleted, not of those selected.
inline constexpr const char kCombinerNoDelete[] =
    "Unable to delete %d threads because these threads are part of a Combiner System!";  // the count
inline constexpr const char kDissimilarThreads[] =
    "One or more of the selected threads are of dissimilar type and must be edited separately.";
// The limit is written out in the wording and is not an argument, so a change of the number of
// threads allowed has to be made here as well.
inline constexpr const char kTooManyThreads[] = "Meshline holds at most 5120 threads.";
inline constexpr const char kUpdatingRoutes[] = "Updating Routes...";
inline constexpr const char kOptimizing[] = "Optimizing Meshline...";
inline constexpr const char kErrorText[] = "Please check the database's Logical Router Size before continue!";

// ---- icons page
inline constexpr const char kIconItem[] = "Icon %03d";  // the icon's number
inline constexpr const char kIconFileError[] = "Error openning icon list file.";
inline constexpr const char kImageNotCompatible[] = "Image not compatible.";
inline constexpr const char kReplaceOne[] = "You can only replace a single icon at a time.";
// A file dialog filter: pairs of a shown description and the patterns that pick the files, parted
// by "|" and closed by "||". A semicolon separates patterns within a pair, so the second choice
// lists both programs and libraries.
inline constexpr const char kIconFilesFilter[] =
    "Icon Files (*.ico)|*.ico|Executable Files (*.exe, *.dll)|*.exe; *.dll||";
// A single pair, so the dialog offers no other file type.
inline constexpr const char kIconListFilter[] = "Norvex Icon List (*.ics)|*.ics||";
// Four pairs, which a file dialog numbers from 1: JPEG is 1, GIF 2, BITMAP 3 and all images 4.
// Moving or inserting a pair shifts these numbers for code that sets or reads the filter index. A
// new image type needs its own pair and its pattern in the last one.
inline constexpr const char kImageFilter[] =
    "JPEG File (*.jpg; *.jpeg)|*.jpg; *.jpeg|GIF File (*.gif)|*.gif|BITMAP File (*.bmp)|*.bmp|All Images (*.jpg; "
    "*.jpeg *.gif; *.bmp)|*.jpg; *.jpeg; *.gif; *.bmp||";

}  // namespace logicalsheet
