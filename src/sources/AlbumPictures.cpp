// SPDX-License-Identifier: GPL-3.0-or-later
#include "sources/AlbumPictures.h"

#include "sources/Source.h"

namespace pictrove {

void listAlbumPictures(const AlbumWalk &walk, PictureSink &sink)
{
    // With no source, or a source without a picture lister, nothing reaches the sink and no error
    // is raised.
    if (walk.album.source && walk.album.source->listPictures)
        walk.album.source->listPictures(walk, sink);
}

}  // namespace pictrove
