#pragma once

#include "engine/hash/HashScheme.h"

#include <string_view>

// Each scheme's hash of one fixed password and salt as an implementation other than the scheme's library here gives
// it. A library that gives another hash is broken or not the one expected; checked once before a batch draws its
// first password, it lets every hash after be made once and trusted.
inline constexpr std::string_view KnownAnswerPassword = "pleaseletmein";

// The scheme's hash of KnownAnswerPassword, its salt and cost inside.
std::string_view KnownAnswerOf(HashScheme scheme);

// Throws HashError (KnownAnswer, Detail: the scheme's name) unless the scheme's library gives answer for password,
// HashError (LibraryMissing) when libcrypt cannot be loaded.
void CheckAnswer(HashScheme scheme, std::string_view password, std::string_view answer);
// CheckAnswer with the scheme's known answer.
void CheckKnownAnswer(HashScheme scheme);
