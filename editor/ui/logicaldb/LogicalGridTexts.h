// The fixed texts of the logical grids, the status names grid and the
// levels dialog, kept exactly as users have always read them. Format
// arguments are named beside each text.
#pragma once

namespace logicalgrid {

// ---- characters names may not hold
inline constexpr const char kBadTypedCharacter[] =
    "Database items cannot contain ~, \\, or any non-printable ASCII characters.";
// Names the comma as well, which the text for a typed character does not: in "~, \, ,," the last
// pair is the comma itself and the separator after it.
inline constexpr const char kBadFinishedText[] =
    "Database items cannot contain ~, \\, ,, or any non-printable ASCII characters.";

// ---- the logical grids' menus
inline constexpr const char kAddDestinations[] = "Add Logical Destinations...";
inline constexpr const char kDeleteDestination[] = "Delete Logical Destination";
inline constexpr const char kAddSources[] = "Add Logical Sources...";
inline constexpr const char kDeleteSource[] = "Delete Logical Source";
inline constexpr const char kEditRouterSize[] = "Edit Router Size...";
inline constexpr const char kPrintDatabase[] = "Print Database";
inline constexpr const char kEditPreferences[] = "Edit Preferences...";
// Has the three dots of a menu command that opens a dialog; kFindPlain is the same word without
// them, so the two are not interchangeable.
inline constexpr const char kFind[] = "Find...";
inline constexpr const char kDescribeError[] = "Describe this Error...";
inline constexpr const char kDescribeWarning[] = "Describe this Warning...";
inline constexpr const char kClearInvalid[] = "Clear Invalid Assignments";
inline constexpr const char kEditPhysicalIndexes[] = "Edit Physical Indexes";
inline constexpr const char kShowStatusNames[] = "Show Status Names";
inline constexpr const char kStatus[] = "Status";
inline constexpr const char kNoFrameNotice1[] = "This area's popup menu is not enabled until";
// Starts with a space so that it reads on from the first half: "not enabled until a frame is
// added".
inline constexpr const char kNoFrameNotice2[] = " a frame is added to the data base!";
inline constexpr const char kSaveDefaultView[] = "Save Default Grid View";
inline constexpr const char kRestoreDefaultView[] = "Restore Default Grid View";
// The space at the end parts the word from the name: with a level called "Audio" the item reads
// "Hide Audio".
inline constexpr const char kHide[] = "Hide ";  // + level name
inline constexpr const char kShowAllLevels[] = "Show All Levels";
// Level name.
inline constexpr const char kAllLevelsToWidth[] = "Set All Levels to %s's width";
// Level name and component name.
inline constexpr const char kAllComponentsToNamed[] = "Set All Components to %s/%s's width";
// The level comes before the component: "Audio" and "Left" give "Set All Components in Audio to
// Left's width". Swapped arguments would still format, but name the wrong things.
inline constexpr const char kComponentsInLevelToNamed[] = "Set All Components in %s to %s's width";
// Level name.
inline constexpr const char kAllComponentsToLevel[] = "Set All Components to %s's width";
// Takes the level name alone, as no single component is named as the model for the width.
inline constexpr const char kComponentsInLevelSame[] = "Set All Components in %s to the same width";
inline constexpr const char kMakeCategory[] = "Make into Category";
inline constexpr const char kMakeIndex[] = "Make into Index";
// The doubled backslash is one character on the screen: "Level\Physical Inputs".
inline constexpr const char kLevelHeading[] = "Level\\Physical Inputs";

// ---- the logical grids' commands
inline constexpr const char kMaxDestinations[] =
    "Sorry, you've already reached the maximum number of Logical Destinations allowed!";
inline constexpr const char kMinDestinations[] =
    "Sorry, you've reached the minimum number of Logical Destinations allowed!";
inline constexpr const char kMaxSources[] = "Sorry, you've already reached the maximum number of Logical Sources allowed!";
inline constexpr const char kMinSources[] = "Sorry, you've reached the minimum number of Logical Sources allowed!";
// Serves as the title for the destinations question and the sources question alike, so it names
// neither.
inline constexpr const char kHowManyTitle[] = "How Many?";
inline constexpr const char kHowManyDestinations[] = "How many Logical Destinations do you want to add?";
inline constexpr const char kHowManySources[] = "How many Logical Sources do you want to add?";
inline constexpr const char kConfirmDeleteDestination[] =
    "Are you sure you want to delete the currently selected Logical Destination?";
inline constexpr const char kConfirmDeleteSource[] =
    "Are you sure you want to delete the currently selected Logical Source?";
inline constexpr const char kCategoryAtStart[] = "Category Names must start at the beginning.";
inline constexpr const char kTooManyComponents[] =
    "Error:\nMore components have been created than are currrently supported.\nThe Vantrel will terminate.";
inline constexpr const char kNoSavedView[] = "There is no Saved Grid View to Open!\nYou must first save an active view!";
// The parts of the literal are joined by the compiler without anything between them, so the space
// after "must" has to stay. The line breaks are set by hand and need another look when the wording
// changes.
inline constexpr const char kViewMismatch[] =
    "There has been a change to the Database and the\nsaved configuration does not match the active view.\nYou must "
    "resave the grid settings for this view!";
inline constexpr const char kNoItemsFound[] = "No items found";
// Ends in a space, ready for the name of what is being searched.
inline constexpr const char kSearchingPrefix[] = "Searching the ";
inline constexpr const char kUnknownError[] = "Unknown Error";

// ---- the data sources
inline constexpr const char kDestinationsHeading[] = "Logical Destinations";
inline constexpr const char kSourcesHeading[] = "Logical Sources";
inline constexpr const char kNameHeading[] = "Name";
inline constexpr const char kIconHeading[] = "Icon";
// Eight hyphens. Code that compares a cell with this text should use the constant, since a run of
// another length looks much the same but does not match.
inline constexpr const char kUnassigned[] = "--------";
// Names neither sources nor destinations, so one title fits both of the messages after it.
inline constexpr const char kDuplicateTitle[] = "Duplicate Name";
// Name and the other item's number + 1.
inline constexpr const char kDuplicateDestination[] =
    "The name \"%s\" is already assigned to destination %d.\nPlease choose a different name.";
// The name comes first and the number second; in the wrong order the format would read a number as
// a pointer to text. The number counts from 1, so the source with index 4 is called source 5.
inline constexpr const char kDuplicateSource[] =
    "The name \"%s\" is already assigned to source %d.\nPlease choose a different name.";
inline constexpr const char kInvalidNameTitle[] = "Invalid Name";
inline constexpr const char kEmptyDestinationName[] =
    "Logical destination names cannot be empty.\nPlease enter a logical destination name.\n";
// Ends in a line break, as the destination text does, which leaves an empty line below it in a
// message box.
inline constexpr const char kEmptySourceName[] = "Logical source names cannot be empty.\nPlease enter a logical source name.\n";
// Name before and after.
inline constexpr const char kChangeNameQuestion[] = "Would you like me to change the name from %s to %s?";

// ---- the status names grid
inline constexpr const char kEmptyStatusName[] =
    "Status names cannot be empty.\nThe status name has been reverted to the last known value.";
// Belongs to the physical status names, which are kept apart from the logical source names; the
// command ties one to the other.
inline constexpr const char kLinkStatusName[] = "Link Status Name to Logical Source";
inline constexpr const char kRestoreGridDefaults[] = "Restore Grid Defaults";
inline constexpr const char kFindPlain[] = "Find";

// ---- the levels dialog and its list
inline constexpr const char kEditLevelsTitle[] = "Edit Levels";
// Runs on without line breaks, so the control that shows it has to wrap it.
inline constexpr const char kLevelSizeNote[] =
    "Note that changing the level size information in this GUI may invalidate your logical mappings.  If you edit "
    "the level sizes, make sure to adjust your logical definitions as well.";
// Also the title of the box in which CLevelListInPlaceEdit refuses a text.
inline constexpr const char kEditLogicalLevels[] = "Edit Logical Levels";
// Maximum.
inline constexpr const char kSourcesRange[] = "This value must be set to a number between 2 and %d.";
// Only the upper limit is an argument. The lower one is part of the wording, 1 here and 2 for
// sources, so a check with another minimum needs its text changed too. With 64 it reads "between 1
// and 64."
inline constexpr const char kDestinationsRange[] = "This value must be set to a number between 1 and %d.";
inline constexpr const char kNoActiveLevel[] = "Must have at least one active level.";
inline constexpr const char kNewLevel[] = "New Level";
// ID.
inline constexpr const char kLevelIdTaken[] =
    "Level ID %d is already taken.  Each level must have a unique ID.  Please select a unique ID and try again.";
// Largest number.
inline constexpr const char kNumberRange[] = "You must select a number between 1 and %d.";
// CLevelListInPlaceEdit::FinalText appends the refused characters one by one, with a comma and a
// space after each; the two spaces at the end set that list apart from the sentence.
inline constexpr const char kBadLevelNamePrefix[] = "You text cannot contain any of the following characters:  ";
// Serves twice in FinalText: as the set a name is checked against and as the list the message
// shows, in this order, so a character added here is both refused and named. Space, hyphen and
// underscore are not in it, so "Aux-1 L" passes. It holds a percent sign, so a text built from it
// must not be used as a format string.
inline constexpr const char kBadLevelNameCharacters[] = "/\\,~.!?{}[]|%#@*&^`=+<>;:$()";

}  // namespace logicalgrid
