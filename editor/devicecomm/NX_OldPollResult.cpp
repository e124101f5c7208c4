/*
 * Gives CNX_OldPollResult its run-time class data and archive support, schema number 1.
 */
#include "editor/devicecomm/NX_OldPollResult.h"

IMPLEMENT_SERIAL(CNX_OldPollResult, CNX_WordPollResult, 1)
