#pragma once

#include <string>

// The folder part of path with its final slash ("a/b/" of "a/b/c", "/" of "/c"), or nothing for a name in the
// current folder.
std::string FolderPartOf(const std::string& path);

// Flushes the entries of the folder that holds path to disk, so that a rename there lasts. Best effort: the renamed
// file is in place and readable already, so a folder that cannot be flushed turns no done save into a failure.
void SyncFolderOf(const std::string& path);
