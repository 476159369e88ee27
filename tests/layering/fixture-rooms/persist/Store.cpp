#include "Store.h"

#include "engine/password/Rules.h"

int Store()
{
    return Rules();
}
