// SPDX-License-Identifier: GPL-3.0-or-later
// The exit status of a run over several owners is the worst of theirs, and each
// owner's comes from how its update ended.

#include "cli/ExitStatus.h"

#include <gtest/gtest.h>


#include <algorithm>

namespace pictrove {

namespace {

// Read together, the cases rank the statuses from mildest to worst as Done, PicturesMissing,
// NoAlbum, PicturesFailed, LoginNeeded, SaveFolder, Usage, Interrupted, and the last two cases
// show that Interrupted outranks Usage whichever comes first.
TEST(ExitStatus, TheWorstOfSeveralOwnersWins) {
  const struct {
    QList<int> owners;
    int worst;
  } cases[] = {
      {{kExitDone, kExitDone}, kExitDone},
      {{kExitDone, kExitPicturesMissing}, kExitPicturesMissing},
      {{kExitPicturesMissing, kExitNoAlbum}, kExitNoAlbum},
      {{kExitNoAlbum, kExitPicturesFailed, kExitDone}, kExitPicturesFailed},
      {{kExitPicturesFailed, kExitLoginNeeded}, kExitLoginNeeded},
      {{kExitLoginNeeded, kExitSaveFolder}, kExitSaveFolder},
      {{kExitUsage, kExitSaveFolder, kExitDone}, kExitUsage},
      {{kExitUsage, kExitInterrupted}, kExitInterrupted},
      {{kExitInterrupted, kExitUsage}, kExitInterrupted},
  };
  for (const auto &c : cases) {
    QList<int> order = c.owners;
    // std::next_permutation walks through every ordering only when it starts from the ascending
    // one, so the list is sorted first; equal statuses such as two kExitDone give a single
    // ordering, while three distinct ones give six.
    std::sort(order.begin(), order.end());
    do { // whatever order the owners ran in
      // kExitDone is the starting value, so folding in an owner that also finished must leave the
      // result unchanged, as the first case checks.
      int worst = kExitDone;
      for (const int status : order)
        worst = worseExit(worst, status);
      // Checked inside the loop, so a worseExit that depended on argument order would fail for at
      // least one ordering.
      EXPECT_EQ(worst, c.worst);
    } while (std::next_permutation(order.begin(), order.end()));
  }
}

TEST(ExitStatus, AnOwnersStatusComesFromItsUpdate) {
  // Builds the finished-update event from its parts; run defaults to empty counts, so cases that
  // pass no counts depend only on the update, list and download results.
  const auto finished = [](UpdateResult result, ListResult list,
                           std::optional<DownloadResult> download,
                           PictureCounts run = {}) {
    event::UpdateFinished e;
    e.result = result;
    e.list = list;
    e.download = download;
    e.run = run;
    return e;
  };
  PictureCounts failed;
  failed.failed = 1;
  PictureCounts incomplete;
  incomplete.incompleteAlbums = 1;
  PictureCounts unreadable;
  // Forty saved pictures do not outweigh one unreadable post: the case using these counts expects
  // kExitPicturesFailed.
  unreadable.saved = 40;
  unreadable.unreadablePosts = 1;
  PictureCounts skipped;
  // Skipped pictures, by rule or by size, are no failure: the updated case with these counts still
  // expects kExitDone.
  skipped.skipped = 30;
  skipped.sizeSkipped = 2;
  PictureCounts loginRunOut;
  // Two incomplete albums would alone give kExitPicturesFailed, but the expired-login refusal
  // recorded in the run's counts raises this owner to kExitLoginNeeded.
  loginRunOut.incompleteAlbums = 2;
  loginRunOut.loginRefusal = ListResult::LoginExpired;
  const struct {
    const char *what;
    event::UpdateFinished update;
    int status;
  } cases[] = {
      {"updated",
       finished(UpdateResult::Updated, ListResult::Listed,
                DownloadResult::Finished, skipped),
       kExitDone},
      {"a failure",
       finished(UpdateResult::Updated, ListResult::Listed,
                DownloadResult::Finished, failed),
       kExitPicturesFailed},
      {"incomplete",
       finished(UpdateResult::Updated, ListResult::Listed,
                DownloadResult::Finished, incomplete),
       kExitPicturesFailed},
      {"a post whose media could not be read",
       finished(UpdateResult::Updated, ListResult::Listed,
                DownloadResult::Finished, unreadable),
       kExitPicturesFailed},
      {"disk full",
       finished(UpdateResult::Updated, ListResult::Listed,
                DownloadResult::DiskFull),
       kExitPicturesFailed},
      {"save folder",
       finished(UpdateResult::Updated, ListResult::Listed,
                DownloadResult::SaveFolderFailed),
       kExitSaveFolder},
      {"stopped",
       finished(UpdateResult::Stopped, ListResult::Stopped, std::nullopt),
       kExitInterrupted},
      {"nothing archived",
       finished(UpdateResult::NothingArchived, ListResult::Listed,
                std::nullopt),
       kExitNoAlbum},
      {"no archive",
       finished(UpdateResult::NoArchive, ListResult::Listed, std::nullopt),
       kExitNoAlbum},
      {"no address",
       finished(UpdateResult::NotListed, ListResult::NotWebAddress,
                std::nullopt),
       kExitUsage},
      {"login",
       finished(UpdateResult::NotListed, ListResult::LoginNeeded, std::nullopt),
       kExitLoginNeeded},
      {"saved login run out",
       finished(UpdateResult::NotListed, ListResult::LoginExpired,
                std::nullopt),
       kExitLoginNeeded},
      {"albums' listing met a run-out login",
       finished(UpdateResult::Updated, ListResult::Listed,
                DownloadResult::Finished, loginRunOut),
       kExitLoginNeeded},
      {"nothing found",
       finished(UpdateResult::NotListed, ListResult::NothingFound,
                std::nullopt),
       kExitNoAlbum},
      {"unreachable",
       finished(UpdateResult::NotListed, ListResult::Unreachable, std::nullopt),
       kExitNoAlbum},
  };
  for (const auto &c : cases) {
    // Names the case in any failure, since the loop otherwise reports the same line for all of
    // them.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(updateExit(c.update), c.status);
  }
}

} // namespace

} // namespace pictrove
