// JSON text for the configuration files the suite writes for the helper
// programs it starts (the simulators and test servers read JSON).
#pragma once

#include <string>

// A JSON string literal of a text, quotes included: quotation marks and
// backslashes escaped, control characters as \u00XX, every other byte as it
// is (UTF-8 passes through).
std::string JsonString(const std::string& text);
