#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The text with "%1" … "%9" replaced by the values in order, in one pass: a value that itself
// contains "%2" stays as it is. A placeholder without a value stays too.
std::string filled(std::string_view text, std::initializer_list<std::string_view> values);
