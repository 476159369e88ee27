#include "engine/batch/FileReplacement.h"

#include "common/AppError.h"
#include "common/LinkTarget.h"

// One for both systems: how links are followed is LinkTarget's, per system.
std::string FollowLinks(const std::string& path)
{
    std::string target;
    if (const int error = ResolveLinks(path, target))
        throw AppError(AppError::Kind::CannotCreate, path, error);
    return target;
}
