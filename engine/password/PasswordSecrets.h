#pragma once

#include "engine/password/GenerationSettings.h"
#include "engine/password/PasswordGenerator.h"
#include "engine/secret/SecretSource.h"

// The main window's rules as batch output takes any mode's secrets: the same generator, drawing the same numbers
// from the same source, as the batch writer's own path for the rules.
template <class Source> class PasswordSecrets final : public SecretSource
{
public:
    explicit PasswordSecrets(PasswordGenerator<Source>& generator) : m_generator(generator) {}

    std::size_t MaxLength() const override { return MaxPasswordLength; }
    std::size_t Generate(char* out) override { return m_generator.Generate(out); }

private:
    PasswordGenerator<Source>& m_generator;
};
