#pragma once

#include <QString>

#include <cstddef>

// The symbol of switch index (1..33) in words, "感嘆符" for "!": what a screen reader says for a symbol box,
// whose caption alone is a single character it may skip or read ambiguously.
QString SymbolName(std::size_t index);
