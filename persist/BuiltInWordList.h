#pragma once

#include "WordList.h"

// The EFF's long word list, as shipped (7,776 words), taken from the table compiled into the program.
WordList BuiltInWordList();
