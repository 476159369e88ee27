#pragma once

#include "engine/passphrase/PassphraseGenerator.h"
#include "engine/secret/SecretSource.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

// Passphrases with their readings as batch output takes them: each secret is the passphrase, a line break, then the
// same words in their readings; the writer ends the pair with its line ending as it ends any secret.
template <class Source> class PassphraseReadingSecrets final : public SecretSource
{
public:
    // The generator's draw must have readings.
    PassphraseReadingSecrets(PassphraseGenerator<Source>& generator, std::string_view lineBreak)
        : m_generator(generator), m_lineBreak(lineBreak)
    {
    }

    // Both rooms in full: the passphrase's copies write a little past its end, and the reading follows it.
    std::size_t MaxLength() const override
    {
        return m_generator.Room() + m_lineBreak.size() + m_generator.ReadingRoom();
    }
    std::size_t Generate(char* out) override
    {
        // The reading is written behind the passphrase's room, then moved up to its end.
        char* reading = out + m_generator.Room() + m_lineBreak.size();
        std::size_t readingLength = 0;
        const std::size_t length = m_generator.Generate(out, reading, readingLength);
        char* at = out + length;
        at = std::copy(m_lineBreak.begin(), m_lineBreak.end(), at);
        std::memmove(at, reading, readingLength);
        return static_cast<std::size_t>(at - out) + readingLength;
    }

private:
    PassphraseGenerator<Source>& m_generator;
    std::string m_lineBreak;
};
