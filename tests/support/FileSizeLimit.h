// A disk that is nearly full, for one scope of a test: no file of this
// process may grow past `bytes`, and a write that would is refused as the
// disk refuses it when full (a short write, then "no room"). Files up to the
// limit are written as usual, so a test can let the small files through and
// stop the large one it is after.
#pragma once

#include <csignal>
#include <cstddef>
#include <sys/resource.h>

namespace orbel::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes)
    {
        // Past the limit the kernel also sends a signal that would end the
        // process; the write's own failure is what the program sees.
        m_OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_Old);
        rlimit limited = m_Old;
        limited.rlim_cur = static_cast<rlim_t>(bytes);
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_Old);
        std::signal(SIGXFSZ, m_OldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_Old{};
    void (*m_OldHandler)(int) = SIG_DFL;
};

}  // namespace orbel::test
