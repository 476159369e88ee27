#include "DescriptorWrite.h"

#include "common/AppError.h"

#include <cerrno>
#include <unistd.h>

void WriteAllTo(int fd, const std::string& name, const char* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        throw AppError(AppError::Kind::WriteFailed, name, n < 0 ? errno : ENOSPC);
    }
}
