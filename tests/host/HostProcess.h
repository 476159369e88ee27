#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The real sorvat-host run as a browser runs it: arguments, the bytes of its standard input, and what it wrote
// on standard output and standard error, its exit status and its peak resident memory.
struct HostRun
{
    int Status = -1;
    std::string Out;
    std::string Err;
    long PeakKiB = 0;
};

HostRun RunHostProgram(const std::vector<std::string>& arguments, const std::string& input);

// The messages of the reply frames in a program's output, in order; a frame cut short fails the test.
std::vector<std::string> ReplyMessages(const std::string& out);
