// SPDX-License-Identifier: GPL-3.0-or-later
// The loopback server's sockets and threads: one accepting thread, one thread per
// connection, and a stop protocol that wakes everything that waits.
#include "support/LoopbackServer.h"

#include "support/Fixtures.h"
#include "support/LoopbackConnection.h"

#include <QList>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pictrove {

namespace {

// A request head over 1 MiB or a body over 64 MiB drops the connection; unchunked bodies go out in
// 64 KiB writes.
constexpr qsizetype kMaxHead = 1024 * 1024;
constexpr qsizetype kMaxBody = 64 * 1024 * 1024;
constexpr qsizetype kWritePiece = 64 * 1024;

QByteArray reasonFor(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    // Unlisted statuses still get a phrase, so the status line keeps its three parts.
    default: return "Status";
    }
}

bool hasHeader(const HeaderList &headers, const QByteArray &name)
{
    return std::any_of(headers.begin(), headers.end(), [&](const auto &h) {
        return h.first.compare(name, Qt::CaseInsensitive) == 0;
    });
}

// A request matches when the host is empty or equal, and the target equals the whole request
// target if it has a query, otherwise the path alone.
struct Route {
    QByteArray host;    // lower case, "" = any
    QByteArray target;
    bool exact = false; // target has a query part
    LoopbackServer::Handler handler;
};

// Owned by the accept thread; the connection thread sets `done` as its last step, so once joined
// nothing uses `fd` and it can be closed.
struct Connection {
    int fd = -1;
    int id = 0;
    std::thread thread;
    std::atomic<bool> done{false};
};

}  // namespace

struct LoopbackServer::Private {
    // Set once in the constructor before any thread starts; the wake pipe lets the destructor
    // interrupt the accept thread's poll.
    bool tls = false;
    SSL_CTX *tlsContext = nullptr;
    int listenFd = -1;
    int wake[2] = {-1, -1};
    quint16 port = 0;
    std::thread acceptThread;

    std::mutex stopMutex;
    std::condition_variable stopCv;
    bool stopping = false;  // under stopMutex

    std::vector<std::unique_ptr<Connection>> connections;  // accept thread only, until joined
    // Counts every accepted socket and also hands out connection ids from 1.
    std::atomic<int> accepted{0};

    mutable std::mutex routesMutex;
    std::vector<Route> routes;

    mutable std::mutex logMutex;
    QList<RecordedRequest> log;

    bool isStopping()
    {
        std::lock_guard lock(stopMutex);
        return stopping;
    }

    // False when the server is stopping: the caller gives up on the connection.
    bool waitFor(int ms)
    {
        std::unique_lock lock(stopMutex);
        // The predicate ends the wait as soon as stopping is set, so a 500 ms latency ends early
        // when the destructor runs, and the method returns false.
        return !stopCv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
    }

    Handler handlerFor(const RecordedRequest &request) const
    {
        std::lock_guard lock(routesMutex);
        const Route *best = nullptr;
        int bestScore = -1;
        for (const Route &route : routes) {
            if (!route.host.isEmpty() && route.host != request.host())
                continue;
            if (route.exact ? route.target != request.target : route.target != request.path())
                continue;
            // Exact target adds 2 and a named host adds 1: for "/a?x=1" on host h, route (h,
            // "/a?x=1") scores 3, ("", "/a?x=1") 2, (h, "/a") 1, ("", "/a") 0.
            const int score = (route.exact ? 2 : 0) + (route.host.isEmpty() ? 0 : 1);
            if (score >= bestScore) {  // later routes win ties
                best = &route;
                bestScore = score;
            }
        }
        // No match gives an empty Handler, which runConnection answers with 404.
        return best ? best->handler : Handler();
    }

    void acceptLoop();
    void runConnection(Connection *connection);
    bool readRequest(LoopbackConnection &conn, QByteArray &buffer, RecordedRequest &request);
    bool readChunkedBody(LoopbackConnection &conn, QByteArray &buffer, QByteArray &body);
    bool serve(LoopbackConnection &conn, const CannedResponse &response, bool closeAfter,
               bool headOnly);
};

void LoopbackServer::Private::acceptLoop()
{
    for (;;) {
        pollfd fds[2] = {{listenFd, POLLIN, 0}, {wake[0], POLLIN, 0}};
        // EINTR loops back; any other poll failure ends accepting for good.
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            break;
        // Checked after every wake and before accepting, so no client is accepted once stopping is
        // set.
        if (isStopping())
            break;
        if (!(fds[0].revents & POLLIN))
            continue;
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // Head and body go out in separate writes; Nagle would hold the second one back
        // for the client's delayed acknowledgement.
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);

        // Reap connections that ended, so long runs do not pile up threads.
        for (auto it = connections.begin(); it != connections.end();) {
            if ((*it)->done.load()) {
                (*it)->thread.join();
                ::close((*it)->fd);
                // Reaping happens only when a new client arrives; ended threads otherwise wait for
                // the destructor.
                it = connections.erase(it);
            } else {
                ++it;
            }
        }
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        // Ids follow accept order; each recorded request carries its connection's id, so tests can
        // tell a reused connection from a new one.
        connection->id = ++accepted;
        Connection *raw = connection.get();
        connections.push_back(std::move(connection));
        // The Connection is stored before its thread starts, and its heap address stays put when
        // the vector grows, since only the unique_ptrs move.
        raw->thread = std::thread([this, raw] { runConnection(raw); });
    }
}

void LoopbackServer::Private::runConnection(Connection *connection)
{
    LoopbackConnection conn(connection->fd, tls ? tlsContext : nullptr);
    if (conn.handshake()) {
        // The buffer outlives each request, so bytes pipelined after one request are parsed as the
        // next.
        QByteArray buffer;
        for (;;) {
            RecordedRequest request;
            if (!readRequest(conn, buffer, request))
                break;
            request.connection = connection->id;
            {
                std::lock_guard lock(logMutex);
                // Logged before the handler runs, so a test sees the request even when the
                // response stalls or is cut.
                log.append(request);
            }
            const Handler handler = handlerFor(request);
            const CannedResponse response =
                handler ? handler(request) : CannedResponse::error(404, "not routed");
            const QByteArray connectionHeader = request.header("Connection").toLower();
            // HTTP/1.0 closes unless it asks for keep-alive; HTTP/1.1 closes only on "Connection:
            // close".
            const bool clientCloses = connectionHeader == "close"
                                      || (request.version == "HTTP/1.0" && connectionHeader != "keep-alive");
            // serve returns false when it ended or failed the connection, which stops the loop
            // just as a client close does.
            if (!serve(conn, response, clientCloses, request.method == "HEAD") || clientCloses)
                break;
        }
    }
    // Reached on every exit path, a failed handshake included, so the client always sees the
    // stream end.
    conn.finish();
    // After this the accept thread or the destructor may join the thread and close the fd.
    connection->done = true;
}

bool LoopbackServer::Private::readRequest(LoopbackConnection &conn, QByteArray &buffer,
                                          RecordedRequest &request)
{
    qsizetype end;
    // Read until the blank line ending the head; a head growing past kMaxHead, or the stream
    // ending first, fails.
    while ((end = buffer.indexOf("\r\n\r\n")) < 0) {
        if (buffer.size() > kMaxHead || !conn.readSome(buffer))
            return false;
    }
    // Split on '\n' only; trimmed() below drops each line's '\r'.
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    buffer.remove(0, end + 4);

    // Exactly three space-separated parts are required, so a double space makes the request
    // invalid.
    const QList<QByteArray> requestLine = lines.at(0).trimmed().split(' ');
    if (requestLine.size() != 3)
        return false;
    request.method = requestLine.at(0);
    request.target = requestLine.at(1);
    request.version = requestLine.at(2);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        // Lines without a colon, or starting with one, are dropped; duplicate names are all kept.
        if (colon > 0)
            request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }

    // Chunked framing wins over Content-Length when both are present.
    if (request.header("Transfer-Encoding").toLower().contains("chunked"))
        return readChunkedBody(conn, buffer, request.body);
    bool ok = false;
    const qsizetype length = request.header("Content-Length").toLongLong(&ok);
    // A missing, non-numeric, zero or negative Content-Length means no body rather than an error.
    if (!ok || length <= 0)
        return true;
    if (length > kMaxBody)
        return false;
    while (buffer.size() < length) {
        if (!conn.readSome(buffer))
            return false;
    }
    request.body = buffer.left(length);
    buffer.remove(0, length);
    return true;
}

bool LoopbackServer::Private::readChunkedBody(LoopbackConnection &conn, QByteArray &buffer,
                                              QByteArray &body)
{
    for (;;) {
        qsizetype lineEnd;
        while ((lineEnd = buffer.indexOf("\r\n")) < 0) {
            if (buffer.size() > kMaxHead || !conn.readSome(buffer))
                return false;
        }
        bool ok = false;
        // Extensions after ';' are dropped and the size is hex: "1a;x=y" gives 26.
        const qsizetype size = buffer.left(lineEnd).split(';').at(0).trimmed().toLongLong(&ok, 16);
        buffer.remove(0, lineEnd + 2);
        // The cap applies to the running total, not to each chunk alone.
        if (!ok || size < 0 || body.size() + size > kMaxBody)
            return false;
        if (size == 0) {
            // Trailer lines up to an empty one.
            for (;;) {
                while ((lineEnd = buffer.indexOf("\r\n")) < 0) {
                    if (buffer.size() > kMaxHead || !conn.readSome(buffer))
                        return false;
                }
                buffer.remove(0, lineEnd + 2);
                // lineEnd 0 means an empty line, which ends the trailers; the trailers are
                // discarded.
                if (lineEnd == 0)
                    return true;
            }
        }
        // Waits for the chunk's data plus its closing CRLF; those two bytes are dropped unchecked.
        while (buffer.size() < size + 2) {
            if (!conn.readSome(buffer))
                return false;
        }
        body += buffer.left(size);
        buffer.remove(0, size + 2);
    }
}

bool LoopbackServer::Private::serve(LoopbackConnection &conn, const CannedResponse &response,
                                    bool closeAfter, bool headOnly)
{
    // Latency passes before anything is written; a stop during it abandons the connection.
    if (response.latencyMs > 0 && !waitFor(response.latencyMs))
        return false;
    // Compressed here, after the handler, so Content-Length and the stall and cut offsets count
    // compressed bytes.
    const QByteArray body = response.gzipBody ? gzipBytes(response.body) : response.body;
    const bool chunked = response.framing == CannedResponse::Framing::Chunked;
    // A close-delimited body carries no length, so the connection must end after it.
    const bool close = closeAfter || response.closeConnection
                       || response.framing == CannedResponse::Framing::CloseDelimited;

    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' '
                      + (response.reason.isEmpty() ? reasonFor(response.status) : response.reason)
                      + "\r\n";
    for (const auto &[name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    if (response.gzipBody)
        head += "Content-Encoding: gzip\r\n";
    // A Content-Length among the canned headers is sent as given and none is added;
    // close-delimited framing gets no length header.
    if (chunked)
        head += "Transfer-Encoding: chunked\r\n";
    else if (response.framing == CannedResponse::Framing::ContentLength
             && !hasHeader(response.headers, "Content-Length"))
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    if (close)
        head += "Connection: close\r\n";
    head += "\r\n";
    if (!conn.writeAll(head))
        return false;
    // HEAD gets the same head, including the length of the body it leaves out, but no body.
    if (headOnly)
        return !close;

    qsizetype sent = 0;
    auto sendUpTo = [&](qsizetype end) {
        while (sent < end) {
            // Chunked bodies go one chunk per write: with chunkSize 3, 7 bytes and a stall after
            // 4, the chunks are 3 and 1, then 3.
            const qsizetype piece = std::min(end - sent, chunked ? std::max<qsizetype>(1, response.chunkSize) : kWritePiece);
            QByteArray out;
            if (chunked)
                out = QByteArray::number(piece, 16) + "\r\n";
            out += body.mid(sent, piece);
            if (chunked)
                out += "\r\n";
            if (!conn.writeAll(out))
                return false;
            sent += piece;
        }
        return true;
    };

    // A cut counts only inside the body: for 10 bytes, cutAfter 4 sends 4 and drops the
    // connection, while 10 or more sends all.
    const bool cut = response.cutAfter >= 0 && response.cutAfter < body.size();
    const qsizetype end = cut ? response.cutAfter : body.size();
    // A stall past the cut point is skipped; a stall at 0 holds back the whole body after the head
    // has gone.
    if (response.stallAfter >= 0 && response.stallAfter <= end) {
        if (!sendUpTo(response.stallAfter) || !waitFor(response.stallMs))
            return false;
    }
    if (!sendUpTo(end) || cut)
        return false;  // a cut ends the connection without finishing the body
    // The zero chunk follows only a complete body, so a cut chunked body never looks finished.
    if (chunked && !conn.writeAll("0\r\n\r\n"))
        return false;
    return !close;
}

LoopbackServer::LoopbackServer(Scheme scheme)
    : d(std::make_unique<Private>())
{
    // Process-wide: writes to a client that has gone then fail instead of killing the test.
    std::signal(SIGPIPE, SIG_IGN);
    d->tls = scheme == Https;
    if (d->tls) {
        d->tlsContext = createTestTlsContext();
        if (!d->tlsContext)
            qFatal("loopback server: cannot load the test certificate");
    }
    d->listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname reads it back.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (d->listenFd < 0 || ::bind(d->listenFd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(d->listenFd, 128) != 0
        || ::getsockname(d->listenFd, reinterpret_cast<sockaddr *>(&address), &length) != 0
        || ::pipe2(d->wake, O_CLOEXEC) != 0)
        qFatal("loopback server: cannot listen on 127.0.0.1");
    d->port = ntohs(address.sin_port);
    d->acceptThread = std::thread([this] { d->acceptLoop(); });
}

LoopbackServer::~LoopbackServer()
{
    {
        std::lock_guard lock(d->stopMutex);
        // Set under the mutex so waitFor cannot miss it between its check and its sleep.
        d->stopping = true;
    }
    d->stopCv.notify_all();
    const char wakeByte = 1;
    (void)!::write(d->wake[1], &wakeByte, 1);
    // Joined first: afterwards nothing else touches `connections`, so the destructor may walk it.
    d->acceptThread.join();
    // Unblocks every connection thread that waits for the client.
    for (const auto &connection : d->connections)
        ::shutdown(connection->fd, SHUT_RDWR);
    // Threads that ended earlier are joined here too; their fds are closed only now, when no
    // thread can use them.
    for (const auto &connection : d->connections) {
        connection->thread.join();
        ::close(connection->fd);
    }
    ::close(d->listenFd);
    ::close(d->wake[0]);
    ::close(d->wake[1]);
    freeTlsContext(d->tlsContext);
}

quint16 LoopbackServer::port() const
{
    return d->port;
}

bool LoopbackServer::isTls() const
{
    return d->tls;
}

QString LoopbackServer::baseUrl() const
{
    return d->tls ? QStringLiteral("https://localhost:%1").arg(d->port)
                  : QStringLiteral("http://127.0.0.1:%1").arg(d->port);
}

QString LoopbackServer::connectToEntry(const QString &host, int realPort) const
{
    if (realPort == 0)
        realPort = d->tls ? 443 : 80;
    return QStringLiteral("%1:%2:127.0.0.1:%3").arg(host).arg(realPort).arg(d->port);
}

QString LoopbackServer::caFile()
{
    return fixturePath(QStringLiteral("tls/ca.pem"));
}

void LoopbackServer::route(const QByteArray &host, const QByteArray &target,
                           const CannedResponse &response)
{
    // The same canned response answers every matching request; each call returns a copy.
    route(host, target, Handler([response](const RecordedRequest &) { return response; }));
}

void LoopbackServer::route(const QByteArray &host, const QByteArray &target, Handler handler)
{
    // A target with '?' is matched against the whole request target; the host is lowered to
    // compare with RecordedRequest::host().
    Route route{host.toLower(), target, target.contains('?'), std::move(handler)};
    std::lock_guard lock(d->routesMutex);
    // A route with the same key replaces the old one, so tests can change an answer.
    std::erase_if(d->routes, [&](const Route &r) {
        // The key is host and target as stored, so "A.test" and "a.test" replace each other.
        return r.host == route.host && r.target == route.target;
    });
    d->routes.push_back(std::move(route));
}

LoopbackServer::Handler LoopbackServer::sequence(QList<CannedResponse> responses)
{
    struct State {
        std::mutex mutex;
        QList<CannedResponse> responses;
        qsizetype next = 0;
    };
    auto state = std::make_shared<State>();
    state->responses = std::move(responses);
    // The state is shared by every copy of the handler and locked, since different connections
    // call it from different threads.
    return [state](const RecordedRequest &) {
        std::lock_guard lock(state->mutex);
        if (state->responses.isEmpty())
            return CannedResponse::error(404);
        // Once the list runs out the last response repeats: with [a, b], requests get a, b, b, b.
        const qsizetype i = std::min(state->next, state->responses.size() - 1);
        ++state->next;
        return state->responses.at(i);
    };
}

QList<RecordedRequest> LoopbackServer::requests() const
{
    // A list of its own, not an implicitly shared copy of the log: Qt checks whether a
    // list is shared with a relaxed load, so the connection threads appending to the
    // log could otherwise move elements this copy is still reading.
    std::lock_guard lock(d->logMutex);
    QList<RecordedRequest> copy;
    copy.reserve(d->log.size());
    for (const RecordedRequest &request : std::as_const(d->log))
        copy.append(request);
    return copy;
}

int LoopbackServer::requestCount() const
{
    std::lock_guard lock(d->logMutex);
    return int(d->log.size());
}

int LoopbackServer::connectionCount() const
{
    // Not reset by clearLog; counts every socket accepted since the server started.
    return d->accepted.load();
}

void LoopbackServer::clearLog()
{
    std::lock_guard lock(d->logMutex);
    // Only the request log is cleared; routes and the connection count stay.
    d->log.clear();
}

}  // namespace pictrove
