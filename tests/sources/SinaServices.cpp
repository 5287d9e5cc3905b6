// SPDX-License-Identifier: GPL-3.0-or-later
#include "SinaServices.h"

#include "net/NetworkSetup.h"
#include "support/Fixtures.h"

#include <QUrlQuery>

#include <memory>
#include <mutex>

namespace pictrove {

namespace {

// Each host here gets a connect-to entry for both servers, so a request to a host that is not
// listed here does not reach the loopback servers.
const char *const kHosts[] = {
    "blog.sina.com.cn", "photo.blog.sina.com.cn", "s1.sinaimg.cn", "weibo.com", "www.weibo.com", "photo.weibo.com",
    "example.test",
};

}  // namespace

SinaServices::SinaServices()
{
    // Collects entries from both servers for every host and installs them with one setConnectTo
    // call; the header notes that this routing is process-wide.
    QStringList entries;
    for (const char *host : kHosts) {
        entries.append(m_http.connectToEntry(QString::fromLatin1(host)));
        entries.append(m_https.connectToEntry(QString::fromLatin1(host)));
    }
    setConnectTo(entries);
    // Sets the CA file that LoopbackServer provides while this object is alive.
    setCaFile(LoopbackServer::caFile());
}

SinaServices::~SinaServices()
{
    // Resets both process-wide settings, so a later instance or test starts with no routing and no
    // CA file.
    setConnectTo({});
    setCaFile(QString());
}

void SinaServices::route(const QByteArray &host, const QByteArray &target, const CannedResponse &response)
{
    // Both schemes get the same route, so a fetcher gets the same answer over plain HTTP or TLS.
    m_http.route(host, target, response);
    m_https.route(host, target, response);
}

void SinaServices::route(const QByteArray &host, const QByteArray &target,
                         const LoopbackServer::Handler &handler)
{
    m_http.route(host, target, handler);
    m_https.route(host, target, handler);
}

void SinaServices::routeFixture(const QByteArray &host, const QByteArray &target, const QString &fixture,
                                const QByteArray &contentType)
{
    // The fixture name is relative to the sources/ fixture directory.
    route(host, target, CannedResponse::ok(readFixture(QStringLiteral("sources/") + fixture), contentType));
}

QList<RecordedRequest> SinaServices::requestsTo(const QByteArray &host) const
{
    QList<RecordedRequest> found;
    // Collects all plain-server requests first, then all TLS ones, so a host asked over both
    // schemes is not listed in overall arrival order.
    for (const LoopbackServer *server : {&m_http, &m_https}) {
        for (const RecordedRequest &request : server->requests()) {
            if (request.host() == host)
                found.append(request);
        }
    }
    return found;
}

QList<QByteArray> SinaServices::targetsOf(const QByteArray &host) const
{
    QList<QByteArray> targets;
    // Keeps the order that requestsTo gives.
    for (const RecordedRequest &request : requestsTo(host))
        targets.append(request.target);
    return targets;
}

int pageOf(const QByteArray &target)
{
    // Only the text after the first '?' is parsed; for example "/p?uid=1&page=3" gives 3, and a
    // missing or non-numeric page gives 0 through toInt.
    const qsizetype q = target.indexOf('?');
    if (q < 0)
        return 0;
    const QUrlQuery query(QString::fromLatin1(target.mid(q + 1)));
    return query.queryItemValue(QStringLiteral("page")).toInt();
}

LoopbackServer::Handler photoPages(const QHash<int, QList<QByteArray>> &script, const QByteArray &fallback)
{
    // The state sits behind a shared_ptr, so every copy of the handler, including the copies
    // routed to both servers, shares the same counters; the mutex serialises those calls.
    struct State {
        std::mutex mutex;
        QHash<int, QList<QByteArray>> script;
        QHash<int, int> asked;
        QByteArray fallback;
    };
    auto state = std::make_shared<State>();
    state->script = script;
    state->fallback = fallback;
    return [state](const RecordedRequest &request) {
        std::lock_guard lock(state->mutex);
        const int page = pageOf(request.target);
        // Post-increment, so a page's first request sees 0; pages answered with the fallback are
        // counted too.
        const int asked = state->asked[page]++;
        const QList<QByteArray> bodies = state->script.value(page);
        if (bodies.isEmpty())
            return CannedResponse::ok(state->fallback, "application/json; charset=utf-8");
        // The count is clamped to the last body: with bodies {A, B}, the requests get A, B, B, B.
        return CannedResponse::ok(bodies.at(qMin<qsizetype>(asked, bodies.size() - 1)),
                                  "application/json; charset=utf-8");
    };
}

void SinaServices::clearLog()
{
    // Clears the logs only; routes stay in place.
    m_http.clearLog();
    m_https.clearLog();
}

}  // namespace pictrove
