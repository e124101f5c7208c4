#include "editor/model/pollresults/NX_UnknownPollResult.h"

IMPLEMENT_SERIAL(CNX_UnknownPollResult, CNX_WordPollResult, 1)
