// SPDX-License-Identifier: GPL-3.0-or-later
// Which named hosts are the user's own machine or network, in every form libcurl reads.
#include "net/LocalAddress.h"

#include <gtest/gtest.h>

namespace pictrove {

TEST(LocalAddress, TellsLocalHostsInAnyFormFromPublicOnes)
{
    // Loopback appears in dotted, short (127.1), decimal (2130706433) and hex (0x7f000001)
    // spellings, since each names 127.0.0.1. The local list also covers the unspecified address,
    // the private, link-local and 100.64 ranges, and IPv6 and IPv4-mapped forms. Local names are
    // covered in any case, with a trailing dot, and as .local or .localhost suffixes.
    const struct {
        const char *url;
        // True when the URL names the user's own machine or network.
        bool local;
    } cases[] = {
        {"http://127.0.0.1/a.jpg", true},
        {"http://127.1/a.jpg", true},
        {"http://2130706433/a.jpg", true},
        {"http://0x7f000001/a.jpg", true},
        {"http://0.0.0.0:8080/a.jpg", true},
        {"http://10.1.2.3/a.jpg", true},
        {"http://172.16.0.1/a.jpg", true},
        {"http://172.31.255.255/a.jpg", true},
        {"http://192.168.1.1/admin", true},
        {"http://169.254.169.254/latest/meta-data/", true},
        {"http://100.64.0.1/a.jpg", true},
        {"http://[::1]/a.jpg", true},
        {"http://[::]/a.jpg", true},
        {"http://[fe80::1%25eth0]/a.jpg", true},
        {"http://[fd00::5]/a.jpg", true},
        {"http://[::ffff:192.168.0.9]/a.jpg", true},
        {"http://localhost/a.jpg", true},
        {"http://LOCALHOST./a.jpg", true},
        {"http://printer.local/a.jpg", true},
        {"http://app.localhost:3000/a.jpg", true},
        // Public ones, and the neighbours of the ranges.
        {"http://ww1.sinaimg.cn/large/a.jpg", false},
        {"https://weibo.com/u/1", false},
        {"http://8.8.8.8/a.jpg", false},
        {"http://172.32.0.1/a.jpg", false},
        {"http://172.15.255.255/a.jpg", false},
        {"http://192.169.0.1/a.jpg", false},
        {"http://100.128.0.1/a.jpg", false},
        {"http://[2001:db8::1]/a.jpg", false},
        {"http://[::ffff:8.8.8.8]/a.jpg", false},
        {"http://localhost.example.com/a.jpg", false},
        {"not an address", false},
        {"", false},
    };
    for (const auto &c : cases) {
        // Puts the URL into any failure message, so the failing row can be found.
        SCOPED_TRACE(c.url);
        // Text that is no URL, and the empty string, are expected to give false.
        EXPECT_EQ(namesLocalNetwork(QByteArray(c.url)), c.local);
    }
}

}  // namespace pictrove
