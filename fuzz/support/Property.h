#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// A property that does not hold ends the run the way a crash does, so that libFuzzer keeps and minimises the input.
[[noreturn]] inline void PropertyBroken(const std::string& what)
{
    std::fprintf(stderr, "property broken: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

inline void Expect(bool holds, const char* what)
{
    if (!holds)
        PropertyBroken(what);
}
