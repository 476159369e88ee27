#pragma once

#include <string>
#include <string_view>

// The domain of what a user typed or pasted: surrounding blanks, a scheme ("https://"), a user ("name@"), a port, a
// path, a query and a trailing dot removed, lower-cased, without a leading "www.". Bytes that are not UTF-8 become
// U+FFFD, so the result always is.
std::string SiteDomain(std::string_view text);
