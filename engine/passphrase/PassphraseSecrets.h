#pragma once

#include "engine/passphrase/PassphraseGenerator.h"
#include "engine/secret/SecretSource.h"

// A passphrase generator as batch output takes any mode's secrets. The room asked for is the generator's Room(),
// not the longest passphrase: its fixed-size copies of short words write a little past the end.
template <class Source> class PassphraseSecrets final : public SecretSource
{
public:
    explicit PassphraseSecrets(PassphraseGenerator<Source>& generator) : m_generator(generator) {}

    std::size_t MaxLength() const override { return m_generator.Room(); }
    std::size_t Generate(char* out) override { return m_generator.Generate(out); }

private:
    PassphraseGenerator<Source>& m_generator;
};
