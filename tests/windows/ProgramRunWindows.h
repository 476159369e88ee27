#pragma once

#include <string>
#include <vector>

// A Windows program run as a test runs it: its arguments in UTF-16, the input given on its standard input, and
// its standard output and error caught whole.
struct WindowsRun
{
    unsigned long ExitCode = 0;
    std::string Output;
    std::string Errors;
};

// program and arguments are UTF-8; each argument reaches the program as one, quoted as Windows' command line needs.
WindowsRun RunWindowsProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& input = {});

// The command line Windows' programs split back into arguments: program first, each part quoted where needed.
std::wstring CommandLineOf(const std::wstring& program, const std::vector<std::wstring>& arguments);

// A path of the build machine (a Linux path, which wine maps under drive Z:) as the Windows programs name it.
std::string WindowsPathOf(const std::string& buildPath);
