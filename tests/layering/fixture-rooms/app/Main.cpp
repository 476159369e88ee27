#include "common/Error.h"
#include "engine/random/Draw.h"
#include "persist/Store.h"

int main()
{
    return Draw() + Store() + Error();
}
