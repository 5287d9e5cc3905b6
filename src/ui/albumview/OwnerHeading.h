// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line over the album list that says whose albums they are: the owner's name, the
// owner's page, the number of albums ("帖子主人 · weibo.com/u/1234567890 · 12 个相册").
// Without it nothing on the screen said which owner a list of "相册 1", "相册 2" was.

#include <QString>

namespace pictrove {

struct OwnerInfo;
struct Source;

// Empty when a list named no owner at all. `source`: the one that listed the owner,
// whose page it names; null: no page.
QString ownerHeadingText(const OwnerInfo &owner, const Source *source, int albums);

}  // namespace pictrove
