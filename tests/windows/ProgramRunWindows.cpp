#include "ProgramRunWindows.h"

#include "common/WideText.h"

#include <stdexcept>
#include <thread>
#include <windows.h>

namespace {
// The rule of CommandLineToArgvW: backslashes are literal unless they come before a quote, where each is doubled.
std::wstring Quoted(const std::wstring& argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return argument;
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

std::string ReadAll(HANDLE pipe)
{
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    while (::ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    return bytes;
}

struct Pipe
{
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    // The child's end is inherited; ours is not.
    explicit Pipe(bool childReads)
    {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        if (!::CreatePipe(&read, &write, &inherit, 0))
            throw std::runtime_error("CreatePipe failed");
        ::SetHandleInformation(childReads ? write : read, HANDLE_FLAG_INHERIT, 0);
    }
};
} // namespace

std::wstring CommandLineOf(const std::wstring& program, const std::vector<std::wstring>& arguments)
{
    std::wstring line = Quoted(program);
    for (const std::wstring& argument : arguments)
        line += L" " + Quoted(argument);
    return line;
}

WindowsRun RunWindowsProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& input)
{
    std::vector<std::wstring> wide;
    for (const std::string& argument : arguments)
        wide.push_back(WideFromUtf8(argument));
    std::wstring line = CommandLineOf(WideFromUtf8(program), wide);

    Pipe in(true), out(false), err(false);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in.read;
    startup.hStdOutput = out.write;
    startup.hStdError = err.write;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(WideFromUtf8(program).c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                          nullptr, &startup, &process))
        throw std::runtime_error("cannot start " + program);
    ::CloseHandle(in.read);
    ::CloseHandle(out.write);
    ::CloseHandle(err.write);

    WindowsRun run;
    std::thread errors([&] { run.Errors = ReadAll(err.read); });
    std::thread feeder([&] {
        DWORD written = 0;
        if (!input.empty())
            ::WriteFile(in.write, input.data(), static_cast<DWORD>(input.size()), &written, nullptr);
        ::CloseHandle(in.write);
    });
    run.Output = ReadAll(out.read);
    feeder.join();
    errors.join();
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::GetExitCodeProcess(process.hProcess, &run.ExitCode);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
    ::CloseHandle(out.read);
    ::CloseHandle(err.read);
    return run;
}

std::string WindowsPathOf(const std::string& buildPath)
{
    if (buildPath.empty() || buildPath[0] != '/')
        return buildPath;
    std::string path = "Z:" + buildPath;
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}
