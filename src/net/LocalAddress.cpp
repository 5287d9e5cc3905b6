// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/LocalAddress.h"

#include <curl/curl.h>

#include <arpa/inet.h>

#include <cstring>

namespace pictrove {

namespace {

bool isLocalV4(const unsigned char a[4])
{
    return a[0] == 0 || a[0] == 10 || a[0] == 127 || (a[0] == 169 && a[1] == 254)
           || (a[0] == 172 && (a[1] & 0xF0) == 16) || (a[0] == 192 && a[1] == 168)
           || (a[0] == 100 && (a[1] & 0xC0) == 64);
}

bool isLocalV6(const unsigned char a[16])
{
    static const unsigned char kZeros[16] = {};
    // :: and ::1
    if (std::memcmp(a, kZeros, 15) == 0 && (a[15] == 0 || a[15] == 1))
        return true;
    // fc00::/7 unique local, fe80::/10 link-local
    if ((a[0] & 0xFE) == 0xFC || (a[0] == 0xFE && (a[1] & 0xC0) == 0x80))
        return true;
    // ::ffff:a.b.c.d and ::a.b.c.d carry an IPv4 address
    const bool mapped = std::memcmp(a, kZeros, 10) == 0 && a[10] == 0xFF && a[11] == 0xFF;
    const bool compatible = std::memcmp(a, kZeros, 12) == 0;
    return (mapped || compatible) && isLocalV4(a + 12);
}

bool isLocalName(QByteArray host)
{
    host = host.toLower();
    // Trailing dots are dropped so that "localhost." and "printer.local." match like their plain
    // forms.
    while (host.endsWith('.'))
        host.chop(1);
    return host == "localhost" || host.endsWith(".localhost") || host.endsWith(".local");
}

}  // namespace

bool namesLocalNetwork(const QByteArray &url)
{
    CURLU *parsed = curl_url();
    if (!parsed)
        return false;
    char *hostText = nullptr;
    // libcurl's parser writes every IPv4 form ("127.1", "2130706433") as a dotted quad.
    const bool ok = curl_url_set(parsed, CURLUPART_URL, url.constData(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK
                    && curl_url_get(parsed, CURLUPART_HOST, &hostText, 0) == CURLUE_OK && hostText;
    QByteArray host = ok ? QByteArray(hostText) : QByteArray();
    curl_free(hostText);
    curl_url_cleanup(parsed);
    if (host.isEmpty())
        return false;
    // The host may come in brackets with a zone suffix such as %eth0; inet_pton reads neither, so
    // both are stripped before parsing.
    if (host.startsWith('[') && host.endsWith(']')) {
        host = host.mid(1, host.size() - 2);
        const qsizetype zone = host.indexOf('%');
        if (zone >= 0)
            host.truncate(zone);
    }
    // Sixteen bytes hold either family. The IPv4 test runs first, and a host that parses as
    // neither falls through to the name checks.
    unsigned char address[16];
    if (inet_pton(AF_INET, host.constData(), address) == 1)
        return isLocalV4(address);
    if (inet_pton(AF_INET6, host.constData(), address) == 1)
        return isLocalV6(address);
    return isLocalName(host);
}

}  // namespace pictrove
