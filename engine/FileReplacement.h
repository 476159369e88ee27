#pragma once

#include <string>

// The path of the file that path names once its symbolic links are followed: a link stays in place and the file it
// names is the one replaced. A dangling link gives the file it would create. Throws AppError (CannotCreate, path,
// errno) for a link that cannot be read or a loop of links.
std::string FollowLinks(const std::string& path);

// The new content of a regular file, written to a temporary file beside it (created here, readable by its owner
// only, under a random name that no other file has) and renamed over it only by Commit. Until then the file is as it
// was; a replacement that is never committed removes its temporary file.
class FileReplacement
{
public:
    // path names the file in errors; target is where the file is, its links followed. Throws AppError (CannotCreate)
    // when the temporary file cannot be created.
    FileReplacement(const std::string& path, const std::string& target);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    int Descriptor() const { return m_fd; }

    // Flushes the new content to disk and closes it: what can fail in a commit but the rename, done ahead when two
    // files are to be replaced both or neither. Throws AppError (WriteFailed); the target is then as it was.
    void Flush();

    // Flushes the new content to disk (unless Flush did) and renames it over the target. Throws AppError
    // (WriteFailed) when that cannot be done; the target is then as it was.
    void Commit();

private:
    std::string m_path;
    std::string m_target;
    std::string m_temporary;
    int m_fd = -1;
    bool m_committed = false;
};
