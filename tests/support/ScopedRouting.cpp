// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ScopedRouting.h"

#include "net/NetworkSetup.h"

namespace pictrove {

// Each host maps to the server on the default real port: 443 for an https server, 80 otherwise.
// The mapping and the test CA then apply process-wide.
ScopedRouting::ScopedRouting(const LoopbackServer &server, const QStringList &hosts)
{
    for (const QString &host : hosts)
        m_entries.append(server.connectToEntry(host));
    apply();
}

ScopedRouting::ScopedRouting(const LoopbackServer &server, const QStringList &hosts, int realPort)
{
    for (const QString &host : hosts)
        m_entries.append(server.connectToEntry(host, realPort));
    apply();
}

ScopedRouting::~ScopedRouting()
{
    // Clears both process-wide settings, so routing ends with this object's scope.
    setConnectTo({});
    setCaFile(QString());
}

void ScopedRouting::apply()
{
    setConnectTo(m_entries);
    setCaFile(LoopbackServer::caFile());
}

// Passes the same routing and CA file to a child process through environment variables, with
// entries comma-joined; the copy of base is returned changed.
QProcessEnvironment ScopedRouting::environment(QProcessEnvironment base) const
{
    base.insert(QStringLiteral("PICTROVE_TEST_CONNECT_TO"), m_entries.join(QLatin1Char(',')));
    base.insert(QStringLiteral("PICTROVE_TEST_CA_FILE"), LoopbackServer::caFile());
    return base;
}

}  // namespace pictrove
