#include "Draw.h"

#include "engine/password/Rules.h"

int Draw()
{
    return Rules();
}
