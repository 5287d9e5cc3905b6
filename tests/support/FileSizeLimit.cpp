// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FileSizeLimit.h"

namespace pictrove {

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    // When the current limit cannot be read, nothing is changed and active() stays false.
    if (getrlimit(RLIMIT_FSIZE, &m_original) != 0)
        return;
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = m_original;
    // Only the soft limit shrinks; the hard limit is kept, so the destructor can raise the soft
    // limit back.
    small.rlim_cur = bytes;
    m_active = setrlimit(RLIMIT_FSIZE, &small) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (m_active)
        setrlimit(RLIMIT_FSIZE, &m_original);
    std::signal(SIGXFSZ, m_oldHandler);
}

}  // namespace pictrove
