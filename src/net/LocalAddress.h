// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether an address a service named points into the user's own machine or network.
// A page may name any host as a picture's; fetched, such an address reaches the
// router's admin page, a printer or a local service, with the user's network position.
// Only the named host counts, never where a connection was routed to.

#include <QByteArray>

namespace pictrove {

// True when the host of `url` is a loopback, unspecified, link-local, private (RFC 1918,
// IPv6 unique local) or shared (100.64/10) address, written in any form libcurl reads
// ("127.1", "0x7f000001", "[::ffff:10.0.0.1]"), or "localhost" or a name under
// ".localhost" or ".local". False for any other host and for what is no address.
bool namesLocalNetwork(const QByteArray &url);

}  // namespace pictrove
