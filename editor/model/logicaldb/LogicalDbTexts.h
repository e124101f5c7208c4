// The fixed texts of the logical database checks, kept exactly as users
// have always read them. Format arguments are named beside each text.
#pragma once

namespace logicaldb {

inline constexpr const char kUnknownError[] = "Unknown Error";

// Physical index + 1, level name, the level's physical destination count.
inline constexpr const char kDestinationBeyondCount[] =
    "This Logical Destination has Physical Destination %d assigned to it on the %s Level and there are only %d "
    "Physical Destinations on this Level. Assign a valid Physical Destination or increase the physical size of this "
    "Level";
// Physical index + 1, level name.
inline constexpr const char kDestinationShared[] =
    "This Logical Destination has Physical Destination %d assigned to it on the %s Level. This same Physical "
    "Destination has been assigned to another Logical Destination on the same Level. You can assign a Physical "
    "Destination to only one Logical Destination on a Level.";
// Physical index + 1, level name, the level's physical source count.
inline constexpr const char kSourceBeyondCount[] =
    "This Logical Source has Physical Source %d assigned to it on the %s Level and there are only %d Physical "
    "Sources on this Level. Assign a valid Physical Source or increase the physical size of this Level";
// Physical index + 1, level name.
inline constexpr const char kSourceReused[] =
    "   This Logical Source has Physical Source %d assigned to it on the %s Level. This same Physical Source has "
    "been assigned to another Logical Source on the same Level.\n\n\r    This is a valid configuration. It's just "
    "flagged as a warning in case it was not intentional. Click the check-box below to disable this warning.";

}  // namespace logicaldb
