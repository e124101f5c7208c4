/*
 * Gives CNX_KMTPollResult its runtime class; its behaviour is inherited from CNX_WordPollResult.
 */
#include "editor/model/pollresults/NX_KMTPollResult.h"

IMPLEMENT_SERIAL(CNX_KMTPollResult, CNX_WordPollResult, 1)
