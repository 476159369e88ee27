#pragma once

#include <cstddef>

// One mode of generation as batch output sees it: each call writes one secret (a password, a passphrase) and says
// how long it is. Whoever makes secrets line by line (the batch writer) takes any mode through this.
class SecretSource
{
public:
    virtual ~SecretSource() = default;

    // The most bytes one secret can take: what out must have room for.
    virtual std::size_t MaxLength() const = 0;

    // Writes one secret to out and returns its length (0: an empty secret).
    virtual std::size_t Generate(char* out) = 0;
};
