#pragma once

#include "engine/password/GenerationSettings.h"

#include <array>
#include <string_view>

// One row per symbol switch, in switch order (chkMark1..chkMark33); the settings document's "UsedMark" string uses
// the same order. The caption is the text as stored on the check box: "&&" shows one ampersand, "Space" is a blank.
struct SymbolEntry
{
    int Index;                // 1..33
    char Character;           // what the switch adds to the symbol pool
    std::string_view Caption; // as stored
};

inline constexpr std::array<SymbolEntry, SymbolCount> SymbolTable{{
    {1, '!', "!"},    {2, '"', "\""}, {3, '#', "#"},      {4, '$', "$"},  {5, '%', "%"},  {6, '&', "&&"},
    {7, '\'', "'"},   {8, '(', "("},  {9, ')', ")"},      {10, '=', "="}, {11, '^', "^"}, {12, '~', "~"},
    {13, '\\', "\\"}, {14, '|', "|"}, {15, '@', "@"},     {16, '`', "`"}, {17, '[', "["}, {18, ']', "]"},
    {19, '{', "{"},   {20, '}', "}"}, {21, ';', ";"},     {22, ':', ":"}, {23, '<', "<"}, {24, '>', ">"},
    {25, '?', "?"},   {26, '/', "/"}, {27, '*', "*"},     {28, '-', "-"}, {29, '+', "+"}, {30, '.', "."},
    {31, ',', ","},   {32, '_', "_"}, {33, ' ', "Space"},
}};

// The row whose pool character is c, or nullptr.
constexpr const SymbolEntry* FindSymbol(char c)
{
    for (const SymbolEntry& entry : SymbolTable) {
        if (entry.Character == c)
            return &entry;
    }
    return nullptr;
}
