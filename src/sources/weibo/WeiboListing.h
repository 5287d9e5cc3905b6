// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the Weibo picture walkers (the photo service's albums, the picture wall, the
// owner's timeline) share: their pace and how a refusal ends an album's listing.

#include "sources/weibo/WeiboApi.h"

#include <QList>
#include <QSet>
#include <QString>

namespace pictrove {

struct AlbumWalk;
struct Picture;
class PictureSink;

// The walk's pauses between pages and after refusals.
WeiboPacing weiboWalkPacing(const AlbumWalk &walk);

// What the user is told of a refused answer: the refusal and what came back.
QString weiboRefusalText(const WeiboAnswer &answer);

// The page at `address` ended the album's listing with `answer`'s refusal; a login
// answer is told typed too, so the run can say the login is the reason.
void refuseWeiboListing(PictureSink &sink, const QString &address, const WeiboAnswer &answer);

// Hands one post's `pictures` to `sink`, each once per album: `seen` holds what was
// handed over, by picture id (by address where there is none), so a picture two posts
// or the wall and a post both name, or one id under another host, is saved once. A
// picture without a title takes the album's; a live photo's moving part goes with its
// still, or not at all. False once the album is closed.
bool handOverPostPictures(const QList<Picture> &pictures, const AlbumWalk &walk, const QString &headers,
                          QSet<QString> &seen, PictureSink &sink);

}  // namespace pictrove
