/*
 * Gives CNX_OldPollResult its runtime class; its behaviour is inherited from CNX_WordPollResult.
 */
#include "editor/model/pollresults/NX_OldPollResult.h"

IMPLEMENT_SERIAL(CNX_OldPollResult, CNX_WordPollResult, 1)
