#include "StandardText.h"

bool WriteText(std::FILE* stream, std::string_view text)
{
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0;
}

LineEnding SecretsLineEnding(const CommandLine& line)
{
    return line.LineEnding;
}
