/*
 * Gives CNX_UnknownPollResult its run-time class data and archive support, schema number 1.
 */
#include "editor/devicecomm/NX_UnknownPollResult.h"

IMPLEMENT_SERIAL(CNX_UnknownPollResult, CNX_WordPollResult, 1)
