// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the Weibo picture walkers (the photo service's albums, the picture wall, the
// owner's timeline) share: their pace and how a refusal ends an album's listing.

#include "sources/weibo/WeiboApi.h"

#include <QString>

namespace pictrove {

struct AlbumWalk;
class PictureSink;

// The walk's pauses between pages and after refusals.
WeiboPacing weiboWalkPacing(const AlbumWalk &walk);

// What the user is told of a refused answer: the refusal and what came back.
QString weiboRefusalText(const WeiboAnswer &answer);

// The page at `address` ended the album's listing with `answer`'s refusal; a login
// answer is told typed too, so the run can say the login is the reason.
void refuseWeiboListing(PictureSink &sink, const QString &address, const WeiboAnswer &answer);

}  // namespace pictrove
