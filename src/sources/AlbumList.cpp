// SPDX-License-Identifier: GPL-3.0-or-later
#include "sources/AlbumList.h"

namespace pictrove {

int AlbumList::size() const
{
    std::lock_guard lock(m_mutex);
    return int(m_records.size());
}

AlbumRecord AlbumList::at(int index) const
{
    std::lock_guard lock(m_mutex);
    if (index < 0 || index >= m_records.size())
        return {};
    return m_records.at(index);
}

QList<AlbumRecord> AlbumList::all() const
{
    std::lock_guard lock(m_mutex);
    // The whole list is copied under the lock, so a caller can iterate it while the list thread
    // keeps appending.
    return m_records;
}

void AlbumList::clear()
{
    std::lock_guard lock(m_mutex);
    m_records.clear();
    m_names.clear();
    // The counters are cleared together with the names because each counter assumes that every
    // lower suffix of its base is still taken.
    m_nextCounter.clear();
}

int AlbumList::appendUnique(AlbumRecord record)
{
    std::lock_guard lock(m_mutex);
    const QString base = record.name;
    if (m_names.contains(record.name)) {
        // The first repeat of "Trip" tries "Trip (1)" and stores 2 as the next counter; if an
        // album is already named "Trip (2)", the loop moves on to "Trip (3)".
        uint counter = m_nextCounter.value(base, 1);
        do
            record.name = QStringLiteral("%1 (%2)").arg(base).arg(counter++);
        while (m_names.contains(record.name));
        m_nextCounter.insert(base, counter);
    }
    // Position and thumbnail are overwritten whatever the caller set, so position always equals
    // the record's index in the list.
    record.position = int32_t(m_records.size());
    record.thumbnail = -1;
    m_names.insert(record.name);
    m_records.append(std::move(record));
    return int(m_records.size());
}

void AlbumList::setImage(int index, int image)
{
    std::lock_guard lock(m_mutex);
    if (index >= 0 && index < m_records.size())
        m_records[index].thumbnail = image;
}

}  // namespace pictrove
