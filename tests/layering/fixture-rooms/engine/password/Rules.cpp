#include "engine/password/Rules.h"

#include "common/Error.h"
#include "engine/random/Draw.h"
#include "persist/Store.h"

int Rules()
{
    return Draw() + Error() + Store();
}
