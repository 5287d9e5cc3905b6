// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordingPictureSink.h"

namespace pictrove {

// After the album closes, pictures are only counted in afterClose, showing how many a fetcher
// handed over late.
void RecordingPictureSink::addPicture(const Picture &picture)
{
    if (albumClosed()) {
        ++afterClose;
        return;
    }
    pictures.append(picture);
    addresses.append(picture.address);
    titles.append(picture.title);
    headerLines.append(picture.headers);
}

}  // namespace pictrove
