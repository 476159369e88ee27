#include "common/FileFolder.h"

// Windows takes both separators, and a drive's own folder ("C:name").
std::string FolderPartOf(const std::string& path)
{
    const std::size_t separator = path.find_last_of("\\/:");
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

// A rename made with MOVEFILE_WRITE_THROUGH is on disk when it returns: the folder holds nothing more to flush.
void SyncFolderOf(const std::string&) {}
