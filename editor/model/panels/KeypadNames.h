// Whether a source, destination or category name can be typed on a panel's
// keypad: one key's text (the name of its source or destination, or of its
// category) starts the name, and the index names the panel's keys carry
// cover what is left, in any order and as often as needed. The ABA panels
// and the Vestra ABA panel share the rule; each says which keys give texts
// and which give index names.
#pragma once

#include <vector>

#include "platform/core/String.h"

struct ButtonFunctionTriple;

// The texts a key offers to start a name: Source the source's name,
// Destination the destination's, Crosspoint the destination's then the
// source's, Category Index its category's (when named); none otherwise.
std::vector<CString> KeyTextsOf(const ButtonFunctionTriple& key);
// True when some key text starts the name (case-sensitive) and the index
// names cover the rest (an empty rest is covered).
bool IsNameTypedOnKeys(const char* pszName, const std::vector<CString>& keyTexts,
                       const std::vector<CString>& indexNames);
